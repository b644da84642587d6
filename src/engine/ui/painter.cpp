#include "engine/ui/painter.hpp"

namespace engine::ui {

void RecordingPainter::fillRoundedRect(const Rect& rect, float radius, const Color& color) {
    commands_.push_back({Kind::Fill, rect, radius, color, {}, {}});
}

void RecordingPainter::drawImage(std::string_view picture, const Rect& rect, const Color& tint,
                                 int quarter_turns) {
    commands_.push_back({Kind::Image, rect, 0, tint, std::string(picture), {}, quarter_turns});
}

void RecordingPainter::drawLine(Vec2 from, Vec2 to, float thickness, const Color& color) {
    Command c{Kind::Line, {}, 0, color, {}, {}};
    c.from = from;
    c.to = to;
    c.thickness = thickness;
    commands_.push_back(c);
}

void RecordingPainter::drawText(std::string_view text, Vec2 top_left, const TextPaint& paint) {
    commands_.push_back(
        {Kind::Text, {top_left.x, top_left.y, 0, 0}, 0, paint.color, std::string(text), paint});
}

void RecordingPainter::pushClipRect(const Rect& rect) {
    commands_.push_back({Kind::PushClip, rect, 0, {}, {}, {}});
}

void RecordingPainter::popClipRect() {
    commands_.push_back({Kind::PopClip, {}, 0, {}, {}, {}});
}

std::vector<std::string> RecordingPainter::texts() const {
    std::vector<std::string> out;
    for (const Command& c : commands_)
        if (c.kind == Kind::Text) out.push_back(c.name);
    return out;
}

const RecordingPainter::Command* RecordingPainter::find(Kind kind, std::string_view name) const {
    for (const Command& c : commands_)
        if (c.kind == kind && c.name == name) return &c;
    return nullptr;
}

}  // namespace engine::ui
