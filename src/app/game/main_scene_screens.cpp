// The main scene's screens: each built from its menu piece (the layouts live with the
// menus) and wired to the screen it leads to, laid out again for a new screen shape,
// and the switch that shows one of them at a time with its back key armed.
#include "app/game/main_scene.hpp"

#include "engine/window/audio.hpp"
#include "menus/button_menu.hpp"
#include "menus/encyclopedia.hpp"
#include "menus/first_launch.hpp"
#include "menus/history_screen.hpp"
#include "menus/navigation.hpp"
#include "menus/options_menu.hpp"
#include "menus/persistent_data.hpp"
#include "menus/record_library.hpp"
#include "menus/records_list.hpp"
#include "menus/save_notice.hpp"
#include "menus/start_menu.hpp"
#include "menus/stats_screen.hpp"
#include "presentation/ui_controller.hpp"
#include "records/replay.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

void MainScene::buildMenus() {
    const Vec2 size{static_cast<float>(width_), static_cast<float>(height_)};
    ui::UiNode& root = canvas_->root();
    // A screen's back button: a click goes to `to`; the back key presses it.
    const auto back_key = [this](Screen s, ui::Button* b) {
        if (b) esc_[s] = std::make_unique<BootstrapEscBackout>(b, p_.input, scene_.routines());
    };

    // Start menu: the title and the version; a tap anywhere goes on.
    {
        const StartMenu start = buildStartMenu(root, size, [this] { show(Screen::main_menu); });
        title_card_ = start.title_card;
        version_text_ = start.version_text;
        StartMenuInitializer(version_text_, p_.version).start();
        screens_[Screen::start] = start.root;
        start_menu_ = start.root;
    }
    // Main menu, with the bar beside the item under the pointer.
    {
        std::vector<ButtonMenu::Item> items{
            {"play button", "PLAY", [this] { show(Screen::match_select); }},
            {"tutorial button", "TUTORIAL", [this] { p_.load_scene(kTutorialSceneIndex); }},
            {"extras button", "EXTRAS", [this] { show(Screen::extras); }},
            {"options button", "OPTIONS", [this] { show(Screen::options); }}};
#ifndef __EMSCRIPTEN__
        // A page is closed by the browser: stopping the game there would leave it frozen.
        items.push_back({"quit button", "QUIT", [this] { p_.quit(); }});
#endif
        main_menu_screen_ =
            std::make_unique<ButtonMenu>(root, "main menu", size, "MAIN MENU", std::move(items),
                                         [this] { show(Screen::start); });
        ButtonMenu& m = *main_menu_screen_;
        ui::Image& bar = m.addHighlightBar();
        main_menu_ = std::make_unique<MainMenu>();
        for (ui::Button* b : m.buttons) {
            main_menu_->main_menu_buttons.push_back(b);
            mouseovers_.push_back(std::make_unique<MainMenuMouseover>(*b, &bar));
        }
        back_key(Screen::main_menu, m.back_button);
        screens_[Screen::main_menu] = &m.root();
    }
    // Match settings: the rules and the opponents' strength are switched here and kept in
    // the settings; a length starts the match.
    match_select_screen_ = std::make_unique<ButtonMenu>(
        root, "match select", size, "MATCH SETTINGS",
        std::vector<ButtonMenu::Item>{
            {"rules button", rulesCaption(p_.pd.RULE_PRESET),
             [this] {
                 p_.pd.RULE_PRESET = p_.pd.RULE_PRESET == RulePreset::classic ? RulePreset::standard
                                                                              : RulePreset::classic;
                 p_.pd.save();
                 setCaption("rules button", rulesCaption(p_.pd.RULE_PRESET));
             }},
            {"strength button", strengthCaption(p_.pd.OPPONENT_STRENGTH),
             [this] {
                 // NORMAL, STRONG, EXPERT, then NORMAL again.
                 p_.pd.OPPONENT_STRENGTH = static_cast<OpponentStrength>(
                     (static_cast<int32_t>(p_.pd.OPPONENT_STRENGTH) + 1) % 3);
                 p_.pd.save();
                 setCaption("strength button", strengthCaption(p_.pd.OPPONENT_STRENGTH));
             }},
            {"one wind button", "EAST ONLY (ONE WIND)", [this] { startMatch(1); }},
            {"two winds button", "EAST AND SOUTH (TWO WINDS)", [this] { startMatch(2); }}},
        [this] { show(Screen::main_menu); });
    back_key(Screen::match_select, match_select_screen_->back_button);
    screens_[Screen::match_select] = &match_select_screen_->root();
    // Extras.
    extras_screen_ = std::make_unique<ButtonMenu>(
        root, "extras menu", size, "EXTRAS",
        std::vector<ButtonMenu::Item>{
            {"records button", "RECORDS", [this] { show(Screen::records); }},
            {"encyclopedia button", "YAKU ENCYCLOPEDIA", [this] { show(Screen::encyclopedia); }},
            {"history button", "MATCH HISTORY", [this] { show(Screen::history); }},
            {"statistics button", "STATISTICS", [this] { show(Screen::statistics); }},
            {"drills button", "DRILLS",
             [this] {
                 show(Screen::history);
                 history_->showDrills(p_.pd.folder());
             }}},
        [this] { show(Screen::main_menu); });
    back_key(Screen::extras, extras_screen_->back_button);
    screens_[Screen::extras] = &extras_screen_->root();

    // Options: the controls write the settings the table reads, and the mixer.
    options_ = std::make_unique<OptionsMenuController>(
        root, size, &p_.pd, table_.get(), [this](std::string_view parameter, float db) {
            if (parameter == OptionsMenuController::kMasterParameter)
                p_.audio.setMasterLevel(db);
            else if (parameter == OptionsMenuController::kAmbientParameter)
                p_.audio.setLevel(engine::AudioGroup::ambient, db);
            else if (parameter == OptionsMenuController::kSfxParameter)
                p_.audio.setLevel(engine::AudioGroup::sound_effects, db);
            else if (parameter == OptionsMenuController::kSpfxParameter)
                p_.audio.setLevel(engine::AudioGroup::speech_effects, db);
        });
    options_->onBack().add([this] { show(Screen::main_menu); });
    back_key(Screen::options, options_->back_button);
    screens_[Screen::options] = &options_->root();
    // Records.
    records_ = std::make_unique<FillRecordsList>(root, size, &p_.pd);
    if (records_->close_button)
        records_->close_button->onClick().add([this] { show(Screen::extras); });
    back_key(Screen::records, records_->close_button);
    screens_[Screen::records] = &records_->root();
    // The encyclopedia.
    encyclopedia_ = std::make_unique<EncyclopediaScreen>(root, size.x);
    encyclopedia_->backButton().onClick().add([this] { show(Screen::extras); });
    back_key(Screen::encyclopedia, &encyclopedia_->backButton());
    screens_[Screen::encyclopedia] = &encyclopedia_->root();
    // The statistics of the saved matches.
    statistics_ = std::make_unique<StatsScreen>(root);
    statistics_->backButton().onClick().add([this] { show(Screen::extras); });
    back_key(Screen::statistics, &statistics_->backButton());
    screens_[Screen::statistics] = &statistics_->root();
    // The saved matches and their replays; BACK leaves a replay for the list first.
    history_ = std::make_unique<HistoryScreen>(root);
    history_->copy_text = p_.copy_text;
    history_->pd = &p_.pd;
    history_->backButton().onClick().add([this] {
        if (history_->drilling())
            show(Screen::extras);
        else if (history_->replaying())
            history_->closeReplay();
        else
            show(Screen::extras);
    });
    history_->onTableChanged().add([this] { replayChanged(); });
    back_key(Screen::history, &history_->backButton());
    screens_[Screen::history] = &history_->root();
    // The first-launch panel, over the menus until dismissed.
    first_launch_ = std::make_unique<FirstLaunchController>(root, size, &p_.pd);
    screens_[Screen::table] = &round_ui_->root();
    // Last, so it lies over everything.
    save_notice_ = std::make_unique<SaveNotice>(root, menu_style::scaleFor(size), &p_.pd);
}

std::string MainScene::rulesCaption(RulePreset p) {
    return p == RulePreset::standard ? "RULES: STANDARD" : "RULES: CLASSIC";
}

std::string MainScene::strengthCaption(OpponentStrength s) {
    switch (s) {
        case OpponentStrength::strong:
            return "OPPONENTS: STRONG";
        case OpponentStrength::expert:
            return "OPPONENTS: EXPERT";
        case OpponentStrength::normal:
            break;
    }
    return "OPPONENTS: NORMAL";
}

void MainScene::setCaption(std::string_view button, const std::string& caption) {
    ui::UiNode* b = match_select_screen_ ? match_select_screen_->root().find(button) : nullptr;
    if (auto* label = b ? b->find<ui::Text>("Label") : nullptr) label->setText(caption);
}

void MainScene::rebuildMenus() {
    // What refers to the screens' nodes goes first, then the screens.
    esc_.clear();
    mouseovers_.clear();
    save_notice_.reset();
    main_menu_.reset();
    first_launch_.reset();
    encyclopedia_.reset();
    statistics_.reset();
    history_.reset();
    replay_face_uv_.clear();
    records_.reset();
    options_.reset();
    extras_screen_.reset();
    match_select_screen_.reset();
    main_menu_screen_.reset();
    if (start_menu_) canvas_->root().remove(*start_menu_);
    start_menu_ = nullptr;
    title_card_ = nullptr;
    screens_.clear();
    buildMenus();
    show(screen_);
}

void MainScene::show(Screen s) {
    screen_ = s;
    for (auto& [k, node] : screens_)
        if (k != Screen::records && k != Screen::encyclopedia && k != Screen::statistics &&
            k != Screen::history)
            node->setShown(k == s);
    // The records and the encyclopedia fill their lists when they open and empty them
    // when they close.
    if (s == Screen::records) {
        if (!records_->shown()) records_->show();
    } else if (records_->shown()) {
        records_->hide();
    }
    if (s == Screen::encyclopedia) {
        if (!encyclopedia_->isShown()) encyclopedia_->show();
    } else if (encyclopedia_->isShown()) {
        encyclopedia_->hide();
    }
    if (s == Screen::statistics) {
        statistics_->show(p_.pd.folder());
    } else if (statistics_->isShown()) {
        statistics_->hide();
    }
    if (s == Screen::history) {
        history_->show(p_.pd.folder());
    } else if (history_->isShown()) {
        history_->hide();
    }
    if (s == Screen::options) options_->setUp();
    if (backdrop_) backdrop_->setShown(s != Screen::table && !history_->replaying());
    // The first-launch panel shows over the menus of the first run until dismissed.
    if (s == Screen::table)
        first_launch_->root().setShown(false);
    else
        first_launch_->start();
    // Only the shown screen's back key is armed: a menu left by its buttons must not
    // answer a later Escape (at the table that pauses).
    for (auto& [k, esc] : esc_)
        if (k != s) esc->stopEscWait();
    if (const auto it = esc_.find(s); it != esc_.end()) it->second->startEscWaitUntil();
}

void MainScene::replayChanged() {
    const records::ReplaySession* session = history_ ? history_->session() : nullptr;
    const TileController* t = session ? session->table() : nullptr;
    if (backdrop_) backdrop_->setShown(screen_ != Screen::table && !t);
    replay_face_uv_.clear();
    if (!t) return;
    ++replay_moves_;
    for (const MahjongTile* tile : t->all_tiles)
        if (tile->object) replay_face_uv_[tile->object] = faces_.uvRect(tile->toData());
    // The whole table from nearly above, every hand in view: nearer on an upright screen,
    // whose view keeps the width a wide one has.
    const bool upright = height_ > width_;
    replay_camera_ = engine::CameraPose{};
    replay_camera_.position = upright ? engine::Vec3{0, 24, -5} : engine::Vec3{0, 48, -7.5f};
    replay_camera_.euler = {upright ? 78.0f : 80.0f, 0, 0};
    replay_camera_.fov = 44;
}

}  // namespace riichi
