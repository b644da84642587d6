#pragma once
// UiNode: one rectangle of the retained UI model, and the base of every widget.
// A node is placed by anchors, pivot, anchored position and size delta inside
// its parent (ui_rect.hpp); its children are drawn after it, in order, so a
// later child lies on top.
//
// Every widget follows one recipe, in this order: layout (where it is and how
// big its content wants to be), hit test (which points take the pointer),
// behaviour (what pointer events do), then drawing (the painter calls). The
// canvas (ui_canvas.hpp) runs the recipe over the tree once per frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ui/handler_list.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine::ui {

class FontMetrics;
class UiCanvas;
class UiPainter;

/// What a pointer event carries.
struct PointerEvent {
    Vec2 position;      // screen pixels, y down
    Vec2 delta;         // movement since the last frame (drags)
    int64_t frame = 0;  // the frame clock's frame count
};

/// Whether a node's size on one axis follows its content's preferred size.
enum class ContentSizeFit : int32_t { Unconstrained = 0, PreferredSize = 1 };

struct LayoutContext {
    const FontMetrics* font = nullptr;  // the canvas's font, for texts without their own
};

class UiNode {
  public:
    explicit UiNode(std::string name);
    virtual ~UiNode();
    UiNode(const UiNode&) = delete;
    UiNode& operator=(const UiNode&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // ---- Tree ------------------------------------------------------------------------
    /// Makes a T (its constructor takes the name first) as the last child.
    template <class T, class... Args>
    T& add(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<UiNode, T>, "a UI child derives from UiNode");
        auto node = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& added = *node;
        attach(std::move(node));
        return added;
    }
    /// Destroys a child and its subtree (after the canvas's event pass, when one is running).
    /// Answers false, and logs, for a node that is not a child of this one.
    bool remove(UiNode& child);
    UiNode* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Null when out of range.
    UiNode* child(int index) const;
    /// This node or the first descendant of that name, depth first in draw order.
    UiNode* find(std::string_view name);
    template <class T>
    T* find(std::string_view name) {
        return dynamic_cast<T*>(find(name));
    }
    /// A child path going down through '/' ("Panel/Label"); null if none.
    UiNode* findChild(std::string_view path) const;
    UiCanvas* canvas() const { return canvas_; }

    // ---- Shown or hidden -------------------------------------------------------------
    /// A hidden node hides its subtree: not drawn, not hit, not laid out.
    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    bool shownInHierarchy() const;

    // ---- Layout ----------------------------------------------------------------------
    const RectPlacement& placement() const { return placement_; }
    void setPlacement(const RectPlacement& p) { placement_ = p; }
    void setAnchors(Vec2 min, Vec2 max) {
        placement_.anchor_min = min;
        placement_.anchor_max = max;
    }
    void setPivot(Vec2 pivot) { placement_.pivot = pivot; }
    void setAnchoredPosition(Vec2 p) { placement_.anchored_position = p; }
    void setSizeDelta(Vec2 s) { placement_.size_delta = s; }
    /// Fills the parent exactly.
    void stretchToParent();
    /// The screen rectangle of the last layout.
    const Rect& rect() const { return rect_; }
    /// With PreferredSize on an axis the node's size there is its content's preferred size
    /// (written back into the size delta at each layout), as a content-size fitter does.
    void setContentSizeFit(ContentSizeFit horizontal, ContentSizeFit vertical) {
        fit_h_ = horizontal;
        fit_v_ = vertical;
    }
    /// The size the content asks for; `width` is the width it must wrap to, if any. By
    /// default the extent of the shown children, measured from this node's top-left corner
    /// (so it suits children anchored to the top).
    virtual Vec2 preferredSize(const LayoutContext& ctx, std::optional<float> width);
    /// Places this node in `parent` and lays out its subtree.
    void layoutIn(const Rect& parent, const LayoutContext& ctx);

    /// Children and what is drawn are cut to this node's rectangle (points outside it do not
    /// reach the children either).
    void setClipsChildren(bool clips) { clips_children_ = clips; }
    bool clipsChildren() const { return clips_children_; }

    // ---- Hit test --------------------------------------------------------------------
    /// A raycast target takes the pointer over its rectangle and hides what lies below.
    bool raycastTarget() const { return raycast_target_; }
    void setRaycastTarget(bool target) { raycast_target_ = target; }
    virtual bool hitTest(Vec2 point) const { return raycast_target_ && rect_.contains(point); }
    /// False when the subtree lets the pointer through to what lies below (a fading group
    /// that does not block raycasts).
    virtual bool subtreeTakesRaycasts() const { return true; }

    // ---- Behaviour -------------------------------------------------------------------
    /// A node that is not interactable, or has an ancestor that is not, takes pointer
    /// presses but does nothing with them (so what lies below gets nothing either).
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool interactableInHierarchy() const;
    /// Handlers any node may carry; a node with one takes pointer events.
    HandlerList<const PointerEvent&>& onPointerEnter() { return on_enter_; }
    HandlerList<const PointerEvent&>& onPointerLeave() { return on_leave_; }
    HandlerList<const PointerEvent&>& onPointerPress() { return on_press_; }
    HandlerList<const PointerEvent&>& onPointerRelease() { return on_release_; }
    virtual bool handlesPointer() const;
    virtual bool handlesDrag() const { return false; }
    virtual bool handlesWheel() const { return false; }
    virtual void pointerEnter(const PointerEvent& e) { on_enter_.invoke(e); }
    virtual void pointerLeave(const PointerEvent& e) { on_leave_.invoke(e); }
    virtual void pointerPress(const PointerEvent& e) { on_press_.invoke(e); }
    virtual void pointerRelease(const PointerEvent& e) { on_release_.invoke(e); }
    /// Released over the node it was pressed on, with no drag taken over in between.
    virtual void pointerClick(const PointerEvent&) {}
    /// The press turned into a drag of an enclosing node: no click will follow.
    virtual void pointerCancel(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    /// `steps` as InputState::wheel(): positive toward the top.
    virtual void wheel(float /*steps*/) {}

    // ---- Drawing ---------------------------------------------------------------------
    /// This node alone (children are drawn by the canvas); `alpha` is the product of the
    /// enclosing fading groups' opacities.
    virtual void draw(UiPainter& /*painter*/, float /*alpha*/) const {}
    /// The opacity this node applies to itself and its subtree.
    virtual float groupAlpha() const { return 1.0f; }

  protected:
    /// Layout of this node's own content once its rectangle is known (texts lay out here).
    virtual void layoutSelf(const LayoutContext&) {}
    /// Lays out the children; by default each inside this node's rectangle.
    virtual void layoutChildren(const LayoutContext& ctx);

  private:
    friend class UiCanvas;
    void attach(std::unique_ptr<UiNode> node);
    void setCanvas(UiCanvas* canvas);

    std::string name_;
    UiNode* parent_ = nullptr;
    UiCanvas* canvas_ = nullptr;
    std::vector<std::unique_ptr<UiNode>> children_;  // draw order
    RectPlacement placement_;
    Rect rect_;
    ContentSizeFit fit_h_ = ContentSizeFit::Unconstrained;
    ContentSizeFit fit_v_ = ContentSizeFit::Unconstrained;
    bool shown_ = true;
    bool clips_children_ = false;
    bool raycast_target_ = false;
    bool interactable_ = true;
    HandlerList<const PointerEvent&> on_enter_, on_leave_, on_press_, on_release_;
};

}  // namespace engine::ui
