// MATCH HISTORY's REVIEW and the drills on a phone's canvas: the review marks the
// decisions where the Expert tier would have played otherwise and jumps the replay to
// them (by NEXT MISTAKE and by a tap on the strip), keeps the match's rating, and the
// drills ask for a discard at such a position, from self-play before any review.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "menus/history_screen.hpp"
#include "menus/persistent_data.hpp"
#include "records/record_store.hpp"
#include "records/recorder.hpp"
#include "records/replay.hpp"
#include "review/drills.hpp"
#include "table/match_runner.hpp"

namespace riichi {
namespace {

namespace fs = std::filesystem;

struct Canvas {
    explicit Canvas(engine::ui::Vec2 size = {540, 960}) : canvas(size, font) {}
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas;
    engine::InputState input;
    int64_t frame = 0;
    void step() {
        canvas.update(input, ++frame);
        canvas.layout();
    }
    void tap(engine::ui::Vec2 at) {
        input.setPointerPosition(at);
        input.setButton(engine::PointerButton::Primary, true);
        step();
        input.beginFrame();
        input.setButton(engine::PointerButton::Primary, false);
        step();
        input.beginFrame();
    }
    void tap(const engine::ui::UiNode& n) {
        tap({n.rect().x + n.rect().w / 2, n.rect().y + n.rect().h / 2});
    }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReviewScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = fs::temp_directory_path() / ("riichi-review-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(data_); }
    fs::path data_;
};

TEST_F(ReviewScreenTest, MarksTheMistakesAndJumpsTheReplayToThem) {
    // A match of four Normal seats: the player's seat plays otherwise than Expert would.
    MatchOptions o;
    o.seed = 3;
    o.winds = 1;
    o.behaviour = AIController::Behaviour::evaluator;
    MatchRunner runner(o);
    records::MatchRecorder recorder;
    records::MatchRecord played;
    recorder.on_match_finished = [&](const records::MatchRecord& r) { played = r; };
    runner.table->addObserver(recorder);
    runner.playMatch();
    played.ended_at = 1'700'000'000;
    std::string error;
    ASSERT_TRUE(records::saveRecord(records::recordsFolder(data_), played, error)) << error;

    PersistentData pd(data_);
    // The narrowest phone held upright.
    Canvas c({360, 640});
    HistoryScreen h(c.canvas.root());
    h.pd = &pd;
    h.show(data_);
    h.finishReading();
    c.step();
    ASSERT_NE(h.reviewButton(0), nullptr);
    c.tap(*h.reviewButton(0));
    ASSERT_TRUE(h.reviewing()) << h.message();
    ASSERT_NE(h.currentReview(), nullptr);
    const review::Review& r = *h.currentReview();
    EXPECT_TRUE(h.summaryShown());
    EXPECT_LT(r.agreed, static_cast<int32_t>(r.decisions.size()));
    EXPECT_NE(h.root().find("summary line 0"), nullptr);

    // NEXT MISTAKE: the replay stands before the first decision the tier disagrees with,
    // both choices on the card.
    ASSERT_NE(h.control("next mistake"), nullptr);
    c.tap(*h.control("next mistake"));
    const int32_t first = r.nextMistake(-1);
    ASSERT_GE(first, 0);
    EXPECT_EQ(h.reviewAt(), first);
    const review::Decision& d = r.decisions[static_cast<size_t>(first)];
    EXPECT_EQ(h.session()->currentRound(), d.round);
    EXPECT_EQ(h.session()->currentAction(), d.action);
    const std::vector<std::string> lines = h.comparisonLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("You: " + d.player.text, 0), 0u) << lines[1];
    EXPECT_NE(lines[lines.size() - 1].find("Estimated cost"), std::string::npos);
    EXPECT_FALSE(h.summaryShown());
    EXPECT_FALSE(h.control("previous mistake")->interactable());
    // The strip, the buttons and both choices fit the width.
    c.step();
    for (const char* name : {"review card", "review strip", "review next mistake",
                             "review previous mistake", "review summary"}) {
        const engine::ui::UiNode* n = h.root().find(name);
        ASSERT_NE(n, nullptr) << name;
        EXPECT_GE(n->rect().x, 0) << name;
        EXPECT_LE(n->rect().right(), 360.5f) << name;
    }

    // A tap at the strip's right end goes to the last mistake.
    const engine::ui::UiNode* strip = h.root().find("review strip");
    ASSERT_NE(strip, nullptr);
    c.tap({strip->rect().right() - 2, strip->rect().y + strip->rect().h / 2});
    EXPECT_EQ(h.reviewAt(), r.previousMistake(static_cast<int32_t>(r.decisions.size())));
    EXPECT_FALSE(h.control("next mistake")->interactable());

    // The rating is kept for STATISTICS, the costliest discards as drills.
    review::ReviewStore kept;
    ASSERT_TRUE(kept.load(data_ / review::ReviewStore::kFileName));
    ASSERT_EQ(kept.reviews().size(), 1u);
    EXPECT_EQ(kept.reviews()[0].rating, r.rating);
    EXPECT_EQ(kept.recentRatings(100), std::vector<int32_t>{r.rating});
    EXPECT_GT(kept.openDrills(), 0);
}

TEST_F(ReviewScreenTest, ADrillIsAnsweredByATapAndCounted) {
    PersistentData pd(data_);
    Canvas c;
    HistoryScreen h(c.canvas.root());
    h.pd = &pd;
    h.drill_seed = 4;
    // Nothing reviewed yet: the drill comes from a self-played match.
    h.showDrills(data_);
    c.step();
    ASSERT_TRUE(h.drilling()) << h.message();
    ASSERT_NE(h.currentDrill(), nullptr);
    const review::DrillPosition& drill = *h.currentDrill();
    EXPECT_EQ(h.drillTiles().size() % 3, 2u);  // a hand that has drawn
    // The table stands at the drill's position.
    EXPECT_EQ(h.session()->currentRound(), drill.decision.round);
    EXPECT_EQ(h.session()->currentAction(), drill.decision.action);
    // Tap the tier's own tile.
    size_t at = 0;
    while (at < h.drillTiles().size() && h.drillTiles()[at] != drill.decision.tier.discard) ++at;
    ASSERT_LT(at, h.drillTiles().size());
    ASSERT_NE(h.drillTileButton(at), nullptr);
    c.tap(*h.drillTileButton(at));
    EXPECT_TRUE(h.drillAnswered());
    EXPECT_EQ(h.drillVerdict().rfind("Right", 0), 0u) << h.drillVerdict();
    EXPECT_EQ(pd.settings().DRILL_ANSWERS, 1);
    EXPECT_EQ(pd.settings().DRILL_RIGHT, 1);
    EXPECT_EQ(pd.settings().DRILL_STREAK, 1);
    EXPECT_NE(readFile(pd.moreFilePath()).find("DRILL_STREAK=1"), std::string::npos);
    // A second tap changes nothing; NEXT DRILL asks the next one.
    c.tap(*h.drillTileButton(at));
    EXPECT_EQ(pd.settings().DRILL_ANSWERS, 1);
    ASSERT_NE(h.control("next drill"), nullptr);
    c.tap(*h.control("next drill"));
    EXPECT_FALSE(h.drillAnswered());
    // A wrong tile breaks the streak.
    const review::DrillPosition& next = *h.currentDrill();
    int32_t wrong = -1;
    for (const int32_t k : h.drillTiles())
        if (!review::answerDrill(next, k).right) wrong = k;
    ASSERT_GE(wrong, 0);
    h.answerDrill(wrong);
    EXPECT_EQ(h.drillVerdict().rfind("Expert throws", 0), 0u) << h.drillVerdict();
    EXPECT_EQ(pd.settings().DRILL_STREAK, 0);
    EXPECT_EQ(pd.settings().DRILL_ANSWERS, 2);
}

}  // namespace
}  // namespace riichi
