#pragma once
// The round screen as the table sees it: the operations the table driver, the seat
// hands, the seat controllers and settlement call, and the switches the tutorials set
// on it. The windowed round screen implements it with widgets; HeadlessRoundPresentation
// records the calls for tests and the simulator. The texts both must show are built by
// the free functions at the end, so the two cannot drift apart.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "table/seats.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

class PlayerController;
class PlayerHand;
class MahjongTile;

/// A call button's kind; also the index of its picture.
enum class ButtonCall : int32_t { pon = 0, chi = 1, kan = 2, riichi = 3, nine_terminals = 4 };

class RoundPresentation {
  public:
    RoundPresentation() = default;
    RoundPresentation(const RoundPresentation&) = delete;
    RoundPresentation& operator=(const RoundPresentation&) = delete;
    virtual ~RoundPresentation() = default;

    // ---- switches (read by the table; set by the screen's controls and the tutorials) ----
    bool auto_next_round_enabled = false;
    float auto_next_round_time = 0.01f;
    bool clicky_discards_enabled = true;
    bool tutorial_disable_calls = false;  // decline every call offered to the human
    bool tutorial_click_filter = false;   // accept only clicks on the allowed tiles
    bool tutorial_endless_rounds = false;
    bool tutorial_dont_save = false;  // the lifetime records count nothing
    std::vector<MahjongTileData> tutorial_allowable_tile_clicks;
    // The player's table toggles, kept for the match (the screen clears them when a
    // match is left).
    bool toggle_auto_win = false;      // every win offered is taken
    bool toggle_no_calls = false;      // chi, pon and open kan offers pass by themselves
    bool toggle_auto_discard = false;  // each drawn tile is thrown as it comes

    // ---- human seat's controls -----------------------------------------------------
    /// Shows the decline button and one call button per entry, in list order.
    virtual void enableCallButton(const std::vector<ButtonCall>& calls) = 0;
    /// Hides the call buttons and the decline button.
    virtual void disableCallButtons() = 0;
    /// Shows the win button (ron face when ron is open, else tsumo) while a win is open.
    virtual void enableWinButton() = 0;
    /// Hides the win button; the offers themselves are the seat's to withdraw.
    virtual void disableWinButton() = 0;
    /// More than one chi shape is open to the human.
    virtual void enableMobileChiScrolling() = 0;

    // ---- indicators and banner -----------------------------------------------------
    virtual void enableFuritenIndicator() = 0;
    virtual void disableFuritenIndicator() = 0;
    virtual void enableValidNoYakuIndicator() = 0;
    virtual void disableValidNoYakuIndicator() = 0;
    /// The banner for a winner's table side (east = the human), or bad_value for a draw.
    virtual void updateWinBanner(TileValue direction) = 0;
    /// The human's own seat wind and the prevailing wind, at the start of each round.
    virtual void updateWind(TileValue seat_wind, TileValue table_wind) = 0;
    /// The coming round is the match's last: the next-round button opens the summary.
    virtual void prepareEndMatchMenu() = 0;
    /// Shows or hides the pause menu.
    virtual void showPauseMenu(bool shown) = 0;

    // ---- scores --------------------------------------------------------------------
    virtual void initPanelScores(int32_t init_score) = 0;
    virtual void clearPanelScores() = 0;
    virtual void setPanelScores(const std::array<int32_t, 4>& new_scores) = 0;
    /// The end-of-round score lines count from the old to the new scores.
    virtual void animateScores(const std::array<int32_t, 4>& old_scores,
                               const std::array<int32_t, 4>& new_scores) = 0;

    // ---- end of round --------------------------------------------------------------
    virtual void enableEndRoundPanel() = 0;
    /// Fills the panel's score and yaku lines for the winning seat's controller.
    virtual void updateYakuText(const PlayerController& winning_plc) = 0;
    /// The winning hand as a row of tile pictures; kNoSeat adds nothing.
    virtual void addSpriteHand(int32_t winning_player) = 0;
    virtual void enableNextRoundButton() = 0;
    virtual void resetTextDisplacement() = 0;
    virtual void enableZoomCamera() = 0;
};

// ---- texts every round screen shows ---------------------------------------------------
/// "YOU WIN", "WINNER MIRELO" .. "WINNER TAVI" for east .. north, otherwise "DRAWN GAME".
std::string winBannerText(TileValue direction);
/// Points as players read them: every digit, thousands separated ("24,600", "-1,600").
std::string formatPoints(int32_t points);
/// A score panel: the seat's label and its points in full ("You: 24,600").
std::string panelScoreText(int32_t seat, int32_t score);
/// The panel labels "You: ", "Mir: ", "Cor: ", "Tav: ".
const char* panelLabel(int32_t seat);
/// The score lines of the end-of-round panel for the winning seat (empty without a yaku).
std::vector<std::string> scoreTextLines(const PlayerController& winning_plc);

/// A chi, pon or open kan (from a discard, or added to a pon) is offered to the seat.
bool stealOffered(const PlayerHand& hand);

/// The human's click of this frame, as the round screen passes it on (the tutorial
/// filter, the riichi auto-discard): sets the controller's tile_click. `clicked` is the
/// object under the pointer at a primary press (null: not a tile object); `pressed` says
/// whether there was a press at all this frame.
void readHumanClick(RoundPresentation& ui, PlayerController& plc, bool pressed,
                    MahjongTile* clicked);

}  // namespace riichi
