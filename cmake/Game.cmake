# The game library: a shared library, loaded by the host the way Android loads it.
# It carries the engine inside it, so the host talks to the engine only through its exported entry points.
set(GAME_DIRS jni ads backend bridges privacy)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
if(GAME_SOURCES)
    add_library(glamzy_game_headers INTERFACE)
    target_include_directories(glamzy_game_headers INTERFACE
        ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/jni ${CMAKE_SOURCE_DIR}/jni/Classes ${CMAKE_SOURCE_DIR}/engine)
    target_include_directories(glamzy_game_headers SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
    target_link_libraries(glamzy_game_headers INTERFACE Threads::Threads)
    # Compiled once for both libraries below. SDL2 for the surfaces of decoded icons (backend/).
    add_library(glamzy_game_objects OBJECT ${GAME_SOURCES})
    target_link_libraries(glamzy_game_objects PRIVATE glamzy_game_headers glamzy_warnings PkgConfig::JANSSON SDL2::SDL2)

    # glamzy_game is the shipped library: it exports its entry points alone (cmake/glamzy.exports).
    # glamzy_game_for_tests is the same objects with every symbol visible, for the test programs
    # and game benchmarks that call into the game; it sits in test-library/ under the same file
    # name, so a test's JVM loads the very copy the test is linked against.
    foreach(target glamzy_game glamzy_game_for_tests)
        add_library(${target} SHARED $<TARGET_OBJECTS:glamzy_game_objects>)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME glamzy)
        # Whole archive: the engine's entry points (the renderer's natives, the host API) must stay in the library.
        # Programs that link the game get the engine's symbols from it, never a second copy.
        target_link_libraries(${target} PUBLIC glamzy_game_headers
            PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>" PkgConfig::JANSSON SDL2::SDL2)
    endforeach()
    set(GAME_EXPORTS ${CMAKE_SOURCE_DIR}/cmake/glamzy.exports)
    target_link_options(glamzy_game PRIVATE "LINKER:--version-script=${GAME_EXPORTS}")
    set_target_properties(glamzy_game PROPERTIES LINK_DEPENDS ${GAME_EXPORTS})
    set_target_properties(glamzy_game_for_tests PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-library)
endif()
