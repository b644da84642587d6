#pragma once
// What every screen of the game is to the navigator that shows them one at a time: a
// node in the UI tree that is entered with its arguments and left, stepped once a
// frame, and a button the back key presses. A screen is built for one screen size; on a
// new size the navigator builds it again (except a screen that lays itself out every
// frame, as the round screen does).

#include <filesystem>

#include "engine/ui/ui_node.hpp"
#include "engine/ui/widgets.hpp"

namespace riichi {

/// What a screen is entered with.
struct ScreenArgs {
    /// The data folder (the records, the statistics); empty when there is none.
    std::filesystem::path data_folder;
};

class Screen {
  public:
    virtual ~Screen() = default;
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// The screen's top node in the UI tree.
    virtual engine::ui::UiNode& screenNode() = 0;
    /// Shows the screen for `args` (a list is filled as it opens).
    virtual void enter(const ScreenArgs&) { screenNode().setShown(true); }
    /// Hides it (a list is emptied as it closes).
    virtual void leave() { screenNode().setShown(false); }
    virtual bool visible() { return screenNode().shown(); }
    /// Once a frame while it exists, shown or not (a worker's reading, a notice's fade).
    virtual void tick(float /*dt*/) {}
    /// The button the back key presses while the screen is shown; null when the screen
    /// answers the back key itself (the table pauses).
    virtual engine::ui::Button* backKey() { return nullptr; }
    /// Whether the table shows behind it (no menu backdrop).
    virtual bool showsTable() { return false; }
};

}  // namespace riichi
