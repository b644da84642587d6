#pragma once
// The drawing side of the UI model: the model calls a UiPainter in draw order,
// in screen pixels (y down); the windowed shell turns the calls into draw
// lists, tests record them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_rect.hpp"

namespace engine::ui {

struct TextPaint {
    int size = 0;  // pixels
    Color color;
    bool bold = false;
    bool italic = false;
};

class UiPainter {
  public:
    virtual ~UiPainter() = default;
    /// A filled rectangle with corners of `radius` pixels (0: square).
    virtual void fillRoundedRect(const Rect& rect, float radius, const Color& color) = 0;
    /// The picture registered under `picture` stretched over `rect`, multiplied by `tint`,
    /// turned `quarter_turns` quarter turns counter-clockwise inside the rectangle (a
    /// sideways tile picture: the rectangle is already the turned one).
    virtual void drawImage(std::string_view picture, const Rect& rect, const Color& tint,
                           int quarter_turns = 0) = 0;
    /// A straight line `thickness` pixels wide from `from` to `to` (charts).
    virtual void drawLine(Vec2 from, Vec2 to, float thickness, const Color& color) = 0;
    /// One run of text in one style, its line box's top-left corner at `top_left`.
    virtual void drawText(std::string_view text, Vec2 top_left, const TextPaint& paint) = 0;
    /// Nothing outside `rect` (intersected with the clip already in force) is drawn until
    /// the matching pop.
    virtual void pushClipRect(const Rect& rect) = 0;
    virtual void popClipRect() = 0;
};

/// Keeps every call, for tests.
class RecordingPainter final : public UiPainter {
  public:
    enum class Kind { Fill, Image, Text, PushClip, PopClip, Line };
    struct Command {
        Kind kind;
        Rect rect;         // Fill, Image, PushClip; Text: top-left only
        float radius = 0;  // Fill
        Color color;       // Fill colour, Image tint, Text colour
        std::string name;  // Image picture, Text text
        TextPaint text;
        int quarter_turns = 0;  // Image
        Vec2 from{}, to{};      // Line
        float thickness = 0;    // Line
    };

    void fillRoundedRect(const Rect& rect, float radius, const Color& color) override;
    void drawImage(std::string_view picture, const Rect& rect, const Color& tint,
                   int quarter_turns = 0) override;
    void drawLine(Vec2 from, Vec2 to, float thickness, const Color& color) override;
    void drawText(std::string_view text, Vec2 top_left, const TextPaint& paint) override;
    void pushClipRect(const Rect& rect) override;
    void popClipRect() override;

    const std::vector<Command>& commands() const { return commands_; }
    /// The texts drawn, in order.
    std::vector<std::string> texts() const;
    /// The first command of that kind naming `name` (picture or text); null if none.
    const Command* find(Kind kind, std::string_view name) const;
    void clear() { commands_.clear(); }

  private:
    std::vector<Command> commands_;
};

}  // namespace engine::ui
