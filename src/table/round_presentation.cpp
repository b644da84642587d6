#include "table/round_presentation.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "rules/logical_hand.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

std::string winBannerText(TileValue direction) {
    switch (direction) {
        case TileValue::east:
            return "YOU WIN";
        case TileValue::south:
            return "WINNER MIRELO";
        case TileValue::west:
            return "WINNER CORVAN";
        case TileValue::north:
            return "WINNER TAVI";
        default:
            return "DRAWN GAME";
    }
}

const char* panelLabel(int32_t seat) {
    static const char* const kLabels[4] = {"You: ", "Mir: ", "Cor: ", "Tav: "};
    return isSeat(seat) ? kLabels[seat] : "";
}

std::string formatPoints(int32_t points) {
    // Through a wider type: the magnitude of the smallest value does not fit its own.
    const int64_t v = points;
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out = v < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string panelScoreText(int32_t seat, int32_t score) {
    return std::string(panelLabel(seat)) + formatPoints(score);
}

std::vector<std::string> scoreTextLines(const PlayerController& winning_plc) {
    std::vector<std::string> lines;
    const PlayerHand* hand = winning_plc.marked_hand;
    if (!hand || (hand->logic.yaku.empty() && hand->logic.yakuman.empty())) return lines;
    LogicalHand logic = hand->logic;
    const bool ron = winning_plc.win_by_ron;
    logic.calculatePoints(ron);
    const int32_t han = logic.giveHan();
    const int32_t fu = logic.giveFu(ron);
    const Payments pay = paymentsFor(logic.basic_points, hand->is_dealer, ron);
    lines.emplace_back(hand->is_dealer ? "dealer!" : "non-dealer!");
    if (!logic.yakuman.empty()) {
        lines.emplace_back("yakuman!");
    } else if (han < 5) {
        lines.push_back(std::to_string(han) + " han, " + std::to_string(fu) + "fu");
    } else {
        // Five han and more name their limit: mangan .. sanbaiman, kazoe yakuman from 13.
        lines.push_back(std::to_string(han) + " han");
        lines.push_back(logic.bandName());
    }
    lines.push_back(std::to_string(pay.total) + " points");
    const TileController* tc = winning_plc.tc;
    // Of several winners on one discard, the first collects the honba.
    const bool first = !tc || !isSeat(tc->view().winning_hand) ||
                       winning_plc.this_player == tc->view().winning_hand;
    if (tc && tc->view().pay_honba && first)
        lines.push_back(std::to_string(tc->view().round_honba) + " honba");
    return lines;
}

bool stealOffered(const PlayerHand& hand) {
    return hand.pon_available || hand.chi_available || hand.discard_kan_available ||
           hand.added_kan_available;
}

void readHumanClick(RoundPresentation& ui, PlayerController& plc, bool pressed,
                    MahjongTile* clicked) {
    PlayerHand* hand = plc.marked_hand;
    if (!hand) return;
    if (ui.tutorial_disable_calls && plc.anyCallAvailable()) {
        // A win offered with them stays open (a lesson may have the learner take it).
        if (hand->ron_available || hand->tsumo_available)
            plc.declineCallsBesideWin();
        else
            plc.declineAvailableCall();
    }
    // The player's toggles: a win is taken once (the win button's own way), the
    // discard offers to steal pass unless a win is offered with them.
    if (ui.toggle_auto_win && (hand->ron_available || hand->tsumo_available) && !hand->ron_taken &&
        !hand->tsumo_taken)
        plc.delayWinButton();
    if (ui.toggle_no_calls && stealOffered(*hand) && !hand->ron_available &&
        !hand->tsumo_available) {
        if (hand->closed_kan_available) {
            // A closed kan stays on offer beside the added one the toggle lets pass.
            hand->pon_available = hand->chi_available = false;
            hand->discard_kan_available = hand->added_kan_available = false;
        } else {
            plc.declineAvailableCall();
        }
    }

    // The riichi discard itself is chosen by the player: it must keep the hand ready.
    MahjongTile* pick = nullptr;
    const bool riichi_choice =
        plc.tc && plc.tc->view().state == TileController::TurnState::riichi_discard;
    if ((hand->riichi && hand->auto_discard) || (ui.toggle_auto_discard && hand->last_tile_added &&
                                                 !plc.call_button_enabled && !riichi_choice)) {
        // A riichi hand (or the auto-discard toggle) discards each drawn tile, whatever
        // else is tapped.
        pick = hand->last_tile_added;
    } else if (pressed && ui.clicky_discards_enabled) {
        const bool in_hand = clicked && std::find(hand->tiles.begin(), hand->tiles.end(),
                                                  clicked) != hand->tiles.end();
        if (!in_hand) {
            pick = nullptr;
        } else if (!ui.tutorial_click_filter) {
            pick = clicked;
        } else if (ui.tutorial_allowable_tile_clicks.empty()) {
            engine::debugLog("Didn't populate allowable_tile_clicks so disable the flag.");
            pick = nullptr;
        } else {
            const MahjongTileData v = clicked->toData();
            const auto& allowed = ui.tutorial_allowable_tile_clicks;
            if (std::find(allowed.begin(), allowed.end(), v) != allowed.end()) {
                engine::debugLog("Click is allowed!");
                pick = clicked;
            } else {
                engine::debugLog("Sorry click on the right one");
                pick = nullptr;
            }
        }
    } else {
        pick = nullptr;
    }

    // While call buttons are up a tap on the hand picks the chi shape instead of
    // discarding (only when a chi is on offer; otherwise the tap is just dropped).
    if (plc.call_button_enabled && pick) {
        if (hand->chi_available) hand->increaseChiChoice();
        pick = nullptr;
    }
    // The tap is this frame's: none withdraws an earlier one the table has not taken.
    plc.tile_click = nullptr;
    if (pick && plc.tc) plc.tc->submit(plc.this_player, SeatAction::discard(pick));
}

}  // namespace riichi
