#pragma once
// A screen that fills the window: a header bar with the title and a BACK button over a
// scrolling body. Laid out for the window's shape each time it is shown: a unit is a
// pixel of an upright screen 1080 wide (of a landscape one 1080 tall), and a window
// wider than tall has room for two columns.
//
// The screen's nodes belong to the UI tree; the screen takes its root out of the tree
// when it goes, so it must go before the tree does.

#include <string>

#include "engine/ui/widgets.hpp"
#include "presentation/screen.hpp"

namespace riichi {

class FullScreen : public Screen {
  public:
    FullScreen(engine::ui::UiNode& parent, const std::string& name, const std::string& title);
    ~FullScreen() override;
    FullScreen(const FullScreen&) = delete;
    FullScreen& operator=(const FullScreen&) = delete;

    engine::ui::Image& root() const { return *root_; }
    engine::ui::ScrollView& scrollView() const { return *scroll_; }
    /// Where the screen's content goes (the scroll view's content), emptied by clearBody().
    engine::ui::UiNode& body() const { return scroll_->content(); }
    engine::ui::Button& backButton() const { return *back_; }
    engine::ui::Text& titleText() const { return *title_; }
    bool isShown() const { return root_->shown(); }
    engine::ui::UiNode& screenNode() override { return *root_; }
    bool visible() override { return isShown(); }
    engine::ui::Button* backKey() override { return back_; }

    /// Pixels per layout unit, and whether there is room for two columns, as last laid out.
    float unit() const { return unit_; }
    bool wide() const { return wide_; }
    engine::ui::Vec2 size() const { return size_; }
    /// The header's height in pixels.
    float headerHeight() const;

  protected:
    /// Places the header and the body for the canvas's size (1080 x 1920 without one).
    void layoutChrome();
    /// The screen's dark backdrop, or none (the table shows through).
    void showBackdrop(bool shown);
    /// Removes everything from the body and scrolls it back to the top.
    void clearBody();
    /// Sets the body's height (pixels) so the scroll view knows how far it goes.
    void setBodyHeight(float height);
    float px(float units) const { return units * unit_; }
    int fontPx(float units) const;

    /// A text of the body at `top_left` (pixels, y down from the body's top-left), `size`
    /// pixels big; unwrapped unless `wrap`.
    engine::ui::Text& addText(engine::ui::UiNode& parent, const std::string& name,
                              const std::string& text, engine::ui::Vec2 top_left,
                              engine::ui::Vec2 size, int font, const engine::ui::Color& color,
                              bool wrap = false);
    /// Places `node` by its top-left corner in its parent (pixels, y down).
    static void place(engine::ui::UiNode& node, engine::ui::Vec2 top_left, engine::ui::Vec2 size);

  private:
    engine::ui::UiNode* parent_;
    engine::ui::Image* root_ = nullptr;
    engine::ui::Image* header_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Button* back_ = nullptr;
    engine::ui::ScrollView* scroll_ = nullptr;
    float unit_ = 1;
    bool wide_ = false;
    engine::ui::Vec2 size_{1080, 1920};
};

}  // namespace riichi
