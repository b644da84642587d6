// The menus in physical sizes on phones, a tablet and a laptop, each at its own pixel
// ratio: a column of buttons (two side by side on a phone held sideways, using its
// width) and the full screens keep their texts readable and their controls a finger's
// size, inside the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "../physical_sizes.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "menus/button_menu.hpp"
#include "menus/encyclopedia.hpp"
#include "menus/history_screen.hpp"
#include "menus/options_menu.hpp"
#include "menus/persistent_data.hpp"
#include "menus/records_list.hpp"
#include "menus/stats_screen.hpp"
#include "records/record_store.hpp"
#include "records/recorder.hpp"
#include "table/match_runner.hpp"
#include "table/tile_controller.hpp"

namespace riichi::testing {
namespace {

namespace fs = std::filesystem;

TEST(PhysicalSizes, AButtonMenuOnEveryScreenShape) {
    for (const PhysicalScreen& screen : physicalScreens()) {
        engine::ui::FixedFontMetrics font(0.62f, 1.2f);
        engine::ui::UiCanvas canvas(screen.pixels(), font);
        canvas.setPixelRatio(screen.ratio);
        std::vector<ButtonMenu::Item> items;
        for (const char* caption : {"PLAY", "TUTORIAL", "EXTRAS", "OPTIONS", "QUIT"})
            items.push_back({caption, caption, nullptr});
        ButtonMenu menu(canvas.root(), "main menu", screen.pixels(), "MAIN MENU", items, [] {});
        canvas.layout();
        EXPECT_EQ(expectPhysicalSizes(canvas.root(), screen, "the main menu"), 6);
        const engine::ui::Rect r = menu.root().rect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= screen.pixels().x &&
                    r.bottom() <= screen.pixels().y)
            << screen.name();
        // Sideways it spreads over the width rather than shrinking to the height.
        if (screen.w > screen.h && screen.w < 1000) {
            EXPECT_GT(r.w, 0.5f * screen.pixels().x) << screen.name();
        }
    }
}

// The menu screens (the options' two pages, the records, the encyclopedia with a row
// open, the statistics, the match history with a saved match and its replay) at every shape: texts
// readable, controls a finger's size and on the screen, and sideways their content spread over the
// width.
class MenuScreenSizes : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::path(RIICHI_BINARY_DIR) / "menus-test-sizes";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::string error;
        ASSERT_TRUE(records::saveRecord(records::recordsFolder(folder_), savedMatch(), error))
            << error;
    }
    void TearDown() override { fs::remove_all(folder_); }

    static const records::MatchRecord& savedMatch() {
        static const records::MatchRecord kMatch = [] {
            MatchOptions o;
            o.seed = 5;
            o.winds = 1;
            o.behaviour = AIController::Behaviour::evaluator;
            MatchRunner runner(o);
            records::MatchRecorder recorder;
            recorder.header.rule.opponents = "strong";
            records::MatchRecord finished;
            recorder.on_match_finished = [&](const records::MatchRecord& r) { finished = r; };
            runner.table->addObserver(recorder);
            runner.playMatch();
            finished.ended_at = 1'700'000'000;
            return finished;
        }();
        return kMatch;
    }

    // Every shown text and control of `root` between its leftmost and rightmost edge.
    static std::pair<float, float> span(const engine::ui::UiNode& n) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < n.childCount(); ++i) {
            const engine::ui::UiNode& c = *n.child(i);
            if (!c.shown()) continue;
            if (dynamic_cast<const engine::ui::Text*>(&c) ||
                dynamic_cast<const engine::ui::Button*>(&c)) {
                lo = std::min(lo, c.rect().x);
                hi = std::max(hi, c.rect().right());
            }
            const auto [l, h] = span(c);
            lo = std::min(lo, l);
            hi = std::max(hi, h);
        }
        return {lo, hi};
    }

    void check(const engine::ui::UiNode& root, const PhysicalScreen& screen,
               const std::string& what) {
        EXPECT_GT(expectPhysicalSizes(root, screen, what), 0) << what;
        // Sideways on a phone, the content uses the width rather than a middle column.
        if (screen.w > screen.h && screen.w < 1000) {
            const auto [lo, hi] = span(root);
            EXPECT_GT(hi - lo, 0.75f * screen.pixels().x) << what << " at " << screen.name();
        }
    }

    fs::path folder_;
};

TEST_F(MenuScreenSizes, EveryMenuScreenOnEveryShape) {
    for (const PhysicalScreen& screen : physicalScreens()) {
        engine::ui::FixedFontMetrics font(0.62f, 1.2f);
        engine::ui::UiCanvas canvas(screen.pixels(), font);
        canvas.setPixelRatio(screen.ratio);
        PersistentData pd(folder_);
        pd.setRecord(RecordIndex::most_valuable_hand, 12000);
        {
            OptionsMenuController options(canvas.root(), screen.pixels(), &pd, nullptr, {});
            options.show();
            canvas.layout();
            check(options.root(), screen, "the options' general page");
            options.enableAudioSettings();
            canvas.layout();
            check(options.root(), screen, "the options' audio page");
        }
        {
            FillRecordsList records(canvas.root(), screen.pixels(), &pd);
            records.show();
            canvas.layout();
            check(records.root(), screen, "the records");
        }
        {
            EncyclopediaScreen encyclopedia(canvas.root(), screen.pixels().x);
            encyclopedia.show();
            encyclopedia.expandRow(0);
            canvas.layout();
            check(encyclopedia.root(), screen, "the encyclopedia");
            encyclopedia.hide();
        }
        {
            StatsScreen stats(canvas.root());
            stats.show(computeStatistics({savedMatch()}), {70, 82});
            canvas.layout();
            check(stats.root(), screen, "the statistics");
        }
        {
            HistoryScreen history(canvas.root());
            history.show(folder_);
            history.finishReading();
            canvas.layout();
            ASSERT_EQ(history.entries().size(), 1u);
            check(history.root(), screen, "the match history");
            ASSERT_TRUE(history.open(0));
            canvas.layout();
            check(history.root(), screen, "a match's replay");
        }
    }
}

}  // namespace
}  // namespace riichi::testing
