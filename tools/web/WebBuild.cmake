# The browser build, included by the top CMakeLists.txt under Emscripten (tools/build-web.sh runs
# it): the engine with the web backends instead of ICU, the SDL and OpenAL backends over the
# libraries that tools/build-web-deps.sh built, the game, and the page's program. No command
# line, tests or benchmarks.

set(CASEROLL_WEB_DEPS "" CACHE PATH "The libraries' folder that tools/build-web-deps.sh printed")
if(NOT EXISTS "${CASEROLL_WEB_DEPS}/complete")
    message(FATAL_ERROR "CASEROLL_WEB_DEPS must name a folder that tools/build-web-deps.sh built")
endif()

# Header-only libraries from Debian's packages, seen through a folder of their own: adding the
# host's /usr/include would put its C library in front of Emscripten's.
set(hostHeaders "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${hostHeaders}")
foreach(library nlohmann stb)
    if(NOT EXISTS "/usr/include/${library}")
        message(FATAL_ERROR "/usr/include/${library} is missing (tools/install-deps.sh)")
    endif()
    file(CREATE_LINK "/usr/include/${library}" "${hostHeaders}/${library}" SYMBOLIC)
endforeach()

# The toolchain's C++ library lacks a little of C++20 (tools/web/compat/WebCompat.h).
# Its coroutines are the experimental ones (engine/tasks/Coroutine.h), which it warns about.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/tools/web/compat/WebCompat.h"
    -Wno-deprecated-experimental-coroutine)

# Catching exceptions (the save's failures) needs exception support everywhere: WebAssembly's
# own, which is smaller (22 KB less compressed) and quicker than Emscripten's JavaScript one.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Link-time optimisation of our own code (the libraries come without): 12 KB less compressed.
add_compile_options(-flto)
add_link_options(-flto)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/backend/")
file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS engine/backend/web/*.cpp)
add_library(caseroll_engine STATIC ${ENGINE_SOURCES} ${WEB_BACKEND_SOURCES})
set_target_properties(caseroll_engine PROPERTIES UNITY_BUILD ${CASEROLL_UNITY})
target_include_directories(caseroll_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(caseroll_engine SYSTEM PUBLIC "${hostHeaders}")

# The Ogg Vorbis decoder runs over a whole track when music starts: fast code there.
set_source_files_properties(engine/audio/StbVorbis.cpp engine/audio/OggVorbisDecoder.cpp
    PROPERTIES COMPILE_OPTIONS -O3)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(caseroll_game STATIC ${GAME_SOURCES})
set_target_properties(caseroll_game PROPERTIES UNITY_BUILD ${CASEROLL_UNITY})
target_link_libraries(caseroll_game PUBLIC caseroll_engine)

# The window, renderer, input, glyphs and images through SDL2 (its canvas is the window), and
# sound through Emscripten's own OpenAL.
# The images come through the browser's own decoders (engine/backend/web/WebImageLoader.h), not
# SDL_image's.
file(GLOB SDL_BACKEND_SOURCES CONFIGURE_DEPENDS engine/backend/sdl/*.cpp)
list(FILTER SDL_BACKEND_SOURCES EXCLUDE REGEX "/SdlImageLoader\\.cpp$")
add_library(caseroll_platform STATIC ${SDL_BACKEND_SOURCES}
    engine/backend/openal/OpenALAudioBackend.cpp)
target_include_directories(caseroll_platform SYSTEM PUBLIC
    "${CASEROLL_WEB_DEPS}/include/SDL2" "${CASEROLL_WEB_DEPS}/include")
target_link_libraries(caseroll_platform PUBLIC caseroll_engine
    "${CASEROLL_WEB_DEPS}/lib/libSDL2_ttf.a" "${CASEROLL_WEB_DEPS}/lib/libfreetype.a"
    "${CASEROLL_WEB_DEPS}/lib/libSDL2.a")

file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
add_executable(caseroll ${WEB_APP_SOURCES} app/WindowedRun.cpp app/ScriptRunner.cpp
    app/Script.cpp)
target_link_libraries(caseroll PRIVATE caseroll_game caseroll_platform)
# JavaScript and WebAssembly only: the page is our own (tools/web/index.html), and the content
# comes in packages that tools/web/assemble.py makes.
set_target_properties(caseroll PROPERTIES SUFFIX ".js")
set(exported _main _malloc _free _caseroll_describe _caseroll_check _caseroll_state)
list(JOIN exported "," exportedList)
# The web backends' JavaScript half.
set(webLibrary "${CMAKE_SOURCE_DIR}/engine/backend/web/WebLibrary.js")
set_property(TARGET caseroll APPEND PROPERTY LINK_DEPENDS "${webLibrary}")
target_link_options(caseroll PRIVATE
    # The link's optimisation for size (MinSizeRel compiles with -Os): 8 KB less compressed.
    -Oz
    # caseroll.js.symbols names each function of the WebAssembly by its index, which
    # tools/web/assemble.py needs to split it (tools/web/start-functions.txt names the start's).
    --emit-symbol-map
    "--js-library=${webLibrary}"
    -lopenal -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sMIN_WEBGL_VERSION=1
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_FUNCTIONS=${exportedList}"
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,addRunDependency,removeRunDependency")
