#include "app/game/test_player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/game/table_view.hpp"
#include "engine/raycast.hpp"
#include "engine/scene.hpp"
#include "engine/window/gl_renderer.hpp"
#include "menus/button_menu.hpp"
#include "menus/encyclopedia.hpp"
#include "menus/first_launch.hpp"
#include "menus/history_screen.hpp"
#include "menus/options_menu.hpp"
#include "menus/records_list.hpp"
#include "menus/screen_navigator.hpp"
#include "menus/stats_screen.hpp"
#include "presentation/ui_controller.hpp"
#include "presentation/waits_view.hpp"
#include "records/replay.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

ScreenId MainTestPlayer::shownScreen() const {
    return static_cast<ScreenId>(v_.screens.current());
}

std::optional<Vec2> MainTestPlayer::project(const engine::SceneObject& o) const {
    return screenPointOf(v_.cameras, v_.width, v_.height, o);
}

std::optional<Vec2> MainTestPlayer::centreOf(const ui::UiNode* node) {
    if (!node || !node->shownInHierarchy() || !node->interactableInHierarchy()) return std::nullopt;
    const ui::Rect& r = node->rect();
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
}

bool MainTestPlayer::recordsTour() {
    return v_.options.autoplay_records && milestones_seen_["summary"];
}

bool MainTestPlayer::shown(const ui::UiNode* node) {
    return node && node->shownInHierarchy();
}

std::optional<Vec2> MainTestPlayer::target() {
    ui::UiNode& root = v_.root;
    const ScreenNavigator& screens = v_.screens;
    // A first run shows the welcome panel over the menus: it is dismissed first.
    if (shown(&v_.first_launch->root())) return centreOf(v_.first_launch->dismiss_button);
    // The menus first: a tour of the extras and the options, then a one-wind match.
    switch (shownScreen()) {
        case ScreenId::start:
            return centreOf(root.find("start button"));
        case ScreenId::main_menu:
            // The tutorial's run goes straight to the lessons once the menu's picture is in.
            if (v_.options.autoplay_tutorial)
                return milestones_seen_["menu"] ? centreOf(root.find("tutorial button"))
                                                : std::nullopt;
            if (tour_step_ == 0 || recordsTour()) return centreOf(root.find("extras button"));
            if (tour_step_ == 1) return centreOf(root.find("options button"));
            return centreOf(root.find("play button"));
        case ScreenId::extras:
            // After the match: the history (its replay and its review), a drill, then the
            // statistics.
            if (recordsTour()) {
                if (!milestones_seen_["review_mistake"])
                    return centreOf(root.find("history button"));
                if (!milestones_seen_["drill_answer"]) return centreOf(root.find("drills button"));
                return centreOf(root.find("statistics button"));
            }
            // The encyclopedia once (a row opened for its picture), the records, then back.
            if (!milestones_seen_["encyclopedia"])
                return centreOf(root.find("encyclopedia button"));
            if (!milestones_seen_["records"]) return centreOf(root.find("records button"));
            return centreOf(screens.get<ButtonMenu>(id(ScreenId::extras)).back_button);
        case ScreenId::records:
            if (!milestones_seen_["records"]) return std::nullopt;
            return centreOf(screens.get<FillRecordsList>(id(ScreenId::records)).close_button);
        case ScreenId::encyclopedia: {
            // A tap on the seven-pairs row opens it with its example hand; its picture,
            // then back.
            auto& encyclopedia = screens.get<EncyclopediaScreen>(id(ScreenId::encyclopedia));
            if (!expanded_row_) {
                expanded_row_ = true;
                return centreOf(encyclopedia.root().find<ui::Button>("chiitoitsu"));
            }
            if (!milestones_seen_["encyclopedia"]) return std::nullopt;
            return centreOf(&encyclopedia.backButton());
        }
        case ScreenId::options:
            tour_step_ = std::max(tour_step_, 2);
            return centreOf(screens.get<OptionsMenuController>(id(ScreenId::options)).back_button);
        case ScreenId::match_select:
            return centreOf(root.find("one wind button"));
        case ScreenId::history: {
            // The list's picture, EXPORT of the newest match, then its replay: two actions
            // forward and one back, its picture, and back out to the extras.
            HistoryScreen& h = screens.get<HistoryScreen>(id(ScreenId::history));
            // A drill: its picture, a tap on the hand's first tile, the answer's picture.
            if (h.drilling()) {
                if (!milestones_seen_["drill"]) return std::nullopt;
                if (!h.drillAnswered()) return centreOf(h.drillTileButton(0));
                if (!milestones_seen_["drill_answer"]) return std::nullopt;
                return centreOf(&h.backButton());
            }
            // The review of the newest match: its summary, NEXT MISTAKE, the comparison.
            if (h.reviewing()) {
                if (!milestones_seen_["review"]) return std::nullopt;
                if (h.reviewAt() < 0) return centreOf(h.control("next mistake"));
                if (!milestones_seen_["review_mistake"]) return std::nullopt;
                return centreOf(&h.backButton());
            }
            if (!h.replaying()) {
                if (!milestones_seen_["history"]) return std::nullopt;
                if (milestones_seen_["replay_result"] && !milestones_seen_["review"])
                    return centreOf(h.reviewButton(0));
                if (milestones_seen_["replay"]) return centreOf(&h.backButton());
                if (!exported_) {
                    exported_ = true;
                    return centreOf(h.exportButton(0));
                }
                return centreOf(h.rowButton(0));
            }
            // Two actions forward and one back; further into the round for a picture of
            // it under way; the next round and one back, to the end of this one. Each
            // picture is taken before the taps go on.
            const int step = replay_steps_;
            const char* tap = nullptr;
            if (step < 2)
                tap = "step forward";
            else if (step == 2)
                tap = "step back";  // NOLINT(bugprone-branch-clone): the taps in their order
            else if (step < 3 + kReplayMidSteps)
                tap = milestones_seen_["replay"] ? "step forward" : nullptr;
            else if (step == 3 + kReplayMidSteps)
                tap = milestones_seen_["replay_mid"] ? "next round" : nullptr;
            else if (step == 4 + kReplayMidSteps)
                tap = "step back";
            if (tap) {
                ++replay_steps_;
                return centreOf(h.control(tap));
            }
            if (!milestones_seen_["replay_result"]) return std::nullopt;
            return centreOf(&h.backButton());
        }
        case ScreenId::table:
            break;
        default:
            return std::nullopt;
    }
    if (v_.translate.animating) return std::nullopt;
    UIController& r = v_.round;
    // The pause panel (the back key's): its picture, then RESUME.
    if (shown(r.pausePanel())) {
        if (!milestones_seen_["pause"]) return std::nullopt;
        return centreOf(r.pausePanel()->find("resume_button"));
    }
    // The end of a round: the score page, then the next round (or the summary).
    // The summary ends the match; with the records' tour its MAIN MENU goes on after its picture.
    if (shown(r.matchEndPanel()))
        return recordsTour() ? centreOf(r.matchEndPanel()->find("main_menu_button")) : std::nullopt;
    if (shown(r.endRoundPanel())) {
        // The first panel stays until its picture is taken (the tile row has popped in).
        const char* const picture = v_.table.view().winning_hand > 3 ? "drawn" : "end_round";
        if (!milestones_seen_[picture] && !r.yakuTexts().empty()) return std::nullopt;
        if (shown(r.scoreButton())) return centreOf(r.scoreButton());
        if (shown(r.nextRoundButton())) return centreOf(r.nextRoundButton());
        return std::nullopt;
    }
    // A win open to the human is taken.
    if (shown(r.winButton())) return centreOf(r.winButton());
    // Calls: riichi is declared; the first call of the match is taken (so the match
    // shows one); the others are declined.
    if (shown(r.passCallButton())) {
        if (!milestones_seen_["call"]) return std::nullopt;  // its picture first
        for (int n = 1; n <= 4; ++n) {
            const auto call = r.callBinding(n);
            if (!call) continue;
            if (*call == ButtonCall::riichi || (!took_call_ && *call != ButtonCall::riichi)) {
                if (*call != ButtonCall::riichi) took_call_ = true;
                return centreOf(r.callButtons()[static_cast<size_t>(n - 1)]);
            }
        }
        return centreOf(r.passCallButton());
    }
    // The human's discard.
    PlayerHand* hand = v_.table.hands[0];
    // Choosing the riichi declaring tile is a riichi discard already.
    const bool riichi_choice =
        v_.table.view().state == TileController::TurnState::riichi_discard || r.riichiChoosing();
    const bool to_discard =
        v_.table.view().state == TileController::TurnState::discard || riichi_choice;
    if (to_discard && v_.table.view().current_turn == 0 && hand && !hand->tiles.empty() &&
        v_.table.view().master_animation_list.idle()) {
        // The riichi discard keeps the hand ready. Otherwise a discard that leaves it
        // ready without furiten when there is one (so the match shows waits), else the
        // seat's own computer player's choice, asked for until it comes back; a riichi
        // hand throws what it draws.
        const std::vector<DiscardAid>& aids = r.waitsView().discardReadings();
        const MahjongTile* t = nullptr;
        if (riichi_choice) {
            if (!aids.empty()) t = aids.front().tile;
        } else if (!hand->riichi) {
            for (const DiscardAid& a : aids)
                if (a.reading.furiten == FuritenReason::none && !t) t = a.tile;
            if (!t && v_.table.view().state == TileController::TurnState::discard) {
                t = hand->getAIDiscard();
                if (!t) return std::nullopt;  // still deciding
            }
        }
        if (!t) t = hand->last_tile_added ? hand->last_tile_added : hand->tiles.back();
        if (t->object) return project(*t->object);
    }
    return std::nullopt;
}

namespace {

/// The screen rectangle a tile's box covers through `cam`; none when a corner is behind it.
std::optional<ui::Rect> tileBox(const engine::CameraPose& cam, int width, int height,
                                const engine::SceneObject& o) {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const engine::Mat4 world = o.localToWorld();
    const engine::Vec3 h = engine::kTileHalfExtents;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const float x : {-h.x, h.x})
        for (const float y : {-h.y, h.y})
            for (const float z : {-h.z, h.z}) {
                const auto p =
                    engine::pixelOfPoint(cam.world(), cam.fovFor(aspect), cam.ortho_half_height,
                                         width, height, world.transformPoint({x, y, z}));
                if (!p) return std::nullopt;
                x0 = std::min(x0, (*p)[0]), x1 = std::max(x1, (*p)[0]);
                y0 = std::min(y0, (*p)[1]), y1 = std::max(y1, (*p)[1]);
            }
    return ui::Rect{x0, y0, x1 - x0, y1 - y0};
}

void printCutWidgets(const ui::UiNode& node, const ui::Rect& screen) {
    if (!node.shownInHierarchy()) return;
    const ui::Rect& r = node.rect();
    constexpr float e = 0.5f;
    // What is drawn: texts, pictures and buttons (a row of tile pictures is its pictures).
    const bool drawn = dynamic_cast<const ui::Text*>(&node) ||
                       dynamic_cast<const ui::Image*>(&node) ||
                       dynamic_cast<const ui::Button*>(&node);
    if (drawn && r.w > 0 && r.h > 0 &&
        (r.x < -e || r.y < -e || r.right() > screen.w + e || r.bottom() > screen.h + e))
        std::printf("layout: cut %s\n", node.name().c_str());
    for (int i = 0; i < node.childCount(); ++i) printCutWidgets(*node.child(i), screen);
}

}  // namespace

void MainTestPlayer::printLayout() {
    if (shownScreen() != ScreenId::table) return;
    const ui::Rect screen{0, 0, static_cast<float>(v_.width), static_cast<float>(v_.height)};
    printCutWidgets(v_.root, screen);
    // The hand through the close-up camera (the table camera's when it is off), each pond
    // tile through the table camera: whole on the screen, and the ponds' narrowest tile.
    const engine::CameraPose& hand_cam = v_.cameras[1].enabled ? v_.cameras[1] : v_.cameras[0];
    for (const MahjongTile* t : v_.table.hands[0]->tiles) {
        // A tile on its way in (the draw, frozen by the pause) is not in its place yet.
        if (t->animation_controller && !t->animation_controller->animation_queue.empty()) continue;
        const auto r = tileBox(hand_cam, v_.width, v_.height, *t->object);
        if (!r || r->x < 0 || r->right() > screen.w || r->y < 0 || r->bottom() > screen.h)
            std::printf("layout: cut hand tile %s\n", t->toData().getShortName().c_str());
    }
    const float aspect = static_cast<float>(v_.width) / static_cast<float>(std::max(v_.height, 1));
    float narrowest = 0;
    for (size_t seat = 0; seat < 4; ++seat)
        for (const MahjongTile* t : v_.table.visible_tiles->discards[seat]) {
            // A called tile has left the pond for its caller's melds.
            if (!t->object || !t->object->activeInHierarchy() ||
                t->object->parent() != v_.table.visible_tiles->discard_origin[seat])
                continue;
            const auto r = tileBox(v_.cameras[0], v_.width, v_.height, *t->object);
            if (!r || r->x < 0 || r->right() > screen.w || r->y < 0 || r->bottom() > screen.h)
                std::printf("layout: cut pond tile %s at %.0f,%.0f %.0fx%.0f\n",
                            t->toData().getShortName().c_str(), r ? r->x : 0, r ? r->y : 0,
                            r ? r->w : 0, r ? r->h : 0);
            // Across the face's middle, as wide as a player reads it.
            const engine::Mat4 w = t->object->localToWorld();
            const auto a =
                engine::pixelOfPoint(v_.cameras[0].world(), v_.cameras[0].fovFor(aspect),
                                     v_.cameras[0].ortho_half_height, v_.width, v_.height,
                                     w.transformPoint({-engine::kTileHalfExtents.x, 0, 0}));
            const auto b =
                engine::pixelOfPoint(v_.cameras[0].world(), v_.cameras[0].fovFor(aspect),
                                     v_.cameras[0].ortho_half_height, v_.width, v_.height,
                                     w.transformPoint({engine::kTileHalfExtents.x, 0, 0}));
            if (!a || !b) continue;
            const float across = std::hypot((*b)[0] - (*a)[0], (*b)[1] - (*a)[1]);
            narrowest = narrowest == 0 ? across : std::min(narrowest, across);
        }
    if (narrowest > 0) std::printf("layout: narrowest pond tile %.1f px\n", narrowest);
}

std::string MainTestPlayer::key() {
    // Once in the match, on the human's turn after the mid-round picture: the back key.
    if (shownScreen() != ScreenId::table || !milestones_seen_["round"] || pressed_back_) return {};
    if (v_.table.view().state != TileController::TurnState::discard ||
        v_.table.view().current_turn != 0)
        return {};
    pressed_back_ = true;
    return "escape";
}

std::string MainTestPlayer::milestone() {
    const auto once = [this](const char* name) -> std::string {
        if (milestones_seen_[name]) return {};
        milestones_seen_[name] = true;
        return name;
    };
    const ScreenNavigator& screens = v_.screens;
    switch (shownScreen()) {
        case ScreenId::main_menu:
            return once("menu");
        case ScreenId::extras:
            tour_step_ = std::max(tour_step_, 1);
            return {};
        case ScreenId::options:
            return once("options");
        case ScreenId::records:
            return once("records");
        case ScreenId::statistics:
            // Once the records are read (on a worker).
            return screens.get<StatsScreen>(id(ScreenId::statistics)).reading()
                       ? std::string()
                       : once("statistics");
        case ScreenId::history: {
            HistoryScreen& history = screens.get<HistoryScreen>(id(ScreenId::history));
            if (history.reading()) return {};
            if (history.drilling())
                return history.drillAnswered() ? once("drill_answer") : once("drill");
            if (history.reviewing()) {
                if (history.summaryShown()) return once("review");
                return history.reviewAt() >= 0 ? once("review_mistake") : std::string();
            }
            if (!history.replaying()) return once("history");
            // Once the last tap has moved the replay (opening it is its first move).
            if (replay_moves_ == 4) return once("replay");
            if (replay_moves_ == 4 + kReplayMidSteps) return once("replay_mid");
            if (replay_moves_ == 6 + kReplayMidSteps && history.resultShown())
                return once("replay_result");
            return {};
        }
        case ScreenId::encyclopedia: {
            const auto* row = screens.get<EncyclopediaScreen>(id(ScreenId::encyclopedia))
                                  .root()
                                  .find<ui::Button>("chiitoitsu");
            // Once the tapped row has grown (less on a low screen, which shows it smaller).
            const float grown = std::min(200.0f, 0.28f * static_cast<float>(v_.height));
            if (expanded_row_ && row && row->rect().h > grown) return once("encyclopedia");
            return {};
        }
        case ScreenId::table:
            break;
        default:
            return {};
    }
    if (v_.translate.animating) return {};
    UIController& r = v_.round;
    if (shown(r.matchEndPanel())) return once("summary");
    if (shown(r.pausePanel())) return once("pause");
    if (shown(r.endRoundPanel()) && shown(r.scoreButton()) && !r.yakuTexts().empty()) {
        // A win's panel and a drawn round's are pictures of their own.
        if (++end_round_frames_ > 90)
            return once(v_.table.view().winning_hand > 3 ? "drawn" : "end_round");
    } else {
        end_round_frames_ = 0;
    }
    if (shown(r.passCallButton())) return once("call");
    // A call lies on the table, its call-out gone, and nothing covers the table.
    if (milestones_seen_["call"] && !shown(r.endRoundPanel()) && v_.table.view().hands_dealt &&
        std::none_of(r.callOutTexts().begin(), r.callOutTexts().end(),
                     [](const ui::Text* t) { return t && t->shownInHierarchy(); }) &&
        std::any_of(v_.table.hands.begin(), v_.table.hands.end(),
                    [](const PlayerHand* h) { return !h->melds.empty(); }))
        return once("meld");
    // The waits: of a discard the pointer is on, and of the ready hand on others' turns.
    const WaitsView& waits = r.waitsView();
    if (const WaitReading* w = waits.shownReading()) {
        if (w != &waits.currentReading()) return once("waits");
        if (v_.table.view().current_turn != 0 && milestones_seen_["waits"]) return once("ready");
    }
    if (human_discards_ >= 3) return once("round");
    return {};
}

}  // namespace riichi
