#include "table/headless_presentation.hpp"

#include "table/match_score.hpp"

#include "engine/log.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/table_services.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

void HeadlessRoundPresentation::update() {
    if (!plc) return;
    readHumanClick(*this, *plc, has_click_, pending_click_);
    has_click_ = false;
    pending_click_ = nullptr;
}

void HeadlessRoundPresentation::enableCallButton(const std::vector<ButtonCall>& calls) {
    if (calls.empty()) return;
    decline_button_shown = true;
    call_buttons = calls;
}

void HeadlessRoundPresentation::disableCallButtons() {
    call_buttons.clear();
    decline_button_shown = false;
}

void HeadlessRoundPresentation::enableWinButton() {
    PlayerHand* hand = plc ? plc->marked_hand : nullptr;
    if (!hand || !(hand->ron_available || hand->tsumo_available)) return;
    win_button_shown = true;
    win_button_ron_face = hand->ron_available;
}

void HeadlessRoundPresentation::disableWinButton() {
    win_button_shown = false;
}

void HeadlessRoundPresentation::enableMobileChiScrolling() {
    ++chi_scrolling_requests;
    engine::debugLog("Hey I'm supposed to enable chi scrolling or something?");
}

void HeadlessRoundPresentation::updateWinBanner(TileValue direction) {
    // The human's wins are counted by the win itself (by tsumo or by ron); the banner
    // counts nothing, so a ron is never taken for a tsumo.
    win_banner = winBannerText(direction);
}

void HeadlessRoundPresentation::updateWind(TileValue seat_wind, TileValue table_wind) {
    if (seat_wind >= TileValue::east && seat_wind <= TileValue::north) seat_wind_shown = seat_wind;
    if (table_wind >= TileValue::east && table_wind <= TileValue::north)
        table_wind_shown = table_wind;
}

void HeadlessRoundPresentation::initPanelScores(int32_t init_score) {
    for (int32_t i = 0; i < 4; ++i)
        panel_score_texts[static_cast<size_t>(i)] = panelScoreText(i, init_score);
}

void HeadlessRoundPresentation::clearPanelScores() {
    for (int32_t i = 0; i < 4; ++i) panel_score_texts[static_cast<size_t>(i)] = panelLabel(i);
}

void HeadlessRoundPresentation::setPanelScores(const std::array<int32_t, 4>& new_scores) {
    for (int32_t i = 0; i < 4; ++i)
        panel_score_texts[static_cast<size_t>(i)] =
            panelScoreText(i, new_scores[static_cast<size_t>(i)]);
}

void HeadlessRoundPresentation::animateScores(const std::array<int32_t, 4>& old_scores,
                                              const std::array<int32_t, 4>& new_scores) {
    setPanelScores(new_scores);
    score_from = old_scores;
    score_to = new_scores;
    ++score_animations;
}

void HeadlessRoundPresentation::enableEndRoundPanel() {
    end_round_panel_shown = true;
    furiten_shown = false;
    valid_no_yaku_shown = false;
}

void HeadlessRoundPresentation::updateYakuText(const PlayerController& winning_plc) {
    for (std::string& line : scoreTextLines(winning_plc)) yaku_lines.push_back(std::move(line));
    const PlayerHand* hand = winning_plc.marked_hand;
    if (!hand) return;
    for (YakumanType y : hand->logic.yakuman) yaku_lines.emplace_back(LogicalHand::yakumanName(y));
    for (YakuType y : hand->logic.yaku) {
        std::string line = LogicalHand::yakuLabel(y);
        if (y == YakuType::dora) line += " x" + std::to_string(hand->logic.dora_count);
        if (y == YakuType::uradora) line += " x" + std::to_string(hand->logic.ura_dora_count);
        if (y == YakuType::aka_dora) line += " x" + std::to_string(hand->logic.aka_dora_count);
        yaku_lines.push_back(std::move(line));
    }
}

void HeadlessRoundPresentation::addSpriteHand(int32_t winning_player) {
    if (!isSeat(winning_player) || !plc || !plc->tc) {
        engine::debugLog("winning_player was 4 in addSpriteHand");
        return;
    }
    const PlayerHand* hand = plc->tc->hands[static_cast<size_t>(winning_player)];
    sprite_hands.push_back(hand->logic.getHandStringRegurg());
    sprite_hand = sprite_hands.front();
    engine::debugLog("adding sprite hand to winning_player: ", winning_player, " ",
                     sprite_hands.back());
}

void HeadlessRoundPresentation::disableEndRoundPanel() {
    end_round_panel_shown = false;
    next_round_button_shown = false;
    yaku_lines.clear();
    sprite_hand.clear();
    sprite_hands.clear();
}

bool HeadlessRoundPresentation::pressNextRound(TileController& tc) {
    const bool more = tc.nextRound();
    match_scores.reset();
    if (!more && tc.rules.preset == RulePreset::standard)
        match_scores = returnedScoreTenths(tc.points, tc.startingPoints());
    disableEndRoundPanel();
    return more;
}

}  // namespace riichi
