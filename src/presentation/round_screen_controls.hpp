#pragma once
// What a lesson may do to the round screen: let the learner's taps and calls through or
// not, hold the next round, and show, enable or move one of its controls. The lessons
// drive the round screen through this alone, never through its widgets, so the screen
// may lay its widgets out as it likes.

#include <cstdint>

#include "engine/ui/handler_list.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

/// The round screen's controls a lesson names.
enum class RoundControl : uint8_t {
    call_1,  // the call row's buttons, left to right
    call_2,
    call_3,
    call_4,
    pass_call,   // PASS beside the calls
    win,         // TSUMO or RON
    pass_win,    // PASS beside a win
    score,       // the end-of-round panel's SCORE
    next_round,  // its NEXT ROUND (SUMMARY in the last round)
};

class RoundScreenControls {
  public:
    virtual ~RoundScreenControls() = default;

    // ---- the learner's taps and calls --------------------------------------------------
    /// Whether a tap on a hand tile discards it.
    virtual void allowDiscards(bool allowed) = 0;
    /// While calls are not allowed, every call offered to the human is declined at once.
    virtual void allowCalls(bool allowed) = 0;
    /// Taps count only on the tiles allowed since the last allowAnyTile(); `tile` is one
    /// more of them.
    virtual void allowTile(const MahjongTileData& tile) = 0;
    /// Taps count only on the tiles allowed so far (on none if none is).
    virtual void restrictTiles() = 0;
    /// Taps count on every tile again (the allowed ones forgotten).
    virtual void allowAnyTile() = 0;

    // ---- the rounds ----------------------------------------------------------------------
    /// While held, a finished round waits for SCORE and NEXT ROUND; otherwise both are
    /// pressed by themselves, nextRoundDelay() seconds apart.
    virtual void holdNextRound(bool hold) = 0;
    virtual void setNextRoundDelay(float seconds) = 0;
    /// Presses SCORE after `seconds` and NEXT ROUND `seconds` later, once.
    virtual void nextRoundAfter(float seconds) = 0;
    /// nextRoundAfter() the delay set.
    virtual void nextRoundAfterDelay() = 0;
    /// Run when NEXT ROUND is pressed, after the round screen's own answer.
    virtual engine::ui::HandlerList<>& onNextRoundPressed() = 0;
    /// Rounds go on past the match's end (a lesson plays as long as it needs).
    virtual void setEndlessRounds(bool endless) = 0;
    /// While off, the lifetime records are neither changed nor saved.
    virtual void keepRecords(bool keep) = 0;
    /// The player's own switches (AUTO, the table toggles), which would take or pass what
    /// a lesson's steps ask for.
    virtual void showPlayerSwitches(bool shown) = 0;
    /// The learner's seat wind shown as East (a lesson made the learner the dealer).
    virtual void showSeatWindEast() = 0;

    // ---- its controls --------------------------------------------------------------------
    virtual void setControlShown(RoundControl control, bool shown) = 0;
    /// Whether a tap on it does anything (it stays in view either way).
    virtual void setControlEnabled(RoundControl control, bool enabled) = 0;
    /// Shown on screen, its panels included.
    virtual bool controlShown(RoundControl control) const = 0;
    /// Moves it by `by` pixels (y up) from where it stands.
    virtual void moveControl(RoundControl control, engine::ui::Vec2 by) = 0;
    virtual bool endRoundPanelShown() const = 0;
};

}  // namespace riichi
