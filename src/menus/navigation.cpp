#include "menus/navigation.hpp"

#include "engine/frame_clock.hpp"
#include "engine/log.hpp"
#include "presentation/effects.hpp"

namespace riichi {

namespace {

using engine::ui::PointerEvent;
using engine::ui::Rect;
using engine::ui::RectPlacement;
using engine::ui::UiNode;
using engine::ui::Vec2;

/// A node's pivot on screen (y down), as its last layout put it.
Vec2 pivotOnScreen(const UiNode& node) {
    const Rect& r = node.rect();
    const Vec2 pivot = node.placement().pivot;
    return {r.x + pivot.x * r.w, r.y + (1 - pivot.y) * r.h};
}

/// Where `node`'s pivot would be on screen with a zero anchored position. Taken from the
/// parent's rectangle rather than the node's own, so moving a node twice before the next
/// layout lands where it should.
Vec2 restingPivot(const UiNode& node) {
    RectPlacement p = node.placement();
    p.anchored_position = {};
    const Rect parent = node.parent() ? node.parent()->rect() : Rect{};
    const Rect r = engine::ui::placeRect(p, parent);
    return {r.x + p.pivot.x * r.w, r.y + (1 - p.pivot.y) * r.h};
}

/// Anchored positions count y upward; the screen counts it downward.
void moveXTo(UiNode& node, float screen_x) {
    Vec2 a = node.placement().anchored_position;
    a.x = screen_x - restingPivot(node).x;
    node.setAnchoredPosition(a);
}

void moveYTo(UiNode& node, float screen_y) {
    Vec2 a = node.placement().anchored_position;
    a.y = restingPivot(node).y - screen_y;
    node.setAnchoredPosition(a);
}

}  // namespace

// ---- MainMenu ------------------------------------------------------------------------

void MainMenu::enable_main_menu() {
    for (engine::ui::Button* b : main_menu_buttons)
        if (b) b->setShown(true);
    main_menu_enabled = true;
}

void MainMenu::disable_main_menu() {
    for (engine::ui::Button* b : main_menu_buttons)
        if (b) b->setShown(false);
    main_menu_enabled = false;
}

// ---- MainMenuMouseover ---------------------------------------------------------------

MainMenuMouseover::MainMenuMouseover(UiNode& item, UiNode* current_image_in)
    : current_image(current_image_in), item_(item) {
    enter_id_ = item_.onPointerEnter().add([this](const PointerEvent&) { pointerEnter(); });
    leave_id_ = item_.onPointerLeave().add([this](const PointerEvent&) { pointerLeave(); });
}

MainMenuMouseover::~MainMenuMouseover() {
    item_.onPointerEnter().remove(enter_id_);
    item_.onPointerLeave().remove(leave_id_);
}

void MainMenuMouseover::pointerEnter() {
    if (!current_image) {
        engine::debugLog("Menu item ", item_.name(), " has no highlight image to show");
        return;
    }
    current_image->setShown(true);
    moveYTo(*current_image, pivotOnScreen(item_).y);
}

void MainMenuMouseover::pointerLeave() {
    if (current_image) current_image->setShown(false);
}

// ---- LoadOnClick ---------------------------------------------------------------------

LoadOnClick::LoadOnClick(UiNode& control, UiNode* loading_image, SceneLoader loader)
    : loadingImage(loading_image), control_(control), loader_(std::move(loader)) {
    enter_id_ = control_.onPointerEnter().add([this](const PointerEvent&) { pointerEnter(); });
}

LoadOnClick::~LoadOnClick() {
    control_.onPointerEnter().remove(enter_id_);
}

void LoadOnClick::LoadScene(int level) {
    if (loadingImage) loadingImage->setShown(true);
    if (!loader_) {
        engine::debugLog("No scene loader for ", control_.name(), ", scene ", level, " not loaded");
        return;
    }
    loader_(level);
}

void LoadOnClick::pointerEnter() {
    if (!loadingImage) return;
    const Vec2 target = pivotOnScreen(control_);
    moveXTo(*loadingImage, target.x);
    moveYTo(*loadingImage, target.y);
}

// ---- MenuResetter --------------------------------------------------------------------

void MenuResetter::onEnable() {
    if (gos.size() != initial_state.size()) {
        engine::debugLog("gos and initial_state were not the same length, exitting...");
        return;
    }
    for (size_t i = 0; i < gos.size(); ++i)
        if (gos[i]) gos[i]->setShown(initial_state[i]);
}

void MenuResetter::update() {
    const bool shown = menu && menu->shownInHierarchy();
    if (shown && !was_shown_) onEnable();
    was_shown_ = shown;
}

// ---- StartMenuInitializer ------------------------------------------------------------

void StartMenuInitializer::start() {
    if (!version_text) {
        engine::debugLog("No version text on the start menu; version ", version_, " not shown");
        return;
    }
    version_text->setText("v" + version_);
}

// ---- BootstrapEscBackout -------------------------------------------------------------

BootstrapEscBackout::BootstrapEscBackout(engine::ui::Button* back_button_in,
                                         const engine::InputState& input,
                                         engine::RoutineRunner& runner)
    : back_button(back_button_in), input_(input), runner_(runner) {}

BootstrapEscBackout::~BootstrapEscBackout() {
    runner_.stopOwnedBy(this);
}

void BootstrapEscBackout::startEscWaitUntil() {
    if (waiting()) return;
    wait_ = runner_.start(escWait(), this);
}

void BootstrapEscBackout::stopEscWait() {
    if (wait_ != 0) runner_.stop(wait_);
    wait_ = 0;
}

bool BootstrapEscBackout::waiting() const {
    return wait_ != 0 && runner_.isRunning(wait_);
}

engine::Routine BootstrapEscBackout::escWait() {
    co_await engine::nextFrame();
    co_await engine::until([this] { return input_.keyPressed("escape"); });
    // Ended before pressing, so a back handler that arms again starts a fresh wait.
    wait_ = 0;
    if (!back_button) {
        engine::debugLog("Escape pressed with no back button to press");
        co_return;
    }
    back_button->click(runner_.clock().frameCount());
}

// ---- UIObjectToggler -----------------------------------------------------------------

void UIObjectToggler::toggleObject() {
    for (UiNode* o : toggled_objects) {
        if (!o) continue;
        enabled = !o->shownInHierarchy();
        o->setShown(enabled);
    }
}

void UIObjectToggler::disableObject() {
    for (UiNode* o : toggled_objects)
        if (o) o->setShown(false);
    enabled = false;
}

void UIObjectToggler::enableObject() {
    for (UiNode* o : toggled_objects)
        if (o) o->setShown(true);
    enabled = true;
}

// ---- MoveDebugMenu -------------------------------------------------------------------

void MoveDebugMenu::toggleDebugPanel() {
    const bool was_hidden = hidden;
    hidden = !hidden;
    if (!debug_panel_position) {
        engine::debugLog("Debug panel to move is missing");
        return;
    }
    Vec2 a = debug_panel_position->placement().anchored_position;
    a.y = was_hidden ? pos_y_visible : pos_y_hidden;
    debug_panel_position->setAnchoredPosition(a);
}

// ---- PlayAnimOnKeyUp -----------------------------------------------------------------

void SparkEffect::play() {
    system_.emit(random_);
}

bool SparkEffect::finished() const {
    return system_.finished();
}

void PlayAnimOnKeyUp::update(const engine::InputState& input) {
    if (!mainProjectile) return;
    if (input.keyReleased("space") && !mainProjectile->shown()) {
        mainProjectile->setShown(true);
        if (mainParticleSystem) mainParticleSystem->play();
    }
    if (!mainParticleSystem || mainParticleSystem->finished()) mainProjectile->setShown(false);
}

}  // namespace riichi
