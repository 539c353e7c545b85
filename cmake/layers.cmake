# The game's libraries, one target per layer, shared by both homes: the desktop build
# (CMakeLists.txt) and the browser build (cmake/web/CMakeLists.txt) include this file after
# defining what the libraries link against:
#   host_deps     GLM, nlohmann-json and threads     bullet_deps   Bullet
#   sdl_deps      SDL2                               gl_deps       the GL loader (none on the web)
#   stb_headers   stb
# Each layer builds every .cpp in its folders, so a new file needs no edit here or in either home.
# What differs between homes sits behind EMSCRIPTEN in this file; the executables are the homes'.
get_filename_component(TABLEFOOT_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Engine stand-in: knows nothing of the game. Rendering is its own target so headless builds and
# tests never link GL; the SDL audio device too, so tests and the headless game never open one.
# The desktop's child processes give way to the browser's own facilities in platform/web.
if(EMSCRIPTEN)
  set(platform_elsewhere "render|audio/sdl|process")
else()
  set(platform_elsewhere "render|audio/sdl|web")
endif()
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${TABLEFOOT_ROOT}/src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/(${platform_elsewhere})/")
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/core/portable_math.cpp$")
add_library(tablefoot_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(tablefoot_platform PUBLIC ${TABLEFOOT_ROOT}/src)
target_link_libraries(tablefoot_platform PUBLIC host_deps PRIVATE bullet_deps)

# sinf, powf and the rest under their C names, the same bits in both homes (see the file). An
# object on every executable's link line, not an archive member: it must be there even where
# only Bullet calls them, and come before the C library.
add_library(tablefoot_portable_math OBJECT ${TABLEFOOT_ROOT}/src/platform/core/portable_math.cpp)
target_compile_options(tablefoot_portable_math PRIVATE -ffp-contract=off -fno-builtin)
target_link_libraries(tablefoot_platform INTERFACE $<TARGET_OBJECTS:tablefoot_portable_math>)

file(GLOB_RECURSE RENDER_SOURCES CONFIGURE_DEPENDS ${TABLEFOOT_ROOT}/src/platform/render/*.cpp)
if(RENDER_SOURCES)
  add_library(tablefoot_render STATIC ${RENDER_SOURCES})
  target_link_libraries(tablefoot_render PUBLIC tablefoot_platform PRIVATE sdl_deps gl_deps stb_headers)
endif()

# The SDL audio device (WebAudio in the browser): only the windowed game links it.
file(GLOB AUDIO_DEVICE_SOURCES CONFIGURE_DEPENDS ${TABLEFOOT_ROOT}/src/platform/audio/sdl/*.cpp)
add_library(tablefoot_audio STATIC ${AUDIO_DEVICE_SOURCES})
target_link_libraries(tablefoot_audio PUBLIC tablefoot_platform PRIVATE sdl_deps)

# The game, one target per layer, each linking only the layer below it; tools/check_layers.sh
# (run by the tests) fails on an include that climbs.
function(tablefoot_layer name)
  cmake_parse_arguments(LAYER "" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
  set(globs "")
  foreach(dir ${LAYER_DIRS})
    list(APPEND globs ${TABLEFOOT_ROOT}/src/${dir}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  foreach(dir ${LAYER_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "/src/${dir}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
endfunction()

tablefoot_layer(tablefoot_foundation DIRS foundation LINKS tablefoot_platform)
target_compile_definitions(tablefoot_foundation PRIVATE TABLEFOOT_VERSION="${PROJECT_VERSION}")
tablefoot_layer(tablefoot_config DIRS config LINKS tablefoot_foundation)
# The match: the table, the rods and the controllers they call or hear.
tablefoot_layer(tablefoot_match DIRS match LINKS tablefoot_config)
# The game flow with the windows it drives.
tablefoot_layer(tablefoot_flow DIRS flow LINKS tablefoot_match)
# The authored scene built from assets/.
tablefoot_layer(tablefoot_scene DIRS scene LINKS tablefoot_flow)
# The built-in players (the bot and the human-like one).
tablefoot_layer(tablefoot_autoplay DIRS autoplay LINKS tablefoot_scene)
# The whole game, for the app, tests and benches.
add_library(tablefoot_game INTERFACE)
target_link_libraries(tablefoot_game INTERFACE tablefoot_autoplay)

# The executable's own code (options, loop, headless run, level validator) as a library, so
# tests reach it. The windowed loops (app/window on the desktop, app/web in the page) belong to
# the executables.
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS ${TABLEFOOT_ROOT}/src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "/src/app/(main.cpp|window/|web/)")
add_library(tablefoot_app STATIC ${APP_SOURCES})
target_link_libraries(tablefoot_app PUBLIC tablefoot_game)
if(EMSCRIPTEN)
  set(app_assets /assets)  # where the page's preloaded files appear
else()
  set(app_assets ${TABLEFOOT_ROOT}/assets)
endif()
target_compile_definitions(tablefoot_app PRIVATE TABLEFOOT_SOURCE_ASSETS="${app_assets}")
