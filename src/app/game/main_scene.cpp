// The main scene's wiring: what it builds at start-up and hands to whom, the match's
// start, and the order of one frame's steps. The rest lives beside it, one job a file:
//   main_scene_render.cpp   the renderer's callbacks, the tile faces and their redraw
//   main_scene_screens.cpp  the screens' recipes for the navigator, and what a switch changes
//   main_scene_input.cpp    the keys and the pointer routed to the table, tile picking
//   main_scene_camera.cpp   the hand's layer and the close-up camera's geometry
//   main_scene_sparks.cpp   the spark burst over a winner's side
//   test_player.cpp         the test player (its own class, reading the scene)
#include "app/game/main_scene.hpp"

#include "app/game/table_view.hpp"
#include "app/game/test_player.hpp"
#include "engine/log.hpp"
#include "engine/printable.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/ui_pass.hpp"
#include "menus/button_menu.hpp"
#include "menus/encyclopedia.hpp"
#include "menus/first_launch.hpp"
#include "menus/history_screen.hpp"
#include "menus/navigation.hpp"
#include "menus/options_menu.hpp"
#include "menus/persistent_data.hpp"
#include "menus/records_list.hpp"
#include "menus/save_notice.hpp"
#include "menus/screen_navigator.hpp"
#include "menus/start_menu.hpp"
#include "menus/stat_controller.hpp"
#include "menus/stats_screen.hpp"
#include "presentation/ui_controller.hpp"
#include "records/record_store.hpp"
#include "records/replay.hpp"
#include "table/player_controller.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

MainScene::MainScene(ScenePlatform& platform, int width, int height)
    : p_(platform),
      driver_(scene_),
      effects_random_(platform.options.seed ^ 0x5350524BULL),
      width_(width),
      height_(height) {
    // The close-up camera draws only the human's hand, over the table camera's picture;
    // it is off until the round screen switches it on.
    cameras_[1].enabled = false;
    cameras_[1].culling_mask = 1u << engine::kCurrentHandLayer;
    canvas_ = std::make_unique<ui::UiCanvas>(
        Vec2{static_cast<float>(width), static_cast<float>(height)}, p_.ui_pass);
    canvas_->setPixelRatio(p_.pixel_ratio);
    // The backdrop first (behind everything), then the round screen, then the menus.
    backdrop_ = &addMenuBackdrop(canvas_->root());
    round_ui_ = std::make_unique<UIController>(canvas_->root(), scene_.routines());

    TableSetup setup;
    setup.ui = round_ui_.get();
    setup.pd = &p_.pd;
    setup.sounds = &p_.sounds;
    setup.seed = p_.options.seed;
    if (p_.options.table_view)
        setup.player_types = {PlayerType::ai, PlayerType::ai, PlayerType::ai, PlayerType::ai};
    table_ = std::make_unique<TileController>(scene_, setup);
    // Every round is counted and logged in the data folder as in self-play, and every 700
    // rounds the computer seats train; counts and personalities last as long as the
    // table, over every match played on it.
    stats_ = std::make_unique<StatController>(*table_, p_.pd.folder());
    stats_->write_each_round = true;
    if (!p_.options.table_view) {
        table_->addObserver(recorder_);
        recorder_.on_match_finished = [this](const records::MatchRecord& r) {
            std::string why;
            if (p_.pd.folder().empty())
                why = "there is no data folder";
            else if (records::saveRecord(records::recordsFolder(p_.pd.folder()), r, why))
                return;
            engine::warnLog("the match record could not be saved: ", why);
            // Told on screen too, as a failed settings save is.
            if (save_notice_) save_notice_->recordNotSaved(engine::printable(why));
        };
    }
    table_->attach(driver_);
    round_ui_->attachTable(*table_);
    round_ui_->setCameras(&cameras_[0], &cameras_[1]);
    round_ui_->attach(driver_);
    round_ui_->onLeaveMatch().add([this] {
        if (!translate_.looking_at_menu) translate_.togglePosition(scene_.clock().unscaledTime());
        show(ScreenId::main_menu);
    });
    round_ui_->onPlayAgain().add([this] { startMatch(table_->match().winds); });
    p_.renderer.setTileset(table_->tilesetIndex());
    hookRenderer();

    addScreens();
    test_player_ = std::make_unique<MainTestPlayer>(
        MainTestPlayer::View{p_.options, *screens_, *round_ui_, *table_, cameras_, translate_,
                             canvas_->root(), first_launch_, width_, height_});

    zoom_.default_ortho = p_.pd.DEFAULT_ORHO;
    portrait_toggle_.cameras = {&cameras_[0], &cameras_[1]};
    translate_.start(cameras_[0], true);
    p_.renderer.setShadowDistance(translate_.shadow_distance);

    // The deck lies on the table in the menu view until a match starts.
    table_->displayDeck();
    if (p_.options.table_view) {
        startMatch(2);
    } else {
        // Back from the tutorial the player returns to the menu they left from.
        show(p_.main_scene_loads > 1 ? ScreenId::main_menu : ScreenId::start);
    }
}

MainScene::~MainScene() {
    p_.renderer.face_of = nullptr;
    p_.renderer.look_of = nullptr;
}

void MainScene::startMatch(int winds) {
    recorder_.header.title = {"Riichi", winds == 2 ? "East and south" : "East only"};
    // The first match is dealt from the run's seed (given, or the system's at start). Without
    // --seed a later match of the run is dealt from a fresh seed of its own; with it the
    // table's stream goes on, so a test's run stays the same.
    const bool fresh = matches_started_ > 0 && !p_.options.seed_given;
    match_seed_ = fresh ? systemSeed() : p_.options.seed;
    ++matches_started_;
    engine::debugLog("match ", matches_started_, " dealt from seed ", match_seed_);
    recorder_.header.seed = match_seed_;
    recorder_.header.rule = records::ruleBlock(p_.pd.RULE_PRESET, winds, p_.pd.STARTING_POINTS);
    recorder_.header.rule.opponents = strengthName(p_.pd.OPPONENT_STRENGTH);
    show(ScreenId::table);
    MatchSetup setup;
    setup.rules = Rules::of(p_.pd.RULE_PRESET);
    setup.winds = winds;
    setup.starting_points = p_.pd.STARTING_POINTS;
    setup.tiers = opponentTiers(p_.pd.OPPONENT_STRENGTH);
    if (fresh) setup.seed = match_seed_;
    table_->startMatch(setup);
    // The red fives' faces follow the match's rules.
    updateFaceUvs();
    if (translate_.looking_at_menu) translate_.togglePosition(scene_.clock().unscaledTime());
    test_player_->matchStarted();
}

void MainScene::frame(double dt, int64_t frame_number, int width, int height) {
    // A new screen shape (a turned phone, a resized window): the menus are laid out for it
    // again, before this frame's input reaches them.
    const bool resized =
        width != width_ || height != height_ || p_.pixel_ratio != canvas_->pixelRatio();
    width_ = width;
    height_ = height;
    canvas_->setSize({static_cast<float>(width), static_cast<float>(height)});
    canvas_->setPixelRatio(p_.pixel_ratio);
    if (resized) screens_->rebuild({static_cast<float>(width), static_cast<float>(height)});
    canvas_->update(p_.input, frame_number);
    routeKeys();
    // The welcome panel of a first run stands alone over the start menu.
    if (auto* start = screens_->find<StartScreen>(id(ScreenId::start)))
        start->titleCard().setShown(!first_launch_->root().shown());
    redrawFacesIfSwitched();
    updateTable();
    driver_.step(dt);
    // The records' screens read the records folder on a worker; the options screen tells
    // of its own saves.
    screens_->tick(static_cast<float>(dt));
    save_notice_->update(static_cast<float>(dt), screen() == ScreenId::options);
    const double now = scene_.clock().unscaledTime();
    fitTableCamera();
    translate_.update(cameras_[0], now);
    pan_.update(cameras_[0], static_cast<float>(dt), scene_.clock().timeScale());
    fitTableCamera();
    p_.renderer.setShadowDistance(translate_.shadow_distance);
    updateSparks(dt);
    updateHandLayers();
    updateCloseUpCamera();
    if (table_->view().quit_requested) p_.quit();
}

void MainScene::draw(int width, int height) {
    drawSparks();
    // A replay shows its own table, whole, through one camera.
    const records::ReplaySession* replay = history().session();
    if (replay && replay->scene() && screen() == ScreenId::history) {
        const engine::CameraPose* cam[1] = {&replay_camera_};
        p_.renderer.draw(*replay->scene(), cam, width, height);
    } else {
        const engine::CameraPose* cams[2] = {&cameras_[0], &cameras_[1]};
        p_.renderer.draw(scene_, cams, width, height);
    }
    canvas_->layout();
    canvas_->draw(p_.ui_pass);
}

std::optional<ui::Vec2> MainScene::autoplayTarget() {
    return test_player_->target();
}
std::string MainScene::milestone() {
    return test_player_->milestone();
}
std::string MainScene::autoplayKey() {
    return test_player_->key();
}
void MainScene::printLayout() {
    test_player_->printLayout();
}

}  // namespace riichi
