// The main scene's screens: the recipe of each (the layouts live with the menus) wired
// to the screens it leads to, handed to the navigator, which builds them again for a
// new screen shape and shows one at a time with its back key armed.
#include "app/game/main_scene.hpp"

#include "app/game/test_player.hpp"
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
#include "menus/screen_navigator.hpp"
#include "menus/start_menu.hpp"
#include "menus/stats_screen.hpp"
#include "presentation/ui_controller.hpp"
#include "records/replay.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

void MainScene::addScreens() {
    const Vec2 size{static_cast<float>(width_), static_cast<float>(height_)};
    screens_ =
        std::make_unique<ScreenNavigator>(canvas_->root(), size, p_.input, scene_.routines());
    ScreenNavigator& nav = *screens_;
    using Made = std::unique_ptr<Screen>;

    // Start menu: the title and the version; a tap anywhere goes on.
    nav.add(id(ScreenId::start), [this](ui::UiNode& parent, Vec2 at) -> Made {
        return std::make_unique<StartScreen>(parent, at, p_.version,
                                             [this] { show(ScreenId::main_menu); });
    });
    // Main menu, with the bar beside the item under the pointer.
    nav.add(id(ScreenId::main_menu), [this](ui::UiNode& parent, Vec2 at) -> Made {
        std::vector<ButtonMenu::Item> items{
            {"play button", "PLAY", [this] { show(ScreenId::match_select); }},
            {"tutorial button", "TUTORIAL", [this] { p_.load_scene(kTutorialSceneIndex); }},
            {"extras button", "EXTRAS", [this] { show(ScreenId::extras); }},
            {"options button", "OPTIONS", [this] { show(ScreenId::options); }}};
#ifndef __EMSCRIPTEN__
        // A page is closed by the browser: stopping the game there would leave it frozen.
        items.push_back({"quit button", "QUIT", [this] { p_.quit(); }});
#endif
        return std::make_unique<HighlightedButtonMenu>(parent, "main menu", at, "MAIN MENU",
                                                       std::move(items),
                                                       [this] { show(ScreenId::start); });
    });
    // Match settings: the rules and the opponents' strength are switched here and kept in
    // the settings; a length starts the match.
    nav.add(id(ScreenId::match_select), [this](ui::UiNode& parent, Vec2 at) -> Made {
        return std::make_unique<ButtonMenu>(
            parent, "match select", at, "MATCH SETTINGS",
            std::vector<ButtonMenu::Item>{
                {"rules button", rulesCaption(p_.pd.RULE_PRESET),
                 [this] {
                     p_.pd.RULE_PRESET = p_.pd.RULE_PRESET == RulePreset::classic
                                             ? RulePreset::standard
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
            [this] { show(ScreenId::main_menu); });
    });
    // Extras.
    nav.add(id(ScreenId::extras), [this](ui::UiNode& parent, Vec2 at) -> Made {
        return std::make_unique<ButtonMenu>(
            parent, "extras menu", at, "EXTRAS",
            std::vector<ButtonMenu::Item>{
                {"records button", "RECORDS", [this] { show(ScreenId::records); }},
                {"encyclopedia button", "YAKU ENCYCLOPEDIA",
                 [this] { show(ScreenId::encyclopedia); }},
                {"history button", "MATCH HISTORY", [this] { show(ScreenId::history); }},
                {"statistics button", "STATISTICS", [this] { show(ScreenId::statistics); }},
                {"drills button", "DRILLS",
                 [this] {
                     show(ScreenId::history);
                     history().showDrills(p_.pd.folder());
                 }}},
            [this] { show(ScreenId::main_menu); });
    });
    // Options: the controls write the settings the table reads, and the mixer.
    nav.add(id(ScreenId::options), [this](ui::UiNode& parent, Vec2 at) -> Made {
        auto options = std::make_unique<OptionsMenuController>(
            parent, at, &p_.pd, table_.get(), [this](std::string_view parameter, float db) {
                if (parameter == OptionsMenuController::kMasterParameter)
                    p_.audio.setMasterLevel(db);
                else if (parameter == OptionsMenuController::kAmbientParameter)
                    p_.audio.setLevel(engine::AudioGroup::ambient, db);
                else if (parameter == OptionsMenuController::kSfxParameter)
                    p_.audio.setLevel(engine::AudioGroup::sound_effects, db);
                else if (parameter == OptionsMenuController::kSpfxParameter)
                    p_.audio.setLevel(engine::AudioGroup::speech_effects, db);
            });
        options->onBack().add([this] { show(ScreenId::main_menu); });
        return options;
    });
    // Records.
    nav.add(id(ScreenId::records), [this](ui::UiNode& parent, Vec2 at) -> Made {
        auto records = std::make_unique<FillRecordsList>(parent, at, &p_.pd);
        if (records->close_button)
            records->close_button->onClick().add([this] { show(ScreenId::extras); });
        return records;
    });
    // The encyclopedia.
    nav.add(id(ScreenId::encyclopedia), [this](ui::UiNode& parent, Vec2 at) -> Made {
        auto encyclopedia = std::make_unique<EncyclopediaScreen>(parent, at.x);
        encyclopedia->backButton().onClick().add([this] { show(ScreenId::extras); });
        return encyclopedia;
    });
    // The statistics of the saved matches.
    nav.add(id(ScreenId::statistics), [this](ui::UiNode& parent, Vec2) -> Made {
        auto statistics = std::make_unique<StatsScreen>(parent);
        statistics->backButton().onClick().add([this] { show(ScreenId::extras); });
        return statistics;
    });
    // The saved matches and their replays; BACK leaves a replay for the list first.
    nav.add(id(ScreenId::history), [this](ui::UiNode& parent, Vec2) -> Made {
        replay_face_uv_.clear();
        auto history = std::make_unique<HistoryScreen>(parent);
        HistoryScreen* h = history.get();
        h->copy_text = p_.copy_text;
        h->download = p_.download;
        h->pd = &p_.pd;
        h->backButton().onClick().add([this, h] {
            // A drill goes back to EXTRAS even over its replay; a replay back to the list.
            if (h->replaying() && !h->drilling())
                h->closeReplay();
            else
                show(ScreenId::extras);
        });
        h->onTableChanged().add([this] { replayChanged(); });
        return history;
    });
    // The round screen lays itself out every frame.
    nav.add(id(ScreenId::table), *round_ui_);

    nav.onShown().add([this](ScreenNavigator::Id s) { screenShown(static_cast<ScreenId>(s)); });
    nav.onRebuilt().add([this] { buildOverlays(); });
    buildOverlays();
}

void MainScene::buildOverlays() {
    save_notice_.reset();
    first_launch_.reset();
    const Vec2 size{static_cast<float>(width_), static_cast<float>(height_)};
    // The first-launch panel, over the menus until dismissed.
    first_launch_ = std::make_unique<FirstLaunchController>(canvas_->root(), size, &p_.pd);
    // Last, so it lies over everything.
    save_notice_ =
        std::make_unique<SaveNotice>(canvas_->root(), menu_style::scaleFor(size), &p_.pd);
}

ScreenId MainScene::screen() const {
    return static_cast<ScreenId>(screens_->current());
}

HistoryScreen& MainScene::history() const {
    return screens_->get<HistoryScreen>(id(ScreenId::history));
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
    ui::UiNode* b = screens_->get<ButtonMenu>(id(ScreenId::match_select)).root().find(button);
    if (auto* label = b ? b->find<ui::Text>("Label") : nullptr) label->setText(caption);
}

void MainScene::show(ScreenId s) {
    screens_->show(id(s), ScreenArgs{p_.pd.folder()});
}

void MainScene::screenShown(ScreenId s) {
    if (backdrop_) backdrop_->setShown(!screens_->shown().showsTable());
    // The first-launch panel shows over the menus of the first run until dismissed.
    if (s == ScreenId::table)
        first_launch_->root().setShown(false);
    else
        first_launch_->start();
}

void MainScene::replayChanged() {
    // Also while the history screen goes (a resize): it ends its replay.
    const HistoryScreen* h = screens_->find<HistoryScreen>(id(ScreenId::history));
    const records::ReplaySession* session = h ? h->session() : nullptr;
    const TileController* t = session ? session->table() : nullptr;
    if (backdrop_) backdrop_->setShown(screen() != ScreenId::table && !t);
    replay_face_uv_.clear();
    if (!t) return;
    if (test_player_) test_player_->replayMoved();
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
