#pragma once
// TableToggles: the player's three table toggles as buttons in the screen's lower
// right corner, each switched by one tap (or its key) and showing ON or OFF: AUTO WIN
// (key W) takes every win offered, NO CALLS (key C) lets chi, pon and open kan offers
// pass, AUTO DISCARD (key D) throws each drawn tile. They switch the round screen's
// toggle_* flags, which the table reads; they last for the match.
//
// Layout (place), behaviour (the buttons' clicks and pressKey), then the widgets draw
// themselves.

#include <array>
#include <string>

#include "engine/ui/widgets.hpp"
#include "table/round_presentation.hpp"

namespace riichi {

class TableToggles {
  public:
    enum class Toggle : int32_t { auto_win = 0, no_calls = 1, auto_discard = 2 };

    /// Builds the buttons under `parent`; they switch `screen`'s flags.
    TableToggles(engine::ui::UiNode& parent, RoundPresentation& screen);
    ~TableToggles();
    TableToggles(const TableToggles&) = delete;
    TableToggles& operator=(const TableToggles&) = delete;

    // ---- layout ----------------------------------------------------------------------
    /// For a screen of `screen` pixels at `scale`; `left` is where the row may start
    /// (right of the human's score panel), in pixels from the screen's left edge.
    void place(engine::ui::Vec2 screen, float scale, float left);

    // ---- behaviour -------------------------------------------------------------------
    void flip(Toggle t);
    bool isOn(Toggle t) const;
    /// The key of a toggle ("w", "c", "d") flips it; false for any other key.
    bool pressKey(const std::string& key);
    /// All off (a new match starts with them off).
    void reset();
    void setShown(bool shown);

    engine::ui::Button& button(Toggle t) const { return *buttons_[static_cast<size_t>(t)]; }
    /// The button's text as read ("AUTO WIN ON").
    std::string label(Toggle t) const;

  private:
    bool& flag(Toggle t) const;
    void refresh(Toggle t);

    engine::ui::UiNode* root_;
    RoundPresentation* screen_;
    std::array<engine::ui::Button*, 3> buttons_{};
    std::array<engine::ui::Text*, 3> labels_{};
};

}  // namespace riichi
