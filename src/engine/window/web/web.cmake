# The browser build (Emscripten): what the windowed half needs in place of the desktop's
# Debian libraries. scripts/web passes the folders: SDL2 and SDL2_mixer built for the web
# (CMAKE_PREFIX_PATH), Dear ImGui's sources and a folder holding only stb and glm.
set(RIICHI_WEB_IMGUI "" CACHE PATH "Dear ImGui's source folder")
set(RIICHI_WEB_INCLUDE "" CACHE PATH "A folder with the stb and glm headers only")

enable_language(C)

# No threads: a browser gives them only to a cross-origin isolated page (special headers,
# which a phone on a plain http:// address or a static host cannot have), and the
# computer seats' decisions fit in their frames (engine::WorkerThread runs each job
# inline). try/catch kept as on the desktop, and the guaranteed tail calls clang makes
# of coroutine handoffs.
set(RIICHI_WEB_FLAGS -fwasm-exceptions -mtail-call)
add_compile_options(${RIICHI_WEB_FLAGS})
add_link_options(${RIICHI_WEB_FLAGS})
# libc++ 13 names its coroutines std::experimental (the compat headers bridge it).
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat ${RIICHI_WEB_INCLUDE})

# What the browser's C library lacks (the engine links it).
add_library(riichi_web_compat STATIC ${CMAKE_CURRENT_LIST_DIR}/compat.c)

# stb's implementations, which the desktop takes from Debian's libstb.
add_library(riichi_web_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_impl.c)
target_compile_options(riichi_web_stb PRIVATE -w)
set(STB_LIBRARY riichi_web_stb CACHE STRING "" FORCE)

# Dear ImGui with its SDL2 and OpenGL ES 3 backends.
find_package(SDL2 CONFIG REQUIRED)
set(_imgui ${RIICHI_WEB_IMGUI})
add_library(riichi_web_imgui STATIC
  ${_imgui}/imgui.cpp ${_imgui}/imgui_draw.cpp ${_imgui}/imgui_tables.cpp
  ${_imgui}/imgui_widgets.cpp ${_imgui}/backends/imgui_impl_sdl.cpp
  ${_imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(riichi_web_imgui SYSTEM PUBLIC ${_imgui} ${_imgui}/backends)
target_compile_definitions(riichi_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(riichi_web_imgui PRIVATE -w)
target_link_libraries(riichi_web_imgui PUBLIC SDL2::SDL2-static)
set(IMGUI_LIBRARY riichi_web_imgui CACHE STRING "" FORCE)
