#include "engine/ui/ui_node.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace engine::ui {

UiNode::UiNode(std::string name) : name_(std::move(name)) {}

UiNode::~UiNode() {
    if (canvas_) canvas_->forget(this);
}

// ---- Tree ----------------------------------------------------------------------------

void UiNode::attach(std::unique_ptr<UiNode> node) {
    node->parent_ = this;
    node->setCanvas(canvas_);
    children_.push_back(std::move(node));
}

void UiNode::setCanvas(UiCanvas* canvas) {
    canvas_ = canvas;
    for (auto& c : children_) c->setCanvas(canvas);
}

bool UiNode::remove(UiNode& child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) {
        debugLog("UI node ", child.name(), " not removed: it is no child of ", name_);
        return false;
    }
    std::unique_ptr<UiNode> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    if (canvas_) {
        canvas_->release(std::move(owned));
    }
    return true;
}

UiNode* UiNode::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

UiNode* UiNode::find(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (UiNode* found = c->find(name)) return found;
    return nullptr;
}

UiNode* UiNode::findChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        if (UiNode* found = c->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool UiNode::shownInHierarchy() const {
    for (const UiNode* n = this; n; n = n->parent_)
        if (!n->shown_) return false;
    return true;
}

// ---- Layout --------------------------------------------------------------------------

void UiNode::stretchToParent() {
    placement_.anchor_min = {0, 0};
    placement_.anchor_max = {1, 1};
    placement_.anchored_position = {0, 0};
    placement_.size_delta = {0, 0};
}

Vec2 UiNode::preferredSize(const LayoutContext& ctx, std::optional<float> /*width*/) {
    layoutChildren(ctx);
    Vec2 extent;
    for (const auto& c : children_) {
        if (!c->shown_) continue;
        extent.x = std::max(extent.x, c->rect_.right() - rect_.x);
        extent.y = std::max(extent.y, c->rect_.bottom() - rect_.y);
    }
    return extent;
}

void UiNode::layoutIn(const Rect& parent, const LayoutContext& ctx) {
    rect_ = placeRect(placement_, parent);
    const bool fit_h = fit_h_ == ContentSizeFit::PreferredSize;
    const bool fit_v = fit_v_ == ContentSizeFit::PreferredSize;
    if (fit_h || fit_v) {
        const Vec2 preferred =
            preferredSize(ctx, fit_h ? std::nullopt : std::optional<float>(rect_.w));
        // The size delta is what the anchors' span leaves over.
        const float span_x = (placement_.anchor_max.x - placement_.anchor_min.x) * parent.w;
        const float span_y = (placement_.anchor_max.y - placement_.anchor_min.y) * parent.h;
        if (fit_h) placement_.size_delta.x = preferred.x - span_x;
        if (fit_v) placement_.size_delta.y = preferred.y - span_y;
        rect_ = placeRect(placement_, parent);
    }
    layoutSelf(ctx);
    layoutChildren(ctx);
}

void UiNode::layoutChildren(const LayoutContext& ctx) {
    for (auto& c : children_)
        if (c->shown_) c->layoutIn(rect_, ctx);
}

// ---- Behaviour -----------------------------------------------------------------------

bool UiNode::interactableInHierarchy() const {
    for (const UiNode* n = this; n; n = n->parent_)
        if (!n->interactable_) return false;
    return true;
}

bool UiNode::handlesPointer() const {
    return !on_enter_.empty() || !on_leave_.empty() || !on_press_.empty() || !on_release_.empty();
}

}  // namespace engine::ui
