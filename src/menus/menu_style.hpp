#pragma once
// The menu screens' one look and their common frame. Every screen is a dark,
// translucent panel with rounded corners, light text and jade buttons with clear
// captions; its layout is drawn for a screen 1080 pixels wide and scaled to the
// real width, so a phone and a tablet show the same screen at their own size. On
// a screen too short for that (a window wider than tall) the height bounds the
// scale instead, so the tallest screen still fits.
//
// A MenuScreen owns nothing but its root node's place in the UI tree: the nodes
// belong to the tree, and the screen takes its root out of the tree when it goes,
// so it must go before the tree does.

#include <string>

#include "engine/ui/ui_node.hpp"
#include "engine/ui/widgets.hpp"
#include "presentation/palette.hpp"
#include "presentation/screen.hpp"

namespace riichi::menu_style {

/// The width the layouts are drawn for, and the height the tallest of them needs with
/// its margins.
inline constexpr float kReferenceWidth = 1080;
inline constexpr float kTallestLayout = 1400;
/// The width the layout is drawn at on this screen: the screen's width, unless its
/// height (when known, above 0) is too short for the tallest layout at that width.
float layoutWidth(engine::ui::Vec2 screen_size);
/// Screen pixels per layout unit on this screen (1 when its size is unknown).
float scaleFor(engine::ui::Vec2 screen_size);
/// The least scale at which a label (kLabelSize units) is the smallest text a player
/// reads on the canvas `parent` lies on.
float readableScale(const engine::ui::UiNode& parent);
/// scaleFor(screen_size), raised to readableScale(parent) where it falls short.
float scaleFor(engine::ui::Vec2 screen_size, const engine::ui::UiNode& parent);

inline constexpr engine::ui::Color kPanel = palette::panel(0.86f);
inline constexpr engine::ui::Color kInset{1, 1, 1, 0.06f};  // a row's band on the panel
inline constexpr engine::ui::Color kInk = palette::kInk;
inline constexpr engine::ui::Color kMutedInk{0.72f, 0.75f, 0.72f, 1};
inline constexpr engine::ui::Color kGold{0.95f, 0.78f, 0.38f, 1};
inline constexpr engine::ui::Color kWarning{1.0f, 0.55f, 0.45f, 1};  // something went wrong
// The ivory cards over the table (a replay's result, a review's comparison, a drill) and
// their inks.
inline constexpr engine::ui::Color kCard = palette::kCard;
inline constexpr engine::ui::Color kCardInk = palette::kDarkInk;
inline constexpr engine::ui::Color kCardRightInk = engine::ui::Color::rgb(0x2f7d32);
inline constexpr engine::ui::Color kCardWrongInk = engine::ui::Color::rgb(0xb3261e);

/// Font sizes in layout units.
inline constexpr int kTitleSize = 64;
inline constexpr int kLabelSize = 40;
inline constexpr int kCaptionSize = 42;

/// A whole-pixel font size for `units` at this scale (never below 1).
int fontSize(int units, float scale);

/// Jade buttons; the chosen tab of a pair is gold.
engine::ui::Button::Colors buttonColors();
engine::ui::Button::Colors chosenTabColors();

/// Pins `node` by its top-left corner to the parent's top-left corner, moved by `offset`
/// (y up: below the top is negative), `size` pixels big.
void placeTopLeft(engine::ui::UiNode& node, engine::ui::Vec2 offset, engine::ui::Vec2 size);

/// Light text at `size` pixels.
engine::ui::Text& label(engine::ui::UiNode& parent, const std::string& name,
                        const std::string& text, int size);
/// A button with its caption, centred, in a child text named "Label".
engine::ui::Button& button(engine::ui::UiNode& parent, const std::string& name,
                           const std::string& caption, float scale);
/// The caption of a button made by button(); null for another node.
engine::ui::Text* captionOf(engine::ui::Button& button);
engine::ui::Toggle& toggle(engine::ui::UiNode& parent, const std::string& name, float scale);
engine::ui::Slider& slider(engine::ui::UiNode& parent, const std::string& name, float min,
                           float max, bool whole_numbers);

}  // namespace riichi::menu_style

namespace riichi {

class MenuScreen : public Screen {
  public:
    ~MenuScreen() override;
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    /// The screen's panel, a child of the parent it was made in.
    engine::ui::Image& root() const { return *root_; }
    bool shown() const { return root_->shown(); }
    virtual void show() { root_->setShown(true); }
    virtual void hide() { root_->setShown(false); }
    engine::ui::UiNode& screenNode() override { return *root_; }
    void enter(const ScreenArgs&) override { root_->setShown(true); }
    void leave() override { root_->setShown(false); }
    bool visible() override { return shown(); }
    /// Screen pixels per layout unit.
    float scale() const { return scale_; }

  protected:
    /// A panel centred in `parent`, `size` layout units big, with `title` at its top.
    MenuScreen(engine::ui::UiNode& parent, const std::string& name, engine::ui::Vec2 screen_size,
               engine::ui::Vec2 size, const std::string& title);
    /// Layout units to pixels.
    float px(float units) const { return units * scale_; }
    engine::ui::Vec2 px(engine::ui::Vec2 units) const { return {px(units.x), px(units.y)}; }

    engine::ui::Text* title_text_ = nullptr;

  private:
    float scale_;
    engine::ui::Image* root_;
};

}  // namespace riichi
