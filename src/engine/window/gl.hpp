#pragma once
// The OpenGL of this platform: 3.3 core on the desktop, GLES 3.0 (WebGL2) in the
// browser. The shaders are the same; only their first lines differ.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// GLES wants every float and shadow sampler to say its precision.
inline constexpr const char* kGlslHeader =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
inline constexpr const char* kImGuiGlslVersion = "#version 330 core";
#endif

}  // namespace engine
