#pragma once
// The round screen without a window: it records what the table asked it to show
// (banner, indicators, buttons, panels, scores) so tests and the simulator can read
// it, keeps the records of the table's settings, and passes queued human clicks on.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "table/round_presentation.hpp"

namespace riichi {

class TileController;
class TableSettings;

class HeadlessRoundPresentation final : public RoundPresentation {
  public:
    HeadlessRoundPresentation() = default;

    // ---- links (set by the table when it is made with this screen) -----------------
    PlayerController* plc = nullptr;  // the human seat's controller
    TableSettings* pd = nullptr;

    // ---- what was shown ------------------------------------------------------------
    std::vector<ButtonCall> call_buttons;  // shown call buttons, in order; empty: hidden
    bool decline_button_shown = false;
    bool win_button_shown = false;
    bool win_button_ron_face = false;
    bool furiten_shown = false;
    bool valid_no_yaku_shown = false;
    bool pause_menu_shown = false;
    std::string win_banner;
    std::array<std::string, 4> panel_score_texts;
    std::array<int32_t, 4> score_from{}, score_to{};  // the last score animation
    int32_t score_animations = 0;
    bool end_round_panel_shown = false;
    bool next_round_button_shown = false;
    bool zoom_camera_enabled = false;
    std::string next_round_button_text = "NEXT ROUND";  // "SUMMARY" in the last round
    std::vector<std::string> yaku_lines;    // score lines, then a line per yakuman and yaku
    std::string sprite_hand;                // the (first) winning hand as shown, "" when none
    std::vector<std::string> sprite_hands;  // every winner's hand, in the order shown
    TileValue seat_wind_shown = TileValue::east, table_wind_shown = TileValue::east;
    int32_t chi_scrolling_requests = 0;

    // ---- input ---------------------------------------------------------------------
    /// A primary press on `tile` (null: on something that is no tile), passed on by the
    /// next update(); the click then holds for the table's next step.
    void clickTile(MahjongTile* tile) {
        pending_click_ = tile;
        has_click_ = true;
    }
    /// Once per frame (the presenters' phase).
    void update();

    // ---- RoundPresentation -----------------------------------------------------------
    void enableCallButton(const std::vector<ButtonCall>& calls) override;
    void disableCallButtons() override;
    void enableWinButton() override;
    void disableWinButton() override;
    void enableMobileChiScrolling() override;
    void enableFuritenIndicator() override { furiten_shown = true; }
    void disableFuritenIndicator() override { furiten_shown = false; }
    void enableValidNoYakuIndicator() override { valid_no_yaku_shown = true; }
    void disableValidNoYakuIndicator() override { valid_no_yaku_shown = false; }
    void updateWinBanner(TileValue direction) override;
    void updateWind(TileValue seat_wind, TileValue table_wind) override;
    void prepareEndMatchMenu() override { next_round_button_text = "SUMMARY"; }
    void showPauseMenu(bool shown) override { pause_menu_shown = shown; }
    void initPanelScores(int32_t init_score) override;
    void clearPanelScores() override;
    void setPanelScores(const std::array<int32_t, 4>& new_scores) override;
    void animateScores(const std::array<int32_t, 4>& old_scores,
                       const std::array<int32_t, 4>& new_scores) override;
    void enableEndRoundPanel() override;
    void updateYakuText(const PlayerController& winning_plc) override;
    void addSpriteHand(int32_t winning_player) override;
    void enableNextRoundButton() override { next_round_button_shown = true; }
    void resetTextDisplacement() override {}
    void enableZoomCamera() override { zoom_camera_enabled = true; }

    /// The match's last round has begun: the next-round button opens the summary.
    bool summaryPending() const { return next_round_button_text == "SUMMARY"; }
    /// The end-of-match panel's returned scores by seat, in tenths (Standard matches
    /// only; set as the summary opens).
    std::optional<std::array<int32_t, 4>> match_scores;
    void resetNextRoundButton() { next_round_button_text = "NEXT ROUND"; }
    /// Closes the end-of-round panel and clears its texts.
    void disableEndRoundPanel();

    // ---- the end-of-round buttons (the score button is the table's settleRound) -------
    /// The next-round button: the table goes on (TileController::nextRound) and the
    /// panel closes; in the match's last round the summary's scores are set. Answers
    /// whether the match goes on.
    bool pressNextRound(TileController& tc);

  private:
    MahjongTile* pending_click_ = nullptr;
    bool has_click_ = false;
};

}  // namespace riichi
