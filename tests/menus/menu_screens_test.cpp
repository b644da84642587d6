// The options screen, the records list and the first-launch panel on a headless
// canvas: what they load, what reaches the table and the mixer, what they save,
// their pages and rows, and clicks through the canvas as the shell feeds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "menus/first_launch.hpp"
#include "menus/menu_style.hpp"
#include "menus/options_menu.hpp"
#include "menus/persistent_data.hpp"
#include "menus/records_list.hpp"
#include "menus/save_notice.hpp"
#include "presentation/ui_build.hpp"
#include "records/record_store.hpp"
#include "table/tile_controller.hpp"

namespace riichi {
namespace {

namespace fs = std::filesystem;
using engine::ui::Vec2;

constexpr Vec2 kPortrait{1080, 1920};  // a phone held upright

class MenuScreensTest : public ::testing::Test {
  public:
    MenuScreensTest()
        : folder(fs::path(RIICHI_BINARY_DIR) / "menus-test-screens" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        pd = std::make_unique<PersistentData>(folder);
    }
    ~MenuScreensTest() override { fs::remove_all(folder); }

  protected:
    /// A press and release over the middle of `node`, through the canvas's frame pass.
    void click(const engine::ui::UiNode& node) {
        canvas.layout();
        const engine::ui::Rect r = node.rect();
        input.setPointerPosition({r.x + r.w / 2, r.y + r.h / 2});
        input.setButton(engine::PointerButton::Primary, true);
        step();
        input.setButton(engine::PointerButton::Primary, false);
        step();
    }
    void step() {
        canvas.update(input, ++frame);
        input.beginFrame();
    }
    /// A new run of the game on the same folder.
    void restart() {
        tc.reset();
        pd.reset();
        pd = std::make_unique<PersistentData>(folder);
    }
    /// A table reading the run's settings, as the game's does.
    TileController& table() {
        if (!tc) {
            TableSetup setup;
            setup.pd = pd.get();
            tc = std::make_unique<TileController>(scene, setup);
        }
        return *tc;
    }

    fs::path folder;
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas{{1080, 1920}, font};
    engine::InputState input;
    int64_t frame = 0;
    std::unique_ptr<PersistentData> pd;
    engine::Scene scene;
    std::unique_ptr<TileController> tc;
};

struct MixerCall {
    std::string parameter;
    float db;
    friend bool operator==(const MixerCall&, const MixerCall&) = default;
};

// ---- Options -------------------------------------------------------------------------

// The round's panels take their smallest text from the menus' body text: the two agree
// on phones held either way, a tall phone and a desktop window.
TEST(MenuStyle, BodyTextIsTheSizeTheRoundsPanelsKeepTo) {
    for (const Vec2 s : {Vec2{540, 960}, Vec2{960, 540}, Vec2{1080, 2400}, Vec2{1280, 720}})
        EXPECT_EQ(menu_style::fontSize(menu_style::kLabelSize, menu_style::scaleFor(s)),
                  ui_build::bodyTextSize(s))
            << s.x << "x" << s.y;
}

TEST(OptionsStartingPoints, TheTableBothWays) {
    const std::pair<int32_t, int32_t> positions[] = {{0, 5000},    {1, 10000},  {4, 25000},
                                                     {7, 40000},   {8, 50000},  {9, 75000},
                                                     {10, 100000}, {-1, 25000}, {11, 25000}};
    for (const auto& [position, points] : positions)
        EXPECT_EQ(OptionsMenuController::pointsForPosition(position), points) << position;
    const std::pair<int32_t, int32_t> points[] = {{30000, 5}, {5000, 0},  {40000, 7},   {32500, 5},
                                                  {50000, 8}, {75000, 9}, {100000, 10}, {60000, 4},
                                                  {45000, 4}, {25000, 4}, {0, -1}};
    for (const auto& [p, position] : points)
        EXPECT_EQ(OptionsMenuController::positionForPoints(p), position) << p;
}

TEST_F(MenuScreensTest, OptionsShowTheSettingsAndKeepAStoredValueTheSliderLacks) {
    pd->STARTING_POINTS = 30000;
    pd->ANIMATION_TIME = 3.5f;
    pd->ENGLISH_TILES = false;
    pd->ZOOM = true;
    pd->ENABLE_TUTOR = true;
    pd->GRAPHICS = GraphicsQuality::low;
    OptionsMenuController options(canvas.root(), kPortrait, pd.get(), &table(), {});
    EXPECT_FALSE(options.graphics_toggle->isOn());
    EXPECT_EQ(options.starting_points_slider->value(), 5.0f);
    EXPECT_EQ(options.starting_points_number->text(), "30000");
    // The slider moves in whole numbers: 3.5 shows at 3, and the value stays until moved.
    EXPECT_EQ(options.animation_time_slider->value(), 3.0f);
    EXPECT_EQ(options.animation_time_number->text(), "3.5");
    EXPECT_EQ(table().settings().ANIMATION_TIME, 3.5f);
    EXPECT_FALSE(options.english_tiles_toggle->isOn());
    EXPECT_TRUE(options.zoom_toggle->isOn());
    EXPECT_TRUE(options.enable_tutor_toggle->isOn());

    // Points another program stored, which the slider has no place for: shown at the
    // place of 25000, kept through the set-up and a save, changed once the slider moves.
    pd->STARTING_POINTS = 60000;
    options.setUp();
    EXPECT_EQ(options.starting_points_slider->value(), 4.0f);
    EXPECT_EQ(options.starting_points_number->text(), "60000");
    options.savePlayerGeneralSettings();
    restart();
    EXPECT_EQ(pd->STARTING_POINTS, 60000);
    OptionsMenuController again(canvas.root(), kPortrait, pd.get(), nullptr, {});
    again.starting_points_slider->setValue(5);
    EXPECT_EQ(pd->STARTING_POINTS, 30000);
}

TEST_F(MenuScreensTest, TheTutorLeftOnInTheFileIsOffAtStartUpWithTheOptionsMade) {
    pd->ENABLE_TUTOR = true;
    pd->save();
    restart();
    OptionsMenuController options(canvas.root(), kPortrait, pd.get(), &table(), {});
    EXPECT_FALSE(pd->ENABLE_TUTOR);
    EXPECT_FALSE(options.enable_tutor_toggle->isOn());
}

TEST_F(MenuScreensTest, OptionsControlsChangeTheTableAtOnceAndOneSaveKeepsBothPages) {
    OptionsMenuController options(canvas.root(), kPortrait, pd.get(), &table(), {});
    options.starting_points_slider->setValue(9);
    EXPECT_EQ(options.starting_points_number->text(), "75000");
    EXPECT_EQ(table().settings().STARTING_POINTS, 75000);
    options.animation_time_slider->setValue(0);
    EXPECT_EQ(table().settings().ANIMATION_TIME, 0.0f);
    EXPECT_EQ(options.animation_time_number->text(), "0");
    click(*options.english_tiles_toggle);
    EXPECT_FALSE(table().settings().ENGLISH_TILES);
    click(*options.enable_tutor_toggle);
    EXPECT_TRUE(pd->ENABLE_TUTOR);
    EXPECT_FALSE(fs::exists(folder / "playerInfo.dat"));
    // Then the audio page, and its save.
    click(*options.audio_tab_button);
    options.master_audio_slider->setValue(-12);
    // Not chosen yet, the setting shows high; the toggle makes it low.
    ASSERT_TRUE(options.graphics_toggle->isOn());
    click(*options.graphics_toggle);
    EXPECT_EQ(pd->GRAPHICS, GraphicsQuality::low);
    click(*options.save_load->save_button);
    ASSERT_TRUE(options.notice->shown());
    EXPECT_EQ(options.notice->text(), "Settings saved");
    options.update(OptionsMenuController::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(options.notice->shown());

    restart();
    EXPECT_EQ(pd->STARTING_POINTS, 75000);
    EXPECT_EQ(pd->ANIMATION_TIME, 0.0f);
    EXPECT_FALSE(pd->ENGLISH_TILES);
    EXPECT_EQ(pd->MASTER_AUDIO, -12.0f);
}

TEST_F(MenuScreensTest, AFailedSaveIsShownWithItsReasonAndTheNextSaveTriesAgain) {
    OptionsMenuController options(canvas.root(), kPortrait, pd.get(), nullptr, {});
    options.starting_points_slider->setValue(0);
    fs::create_directories(folder / "playerInfo.dat" / "x");  // something else's folder
    click(*options.save_load->save_button);
    ASSERT_TRUE(options.notice->shown());
    EXPECT_EQ(options.notice->text(),
              "Settings could not be saved: playerInfo.dat is not a regular file");
    EXPECT_EQ(pd->STARTING_POINTS, 5000);  // kept in memory
    fs::remove_all(folder / "playerInfo.dat");
    options.savePlayerAudioSettings();
    EXPECT_EQ(options.notice->text(), "Settings saved");
    restart();
    EXPECT_EQ(pd->STARTING_POINTS, 5000);
}

TEST_F(MenuScreensTest, TheReloadControlReadsTheFilesAgainIntoTheControls) {
    pd->STARTING_POINTS = 10000;
    pd->save();
    OptionsMenuController options(canvas.root(), kPortrait, pd.get(), nullptr, {});
    options.starting_points_slider->setValue(6);
    EXPECT_EQ(pd->STARTING_POINTS, 35000);
    click(*options.save_load->load_button);
    EXPECT_EQ(pd->STARTING_POINTS, 10000);
    EXPECT_EQ(options.starting_points_number->text(), "10000");
    EXPECT_EQ(options.starting_points_slider->value(), 1.0f);
}

TEST_F(MenuScreensTest, OptionsPagesSwitchAndTheShownPageStaysShown) {
    OptionsMenuController options(canvas.root(), kPortrait, pd.get(), nullptr, {});
    const auto pageShown = [](const std::vector<engine::ui::UiNode*>& page, bool shown) {
        for (const engine::ui::UiNode* n : page)
            if (n->shown() != shown) return false;
        return true;
    };
    ASSERT_EQ(options.general_gos.size(), 5u);
    ASSERT_EQ(options.audio_gos.size(), 5u);
    EXPECT_EQ(options.visible_settings, 0);
    EXPECT_TRUE(pageShown(options.general_gos, true));
    EXPECT_TRUE(pageShown(options.audio_gos, false));

    click(*options.audio_tab_button);
    click(*options.audio_tab_button);
    EXPECT_EQ(options.visible_settings, 1);
    EXPECT_TRUE(pageShown(options.audio_gos, true));
    EXPECT_TRUE(pageShown(options.general_gos, false));
    EXPECT_TRUE(options.save_load->save_button->shown());
    EXPECT_TRUE(options.save_load->load_button->shown());

    options.enableGeneralSettings();
    EXPECT_EQ(options.visible_settings, 0);
    EXPECT_TRUE(pageShown(options.general_gos, true));
    EXPECT_TRUE(pageShown(options.audio_gos, false));
}

TEST_F(MenuScreensTest, LoadedVolumesReachTheMixerAndSavedOnesTheFile) {
    pd->MASTER_AUDIO = -10;
    pd->AMBIENT_AUDIO = -20;
    pd->SFX_AUDIO = -30;
    pd->SPFX_AUDIO = -80;  // the slider's own starting value: loading still sends it
    std::vector<MixerCall> calls;
    OptionsMenuController options(canvas.root(), kPortrait, pd.get(), nullptr,
                                  [&](std::string_view p, float db) {
                                      calls.push_back({std::string(p), db});
                                  });
    ASSERT_GE(calls.size(), 4u);
    const std::vector<MixerCall> last(calls.end() - 4, calls.end());
    EXPECT_EQ(
        last,
        (std::vector<MixerCall>{
            {"Master", -10}, {"Ambient", -20}, {"SoundEffects", -30}, {"SpeechEffects", -80}}));
    EXPECT_EQ(options.sfx_audio_number->text(), "-30 dB");
    // Loading again sends the levels again, though no slider moves.
    calls.clear();
    options.loadPlayerAudioSettings();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<MixerCall>(calls.end() - 4, calls.end()), last);

    calls.clear();
    options.master_audio_slider->setValue(-6.4f);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (MixerCall{"Master", -6.4f}));
    EXPECT_EQ(options.master_audio_number->text(), "-6 dB");
    options.enableAudioSettings();
    click(*options.save_load->save_button);
    restart();
    EXPECT_EQ(pd->MASTER_AUDIO, -6.4f);
    EXPECT_EQ(pd->SPFX_AUDIO, -80.0f);
}

TEST_F(MenuScreensTest, OptionsWithoutSettingsDoNothingAndSaySo) {
    pd.reset();
    engine::LogCapture log;
    OptionsMenuController options(canvas.root(), kPortrait, nullptr, nullptr, {});
    EXPECT_TRUE(log.contains("OptionsMenuController has no settings to show"));
    options.starting_points_slider->setValue(3);
    options.savePlayerGeneralSettings();
    click(*options.save_load->load_button);
    EXPECT_FALSE(fs::exists(folder / "playerInfo.dat"));
}

TEST_F(MenuScreensTest, ASaveThatFailsAnywhereIsToldOverTheScreenForAWhile) {
    SaveNotice notice(canvas.root(), 1, pd.get());
    notice.update(0.1f, false);
    EXPECT_FALSE(notice.shown());
    fs::create_directories(folder / "playerInfo.dat" / "x");
    pd->addToRecord(RecordIndex::tiles_stolen, 1);
    pd->save();  // as a record change at the table does
    notice.update(0.1f, false);
    ASSERT_TRUE(notice.shown());
    EXPECT_EQ(notice.text().text(),
              "Settings could not be saved: playerInfo.dat is not a regular file");
    notice.update(SaveNotice::kSeconds, false);
    EXPECT_FALSE(notice.shown());
    // A screen that tells of its own saves keeps it quiet.
    pd->save();
    notice.update(0.1f, true);
    EXPECT_FALSE(notice.shown());
    EXPECT_EQ(pd->record(RecordIndex::tiles_stolen), 1);
}

TEST_F(MenuScreensTest, ARecordThatCouldNotBeSavedIsToldOverTheScreen) {
    SaveNotice notice(canvas.root(), 1, pd.get());
    fs::create_directories(folder);
    std::ofstream(folder / "records") << "a file where the folder should be";
    records::MatchRecord m;
    std::string why;
    ASSERT_FALSE(records::saveRecord(records::recordsFolder(folder), m, why));
    notice.recordNotSaved(why);
    notice.update(0.1f, true);  // shown even where the settings' own saves are told
    ASSERT_TRUE(notice.shown());
    EXPECT_EQ(notice.text().text().rfind("The match record could not be saved: ", 0), 0u);
    EXPECT_NE(notice.text().text().find("records"), std::string::npos);
    notice.update(SaveNotice::kSeconds, false);
    EXPECT_FALSE(notice.shown());
}

// ---- Records -------------------------------------------------------------------------

TEST_F(MenuScreensTest, RecordsListShowsSixRowsFromMemoryAndTogglesAway) {
    pd->RECORDS = {3, 1, 12000, 8000, 14, 0};  // in memory only: the list reads the fields
    FillRecordsList records(canvas.root(), kPortrait, pd.get());
    EXPECT_FALSE(records.shown());
    records.toggleRecordEntries();
    EXPECT_TRUE(records.shown());
    EXPECT_TRUE(records.records_displayed);
    ASSERT_EQ(records.records_entry_objects.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const engine::ui::Text* title = records.records_entry_objects[i];
        EXPECT_EQ(title->placement().anchored_position,
                  (Vec2{20, -20 - 50 * static_cast<float>(i)}));
        EXPECT_EQ(title->text(), records.record_names[i]);
    }
    const engine::ui::Text& third = *records.records_entry_objects[2];
    EXPECT_EQ(third.text(), "Most valuable hand:  ");
    ASSERT_EQ(third.childCount(), 1);
    EXPECT_EQ(static_cast<engine::ui::Text*>(third.child(0))->text(), "12000");
    EXPECT_EQ(records.record_extra_text[6], "");

    // The value hangs 10 pixels right of its title, which is as wide as its text.
    canvas.layout();
    const engine::ui::Rect t = third.rect();
    const engine::ui::Rect v = third.child(0)->rect();
    EXPECT_FLOAT_EQ(v.x, t.right() + 10);
    EXPECT_FLOAT_EQ(t.w, font.advance('M', 48, false, false) * 21);
    EXPECT_EQ(third.shownSize(), 48);

    records.toggleRecordEntries();
    EXPECT_FALSE(records.shown());
    EXPECT_EQ(records.list().childCount(), 0);
    EXPECT_TRUE(records.records_entry_objects.empty());
    // Open again through the close button's way back: values as they are now.
    pd->RECORDS[2] = 15000;
    records.show();
    EXPECT_EQ(static_cast<engine::ui::Text*>(records.records_entry_objects[2]->child(0))->text(),
              "15000");
    click(*records.close_button);
    EXPECT_FALSE(records.records_displayed);
    EXPECT_EQ(records.list().childCount(), 0);
}

TEST_F(MenuScreensTest, RecordsListGrowsWithTheScreen) {
    FillRecordsList records(canvas.root(), {2160, 3840}, pd.get());
    EXPECT_EQ(records.entry_font_size, 80);
    EXPECT_EQ(records.title_font_size, 96);
    records.show();
    EXPECT_EQ(records.records_entry_objects[5]->placement().anchored_position, (Vec2{40, -540}));
    EXPECT_EQ(records.records_entry_objects[5]->placement().size_delta.y, 150.0f);
}

TEST_F(MenuScreensTest, RecordsListWithoutPersistentDataSaysSo) {
    pd.reset();
    engine::LogCapture log;
    FillRecordsList records(canvas.root(), kPortrait, nullptr);
    EXPECT_TRUE(log.contains("FillRecordsList has no records to show"));
    records.show();
    EXPECT_EQ(records.records_entry_objects.size(), 6u);
}

// ---- First launch --------------------------------------------------------------------

TEST_F(MenuScreensTest, FirstLaunchPanelShowsUntilDismissedAndNeverAfter) {
    {
        FirstLaunchController first(canvas.root(), kPortrait, pd.get());
        EXPECT_TRUE(first.first_launch_go->shown());
        EXPECT_NE(first.welcome_text->plainText().find("Tap a tile"), std::string::npos);
        first.start();  // a second menu visit
        EXPECT_TRUE(first.shown());
        click(*first.dismiss_button);
        EXPECT_FALSE(first.shown());
        EXPECT_FALSE(pd->FIRST_LAUNCH_VISIBLE);
        EXPECT_TRUE(fs::exists(folder / "playerInfo.dat"));
        first.start();
        EXPECT_FALSE(first.shown());
    }
    restart();
    FirstLaunchController again(canvas.root(), kPortrait, pd.get());
    EXPECT_FALSE(again.shown());
}

TEST_F(MenuScreensTest, AnySaveOfTheFirstRunEndsTheFirstLaunch) {
    {
        FirstLaunchController first(canvas.root(), kPortrait, pd.get());
        EXPECT_TRUE(first.shown());
        OptionsMenuController options(canvas.root(), kPortrait, pd.get(), nullptr, {});
        options.savePlayerGeneralSettings();
    }
    restart();
    FirstLaunchController next(canvas.root(), kPortrait, pd.get());
    EXPECT_FALSE(next.shown());
}

// ---- Style ---------------------------------------------------------------------------

TEST_F(MenuScreensTest, ScreensAreRoundedTranslucentPanelsSizedByTheWidth) {
    OptionsMenuController narrow(canvas.root(), {540, 960}, pd.get(), nullptr, {});
    OptionsMenuController wide(canvas.root(), kPortrait, pd.get(), nullptr, {});
    FillRecordsList records(canvas.root(), kPortrait, pd.get());
    FirstLaunchController first(canvas.root(), kPortrait, pd.get());
    canvas.layout();
    EXPECT_FLOAT_EQ(narrow.root().rect().w * 2, wide.root().rect().w);
    EXPECT_FLOAT_EQ(narrow.back_button->rect().h * 2, wide.back_button->rect().h);
    for (const MenuScreen* s : std::initializer_list<const MenuScreen*>{&wide, &records, &first}) {
        EXPECT_LT(s->root().tint().a, 1.0f);
        EXPECT_EQ(s->root().parent(), &canvas.root());
    }
    // A window wider than tall: the height bounds the panel, so the tallest screen fits.
    OptionsMenuController landscape(canvas.root(), {1280, 720}, pd.get(), nullptr, {});
    FillRecordsList landscape_records(canvas.root(), {1280, 720}, pd.get());
    canvas.layout();
    EXPECT_LE(landscape.root().rect().h, 720.0f);
    EXPECT_GT(landscape.root().rect().h, 600.0f);
    EXPECT_EQ(landscape_records.title_font_size, menu_style::fontSize(48, 555.0f / 1080));
    // Every button has a caption.
    EXPECT_EQ(menu_style::captionOf(*wide.back_button)->text(), "Back");
    EXPECT_EQ(menu_style::captionOf(*first.dismiss_button)->text(), "Let's play");
    // A screen that goes takes its nodes with it.
    const int before = canvas.root().childCount();
    { FillRecordsList gone(canvas.root(), kPortrait, pd.get()); }
    EXPECT_EQ(canvas.root().childCount(), before);
}

}  // namespace
}  // namespace riichi
