# The game library: a shared library, loaded by the host the way Android loads it.
# It carries the engine inside it, so the host talks to the engine only through its exported entry points.
set(GAME_DIRS jni ads backend bridges privacy)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
# The game's desktop switches (unlock everything, the parental gate, the backend URL) go with the
# engine's host API into the desktop part alone: a children's app must not ship them.
set(GAME_DESKTOP_SOURCES ${CMAKE_SOURCE_DIR}/jni/DesktopHostNatives.cpp)
list(REMOVE_ITEM GAME_SOURCES ${GAME_DESKTOP_SOURCES})
if(GAME_SOURCES)
    add_library(glamzy_game_headers INTERFACE)
    target_include_directories(glamzy_game_headers INTERFACE
        ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/jni ${CMAKE_SOURCE_DIR}/jni/Classes ${CMAKE_SOURCE_DIR}/engine)
    target_include_directories(glamzy_game_headers SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
    target_link_libraries(glamzy_game_headers INTERFACE Threads::Threads)
    # Compiled once for both libraries below. SDL2 for the surfaces of decoded icons (backend/).
    add_library(glamzy_game_objects OBJECT ${GAME_SOURCES})
    target_link_libraries(glamzy_game_objects PRIVATE glamzy_game_headers glamzy_warnings PkgConfig::JANSSON SDL2::SDL2)

    add_library(glamzy_game_desktop_objects OBJECT ${GAME_DESKTOP_SOURCES})
    target_link_libraries(glamzy_game_desktop_objects PRIVATE glamzy_game_headers glamzy_warnings PkgConfig::JANSSON)

    # glamzy_game is the shipped library: JNI_OnLoad and the natives alone (cmake/glamzy.exports),
    # and no desktop part. glamzy_game_desktop, which the desktop host loads, adds the desktop part
    # (the engine's host API and the game's switches) and exports it too
    # (cmake/glamzy-desktop.exports); it sits in desktop-library/. glamzy_game_for_tests is that
    # with every symbol visible, for the test programs and game benchmarks that call into the
    # game; it sits in test-library/. All three have the same file name, so a JVM loads the very
    # copy it was given.
    foreach(target glamzy_game glamzy_game_desktop glamzy_game_for_tests)
        add_library(${target} SHARED $<TARGET_OBJECTS:glamzy_game_objects>)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME glamzy)
        # Whole archive: the engine's entry points (the renderer's natives) must stay in the library.
        # Programs that link the game get the engine's symbols from it, never a second copy.
        target_link_libraries(${target} PUBLIC glamzy_game_headers
            PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>" PkgConfig::JANSSON SDL2::SDL2)
    endforeach()
    foreach(target glamzy_game_desktop glamzy_game_for_tests)
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:glamzy_game_desktop_objects>
            $<TARGET_OBJECTS:engine_host_api>)
    endforeach()
    foreach(pair "glamzy_game;glamzy.exports" "glamzy_game_desktop;glamzy-desktop.exports")
        list(GET pair 0 target)
        list(GET pair 1 exports)
        target_link_options(${target} PRIVATE "LINKER:--version-script=${CMAKE_SOURCE_DIR}/cmake/${exports}")
        set_target_properties(${target} PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/${exports})
    endforeach()
    # Android 15's 16 KB pages: the NDK before r28 aligns LOAD segments to 4 KB unless told.
    if(ANDROID)
        target_link_options(glamzy_game PRIVATE "LINKER:-z,max-page-size=16384")
    endif()
    set_target_properties(glamzy_game_desktop PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/desktop-library)
    set_target_properties(glamzy_game_for_tests PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-library)
endif()
