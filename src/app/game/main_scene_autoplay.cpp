// The test player of the main scene: what a player would tap next, read off the screen
// as it stands (shown buttons, the hand's tiles), and the milestones the end-to-end
// test takes pictures of.
#include <algorithm>
#include "app/game/main_scene.hpp"

#include <algorithm>

#include "app/game/table_view.hpp"
#include "engine/window/gl_renderer.hpp"
#include "menus/button_menu.hpp"
#include "menus/encyclopedia.hpp"
#include "menus/first_launch.hpp"
#include "menus/options_menu.hpp"
#include "menus/records_list.hpp"
#include "presentation/ui_controller.hpp"
#include "presentation/waits_view.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

std::optional<Vec2> MainScene::project(const engine::SceneObject& o) const {
    return screenPointOf(cameras_, width_, height_, o);
}

std::optional<Vec2> MainScene::centreOf(const ui::UiNode* node) {
    if (!node || !node->shownInHierarchy() || !node->interactableInHierarchy()) return std::nullopt;
    const ui::Rect& r = node->rect();
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
}

bool MainScene::shown(const ui::UiNode* node) {
    return node && node->shownInHierarchy();
}

std::optional<Vec2> MainScene::autoplayTarget() {
    ui::UiNode& root = canvas_->root();
    // A first run shows the welcome panel over the menus: it is dismissed first.
    if (shown(&first_launch_->root())) return centreOf(first_launch_->dismiss_button);
    // The menus first: a tour of the extras and the options, then a one-wind match.
    switch (screen_) {
        case Screen::start:
            return centreOf(root.find("start button"));
        case Screen::main_menu:
            // The tutorial's run goes straight to the lessons once the menu's picture is in.
            if (p_.options.autoplay_tutorial)
                return milestones_seen_["menu"] ? centreOf(root.find("tutorial button"))
                                                : std::nullopt;
            if (tour_step_ == 0) return centreOf(root.find("extras button"));
            if (tour_step_ == 1) return centreOf(root.find("options button"));
            return centreOf(root.find("play button"));
        case Screen::extras:
            // The encyclopedia once (a row opened for its picture), the records, then back.
            if (!milestones_seen_["encyclopedia"])
                return centreOf(root.find("encyclopedia button"));
            if (!milestones_seen_["records"]) return centreOf(root.find("records button"));
            return centreOf(extras_screen_->back_button);
        case Screen::records:
            if (!milestones_seen_["records"]) return std::nullopt;
            return centreOf(records_->close_button);
        case Screen::encyclopedia:
            // A tap on the seven-pairs row opens it with its example hand; its picture,
            // then back.
            if (!expanded_row_) {
                expanded_row_ = true;
                return centreOf(encyclopedia_->root().find<ui::Button>("chiitoitsu"));
            }
            if (!milestones_seen_["encyclopedia"]) return std::nullopt;
            return centreOf(&encyclopedia_->backButton());
        case Screen::options:
            tour_step_ = std::max(tour_step_, 2);
            return centreOf(options_->back_button);
        case Screen::match_select:
            return centreOf(root.find("one wind button"));
        case Screen::table:
            break;
        default:
            return std::nullopt;
    }
    if (translate_.animating) return std::nullopt;
    UIController& r = *round_ui_;
    // The pause panel (the back key's): its picture, then RESUME.
    if (shown(r.pause_menu_go)) {
        if (!milestones_seen_["pause"]) return std::nullopt;
        return centreOf(r.pause_menu_go->find("resume_button"));
    }
    // The end of a round: the score page, then the next round (or the summary).
    if (shown(r.match_end_menu_go)) return std::nullopt;
    if (shown(r.end_round_menu_go)) {
        // The first panel stays until its picture is taken (the tile row has popped in).
        const char* const picture = table_->winning_hand > 3 ? "drawn" : "end_round";
        if (!milestones_seen_[picture] && !r.yaku_text.empty()) return std::nullopt;
        if (shown(r.score_button_go)) return centreOf(r.score_button_go);
        if (shown(r.next_round_button_go)) return centreOf(r.next_round_button_go);
        return std::nullopt;
    }
    // A win open to the human is taken.
    if (shown(r.win_button)) return centreOf(r.win_button);
    // Calls: riichi is declared; the first call of the match is taken (so the match
    // shows one); the others are declined.
    if (shown(r.decline_call_button_go)) {
        if (!milestones_seen_["call"]) return std::nullopt;  // its picture first
        for (int n = 1; n <= 4; ++n) {
            const auto call = r.callBinding(n);
            if (!call) continue;
            if (*call == ButtonCall::riichi || (!took_call_ && *call != ButtonCall::riichi)) {
                if (*call != ButtonCall::riichi) took_call_ = true;
                return centreOf(r.call_button_gos[static_cast<size_t>(n - 1)]);
            }
        }
        return centreOf(r.decline_call_button_go);
    }
    // The human's discard.
    PlayerHand* hand = table_->hands[0];
    const bool to_discard = table_->state == TileController::TurnState::discard ||
                            table_->state == TileController::TurnState::riichi_discard;
    if (to_discard && table_->current_turn == 0 && hand && !hand->tiles.empty() &&
        table_->master_animation_list.idle()) {
        // The riichi discard keeps the hand ready. Otherwise a discard that leaves it
        // ready without furiten when there is one (so the match shows waits), else the
        // seat's own computer player's choice, asked for until it comes back; a riichi
        // hand throws what it draws.
        const std::vector<DiscardAid>& aids = round_ui_->waitsView().discardReadings();
        const MahjongTile* t = nullptr;
        if (table_->state == TileController::TurnState::riichi_discard) {
            if (!aids.empty()) t = aids.front().tile;
        } else if (!hand->riichi) {
            for (const DiscardAid& a : aids)
                if (a.reading.furiten == FuritenReason::none && !t) t = a.tile;
            if (!t && table_->state == TileController::TurnState::discard) {
                t = hand->getAIDiscard();
                if (!t) return std::nullopt;  // still deciding
            }
        }
        if (!t) t = hand->last_tile_added ? hand->last_tile_added : hand->tiles.back();
        if (t->object) return project(*t->object);
    }
    return std::nullopt;
}

std::string MainScene::autoplayKey() {
    // Once in the match, on the human's turn after the mid-round picture: the back key.
    if (screen_ != Screen::table || !milestones_seen_["round"] || pressed_back_) return {};
    if (table_->state != TileController::TurnState::discard || table_->current_turn != 0) return {};
    pressed_back_ = true;
    return "escape";
}

std::string MainScene::milestone() {
    const auto once = [this](const char* name) -> std::string {
        if (milestones_seen_[name]) return {};
        milestones_seen_[name] = true;
        return name;
    };
    switch (screen_) {
        case Screen::main_menu:
            return once("menu");
        case Screen::extras:
            tour_step_ = std::max(tour_step_, 1);
            return {};
        case Screen::options:
            return once("options");
        case Screen::records:
            return once("records");
        case Screen::encyclopedia: {
            const auto* row = encyclopedia_->root().find<ui::Button>("chiitoitsu");
            // Once the tapped row has grown (less on a low screen, which shows it smaller).
            const float grown = std::min(200.0f, 0.28f * static_cast<float>(height_));
            if (expanded_row_ && row && row->rect().h > grown) return once("encyclopedia");
            return {};
        }
        case Screen::table:
            break;
        default:
            return {};
    }
    if (translate_.animating) return {};
    UIController& r = *round_ui_;
    if (shown(r.match_end_menu_go)) return once("summary");
    if (shown(r.pause_menu_go)) return once("pause");
    if (shown(r.end_round_menu_go) && shown(r.score_button_go) && !r.yaku_text.empty()) {
        // A win's panel and a drawn round's are pictures of their own.
        if (++end_round_frames_ > 90) return once(table_->winning_hand > 3 ? "drawn" : "end_round");
    } else {
        end_round_frames_ = 0;
    }
    if (shown(r.decline_call_button_go)) return once("call");
    // A call lies on the table, its call-out gone, and nothing covers the table.
    if (milestones_seen_["call"] && !shown(r.end_round_menu_go) && table_->hands_dealt &&
        std::none_of(r.call_out_texts.begin(), r.call_out_texts.end(),
                     [](const ui::Text* t) { return t && t->shownInHierarchy(); }) &&
        std::any_of(table_->hands.begin(), table_->hands.end(),
                    [](const PlayerHand* h) { return !h->melds.empty(); }))
        return once("meld");
    // The waits: of a discard the pointer is on, and of the ready hand on others' turns.
    const WaitsView& waits = r.waitsView();
    if (const WaitReading* w = waits.shownReading()) {
        if (w != &waits.currentReading()) return once("waits");
        if (table_->current_turn != 0 && milestones_seen_["waits"]) return once("ready");
    }
    if (human_discards_ >= 3) return once("round");
    return {};
}

}  // namespace riichi
