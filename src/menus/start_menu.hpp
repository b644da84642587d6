#pragma once
// The start menu: the title card and the version line over the whole screen, which is
// one clear button (a tap anywhere goes on). It is not a MenuScreen: it fills the
// screen instead of standing as a panel. Its nodes belong to the UI tree; whoever
// built it takes `root` out of the tree to remove it.

#include <functional>
#include <string>

#include "engine/ui/ui_node.hpp"
#include "engine/ui/widgets.hpp"
#include "presentation/screen.hpp"

namespace riichi {

struct StartMenu {
    engine::ui::UiNode* root = nullptr;        // "start menu", stretched over the parent
    engine::ui::Image* title_card = nullptr;   // the title panel
    engine::ui::Text* version_text = nullptr;  // empty until StartMenuInitializer writes it
};

/// Builds the start menu in `parent` for a screen of `screen_size` pixels (see
/// menu_style); a tap anywhere calls `on_tap`.
StartMenu buildStartMenu(engine::ui::UiNode& parent, engine::ui::Vec2 screen_size,
                         std::function<void()> on_tap);

/// The start menu as a screen, its version line written (`version` without the "v");
/// it takes its nodes out of the tree when it goes.
class StartScreen final : public Screen {
  public:
    StartScreen(engine::ui::UiNode& parent, engine::ui::Vec2 screen_size,
                const std::string& version, std::function<void()> on_tap);
    ~StartScreen() override;

    engine::ui::UiNode& screenNode() override { return *menu_.root; }
    engine::ui::Image& titleCard() const { return *menu_.title_card; }

  private:
    engine::ui::UiNode& parent_;
    StartMenu menu_;
};

}  // namespace riichi
