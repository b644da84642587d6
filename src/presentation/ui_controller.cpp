// UIController: creation, the links to the table and the cameras, the frame, and
// leaving a match.
#include "presentation/ui_controller.hpp"

#include <algorithm>

#include "engine/frame_clock.hpp"
#include "engine/frame_driver.hpp"
#include "engine/raycast.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "presentation/table_toggles.hpp"
#include "presentation/waits_view.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

// ---- creation and links ------------------------------------------------------------------

UIController::UIController(engine::ui::UiNode& parent, engine::RoutineRunner& routines)
    : routines_(&routines) {
    static const char* const kFaces[5] = {"pon", "chi", "kan", "riichi", "nine_terminals"};
    for (size_t i = 0; i < 5; ++i) call_sprites[i] = std::string("sprites/Buttons/") + kFaces[i];
    root_ = &parent.add<engine::ui::UiNode>("round ui");
    root_->stretchToParent();
    build();
    waits_view_ = std::make_unique<WaitsView>(*root_);
    toggles_ = std::make_unique<TableToggles>(*root_, *this);
    engine::ui::Vec2 size{1920, 1080};
    if (const engine::ui::UiCanvas* canvas = parent.canvas())
        size = canvas->size();
    else if (parent.rect().w > 0 && parent.rect().h > 0)
        size = {parent.rect().w, parent.rect().h};
    layoutFor(size);
    resetTextDisplacement();
}

UIController::~UIController() {
    // Their widgets live under root_.
    waits_view_.reset();
    toggles_.reset();
    routines_->stopOwnedBy(this);
    routines_->stopOwnedBy(&score_texts);
    // The widgets' handlers point at this object: they go with it.
    if (engine::ui::UiNode* parent = root_->parent()) parent->remove(*root_);
}

void UIController::attachTable(TileController& table) {
    tc = &table;
    plc = table.plcs[static_cast<size_t>(table.view().this_player)];
    pd = &table.settings();
    end_round_menu_go->setShown(false);
    initPanelScores(table.settings().STARTING_POINTS);
    if (normal_start_gos) normal_start_gos->setShown(true);
    if (match_select_gos) match_select_gos->setShown(false);
}

void UIController::setCameras(engine::CameraPose* table_camera, engine::CameraPose* hand_camera) {
    cameras = {table_camera, hand_camera};
    if (zoom_requested_) enableZoomCamera();
}

void UIController::attach(engine::FrameDriver& driver) {
    driver.addCallback(engine::FramePhase::Presenters, [this] {
        update(pending_pointer_);
        // The presses belong to the frame they were fed in.
        pending_pointer_.primary_pressed = pending_pointer_.secondary_pressed = false;
        pending_pointer_.primary_released = false;
    });
}

// ---- the frame -----------------------------------------------------------------------------

bool UIController::pointerOverScreen(engine::ui::Vec2 position) const {
    const engine::ui::UiCanvas* canvas = root_->canvas();
    if (!canvas) return false;
    for (const engine::ui::UiNode* n = canvas->hitTest(position); n; n = n->parent())
        if (n == root_) return true;
    return false;
}

void UIController::update(const HumanPointer& pointer) {
    if (const engine::ui::UiCanvas* canvas = root_->canvas())
        if (canvas->size() != screen_ || canvas->pixelRatio() != ratio_) layoutFor(canvas->size());

    hit = pointer.hovered_tile;
    if (hit) tile_hover = hit;
    if (plc && plc->marked_hand) {
        // A press on the screen's own widgets is no click on the table behind them.
        const double now = routines_->clock().unscaledTime();
        if (pointer.primary_pressed) {
            pressed_tile_ = pointerOverScreen(pointer.position) ? nullptr : hit;
            pressed_at_ = now;
        }
        bool tap = pointer.primary_released && pressed_tile_ && hit == pressed_tile_ &&
                   now - pressed_at_ <= kTapSeconds;
        if (pointer.primary_released) pressed_tile_ = nullptr;
        const auto& tiles = plc->marked_hand->tiles;
        if (tap && riichi_choosing_ && std::find(tiles.begin(), tiles.end(), hit) != tiles.end()) {
            chooseRiichiTile(*hit);
            tap = false;  // the tap chose; the table asks for the tile itself
        }
        readHumanClick(*this, *plc, tap, tap ? hit : nullptr);
        if (tap && plc->tile_click) explainRefusedTap(*plc->tile_click);
        feedRiichiTile();
        const PlayerHand& h = *plc->marked_hand;
        const bool declinable = h.pon_available || h.chi_available || h.added_kan_available ||
                                h.closed_kan_available || h.discard_kan_available ||
                                h.riichi_available;
        if (pointer.secondary_pressed && declinable && decline_call_button &&
            decline_call_button->shownInHierarchy() &&
            decline_call_button->interactableInHierarchy())
            plc->declineAvailableCall();
    }
    const auto dt = static_cast<float>(routines_->clock().deltaTime());
    if (notice_left_ > 0 && (notice_left_ -= dt) <= 0) notice_panel_->setShown(false);
    updateSpriteHand(dt);
    refreshTableInfo();
    // The waits while a round is played, not over its end or the pause panel.
    const bool covered = (end_round_menu_go && end_round_menu_go->shown()) ||
                         (pause_menu_go && pause_menu_go->shown()) ||
                         (match_end_menu_go && match_end_menu_go->shown());
    waits_view_->update(plc && !covered ? plc->marked_hand : nullptr, hit,
                        [this](const MahjongTile& t) { return handTileTop(t); });
    toggles_->setShown(!covered && player_switches_shown);
    if (auto_button_) auto_button_->setShown(player_switches_shown);
}

std::optional<engine::ui::Vec2> UIController::handTileTop(const MahjongTile& tile) const {
    // The close-up camera draws the hand when it is on; else the table camera does.
    const engine::CameraPose* cam = cameras[1] && cameras[1]->enabled ? cameras[1] : cameras[0];
    if (!cam || !tile.object || screen_.x <= 0 || screen_.y <= 0) return std::nullopt;
    const engine::Mat4 world = tile.object->localToWorld();
    const float aspect = screen_.x / screen_.y;
    const int w = static_cast<int>(screen_.x), h = static_cast<int>(screen_.y);
    // The tile's half height in its own units: its upper edge is the higher of the two
    // ends on screen, whichever way the tile stands.
    constexpr float kHalfHeight = 0.65f;
    std::optional<engine::ui::Vec2> top;
    for (const float y : {kHalfHeight, -kHalfHeight}) {
        const auto p =
            engine::pixelOfPoint(cam->world(), cam->fovFor(aspect), cam->ortho_half_height, w, h,
                                 world.transformPoint({0, y, 0}));
        if (p && (!top || (*p)[1] < top->y)) top = engine::ui::Vec2{(*p)[0], (*p)[1]};
    }
    if (!top || top->x < 0 || top->x > screen_.x || top->y < 0 || top->y > screen_.y)
        return std::nullopt;
    return top;
}

// ---- leaving a match
// -----------------------------------------------------------------------------

void UIController::resetAllUI() {
    resetAll(true);
}

void UIController::resetAll(bool end_round) {
    if (tc) tc->leaveMatch(end_round);
    routines_->stopOwnedBy(this);
    routines_->stopOwnedBy(&score_texts);
    disableWinButton();
    disableEndRoundPanel();
    disableEndMatchPanel();
    disableCallButtons();
    disableFuritenIndicator();
    disableValidNoYakuIndicator();
    waits_view_->hide();
    notice_panel_->setShown(false);
    notice_left_ = 0;
    riichi_tile_ = nullptr;
    toggles_->reset();  // kept for one match
    // The next match starts with an ordinary next-round button.
    resetNextRoundButton();
    showPauseMenu(false);
    round_points_.clear();
    round_labels_.clear();
}

void UIController::playAgain() {
    // Only from the summary: the last round has ended already.
    resetAll(false);
    on_play_again_.invoke();
}

void UIController::leaveMatch() {
    // After the summary the last round has ended already: ending it again would count
    // it twice in the statistics.
    const bool summary = match_end_menu_go && match_end_menu_go->shown();
    resetAll(!summary);
    on_leave_match_.invoke();
}

}  // namespace riichi
