/*
 * Draws a mahjong table scene with OpenGL: rounded tiles, sticks, particles and ghosts are
 * instances of one box mesh, laid over a flat table quad. init builds the shaders, shadow map and
 * meshes and must succeed before draw. A frame then runs from collect, which turns tagged scene
 * objects into instance batches, through upload, which sends a batch only when its bytes changed,
 * to a shadow pass run on demand, and last to a pass per enabled camera. The batches keep the
 * hand's tiles at their end, and drawTiles relies on this to draw the table's part, the hand's
 * part or both from one buffer. State changes mostly go through the shared GlState.
 */
#include "engine/window/gl_renderer.hpp"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/window/gl.hpp"
#include "engine/window/gl_state.hpp"

namespace engine {

namespace {

// Tile size in table units: a tile stands 1.3 high, 0.95 wide, 0.75 thick; its face
// looks toward local -z.
constexpr float kW = kTileHalfExtents.x, kH = kTileHalfExtents.y, kD = kTileHalfExtents.z;
// A tile is 0.75 thick, so one lying flat with its centre at y 0 reaches down to -0.375. The table
// is 0.005 below that, which keeps the two surfaces from sharing a depth.
constexpr float kTableY = -0.38f;  // just under a lying tile

// The shadow test of the fragment shaders that receive shadows: 1 lit, 0 in shadow.
const char* kShadowLookup = R"(
uniform sampler2DShadow u_shadow;
float lit(vec4 light_pos) {
    vec3 p = light_pos.xyz / light_pos.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // One linear comparison: the sampler blends the four nearest depth tests.
    return texture(u_shadow, vec3(p.xy, p.z - 0.002));
}
)";

// Locations 0 and 1 advance per vertex, 2 to 7 per instance. The mat4 at 2 takes four slots, 2 to
// 5, so the tint starts at 6. The numbers must agree with the attribute setup in init and with
// drawTiles. v_local and v_depth stay in the tile's own space, so the fragment shader can tell
// front from back however the tile is turned.
const char* kTileVs = R"(layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec4 i_tint;
layout(location = 7) in vec4 i_uv;
uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
out vec3 v_normal;
out float v_depth;
out vec4 v_tint;
out vec4 v_light_pos;
out vec3 v_local;
out vec4 v_uv;
void main() {
    vec4 world = i_model * vec4(a_pos, 1.0);
    v_local = a_pos;
    v_uv = i_uv;
    v_normal = mat3(i_model) * a_normal;
    v_depth = a_pos.z;
    v_tint = i_tint;
    v_light_pos = u_light_view_proj * world;
    gl_Position = u_view_proj * world;
}
)";

// Needs kShadowLookup ahead of it for lit(). The instance's uv carries a face's atlas rectangle as
// (left, top, right, bottom) in texture space; all zeros fail the v_uv.z > v_uv.x test and leave
// the front plain ivory. The picture fills 0.86 of the face: v_local.x at -0.86 of the half width
// gives f.x = 1, the picture's edge, and anything further out keeps the bone colour. Light runs
// from 0.38 in full shadow to 1.06 facing the light.
const char* kTileFs = R"(in vec3 v_normal;
in float v_depth;
in vec4 v_tint;
in vec4 v_light_pos;
in vec3 v_local;
in vec4 v_uv;
uniform sampler2D u_faces;
uniform vec2 u_half;  // the face's half width and height
uniform vec3 u_back;
uniform vec3 u_light;
out vec4 o_color;
void main() {
    // The front two thirds are ivory bone, the back third the tile's colour.
    vec3 ivory = vec3(0.95, 0.93, 0.86);
    float back = smoothstep(0.08, 0.14, v_depth);
    vec3 base = mix(ivory, u_back, back);
    if (v_uv.x < -0.5) base = vec3(0.96, 0.96, 0.94);  // a riichi stick: white all through
    // The face picture on the front, inset from the rounded rim.
    if (v_uv.z > v_uv.x && v_local.z < -0.3) {
        // The picture stands with its top toward the tile's local -y (how the table lays
        // tiles out); seen from the front it is turned half a turn from the local axes.
        vec2 f = vec2(-v_local.x / u_half.x, v_local.y / u_half.y) / 0.86 * 0.5 + 0.5;
        if (f.x >= 0.0 && f.x <= 1.0 && f.y >= 0.0 && f.y <= 1.0) {
            vec4 ink = texture(u_faces, mix(v_uv.xy, v_uv.zw, f));
            base = mix(base, ink.rgb, ink.a);
        }
    }
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_light), 0.0) * lit(v_light_pos);
    vec3 c = base * (0.38 + 0.68 * diffuse) * v_tint.rgb;
    o_color = vec4(c, v_tint.a);
}
)";

// There is no model matrix: the table's vertices are stored in world space, so v_xz is the world
// position that the felt and rim patterns are computed from.
const char* kTableVs = R"(layout(location = 0) in vec3 a_pos;
uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
out vec2 v_xz;
out vec4 v_light_pos;
void main() {
    v_xz = a_pos.xz;
    v_light_pos = u_light_view_proj * vec4(a_pos, 1.0);
    gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

// The low graphics setting's table: no shadows, no vignette.
const char* kPlainTableVs = R"(layout(location = 0) in vec3 a_pos;
uniform mat4 u_view_proj;
out vec2 v_xz;
void main() {
    v_xz = a_pos.xz;
    gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";
// The larger of |x| and |z| gives a square border. The quad built in init ends at 17, so the wood
// past 15 is a frame two units wide.
const char* kPlainTableFs = R"(in vec2 v_xz;
out vec4 o_color;
void main() {
    float r = max(abs(v_xz.x), abs(v_xz.y));
    o_color = vec4(r > 15.0 ? vec3(0.34, 0.19, 0.09) : vec3(0.06, 0.35, 0.21), 1.0);
}
)";
// Shadow only dims the surface: shade runs from 0.55 where lit() answers 0 to 1.0 where it answers
// 1, so the felt keeps its colour under a tile.
const char* kTableFs = R"(in vec2 v_xz;
in vec4 v_light_pos;
out vec4 o_color;
void main() {
    // Felt with a soft vignette, a wooden rim past 15 units.
    float r = max(abs(v_xz.x), abs(v_xz.y));
    vec3 felt = vec3(0.06, 0.36, 0.22) * (1.05 - 0.25 * smoothstep(4.0, 15.0, length(v_xz)));
    vec3 wood = vec3(0.36, 0.20, 0.10) * (0.9 + 0.1 * sin(v_xz.x * 3.0 + v_xz.y * 0.5));
    float shade = 0.55 + 0.45 * lit(v_light_pos);
    o_color = vec4((r > 15.0 ? wood : felt) * shade, 1.0);
}
)";

// Uses locations 0 and 2 just as kTileVs does, so the shadow pass can draw from the same vertex
// array; the other enabled attributes are simply not read.
const char* kDepthVs = R"(layout(location = 0) in vec3 a_pos;
layout(location = 2) in mat4 i_model;
uniform mat4 u_light_view_proj;
void main() { gl_Position = u_light_view_proj * i_model * vec4(a_pos, 1.0); }
)";

// Depth is written without any shader output, but a GLES program still needs a fragment stage to
// link.
const char* kDepthFs = R"(void main() {}
)";

// The shadow map's side: the largest power of two within the screen's shorter side
// (the table spans about that much of the screen), from 512 to 1024 texels.
int shadowSizeFor(int width, int height) {
    // With these limits the answer is 512 or 1024. A 1920x1080 screen has side 1080, and 1024
    // fits, so it gets 1024; at 1280x720 doubling would pass 720 and the size stays 512. A zero or
    // tiny screen also gets 512.
    const int side = std::min(width, height);
    int size = 512;
    while (size < 1024 && size * 2 <= side) size *= 2;
    return size;
}

// GL takes a vertex attribute's byte offset into the bound buffer as a pointer.
const void* bufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// GL joins the strings into one source, so kGlslHeader comes first to make #version the opening
// line, and a part that defines a function must precede the part that calls it. The strings are
// read up to their terminating zero because no lengths are passed.
GLuint compile(GLenum type, std::initializer_list<const char*> parts) {
    std::vector<const char*> sources{kGlslHeader};
    sources.insert(sources.end(), parts.begin(), parts.end());
    const GLuint s = glCreateShader(type);
    glShaderSource(s, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // A failed shader is logged and still returned. Linking with it then fails, so link is the one
    // place that reports failure to the caller.
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        warnLog("shader did not compile: ", log);
    }
    return s;
}

// Builds a program from the parts of both stages and answers 0, with the log written, when it does
// not link. Callers test for that 0.
GLuint link(std::initializer_list<const char*> vs, std::initializer_list<const char*> fs) {
    const GLuint p = glCreateProgram();
    const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion here; GL frees it along with the
    // program, so nobody has to keep the shader names.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        warnLog("shader did not link: ", log);
        return 0;
    }
    return p;
}

// Takes the full vertical angle in degrees; dividing by 360 instead of 180 halves it on the way to
// radians. For 90 degrees f is 1 / tan(45°) = 1. It expects a right-handed view looking down -z,
// as the flip in draw provides: z = -near lands on depth -1 and z = -far on 1 after the divide by
// w.
Mat4 perspective(float fov_deg, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fov_deg * 3.14159265f / 360.0f);
    Mat4 m;
    // All entries are cleared first because (3, 3) must be 0 here: w has to be -z alone for the
    // perspective divide.
    for (float& v : m.m) v = 0;
    m.at(0, 0) = f / aspect;
    m.at(1, 1) = f;
    m.at(2, 2) = (far + near) / (near - far);
    m.at(2, 3) = 2 * far * near / (near - far);
    m.at(3, 2) = -1;
    return m;
}

// Maps a box half_height tall each way from the centre: with half_height 10 and aspect 2, x from
// -20 to 20 and y from -10 to 10 fill the screen. Only the entries that matter are written, so the
// default Mat4 has to supply the 1 at (3, 3).
Mat4 orthographic(float half_height, float aspect, float near, float far) {
    Mat4 m;
    m.at(0, 0) = 1 / (half_height * aspect);
    m.at(1, 1) = 1 / half_height;
    m.at(2, 2) = -2 / (far - near);
    m.at(2, 3) = -(far + near) / (far - near);
    return m;
}

}  // namespace

// Needs the GL context still current. GL skips zero names in the two lists, so an init that
// stopped halfway is cleaned up too, as long as the names it never made are still 0.
GlRenderer::~GlRenderer() {
    if (tile_program_) glDeleteProgram(tile_program_);
    if (face_tex_) glDeleteTextures(1, &face_tex_);
    if (table_program_) glDeleteProgram(table_program_);
    if (plain_table_program_) glDeleteProgram(plain_table_program_);
    if (depth_program_) glDeleteProgram(depth_program_);
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
    const GLuint buffers[] = {tile_vbo_, tile_ibo_, instance_vbo_, ghost_vbo_, table_vbo_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {tile_vao_, table_vao_};
    glDeleteVertexArrays(2, arrays);
}

// Call once with a GL context current, before draw. False means a program did not link or the
// shadow framebuffer is incomplete; what was made by then stays for the destructor to free.
bool GlRenderer::init() {
    tile_program_ = link({kTileVs}, {kShadowLookup, kTileFs});
    table_program_ = link({kTableVs}, {kShadowLookup, kTableFs});
    plain_table_program_ = link({kPlainTableVs}, {kPlainTableFs});
    if (!tile_program_ || !table_program_ || !plain_table_program_) return false;
    loc_plain_view_proj_ = glGetUniformLocation(plain_table_program_, "u_view_proj");
    loc_view_proj_ = glGetUniformLocation(tile_program_, "u_view_proj");
    loc_back_ = glGetUniformLocation(tile_program_, "u_back");
    loc_light_ = glGetUniformLocation(tile_program_, "u_light");
    loc_table_view_proj_ = glGetUniformLocation(table_program_, "u_view_proj");
    depth_program_ = link({kDepthVs}, {kDepthFs});
    if (!depth_program_) return false;
    loc_depth_light_ = glGetUniformLocation(depth_program_, "u_light_view_proj");
    loc_tile_light_ = glGetUniformLocation(tile_program_, "u_light_view_proj");
    loc_table_light_ = glGetUniformLocation(table_program_, "u_light_view_proj");
    GlState& gl = glState();
    // glUniform writes to the program in use, so each must be bound first. Sampler units are
    // stored in the program and are set just this once: unit 0 is the shadow map and unit 1 the
    // face atlas, the same units draw and setFaceAtlas bind to.
    gl.useProgram(tile_program_);
    glUniform1i(glGetUniformLocation(tile_program_, "u_shadow"), 0);
    glUniform1i(glGetUniformLocation(tile_program_, "u_faces"), 1);
    glUniform2f(glGetUniformLocation(tile_program_, "u_half"), kW, kH);
    gl.useProgram(table_program_);
    glUniform1i(glGetUniformLocation(table_program_, "u_shadow"), 0);
    gl.useProgram(0);
    // The shadow map: depth seen from the light, compared in the shaders. Its storage
    // is made at the first frame, at the size that frame's screen wants.
    glGenTextures(1, &shadow_tex_);
    gl.bindTexture(0, shadow_tex_);
    // A starting size, so that the framebuffer has an image and can be checked below. draw makes
    // the storage again when shadowSizeFor asks for another size.
    shadow_size_ = 512;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow_size_, shadow_size_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs comparison mode; reading a plain depth texture through it is
    // undefined. With GL_LEQUAL a point counts as lit when its depth is no greater than the stored
    // one, and the linear filter blends four such answers into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_fbo_);
    gl.bindFramebuffer(shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
    // The framebuffer has depth only. Its draw buffer otherwise defaults to a colour attachment
    // that does not exist, which desktop GL 3.3 treats as incomplete. The setting belongs to the
    // framebuffer object, so the shadow pass need not repeat it.
    const GLenum no_colour = GL_NONE;
    glDrawBuffers(1, &no_colour);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        warnLog("no shadow map: the framebuffer is incomplete");
        gl.bindFramebuffer(0);
        return false;
    }
    gl.bindFramebuffer(0);

    // A box with rounded edges: each face is a grid whose points are pulled onto the
    // rounded surface (the inner box plus a radius), normals from the rounding.
    std::vector<float> v;
    std::vector<uint16_t> idx;
    // Two cells a side give points at -1, 0 and 1, so a face has 9 vertices and 24 indices, and
    // the whole box 54 vertices and 144 indices.
    constexpr int kGrid = 2;
    constexpr float kRadius = 0.09f;
    // Half extents of the box left after taking the radius off each side: 0.385, 0.56 and 0.285.
    const Vec3 inner{kW - kRadius, kH - kRadius, kD - kRadius};
    // Appends one side of the box: n points outward, u and w span the side. A vertex is six
    // floats, position then normal, so v.size() / 6 is the index of the side's first vertex. Sides
    // share no vertices.
    auto face = [&](Vec3 n, Vec3 u, Vec3 w) {
        const auto base = static_cast<uint16_t>(v.size() / 6);
        for (int j = 0; j <= kGrid; ++j)
            for (int i = 0; i <= kGrid; ++i) {
                const float a = -1 + 2 * static_cast<float>(i) / kGrid;
                const float b = -1 + 2 * static_cast<float>(j) / kGrid;
                // Grid points crowd toward the edges, where the rounding is.
                const float sa = a * std::fabs(a) * 0.5f + a * 0.5f;
                const float sb = b * std::fabs(b) * 0.5f + b * 0.5f;
                const Vec3 p{(n.x + u.x * sa + w.x * sb) * kW, (n.y + u.y * sa + w.y * sb) * kH,
                             (n.z + u.z * sa + w.z * sb) * kD};
                // c is the point of the inner box nearest to p, and the vertex goes kRadius from c
                // toward p. In the middle of a side that is p itself. At the corner (0.475, 0.65,
                // -0.375), c is (0.385, 0.56, -0.285) and the vertex moves in to about (0.437,
                // 0.612, -0.337), with a diagonal normal.
                const Vec3 c{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                             std::clamp(p.z, -inner.z, inner.z)};
                Vec3 d{p.x - c.x, p.y - c.y, p.z - c.z};
                const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                // Guards the division: a point lying on the inner box has no direction of its own
                // and takes the side's normal.
                d = len > 0 ? Vec3{d.x / len, d.y / len, d.z / len} : n;
                const Vec3 q{c.x + d.x * kRadius, c.y + d.y * kRadius, c.z + d.z * kRadius};
                v.insert(v.end(), {q.x, q.y, q.z, d.x, d.y, d.z});
            }
        for (int j = 0; j < kGrid; ++j)
            for (int i = 0; i < kGrid; ++i) {
                // k is a cell's first corner and r the one a row further on. With three points a
                // row, the first cell gives triangles 0, 1, 4 and 0, 4, 3.
                const auto k = static_cast<uint16_t>(base + j * (kGrid + 1) + i);
                const auto r = static_cast<uint16_t>(k + kGrid + 1);
                idx.insert(idx.end(),
                           {k, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(r + 1), k,
                            static_cast<uint16_t>(r + 1), r});
            }
    };
    // In all six calls u cross w points against n, which makes the triangles clockwise from
    // outside in plain right-handed terms. The z flip in draw's views mirrors them to
    // counter-clockwise, the front that culling keeps. A side with u and w swapped would vanish
    // from the camera passes.
    face({0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    face({0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
    face({-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    face({1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    face({0, -1, 0}, {1, 0, 0}, {0, 0, -1});
    face({0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    tile_index_count_ = static_cast<int>(idx.size());

    // The vertex array remembers the attribute setup and the index buffer bound while it is
    // current, so drawing later needs only this one bind.
    glGenVertexArrays(1, &tile_vao_);
    gl.bindVertexArray(tile_vao_);
    glGenBuffers(1, &tile_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, tile_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          bufferOffset(3 * sizeof(float)));
    glGenBuffers(1, &tile_ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, tile_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint16_t)),
                 idx.data(), GL_STATIC_DRAW);
    // Both instance buffers serve the same vertex array. The pointers set below name
    // instance_vbo_, but drawTiles points them at the buffer it is given before drawing.
    glGenBuffers(1, &instance_vbo_);
    glGenBuffers(1, &ghost_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    // A mat4 attribute is fed as four vec4 columns, 16 bytes apart. Divisor 1 moves on once per
    // instance rather than per vertex. The enables and divisors stay in the vertex array;
    // drawTiles resets only the pointers.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(static_cast<GLuint>(2 + c));
        glVertexAttribPointer(
            static_cast<GLuint>(2 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            bufferOffset(offsetof(Instance, model) + static_cast<size_t>(c) * 4 * sizeof(float)));
        glVertexAttribDivisor(static_cast<GLuint>(2 + c), 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          bufferOffset(offsetof(Instance, tint)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          bufferOffset(offsetof(Instance, uv)));
    glVertexAttribDivisor(7, 1);

    // Two triangles covering 34 by 34 units, centred on the origin at kTableY.
    const float s = 17;
    const float table[] = {-s, kTableY, -s, s, kTableY, -s, s,  kTableY, s,
                           -s, kTableY, -s, s, kTableY, s,  -s, kTableY, s};
    glGenVertexArrays(1, &table_vao_);
    gl.bindVertexArray(table_vao_);
    glGenBuffers(1, &table_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, table_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof table, table, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    gl.bindVertexArray(0);
    solid_.reserve(160);
    ghosts_.reserve(32);
    return true;
}

// `sent` mirrors what the buffer holds, so a buffer must always be passed with the same vector.
// The comparison is by bytes, which works because collect starts its instances from zeroed values.
void GlRenderer::upload(uint32_t vbo, const std::vector<Instance>& batch,
                        std::vector<Instance>& sent) {
    // Only what changed goes to the driver: a buffer the GPU (or llvmpipe's threads)
    // still reads would make the upload wait for that frame.
    if (batch.size() == sent.size() &&
        (batch.empty() ||
         std::memcmp(batch.data(), sent.data(), batch.size() * sizeof(Instance)) == 0))
        return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)),
                 batch.data(), GL_STREAM_DRAW);
    // Recorded only after the upload; otherwise the next frame would compare against data the GPU
    // never got.
    sent = batch;
}

// Draws `count` instances starting at `first`. tile_vao_ must be bound, since the pointers are
// written into whichever vertex array is current, and the caller has already chosen the program
// and its uniforms.
void GlRenderer::drawTiles(uint32_t vbo, size_t first, size_t count) {
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // A range of the buffer: the attribute pointers start at its first instance
    // (GLES 3.0 has no base-instance draw).
    const size_t base = first * sizeof(Instance);
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(static_cast<GLuint>(2 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              bufferOffset(base + offsetof(Instance, model) +
                                           static_cast<size_t>(c) * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          bufferOffset(base + offsetof(Instance, tint)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          bufferOffset(base + offsetof(Instance, uv)));
    glDrawElementsInstanced(GL_TRIANGLES, tile_index_count_, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

// Rebuilds the frame's batches from scratch. Solid and see-through instances are kept apart
// because they are drawn with different blend and depth settings, and each kind is split again
// into table and hand. Inactive objects are left out.
void GlRenderer::collect(const Scene& scene) {
    solid_.clear();
    hand_.clear();
    ghosts_.clear();
    hand_ghosts_.clear();
    const auto place = [](Instance& in, const Mat4& m) {
        for (int i = 0; i < 16; ++i) in.model[i] = m.m[i];
    };
    scene.forEachWithTag("tile", [&](const SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        Instance in{};
        Mat4 m = o.localToWorld();
        in.tint[0] = in.tint[1] = in.tint[2] = in.tint[3] = 1;
        // hover_ is only compared by address here, so an object no longer in the scene just
        // matches nothing.
        if (&o == hover_) {
            // Lifted toward the viewer and lit blue, the colour the table highlights with.
            m = Mat4::translation({0, 0.35f, 0}) * m;
            in.tint[0] = 0.80f;
            in.tint[1] = 0.88f;
            in.tint[2] = 1.35f;
        }
        Look look;
        if (look_of) look_of(o, look);
        // The look's tint multiplies the hover tint, so a hovered tile with its own look shows
        // both. Alpha is simply replaced.
        for (int c = 0; c < 3; ++c) in.tint[c] *= look.tint[c];
        in.tint[3] = look.alpha;
        place(in, m);
        // A false answer may leave the rectangle partly written, so it is zeroed again. Without a
        // callback or an atlas it is still zero from the start, and the tile shows no picture.
        if (face_of && face_tex_ && !face_of(o, in.uv))
            in.uv[0] = in.uv[1] = in.uv[2] = in.uv[3] = 0;
        const bool hand_layer = o.layer() == kCurrentHandLayer;
        if (look.translucent)
            (hand_layer ? hand_ghosts_ : ghosts_).push_back(in);
        else
            (hand_layer ? hand_ : solid_).push_back(in);
    });
    // Riichi sticks: the tile's rounded box stretched long and thin.
    scene.forEachWithTag("riichi_stick", [&](const SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        Instance in{};
        // The scaling stands on the right, so it acts in the stick's own space before its turn and
        // place. Dividing by the tile's full size makes the result 2.6 long, 0.09 high and 0.24
        // deep.
        place(in, o.localToWorld() *
                      Mat4::scaling({2.6f / (2 * kW), 0.09f / (2 * kH), 0.24f / (2 * kD)}));
        in.tint[0] = in.tint[1] = in.tint[2] = in.tint[3] = 1;
        // Anything below -0.5 here tells the tile shader to use white in place of ivory and the
        // back colour.
        in.uv[0] = -1;
        solid_.push_back(in);
    });
    // Particles: small glowing boxes, tinted by their colour (above 1 is brighter).
    for (const Particle& pt : particles_) {
        // Size is relative to a tile, so 1 would be as big as one. Being in the solid batch,
        // particles also cast shadows, and their movement counts as a caster moving.
        Instance in{};
        place(in, Mat4::trs(pt.position, Quat::fromEuler(pt.euler), {pt.size, pt.size, pt.size}));
        in.tint[0] = pt.color[0];
        in.tint[1] = pt.color[1];
        in.tint[2] = pt.color[2];
        in.tint[3] = 1;
        in.uv[0] = -1;
        solid_.push_back(in);
    }
    // Ghosts have a fixed alpha of 0.4 and pass by both the hover highlight and look_of. Their
    // layer is not looked at: they are drawn with the table.
    scene.forEachWithTag("ghost", [&](const SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        Instance in{};
        place(in, o.localToWorld());
        in.tint[0] = in.tint[1] = in.tint[2] = 1;
        in.tint[3] = 0.4f;
        if (face_of && face_tex_ && !face_of(o, in.uv))
            in.uv[0] = in.uv[1] = in.uv[2] = in.uv[3] = 0;
        ghosts_.push_back(in);
    });
    // The hand's tiles go last in the solid buffer, so a camera that does not draw their
    // layer draws the range before them.
    hand_first_ = solid_.size();
    // With 130 table instances and 14 in the hand, hand_first_ is 130: the table is the range 0 to
    // 129 and the hand 130 to 143. hand_first_ has to be taken before the insert.
    solid_.insert(solid_.end(), hand_.begin(), hand_.end());
    ghost_hand_first_ = ghosts_.size();
    ghosts_.insert(ghosts_.end(), hand_ghosts_.begin(), hand_ghosts_.end());
}

void GlRenderer::draw(const Scene& scene, const CameraPose& camera, int width, int height) {
    const CameraPose* one[] = {&camera};
    draw(scene, one, width, height);
}

void GlRenderer::draw(const Scene& scene, std::span<const CameraPose* const> cameras, int width,
                      int height) {
    // Our space is left-handed; OpenGL's is right-handed: every view flips z.
    const Mat4 flip = Mat4::scaling({1, 1, -1});
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;

    // One directional light; its view covers the table out to the shadow distance.
    const Vec3 light_dir{0.35f, -0.85f, 0.4f};
    const float ln = std::sqrt(light_dir.x * light_dir.x + light_dir.y * light_dir.y +
                               light_dir.z * light_dir.z);
    const Vec3 l{light_dir.x / ln, light_dir.y / ln, light_dir.z / ln};
    // A light pose looking along l: pitch and yaw of the direction.
    const float pitch = std::asin(-l.y) * 180.0f / 3.14159265f;
    const float yaw = std::atan2(l.x, l.z) * 180.0f / 3.14159265f;
    // The light stands 40 units back from the origin along its direction. With the depth range of
    // 1 to 90 used below, the map reaches 50 units past the origin.
    const Mat4 light_world =
        Mat4::trs({-l.x * 40, -l.y * 40, -l.z * 40}, Quat::fromEuler({pitch, yaw, 0}), {1, 1, 1});
    const Mat4 light_view_proj =
        orthographic(shadow_distance_, 1.0f, 1.0f, 90.0f) * flip * light_world.inverse();

    // Has to come before the uploads, the caster count and the camera passes, which all read the
    // batches and split points it leaves.
    collect(scene);
    GlState& gl = glState();
    gl.bindVertexArray(tile_vao_);
    upload(instance_vbo_, solid_, sent_solid_);
    upload(ghost_vbo_, ghosts_, sent_ghosts_);
    // The hand's tiles cast shadows only where the table camera shows them (not while
    // the close-up camera draws them apart from the table).
    const bool hand_on_table =
        !cameras.empty() && cameras[0] && cameras[0]->drawsLayer(kCurrentHandLayer);
    // Leaving the hand out is just a shorter count, because its tiles are at the end of the
    // buffer.
    const size_t casters = hand_on_table ? solid_.size() : hand_first_;
    const int shadow_size = shadowSizeFor(width, height);
    // New storage has undefined contents, so shadow_ready_ is dropped to force a pass this frame
    // instead of waiting for something to move.
    if (shadow_size != shadow_size_) {
        shadow_size_ = shadow_size;
        gl.bindTexture(0, shadow_tex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow_size_, shadow_size_, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        shadow_ready_ = false;
    }
    // The shadow pass runs only when a caster moved since the last one: a tile's place
    // and turn, not its tint or face (a hover lights a tile without moving it).
    bool moved = casters != shadow_models_.size();
    // Bit for bit on purpose: any change of a stored matrix counts as a move.
    for (size_t i = 0; !moved && i < casters; ++i)
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        moved = std::memcmp(solid_[i].model, shadow_models_[i].data(), sizeof(Model)) != 0;
    // While tiles keep moving the map follows every third frame: a shadow a frame or two
    // late is not seen, and the pass is a third of a software renderer's frame.
    ++frames_since_shadow_;
    const bool reach_changed =
        shadow_drawn_distance_ != shadow_distance_ || shadow_had_hand_ != hand_on_table;
    // A map that is not ready is drawn at once; other changes wait until three frames have passed
    // since the last pass. Since `moved` compares with the matrices of that pass and not of the
    // previous frame, a tile that moves once and stops is still picked up when the wait ends.
    if (shadows_ && (!shadow_ready_ || ((moved || reach_changed) && frames_since_shadow_ >= 3))) {
        frames_since_shadow_ = 0;
        shadow_drawn_distance_ = shadow_distance_;
        shadow_had_hand_ = hand_on_table;
        gl.bindFramebuffer(shadow_fbo_);
        gl.viewport(0, 0, shadow_size_, shadow_size_);
        // glClear obeys the depth mask and the scissor test. With depth writes off the old shadows
        // would stay in the map.
        gl.depthMask(true);
        glClear(GL_DEPTH_BUFFER_BIT);
        gl.enable(GlState::kDepthTest, true);
        gl.enable(GlState::kBlend, false);
        gl.enable(GlState::kCullFace, false);
        gl.enable(GlState::kScissorTest, false);
        gl.useProgram(depth_program_);
        glUniformMatrix4fv(loc_depth_light_, 1, GL_FALSE, light_view_proj.m);
        drawTiles(instance_vbo_, 0, casters);
        gl.bindFramebuffer(0);
        // Keeps the matrices just drawn as the reference for the next frames. The length counts
        // too: a caster added or removed makes `moved` true.
        shadow_models_.resize(casters);
        for (size_t i = 0; i < casters; ++i)
            std::memcpy(shadow_models_[i].data(), solid_[i].model, sizeof(Model));
        shadow_ready_ = true;
    }

    // The shadow pass leaves the viewport at the map's size, so the screen's is set again. As
    // above, the depth mask must be on for the clear to reach the depth buffer.
    gl.viewport(0, 0, width, height);
    gl.enable(GlState::kScissorTest, false);
    gl.depthMask(true);
    glClearColor(0.05f, 0.07f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.bindTexture(1, face_tex_);
    gl.bindTexture(0, shadow_tex_);
    const Vec3 back = tileset_ == 2 ? Vec3{0.12f, 0.22f, 0.48f} : Vec3{0.10f, 0.45f, 0.25f};
    // Without shadows the light's view puts every point outside the map: all lit.
    Mat4 receive = light_view_proj;
    // With this matrix every point comes out as (10, 0, 0, 1). lit() turns x into 10 * 0.5 + 0.5 =
    // 5.5, which is past 1, and answers 1 without reading the map, so the tile shader needs no
    // second version.
    if (!shadows_) {
        receive = Mat4::scaling({0, 0, 0});
        receive.m[12] = 10;  // x past the map's right edge, w 1
        receive.m[15] = 1;
    }

    bool first_camera = true;
    for (const CameraPose* camera : cameras) {
        if (!camera || !camera->enabled) continue;
        // Each later camera draws over the earlier ones with its own depth.
        if (!first_camera) glClear(GL_DEPTH_BUFFER_BIT);
        // Cleared only for a camera that really draws, so skipped ones before it do not cost a
        // depth clear.
        first_camera = false;
        const Mat4 view = flip * camera->world().inverse();
        // A positive ortho_half_height chooses the parallel view; otherwise the camera gives a
        // field of view to suit the screen's shape. Both see from 0.5 to 200 units.
        const Mat4 proj = camera->ortho_half_height > 0
                              ? orthographic(camera->ortho_half_height, aspect, 0.5f, 200.0f)
                              : perspective(camera->fovFor(aspect), aspect, 0.5f, 200.0f);
        const Mat4 view_proj = proj * view;
        const bool world = camera->drawsLayer(kDefaultLayer);
        const bool hand = camera->drawsLayer(kCurrentHandLayer);
        gl.enable(GlState::kDepthTest, true);
        gl.enable(GlState::kBlend, false);
        // The tiles first: the table under them then fails the depth test before its
        // fragments are shaded, and software rasterisers pay per shaded fragment.
        gl.useProgram(tile_program_);
        glUniformMatrix4fv(loc_view_proj_, 1, GL_FALSE, view_proj.m);
        glUniformMatrix4fv(loc_tile_light_, 1, GL_FALSE, receive.m);
        glUniform3f(loc_back_, back.x, back.y, back.z);
        glUniform3f(loc_light_, l.x, l.y, l.z);
        gl.bindVertexArray(tile_vao_);
        // Tiles are closed: their far sides are never seen, so they are not rasterised
        // (GL's default winding and face: counter-clockwise fronts, backs culled).
        gl.enable(GlState::kCullFace, true);
        if (world) drawTiles(instance_vbo_, 0, hand_first_);
        if (hand) drawTiles(instance_vbo_, hand_first_, solid_.size() - hand_first_);
        gl.enable(GlState::kCullFace, false);
        if (world) {
            // The plain program has no light matrix or shadow lookup, so it takes the view matrix
            // alone. Both read the position from location 0 and share table_vao_.
            gl.useProgram(shadows_ ? table_program_ : plain_table_program_);
            if (shadows_) {
                glUniformMatrix4fv(loc_table_view_proj_, 1, GL_FALSE, view_proj.m);
                glUniformMatrix4fv(loc_table_light_, 1, GL_FALSE, light_view_proj.m);
            } else {
                glUniformMatrix4fv(loc_plain_view_proj_, 1, GL_FALSE, view_proj.m);
            }
            gl.bindVertexArray(table_vao_);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
        if (!ghosts_.empty()) {
            // Drawn after everything opaque so there is a picture to blend over. Uniforms stay
            // with their program, so the matrices and colours set for the solid tiles still hold.
            gl.useProgram(tile_program_);
            gl.bindVertexArray(tile_vao_);
            gl.enable(GlState::kBlend, true);
            gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                         GL_ONE_MINUS_SRC_ALPHA);
            // Ghosts are tested against the depth of solid things but do not write their own, so
            // one ghost does not cut a hole in another behind it.
            gl.depthMask(false);
            if (world) drawTiles(ghost_vbo_, 0, ghost_hand_first_);
            if (hand) drawTiles(ghost_vbo_, ghost_hand_first_, ghosts_.size() - ghost_hand_first_);
            // Depth writes must be back on before the next camera, whose depth clear would
            // otherwise do nothing.
            gl.depthMask(true);
            gl.enable(GlState::kBlend, false);
        }
    }
}

// Takes width * height * 4 bytes with no padding between rows; the first row becomes v = 0. It can
// be called again to replace the picture, as the texture name is kept. Until the first call
// face_tex_ is 0 and collect gives tiles no face.
void GlRenderer::setFaceAtlas(const uint8_t* rgba, int width, int height) {
    if (!face_tex_) glGenTextures(1, &face_tex_);
    glState().bindTexture(1, face_tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter set below reads the smaller levels, so they are built again after each
    // upload; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Gives other code the same path as the renderer's own shaders. The sources must not contain a
// #version line, since the header is added in front. Answers 0 on failure; otherwise the caller
// owns the program.
GLuint linkGlProgram(const char* vertex, const char* fragment) {
    return link({vertex}, {fragment});
}

// Reads from the framebuffer bound for reading, so call it after drawing and before the buffers
// are swapped, when the back buffer's contents become undefined. False for an empty size or a file
// that cannot be written.
bool saveScreenshot(const char* path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // glReadPixels gives the bottom row first while PNG starts at the top. The setting is global
    // to stb_image_write and stays on for later writes.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path, width, height, 4, pixels.data(), width * 4)) {
        warnLog("screenshot not written: ", path);
        return false;
    }
    return true;
}

}  // namespace engine
