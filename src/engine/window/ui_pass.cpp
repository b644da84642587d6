#include "engine/window/ui_pass.hpp"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/log.hpp"
#include "engine/window/gl.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/gl_state.hpp"

namespace engine {

namespace {
constexpr float kBaseSize = 40;  // the atlas's size; texts of other sizes scale from it
constexpr float kBigSize = 112;  // and its large copy, for texts above kBigFrom pixels
constexpr int kBigFrom = 56;

ImU32 toImColor(const ui::Color& c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

bool readable(const std::string& path) {
    return std::ifstream(path).good();
}

// ImGui's vertices: a position and a texture place in pixels, a colour in four bytes.
const char* kUiVs = R"(layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_proj * vec4(a_pos, 0.0, 1.0);
}
)";
const char* kUiFs = R"(in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_tex, v_uv);
}
)";

// GL takes a vertex attribute's or an index's byte offset into the bound buffer as a pointer.
const void* bufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}
}  // namespace

UiPass::~UiPass() {
    for (const unsigned int tex : textures_) glDeleteTextures(1, &tex);
    if (font_texture_) glDeleteTextures(1, &font_texture_);
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (!ready_) return;
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool UiPass::init(SDL_Window* window, void* gl_context, const std::string& font_folder) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    auto load = [&](const char* file, float px = kBaseSize) -> ImFont* {
        const std::string path = font_folder + "/" + file;
        if (!readable(path)) {
            warnLog("font not found: ", path, "; using the built-in one");
            return nullptr;
        }
        return io.Fonts->AddFontFromFileTTF(path.c_str(), px);
    };
    regular_ = load("DejaVuSans.ttf");
    bold_ = load("DejaVuSans-Bold.ttf");
    // Titles and banners are set from a larger copy, so they stay sharp.
    big_regular_ = load("DejaVuSans.ttf", kBigSize);
    big_bold_ = load("DejaVuSans-Bold.ttf", kBigSize);
    italic_ = load("DejaVuSans-Oblique.ttf");
    if (!regular_) regular_ = io.Fonts->AddFontDefault();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, gl_context) || !makeDeviceObjects()) {
        warnLog("the UI pass could not start");
        return false;
    }
    uploadFonts();
    window_ = window;
    ready_ = true;
    return true;
}

void UiPass::uploadFonts() {
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    fonts.GetTexDataAsAlpha8(&pixels, &width, &height);
    glGenTextures(1, &font_texture_);
    glState().bindTexture(0, font_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL2 has no texture swizzle: two channels, white and the coverage, sample as
    // the RGBA atlas would.
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> white_alpha(texels * 2, 255);
    for (size_t i = 0; i < texels; ++i) white_alpha[2 * i + 1] = pixels[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, white_alpha.data());
#else
    // Sampled as the RGBA atlas would be: white, with the coverage as alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
#endif
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the UI library takes a GL name as a pointer
    fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font_texture_)));
    // The glyphs' places and sizes stay; the pixels and the font files are the driver's now.
    fonts.ClearTexData();
    fonts.ClearInputData();
}

void UiPass::beginFrame() {
    if (!ready_) return;
    ImGui_ImplSDL2_NewFrame();
    // The game lays its UI out in the drawable's pixels. Where a window unit is more
    // than one pixel (the browser at a pixel ratio above 1), the UI is drawn 1:1 all
    // the same, and the mouse is moved into pixels too.
    ImGuiIO& io = ImGui::GetIO();
    int pixels_w = 0, pixels_h = 0;
    SDL_GL_GetDrawableSize(window_, &pixels_w, &pixels_h);
    if (pixels_w > 0 && pixels_h > 0) {
        const ImVec2 scale = io.DisplayFramebufferScale;
        io.DisplaySize = {static_cast<float>(pixels_w), static_cast<float>(pixels_h)};
        io.DisplayFramebufferScale = {1, 1};
        if (io.MousePos.x > -FLT_MAX)
            io.MousePos = {io.MousePos.x * scale.x, io.MousePos.y * scale.y};
    }
    ImGui::NewFrame();
}

void UiPass::endFrame() {
    if (!ready_) return;
    ImGui::Render();
    render(ImGui::GetDrawData());
}

bool UiPass::makeDeviceObjects() {
    program_ = linkGlProgram(kUiVs, kUiFs);
    if (!program_) return false;
    loc_proj_ = glGetUniformLocation(program_, "u_proj");
    GlState& gl = glState();
    gl.useProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_tex"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    gl.bindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          bufferOffset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          bufferOffset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          bufferOffset(offsetof(ImDrawVert, col)));
    gl.bindVertexArray(0);
    return true;
}

void UiPass::render(const ImDrawData* data) {
    // The draw lists as ImGui's own backend would draw them, but with the state set
    // through our cache: that backend reads back a dozen switches every frame to put
    // them back, and a read-back is what a browser's frame waits on.
    if (!data || data->CmdListsCount == 0) return;
    const ImVec2 pos = data->DisplayPos, size = data->DisplaySize;
    const ImVec2 scale = data->FramebufferScale;
    const int fb_w = static_cast<int>(size.x * scale.x), fb_h = static_cast<int>(size.y * scale.y);
    if (fb_w <= 0 || fb_h <= 0) return;
    GlState& gl = glState();
    gl.enable(GlState::kBlend, true);
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.enable(GlState::kCullFace, false);
    gl.enable(GlState::kDepthTest, false);
    gl.enable(GlState::kScissorTest, true);
    gl.viewport(0, 0, fb_w, fb_h);
    gl.useProgram(program_);
    const float l = pos.x, r = pos.x + size.x, t = pos.y, b = pos.y + size.y;
    const float proj[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),       0,
                            0,           0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t),
                            0,           1};
    glUniformMatrix4fv(loc_proj_, 1, GL_FALSE, proj);
    gl.bindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLenum kIndex = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The game adds no callbacks of its own; ImGui's reset marker needs nothing.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - pos.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - pos.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - pos.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - pos.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(fb_h) - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            gl.bindTexture(0, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // Without the backend's vertex-offset flag ImGui keeps every list within
            // 16-bit indices, and VtxOffset stays 0.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndex,
                           bufferOffset(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
}

ImFont* UiPass::font(bool bold, bool italic, int size) const {
    if (size >= kBigFrom && !italic) {
        if (bold && big_bold_) return big_bold_;
        if (!bold && big_regular_) return big_regular_;
    }
    if (bold && bold_) return bold_;
    if (italic && italic_) return italic_;
    return regular_;
}

void UiPass::fillRoundedRect(const ui::Rect& r, float radius, const ui::Color& color) {
    if (!ready_) return;
    ImGui::GetForegroundDrawList()->AddRectFilled({r.x, r.y}, {r.x + r.w, r.y + r.h},
                                                  toImColor(color), radius);
}

void UiPass::drawLine(ui::Vec2 from, ui::Vec2 to, float thickness, const ui::Color& color) {
    if (!ready_) return;
    ImGui::GetForegroundDrawList()->AddLine({from.x, from.y}, {to.x, to.y}, toImColor(color),
                                            thickness);
}

int UiPass::addTexture(const uint8_t* rgba, int width, int height, const std::string& key) {
    if (!rgba || width <= 0 || height <= 0) return -1;
    // A key seen before: its texture takes the new image (drawn again, not added again).
    const auto known = key.empty() ? texture_keys_.end() : texture_keys_.find(key);
    const bool replace = known != texture_keys_.end();
    GLuint tex = replace ? textures_[static_cast<size_t>(known->second)] : 0;
    if (!replace) glGenTextures(1, &tex);
    glState().bindTexture(0, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    if (replace) return known->second;
    textures_.push_back(tex);
    const int handle = static_cast<int>(textures_.size()) - 1;
    if (!key.empty()) texture_keys_[key] = handle;
    return handle;
}

void UiPass::addPicture(const std::string& name, int texture, float u0, float v0, float u1,
                        float v1) {
    if (texture < 0 || texture >= static_cast<int>(textures_.size())) {
        debugLog("picture ", name, " has no texture");
        return;
    }
    pictures_[name] = Picture{textures_[static_cast<size_t>(texture)], u0, v0, u1, v1};
}

bool UiPass::hasPicture(std::string_view name) const {
    return pictures_.find(name) != pictures_.end();
}

void UiPass::drawImage(std::string_view picture, const ui::Rect& r, const ui::Color& tint,
                       int quarter_turns) {
    if (!ready_) return;
    const auto it = pictures_.find(picture);
    if (it == pictures_.end()) {
        // A picture nobody registered: its place is shown, so a missing one is seen.
        fillRoundedRect(r, 4, tint.withAlpha(tint.a * 0.25f));
        return;
    }
    const Picture& p = it->second;
    // Corners of the rectangle counter-clockwise from the top-left on screen; the picture's
    // top-left corner goes to the corner `quarter_turns` steps on (a sideways tile lies
    // with its top to the left).
    const ImVec2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    const ImVec2 uvs[4] = {{p.u0, p.v0}, {p.u0, p.v1}, {p.u1, p.v1}, {p.u1, p.v0}};
    const int k = ((quarter_turns % 4) + 4) % 4;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the UI library takes a GL name as a pointer
    const auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(p.texture));
    ImGui::GetForegroundDrawList()->AddImageQuad(
        id, corners[0], corners[1], corners[2], corners[3], uvs[(4 - k) % 4], uvs[(5 - k) % 4],
        uvs[(6 - k) % 4], uvs[(7 - k) % 4], toImColor(tint));
}

void UiPass::drawText(std::string_view text, ui::Vec2 top_left, const ui::TextPaint& paint) {
    if (!ready_ || text.empty()) return;
    ImGui::GetForegroundDrawList()->AddText(
        font(paint.bold, paint.italic, paint.size), static_cast<float>(paint.size),
        {top_left.x, top_left.y}, toImColor(paint.color), text.data(), text.data() + text.size());
}

void UiPass::pushClipRect(const ui::Rect& r) {
    if (!ready_) return;
    ImGui::GetForegroundDrawList()->PushClipRect({r.x, r.y}, {r.x + r.w, r.y + r.h}, true);
}

void UiPass::popClipRect() {
    if (!ready_) return;
    ImGui::GetForegroundDrawList()->PopClipRect();
}

float UiPass::advance(char32_t code_point, int size, bool bold, bool italic) const {
    const ImFont* f = font(bold, italic, size);
    if (!f) return static_cast<float>(size) * 0.55f;
    const float base = f->GetCharAdvance(static_cast<ImWchar>(code_point));
    return base * static_cast<float>(size) / f->FontSize;
}

float UiPass::lineHeight(int size) const {
    return static_cast<float>(size) * 1.2f;
}

}  // namespace engine
