#pragma once
// The welcome panel of the very first run: shown in every menu visit until the
// player dismisses it, which is recorded by saving the persistent data (after any
// save the settings file exists, and the next run starts without the panel).

#include "menus/menu_style.hpp"

namespace riichi {

class PersistentData;

class FirstLaunchController : public MenuScreen {
  public:
    static constexpr const char* kWelcomeText =
        "You sit at the bottom of the table, against three computer players.\n\n"
        "- Tap a tile in your hand to discard it.\n"
        "- When you can call a tile or win (chi, pon, kan, riichi, ron, tsumo), a button "
        "shows up: tap it to call, or just play on.\n"
        "- Press Escape or Back for the menu.\n\n"
        "New to the game? TUTORIAL in the main menu teaches you to play in four short "
        "lessons on a real table.";

    /// Builds the panel in `parent` for a screen of `screen_size` pixels (see menu_style),
    /// then starts.
    /// `pd`: the settings and records it shows (null: none).
    FirstLaunchController(engine::ui::UiNode& parent, engine::ui::Vec2 screen_size,
                          PersistentData* pd);

    engine::ui::Button* dismiss_button = nullptr;
    PersistentData* pd;
    engine::ui::Image* first_launch_go;  // the panel (the screen's root)

    /// Finds the persistent data when it has none yet; shows the panel when
    /// FIRST_LAUNCH_VISIBLE is set, hides it otherwise. Run at each menu visit.
    void start();
    /// Hides the panel, clears FIRST_LAUNCH_VISIBLE and saves.
    void dismissFirstLaunchForever();

    engine::ui::Text* welcome_text = nullptr;
};

}  // namespace riichi
