# The game library: a shared library, loaded by the host the way Android loads it.
# It carries the engine inside it, so the host talks to the engine only through its exported entry points.
set(GAME_DIRS jni ads backend bridges privacy)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
if(GAME_SOURCES)
    add_library(glamzy_game SHARED ${GAME_SOURCES})
    set_target_properties(glamzy_game PROPERTIES OUTPUT_NAME glamzy)
    target_include_directories(glamzy_game PUBLIC
        ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/jni ${CMAKE_SOURCE_DIR}/jni/Classes)
    target_include_directories(glamzy_game SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
    # Whole archive: the engine's exported entry points (the renderer's natives, the host API) must stay in the library.
    # Programs that link the game get the engine's symbols from it, never a second copy.
    # SDL2 for the surfaces of decoded icons (backend/).
    target_link_libraries(glamzy_game PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>" glamzy_warnings PkgConfig::JANSSON SDL2::SDL2)
    target_include_directories(glamzy_game PUBLIC ${CMAKE_SOURCE_DIR}/engine)
    target_link_libraries(glamzy_game PUBLIC Threads::Threads)
endif()
