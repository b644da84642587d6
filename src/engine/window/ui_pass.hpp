#pragma once
// The 2D pass: the UI model drawn through Dear ImGui's draw lists and font atlas
// (our own widgets; ImGui's stock widgets are only for a developer overlay). Text
// is set in DejaVu Sans, regular, bold and oblique.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/painter.hpp"
#include "engine/ui/rich_text.hpp"

struct SDL_Window;
struct ImFont;
struct ImDrawData;

namespace engine {

class UiPass final : public ui::UiPainter, public ui::FontMetrics {
  public:
    UiPass() = default;
    ~UiPass() override;
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// Sets ImGui up on the window's GL context with the fonts in `font_folder`
    /// (DejaVuSans.ttf, -Bold, -Oblique); a missing font falls back to ImGui's own.
    bool init(SDL_Window* window, void* gl_context, const std::string& font_folder);
    void beginFrame();
    /// Draws what the painter was given this frame.
    void endFrame();

    /// Uploads an RGBA image (rows top to bottom); answers its handle, or -1. With a `key`
    /// given before, that texture takes the new image and keeps its handle.
    int addTexture(const uint8_t* rgba, int width, int height, const std::string& key = {});
    /// Registers a picture by resource name: a rectangle of a texture (0 .. 1, v down).
    void addPicture(const std::string& name, int texture, float u0, float v0, float u1, float v1);
    bool hasPicture(std::string_view name) const;

    // ---- UiPainter ---------------------------------------------------------------
    void fillRoundedRect(const ui::Rect& rect, float radius, const ui::Color& color) override;
    void drawImage(std::string_view picture, const ui::Rect& rect, const ui::Color& tint,
                   int quarter_turns) override;
    void drawLine(ui::Vec2 from, ui::Vec2 to, float thickness, const ui::Color& color) override;
    void drawText(std::string_view text, ui::Vec2 top_left, const ui::TextPaint& paint) override;
    void pushClipRect(const ui::Rect& rect) override;
    void popClipRect() override;

    // ---- FontMetrics ---------------------------------------------------------------
    float advance(char32_t code_point, int size, bool bold, bool italic) const override;
    float lineHeight(int size) const override;

  private:
    ImFont* font(bool bold, bool italic, int size) const;
    /// Builds the font atlas and hands it to the driver as one channel; the atlas's CPU
    /// pixels and the font files are let go once the driver holds the texture.
    void uploadFonts();
    /// The program, vertex array and buffers the draw lists are drawn with.
    bool makeDeviceObjects();
    void render(const ImDrawData* data);
    unsigned int program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int loc_proj_ = -1;

    struct Picture {
        unsigned int texture = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Picture, NameHash, std::equal_to<>> pictures_;
    std::vector<unsigned int> textures_;
    std::unordered_map<std::string, int> texture_keys_;
    bool ready_ = false;
    unsigned int font_texture_ = 0;  // the font atlas, one channel
    SDL_Window* window_ = nullptr;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    ImFont* italic_ = nullptr;
    ImFont* big_regular_ = nullptr;
    ImFont* big_bold_ = nullptr;
};

}  // namespace engine
