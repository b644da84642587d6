#pragma once
// UiCanvas: the root of one UI tree at a pixel size (portrait or landscape),
// and the per-frame pass that runs the widget recipe over it: layout, hit
// test, behaviour (pointer events to the topmost widget that takes them),
// then, when the shell draws, drawing through a UiPainter.
//
// Pointer routing: the hit is the topmost raycast target under the pointer
// (later children above earlier ones, children above their parent, nothing
// outside a clipping node's rectangle). The hit and its ancestors are asked in
// turn; the first that takes pointer events receives them, unless it is not
// interactable, and then nobody does. Enter and leave follow the receiver;
// a release over the node that took the press is a click. Moving a pressed
// pointer past the drag threshold hands the drag to the nearest enclosing node
// that drags (a scroll view), and the press is cancelled. The wheel goes to
// the nearest enclosing node that scrolls. Touches act as the pointer, the
// earliest first; without a touch down a touch pointer hovers nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_node.hpp"

namespace engine::ui {

class UiCanvas {
  public:
    /// `font` is used by every text without its own; it must outlive the canvas.
    UiCanvas(Vec2 size, const FontMetrics& font);
    ~UiCanvas();
    UiCanvas(const UiCanvas&) = delete;
    UiCanvas& operator=(const UiCanvas&) = delete;

    /// Fills the canvas; its rectangle is (0, 0, width, height).
    UiNode& root() { return *root_; }
    Vec2 size() const { return size_; }
    /// A new screen size (the device turned); takes effect at the next layout.
    void setSize(Vec2 size) { size_ = size; }
    /// Pixels per CSS pixel (the page's devicePixelRatio, the display's scale on the
    /// desktop): layouts keep texts and touch targets to a physical size with it.
    float pixelRatio() const { return pixel_ratio_; }
    void setPixelRatio(float ratio) { pixel_ratio_ = ratio > 0 ? ratio : 1; }
    const FontMetrics& font() const { return *font_; }

    void layout();
    /// One frame: layout, pointer routing and widget behaviour, then layout again so what
    /// the behaviour moved is drawn where it now is. `frame` is the frame clock's count.
    void update(const InputState& input, int64_t frame);
    /// Draws the shown tree in draw order, as last laid out.
    void draw(UiPainter& painter) const;

    /// The topmost raycast target under `point`; null if none.
    UiNode* hitTest(Vec2 point) const;
    /// The node the pointer is over and that takes its events; null if none.
    UiNode* hovered() const { return hovered_; }
    /// The node that took the press still held; null if none.
    UiNode* pressed() const { return pressed_; }

    /// Pixels a held pointer moves before a drag is handed to an enclosing scroller.
    float dragThreshold() const { return drag_threshold_; }
    void setDragThreshold(float pixels) { drag_threshold_ = pixels; }

    /// The one pointer of a frame: the first touch when there are touches, else the mouse.
    /// The canvas routes this; the table behind reads the same, so both agree.
    struct PointerSample {
        bool present = false;  // a mouse, or a touch that is down
        bool touch = false;
        Vec2 position;
        // Where this frame's press and release happened (a slow frame may hold motion
        // after them): each is tested there, not at the frame's last position.
        Vec2 press_position, release_position;
        bool pressed = false;
        bool released = false;
        bool held = false;
    };
    static PointerSample samplePointer(const InputState& input);

  private:
    friend class UiNode;
    void route(const PointerSample& pointer, float wheel, int64_t frame);
    void forget(const UiNode* node);
    void forgetTree(const UiNode& node);
    /// Keeps a removed subtree until the event pass ends; frees it at once otherwise.
    void release(std::unique_ptr<UiNode> node);

    Vec2 size_;
    float pixel_ratio_ = 1;
    const FontMetrics* font_;
    std::unique_ptr<UiNode> root_;
    UiNode* hovered_ = nullptr;
    UiNode* pressed_ = nullptr;
    UiNode* press_hit_ = nullptr;  // the hit at the press, where a drag is looked for
    UiNode* dragging_ = nullptr;
    Vec2 press_position_;
    Vec2 last_position_;
    bool press_cancelled_ = false;
    float drag_threshold_ = 10.0f;
    bool routing_ = false;
    std::vector<std::unique_ptr<UiNode>> removed_;  // freed when routing ends
};

}  // namespace engine::ui
