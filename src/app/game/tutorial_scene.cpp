#include "app/game/tutorial_scene.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/visible_tiles.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/ui_pass.hpp"
#include "menus/navigation.hpp"
#include "menus/persistent_data.hpp"
#include "presentation/ui_controller.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "table/wall_controller.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

// ---- construction ------------------------------------------------------------------------

TutorialScene::TutorialScene(ScenePlatform& platform, int width, int height, int start_lesson)
    : p_(platform), driver_(scene_), width_(width), height_(height) {
    cameras_[1].enabled = false;
    cameras_[1].culling_mask = 1u << engine::kCurrentHandLayer;
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    canvas_ = std::make_unique<ui::UiCanvas>(size, p_.ui_pass);
    canvas_->setPixelRatio(p_.pixel_ratio);
    // The menus' backdrop behind the lesson selection, as behind the main scene's menus.
    backdrop_ = &addMenuBackdrop(canvas_->root());
    round_ui_ = std::make_unique<UIController>(canvas_->root(), scene_.routines());

    TableSetup setup;
    setup.ui = round_ui_.get();
    setup.pd = &p_.pd;
    setup.sounds = &p_.sounds;
    setup.seed = p_.options.seed;
    setup.shuffle_tiles = false;  // the lessons' presets name positions of the made deck
    setup.first_scene = false;
    table_ = std::make_unique<TileController>(scene_, setup);
    table_->attach(driver_);
    round_ui_->attachTable(*table_);
    round_ui_->setCameras(&cameras_[0], &cameras_[1]);
    round_ui_->attach(driver_);
    p_.renderer.setTileset(table_->tilesetIndex());
    hookRenderer();

    translate_.start(cameras_[0], true);
    zoom_.default_ortho = p_.pd.DEFAULT_ORHO;
    p_.renderer.setShadowDistance(translate_.shadow_distance);

    TutorialController::Scene s{*table_,   *round_ui_,    canvas_->root(),
                                size,      &translate_,   &cameras_[0],
                                &p_.input, p_.load_scene, p_.load_lesson};
    tutorial_ = std::make_unique<TutorialController>(s);
    tutorial_->start();
    // LEAVE MATCH on the pause panel (the back key during a lesson) returns to the lesson
    // list, as leaving a match returns to the main menu.
    round_ui_->onLeaveMatch().add([this] {
        tutorial_->resetAllTutorialInit();
        p_.load_scene(kTutorialSceneIndex);
    });
    if (start_lesson >= 0) {
        // Straight on at the table: the camera is already there.
        translate_.start(cameras_[0], false);
        tutorial_->startLesson(start_lesson);
    }
}

TutorialScene::~TutorialScene() {
    p_.renderer.face_of = nullptr;
    p_.renderer.look_of = nullptr;
    tutorial_.reset();
    table_.reset();
    round_ui_.reset();
}

void TutorialScene::hookRenderer() {
    faces_ = makeTileFaceAtlas(72, p_.pd.ENGLISH_TILES);
    p_.renderer.setFaceAtlas(faces_.image.rgba.data(), faces_.image.width, faces_.image.height);
    p_.renderer.face_of = [this](const engine::SceneObject& tile, float uv[4]) {
        if (tiles_mapped_ != table_->all_tiles.size()) {
            tile_of_.clear();
            for (const MahjongTile* t : table_->all_tiles)
                if (t->object) tile_of_[t->object] = t;
            tiles_mapped_ = table_->all_tiles.size();
        }
        const auto it = tile_of_.find(&tile);
        if (it == tile_of_.end()) return false;
        return toRendererUv(faces_.uvRect(it->second->toData()), uv);
    };
    hookTileLooks(p_.renderer);
}

// ---- per frame ---------------------------------------------------------------------------

bool TutorialScene::lessonRunning() const {
    return !tutorial_->tut_select_screen->shownInHierarchy();
}

void TutorialScene::frame(double dt, int64_t frame_number, int width, int height) {
    const bool resized =
        width != width_ || height != height_ || p_.pixel_ratio != canvas_->pixelRatio();
    width_ = width;
    height_ = height;
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    canvas_->setSize(size);
    canvas_->setPixelRatio(p_.pixel_ratio);
    if (resized) tutorial_->layoutFor(size);
    // The round screen belongs to the lessons, the backdrop to the selection.
    backdrop_->setShown(!lessonRunning());
    round_ui_->root().setShown(lessonRunning());
    canvas_->update(p_.input, frame_number);
    if (lessonRunning()) {
        // During a lesson the back key pauses, as at any table; the selection screen's
        // back key is the tutorial's own.
        if (p_.input.keyPressed("escape")) table_->keys.escape = true;
        routePointer();
    }
    // Lessons 1 to 3 start at the table without a step that swings the camera there.
    if (lessonRunning() && tutorial_->current_tut != 0 && translate_.looking_at_menu &&
        !translate_.animating)
        translate_.togglePosition(scene_.clock().unscaledTime());
    driver_.step(dt);
    // The table view for the screen's shape, as at a match (narrower when upright).
    const TableViewPose view =
        tableViewPose(static_cast<float>(width_) / static_cast<float>(std::max(height_, 1)));
    translate_.gameplay_position = view.position;
    translate_.gameplay_rotation = view.euler;
    translate_.gameplay_fov = view.fov;
    const bool at_table = !translate_.looking_at_menu && !translate_.animating && !held_;
    translate_.update(cameras_[0], scene_.clock().unscaledTime());
    if (at_table) {
        cameras_[0].position = view.position;
        cameras_[0].euler = view.euler;
        cameras_[0].fov = view.fov;
    }
    p_.renderer.setShadowDistance(translate_.shadow_distance);
    putHandOnCloseUpLayer(*table_);
    if (const PlayerHand* hand = table_->hands[0])
        placeCloseUpCamera(*hand, cameras_[1], hand_centre_, width_, height_);
    keepPopupOffHand();
    keepPopupOffTarget();
}

void TutorialScene::routePointer() {
    const bool over_ui = canvas_->hovered() != nullptr;
    const HumanPointer pointer = readTablePointer(*table_, cameras_, width_, height_, p_.input,
                                                  over_ui, translate_.animating, zoom_, held_);
    p_.renderer.setHover(pointer.hovered_tile ? pointer.hovered_tile->object : nullptr);
    round_ui_->feedPointer(pointer);
}

void TutorialScene::keepPopupOffHand() {
    // The popup ends above the hand's tiles as the cameras draw them.
    const PlayerHand* hand = table_->hands[0];
    if (!hand || hand->tiles.empty()) return;
    float top = static_cast<float>(height_);
    for (const MahjongTile* t : hand->tiles)
        if (t->object)
            if (const auto at = screenPointOf(cameras_, width_, height_, *t->object))
                top = std::min(top, at->y);
    // From a tile's centre to its top edge, about a sixteenth of the screen's height.
    top -= static_cast<float>(height_) / 16;
    if (std::abs(top - hand_band_top_) < 8) return;
    hand_band_top_ = top;
    tutorial_->hand_band_top = top;
    tutorial_->layoutFor({static_cast<float>(width_), static_cast<float>(height_)});
}

void TutorialScene::keepPopupOffTarget() {
    using Target = TutorialController::PopupTarget;
    std::vector<ui::Rect> clear;
    // The tiles the step names, each as the box of a tile about its drawn centre.
    const float half = static_cast<float>(std::min(width_, height_)) / 24;
    ui::Rect box{0, 0, -1, -1};
    const auto add = [&](const MahjongTile* t) {
        if (!t || !t->object) return;
        const auto at = screenPointOf(cameras_, width_, height_, *t->object);
        if (!at) return;
        const ui::Rect r{at->x - half, at->y - half, 2 * half, 2 * half};
        if (box.w < 0) {
            box = r;
            return;
        }
        const float right = std::max(box.right(), r.right()),
                    bottom = std::max(box.bottom(), r.bottom());
        box.x = std::min(box.x, r.x);
        box.y = std::min(box.y, r.y);
        box.w = right - box.x;
        box.h = bottom - box.y;
    };
    const Target target = tutorial_->popupTarget();
    const auto pond = [&](size_t seat) {
        const PlayerHand* h = table_->hands[seat];
        if (!h || !table_->visible_tiles) return;
        const auto side = static_cast<size_t>(std::clamp(h->this_discards, 0, 3));
        for (const MahjongTile* t : table_->visible_tiles->discards[side]) add(t);
    };
    if (target == Target::left_discards) pond(3);
    if (target == Target::across_discards) pond(2);
    if (target == Target::dora_indicators && table_->wall)
        for (const auto& stack : table_->wall->dead_wall)
            if (stack) {
                add(stack->top);
                add(stack->bot);
            }
    if (box.w > 0) clear.push_back(box);
    // What a result panel is read for; the centre panel where the popup spans the top.
    const auto shownRect = [&](const ui::UiNode* n) {
        if (n && n->shownInHierarchy()) clear.push_back(n->rect());
    };
    if (round_ui_->endRoundPanel() && round_ui_->endRoundPanel()->shownInHierarchy()) {
        if (!round_ui_->yakuTexts().empty()) shownRect(round_ui_->yakuTexts().front());
        for (const ui::Text* t : round_ui_->scoreTexts()) shownRect(t);
        for (const ui::Text* t : round_ui_->panelScoreTexts()) shownRect(t);
    }
    if (height_ > width_) shownRect(round_ui_->tableInfoPanel());
    // The controls the learner may have to tap, which no other place may cover.
    std::vector<ui::Rect> free;
    const auto live = [&](const ui::UiNode* n) {
        if (n && n->shownInHierarchy()) free.push_back(n->rect());
    };
    for (const ui::Button* b : round_ui_->callButtons()) live(b);
    live(round_ui_->winButton());
    live(round_ui_->passWinButton());
    live(round_ui_->passCallButton());
    live(round_ui_->nextRoundButton());
    const std::size_t apart = clear.size();
    clear.insert(clear.end(), free.begin(), free.end());
    // Laid out again only when they have moved by more than a few pixels.
    bool same = clear.size() == keep_clear_.size();
    for (size_t i = 0; same && i < clear.size(); ++i)
        same = std::abs(clear[i].x - keep_clear_[i].x) < 8 &&
               std::abs(clear[i].y - keep_clear_[i].y) < 8 &&
               std::abs(clear[i].w - keep_clear_[i].w) < 8 &&
               std::abs(clear[i].h - keep_clear_[i].h) < 8;
    if (same) return;
    keep_clear_ = clear;
    tutorial_->keep_free.assign(clear.begin() + static_cast<std::ptrdiff_t>(apart), clear.end());
    clear.resize(apart);
    tutorial_->keep_clear = std::move(clear);
    tutorial_->layoutFor({static_cast<float>(width_), static_cast<float>(height_)});
}

void TutorialScene::draw(int width, int height) {
    const engine::CameraPose* cams[2] = {&cameras_[0], &cameras_[1]};
    p_.renderer.setParticles({});
    p_.renderer.draw(scene_, cams, width, height);
    canvas_->layout();
    canvas_->draw(p_.ui_pass);
}

// ---- the test player ---------------------------------------------------------------------

namespace {
std::optional<Vec2> centreOf(const ui::UiNode* node) {
    if (!node || !node->shownInHierarchy() || !node->interactableInHierarchy()) return std::nullopt;
    const ui::Rect& r = node->rect();
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
}
}  // namespace

bool TutorialScene::tableIdle() const {
    return !translate_.animating && table_->view().master_animation_list.idle() &&
           !table_->view().dealing_in_progress;
}

std::optional<Vec2> TutorialScene::autoplayTarget() {
    TutorialController& t = *tutorial_;
    if (!lessonRunning()) {
        if (!milestones_seen_["tutorial_select"]) return std::nullopt;
        return centreOf(t.tut_select_screen->find("lesson basics button"));
    }
    if (t.lessonEnded()) return std::nullopt;
    // A reader's pause between actions, and nothing while tiles move.
    if (++quiet_frames_ < 30 || !tableIdle()) return std::nullopt;
    const auto act = [this](std::optional<Vec2> at) {
        if (at) quiet_frames_ = 0;
        return at;
    };
    if (round_ui_->winButton() && round_ui_->winButton()->shownInHierarchy() &&
        round_ui_->winButton()->interactableInHierarchy())
        return act(centreOf(round_ui_->winButton()));
    if (t.next_button_go->shownInHierarchy()) return act(centreOf(t.next_button));
    // A step that asks for a discard: the right-most tile the filter lets go.
    PlayerHand* hand = table_->hands[0];
    if (!round_ui_->clicky_discards_enabled || table_->view().current_turn != 0 ||
        table_->view().state != TileController::TurnState::discard || !hand)
        return std::nullopt;
    if (!milestones_seen_["tutorial_tap"]) return std::nullopt;  // its picture first
    const auto& allowed = round_ui_->tutorial_allowable_tile_clicks;
    for (auto it = hand->tiles.rbegin(); it != hand->tiles.rend(); ++it) {
        const MahjongTile* tile = *it;
        const bool ok = !round_ui_->tutorial_click_filter ||
                        std::find(allowed.begin(), allowed.end(), tile->toData()) != allowed.end();
        if (ok && tile->object) return act(screenPointOf(cameras_, width_, height_, *tile->object));
    }
    return std::nullopt;
}

std::string TutorialScene::milestone() {
    const auto once = [this](const char* name) -> std::string {
        if (milestones_seen_[name]) return {};
        milestones_seen_[name] = true;
        return name;
    };
    TutorialController& t = *tutorial_;
    if (!lessonRunning()) return once("tutorial_select");
    if (t.lessonEnded()) return ++end_frames_ > 60 ? once("tutorial_end") : std::string();
    const PlayerHand* hand = table_->hands[0];
    if (round_ui_->clicky_discards_enabled && table_->view().current_turn == 0 &&
        table_->view().state == TileController::TurnState::discard && tableIdle() && hand &&
        hand->tiles.size() == 14 && t.current_sub_tut == 17)
        return once("tutorial_tap");
    return {};
}

}  // namespace riichi
