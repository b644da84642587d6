#pragma once
// A menu of the main scene as a column of buttons under a title (the main menu, the
// match-length choice, the extras): one look with the other screens (menu_style).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/menu_style.hpp"

namespace riichi {

class ButtonMenu : public MenuScreen {
  public:
    struct Item {
        std::string name;     // the button's node name
        std::string caption;  // what it says
        std::function<void()> on_click;
    };

    /// The panel centred in `parent` with `items` in a column; `back` (may be empty) adds a
    /// smaller BACK button under them, named `name` + " back".
    ButtonMenu(engine::ui::UiNode& parent, const std::string& name, engine::ui::Vec2 screen_size,
               const std::string& title, const std::vector<Item>& items,
               std::function<void()> back);

    std::vector<engine::ui::Button*> buttons;  // in item order
    engine::ui::Button* back_button = nullptr;
    engine::ui::Button* backKey() override { return back_button; }

    /// A gold bar at the left edge, level with the first button and as tall as a button,
    /// hidden: the main menu moves it beside the item under the pointer.
    engine::ui::Image& addHighlightBar();
};

class MainMenuMouseover;

/// A button menu with the gold bar beside the item under the pointer (the main menu).
class HighlightedButtonMenu final : public ButtonMenu {
  public:
    HighlightedButtonMenu(engine::ui::UiNode& parent, const std::string& name,
                          engine::ui::Vec2 screen_size, const std::string& title,
                          const std::vector<Item>& items, std::function<void()> back);
    ~HighlightedButtonMenu() override;

  private:
    std::vector<std::unique_ptr<MainMenuMouseover>> mouseovers_;  // one an item
};

}  // namespace riichi
