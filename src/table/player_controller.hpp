#pragma once
// A seat's controller: for the human seat it turns the player's actions (clicked
// tile, call buttons, win button) into the hand's answer flags; for a computer seat
// it answers the hand's offers from the seat's computer controller. It also carries
// the win operation that ends a round, for both kinds of seat.

#include <cstdint>
#include <optional>

#include "engine/routine.hpp"
#include "table/round_presentation.hpp"
#include "table/seat_action.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

class TileController;
class PlayerHand;
class MahjongTile;

/// A computer seat played by another program: every offer open to the seat and every
/// discard it owes goes to it instead of the seat's computer controller, which stays
/// behind it for what the program leaves undone.
class OutsidePlayer {
  public:
    virtual ~OutsidePlayer() = default;
    /// Answers the offers open to `hand` now: submits the seat's action to the table
    /// (`plc.tc->submit(plc.this_player, ...)`), or leaves them open for a later frame.
    virtual void answerOffers(PlayerController& plc, PlayerHand& hand) = 0;
    /// The hand's tile the seat discards now (`riichi`: the discard declaring riichi), or
    /// null to leave the choice to the computer controller.
    virtual MahjongTile* chooseDiscard(PlayerHand& hand, bool riichi) = 0;
};

class PlayerController {
  public:
    using CallType = ButtonCall;

    PlayerController(TileController& table, int32_t seat);
    PlayerController(const PlayerController&) = delete;
    PlayerController& operator=(const PlayerController&) = delete;

    // ---- fields ------------------------------------------------------------------
    TileController* tc;
    RoundPresentation* ui = nullptr;
    int32_t this_player;  // seat index
    bool is_human = false;
    bool win_by_tsumo = false;
    bool win_by_ron = false;
    bool call_button_enabled = false;
    bool call_button_pressed = false;  // just answered a call (cleared by the claim)
    PlayerHand* marked_hand = nullptr;
    // The seat's posted discard, taken at the table's next step; written by the table
    // only (TileController::submit, the human's tap in readHumanClick).
    MahjongTile* tile_click = nullptr;
    MahjongTileData call;              // the last discard offered to the seats
    OutsidePlayer* outside = nullptr;  // a computer seat played by another program

    /// Once per frame (the seat controllers' phase).
    void update();

    // ---- human input: the screen's controls, each submitted to the table as a SeatAction --
    void takeACall(CallType type);
    void declineAvailableCall();
    /// Withdraws every call offered beside a ron or tsumo offer; the win stays open.
    void declineCallsBesideWin();
    /// The human's win button: stops the table at once, wins half a second later.
    void delayWinButton();
    /// The human passes on an offered ron or tsumo (the decline control beside the win
    /// button). Passing a ron is passing a winning tile.
    void declineWin();

    // ---- both kinds of seat ------------------------------------------------------
    void winButton();
    /// A computer seat's answer to its offers, submitted to the table.
    void aiResolveCalls();
    /// What the seat's computer controller answers to the offers open now; none while
    /// it is still thinking.
    std::optional<SeatAction> computerAnswer();
    bool anyCallAvailable() const;
    void updateWind(TileValue seat_wind, TileValue table_wind);
    MahjongTile* tileSelectReady() const { return tile_click; }
    void clearTileClick() { tile_click = nullptr; }
    void initLogicalHand();

  private:
    SeatAction firstAvailableAnswer();
    bool otherOffers() const;  // any offer but nine terminals
    void humanStep();
    engine::Routine delayedWin();
};

}  // namespace riichi
