#include "engine/ui/ui_canvas.hpp"

#include <cmath>

#include "engine/ui/painter.hpp"

namespace engine::ui {

UiCanvas::UiCanvas(Vec2 size, const FontMetrics& font)
    : size_(size), font_(&font), root_(std::make_unique<UiNode>("Canvas")) {
    root_->setCanvas(this);
    root_->stretchToParent();
}

UiCanvas::~UiCanvas() {
    // The nodes tell the canvas they are going; let them while it is whole.
    root_.reset();
    removed_.clear();
}

void UiCanvas::layout() {
    const LayoutContext ctx{font_};
    root_->layoutIn({0, 0, size_.x, size_.y}, ctx);
}

// ---- Hit test ------------------------------------------------------------------------

namespace {

UiNode* hitIn(UiNode& node, Vec2 point) {
    if (!node.shown() || !node.subtreeTakesRaycasts()) return nullptr;
    if (!node.clipsChildren() || node.rect().contains(point)) {
        for (int i = node.childCount() - 1; i >= 0; --i)
            if (UiNode* hit = hitIn(*node.child(i), point)) return hit;
    }
    return node.hitTest(point) ? &node : nullptr;
}

/// The first of `node` and its ancestors that `takes`; null if none.
template <class Pred>
UiNode* enclosing(UiNode* node, Pred takes) {
    for (; node; node = node->parent())
        if (takes(*node)) return node;
    return nullptr;
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

UiNode* UiCanvas::hitTest(Vec2 point) const {
    return hitIn(*root_, point);
}

// ---- Behaviour -----------------------------------------------------------------------

UiCanvas::PointerSample UiCanvas::samplePointer(const InputState& input) {
    PointerSample s;
    const auto& touches = input.touches();
    if (!touches.empty()) {
        const Touch& t = touches.front();
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        s.touch = true;
        s.present = true;
        s.position = t.position;
        s.press_position = s.release_position = t.position;
        s.pressed = t.began;
        s.released = ended;
        s.held = !ended;
        return s;
    }
    s.present = true;
    s.position = input.pointerPosition();
    s.pressed = input.buttonPressed(PointerButton::Primary);
    s.released = input.buttonReleased(PointerButton::Primary);
    s.press_position = s.pressed ? input.pressPosition(PointerButton::Primary) : s.position;
    s.release_position = s.released ? input.releasePosition(PointerButton::Primary) : s.position;
    s.held = input.buttonHeld(PointerButton::Primary);
    return s;
}

void UiCanvas::update(const InputState& input, int64_t frame) {
    layout();
    routing_ = true;
    route(samplePointer(input), input.wheel(), frame);
    routing_ = false;
    removed_.clear();
    layout();
}

void UiCanvas::route(const PointerSample& pointer, float wheel, int64_t frame) {
    UiNode* const hit = pointer.present ? hitTest(pointer.position) : nullptr;
    UiNode* receiver = enclosing(hit, [](const UiNode& n) { return n.handlesPointer(); });
    if (receiver && !receiver->interactableInHierarchy()) receiver = nullptr;

    PointerEvent event{pointer.position, pointer.position - last_position_, frame};
    last_position_ = pointer.position;

    // Enter and leave. Handlers may remove nodes: the forget() hook clears what went.
    if (receiver != hovered_) {
        if (hovered_) hovered_->pointerLeave(event);
        hovered_ = receiver;
        if (hovered_) hovered_->pointerEnter(event);
    }

    // The node under a point that takes the pointer (none when it is not interactable).
    const auto receiverAt = [this, &pointer](Vec2 at, UiNode** hit_at) {
        UiNode* h = pointer.present ? hitTest(at) : nullptr;
        if (hit_at) *hit_at = h;
        UiNode* r = enclosing(h, [](const UiNode& n) { return n.handlesPointer(); });
        return r && r->interactableInHierarchy() ? r : nullptr;
    };
    if (pointer.pressed) {
        UiNode* press_hit = hit;
        pressed_ = pointer.press_position == pointer.position
                       ? receiver
                       : receiverAt(pointer.press_position, &press_hit);
        press_hit_ = press_hit;
        press_position_ = pointer.press_position;
        press_cancelled_ = false;
        dragging_ = nullptr;
        if (pressed_) {
            pressed_->pointerPress(event);
            // A widget that drags itself (a slider) drags from the press on.
            if (pressed_ && pressed_->handlesDrag()) dragging_ = pressed_;
        }
        if (dragging_) dragging_->drag(event);
    } else if (pointer.held && (pressed_ || press_hit_ || dragging_)) {
        if (!dragging_ && distance(pointer.position, press_position_) > drag_threshold_) {
            dragging_ = enclosing(press_hit_, [](const UiNode& n) {
                return n.handlesDrag() && n.interactableInHierarchy();
            });
            if (dragging_ && pressed_ && pressed_ != dragging_) {
                press_cancelled_ = true;
                pressed_->pointerCancel(event);
            }
            // The first step covers the whole way from the press.
            event.delta = pointer.position - press_position_;
        }
        if (dragging_) dragging_->drag(event);
    }

    if (pointer.released) {
        UiNode* const was_pressed = pressed_;
        if (was_pressed) {
            was_pressed->pointerRelease(event);
            const UiNode* const under = pointer.release_position == pointer.position
                                            ? receiver
                                            : receiverAt(pointer.release_position, nullptr);
            if (pressed_ == was_pressed && !press_cancelled_ && under == was_pressed)
                was_pressed->pointerClick(event);
        }
        pressed_ = press_hit_ = dragging_ = nullptr;
        // A lifted finger hovers nothing.
        if (pointer.touch && hovered_) {
            UiNode* const left = hovered_;
            hovered_ = nullptr;
            left->pointerLeave(event);
        }
    }

    if (wheel != 0 && hit) {
        if (UiNode* scroller = enclosing(hit, [](const UiNode& n) {
                return n.handlesWheel() && n.interactableInHierarchy();
            }))
            scroller->wheel(wheel);
    }
}

void UiCanvas::forget(const UiNode* node) {
    if (hovered_ == node) hovered_ = nullptr;
    if (pressed_ == node) pressed_ = nullptr;
    if (press_hit_ == node) press_hit_ = nullptr;
    if (dragging_ == node) dragging_ = nullptr;
}

void UiCanvas::forgetTree(const UiNode& node) {
    forget(&node);
    for (int i = 0; i < node.childCount(); ++i) forgetTree(*node.child(i));
}

void UiCanvas::release(std::unique_ptr<UiNode> node) {
    // Out of the tree now, so nothing routes to it; freed once no handler can be running in it.
    forgetTree(*node);
    if (routing_) {
        removed_.push_back(std::move(node));
    }
}

// ---- Drawing -------------------------------------------------------------------------

namespace {

void drawTree(const UiNode& node, UiPainter& painter, float alpha) {
    if (!node.shown()) return;
    const float a = alpha * node.groupAlpha();
    if (a <= 0) return;
    node.draw(painter, a);
    if (node.childCount() == 0) return;
    if (node.clipsChildren()) painter.pushClipRect(node.rect());
    for (int i = 0; i < node.childCount(); ++i) drawTree(*node.child(i), painter, a);
    if (node.clipsChildren()) painter.popClipRect();
}

}  // namespace

void UiCanvas::draw(UiPainter& painter) const {
    drawTree(*root_, painter, 1.0f);
}

}  // namespace engine::ui
