#pragma once
// The 2D pass: the UI model drawn through Dear ImGui's draw lists and font atlas
// (our own widgets; ImGui's stock widgets are only for a developer overlay). Text
// is set in DejaVu Sans, regular, bold and oblique.

#include <string>

#include "engine/ui/painter.hpp"
#include "engine/ui/rich_text.hpp"

struct SDL_Window;
struct ImFont;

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

    // ---- UiPainter ---------------------------------------------------------------
    void fillRoundedRect(const ui::Rect& rect, float radius, const ui::Color& color) override;
    void drawImage(std::string_view picture, const ui::Rect& rect, const ui::Color& tint,
                   int quarter_turns) override;
    void drawText(std::string_view text, ui::Vec2 top_left, const ui::TextPaint& paint) override;
    void pushClipRect(const ui::Rect& rect) override;
    void popClipRect() override;

    // ---- FontMetrics ---------------------------------------------------------------
    float advance(char32_t code_point, int size, bool bold, bool italic) const override;
    float lineHeight(int size) const override;

  private:
    ImFont* font(bool bold, bool italic) const;

    bool ready_ = false;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    ImFont* italic_ = nullptr;
};

}  // namespace engine
