#pragma once
// TableToggles: the player's three table toggles as buttons (along the bottom of an
// upright screen, down the right edge of a wide one), each switched by one tap (or its key) and
// showing ON or OFF: AUTO WIN (key W) takes every win offered, NO CALLS (key C) lets chi, pon and
// open kan offers pass, AUTO DISCARD (key D) throws each drawn tile. They switch the round screen's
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
    /// For a screen of `screen` pixels at `scale`. Upright: one row along the bottom, under
    /// the hand, from `left` pixels (right of the human's score panel) to the right edge.
    /// Sideways the human's melds lie along the bottom right: a column at the right edge
    /// instead, from `top` pixels under the screen's top (below the corner buttons).
    void place(engine::ui::Vec2 screen, float scale, float left, float top);
    /// As place(), but on a wide screen too short for the column to end above `limit`
    /// (pixels from the top) the toggles go in a row along the top edge, between
    /// `band_left` and `band_right` (pixels from the left).
    void place(engine::ui::Vec2 screen, float scale, float left, float top, float limit,
               float band_left, float band_right);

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
