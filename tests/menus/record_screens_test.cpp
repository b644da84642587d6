// The records' screens on a phone's canvas: MATCH HISTORY lists the saved matches newest
// first, refuses a damaged or unreadable record naming why and keeps the list, replays a
// good one (steps, rounds, the round-end panel, the hands' toggle) and exports its path;
// the statistics screen shows its figures and charts, and says so when there is nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "menus/history_screen.hpp"
#include "menus/stats_screen.hpp"
#include "records/record_store.hpp"
#include "records/recorder.hpp"
#include "records/replay.hpp"
#include "table/match_runner.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {
namespace {

namespace fs = std::filesystem;
using records::MatchRecord;

MatchRecord playRecorded(uint64_t seed) {
    MatchOptions o;
    o.seed = seed;
    o.winds = 1;
    o.behaviour = AIController::Behaviour::evaluator;
    MatchRunner runner(o);
    records::MatchRecorder recorder;
    recorder.header.seed = seed;
    MatchRecord finished;
    recorder.on_match_finished = [&](const MatchRecord& r) { finished = r; };
    runner.table->addObserver(recorder);
    runner.playMatch();
    return finished;
}

struct Canvas {
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas{{540, 960}, font};
    engine::InputState input;
    int64_t frame = 0;
    void step() {
        canvas.update(input, ++frame);
        canvas.layout();
    }
};

class HistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = fs::temp_directory_path() / ("riichi-history-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        const fs::path folder = records::recordsFolder(data_);
        std::string error;
        // Two good matches an hour apart; a damaged copy of the older, newest of all.
        good_ = playRecorded(3);
        ASSERT_GE(good_.rounds.size(), 2u);
        MatchRecord older = good_, newer = playRecorded(4), damaged = good_;
        older.ended_at = 1'700'000'000;
        newer.ended_at = 1'700'003'600;
        newer.rule.opponents = "expert";  // the older names no strength, as older records
        damaged.ended_at = 1'700'007'200;
        damaged.rounds[1].result.deltas[0] += 100;
        if (!damaged.rounds[1].result.wins.empty())
            damaged.rounds[1].result.wins[0].deltas[0] += 100;
        for (const MatchRecord* m : {&older, &newer, &damaged})
            ASSERT_TRUE(records::saveRecord(folder, *m, error)) << error;
        // And a file cut short.
        std::ofstream(folder / records::recordFileName(1'600'000'000, 9)) << "{\"title\":[";
    }
    void TearDown() override { fs::remove_all(data_); }

    fs::path data_;
    MatchRecord good_;
};

TEST_F(HistoryTest, ListsNewestFirstAndRefusesWhatDoesNotReplay) {
    Canvas c;
    HistoryScreen h(c.canvas.root());
    std::vector<std::string> copied;
    h.copy_text = [&](const std::string& s) {
        copied.push_back(s);
        return true;
    };
    h.show(data_);
    // Read on a worker: the progress line first, the list when they are read.
    EXPECT_EQ(h.message().rfind("Reading match records: ", 0), 0u) << h.message();
    h.finishReading();
    c.step();
    ASSERT_EQ(h.entries().size(), 4u);
    EXPECT_EQ(h.message(), "");
    EXPECT_EQ(h.entries()[0].ended_at, 1'700'007'200);
    EXPECT_EQ(h.entries()[1].ended_at, 1'700'003'600);
    EXPECT_FALSE(h.entries()[3].readable);
    const HistoryRow row = historyRow(h.entries()[2]);
    EXPECT_EQ(row.points, formatPoints((*good_.final_scores)[0]));
    EXPECT_NE(row.length.find("East only, " + std::to_string(good_.rounds.size()) + " rounds"),
              std::string::npos);
    EXPECT_EQ(historyRow(h.entries()[3]).length, "cannot be read");
    // The rules and the opponents' strength, as far as each record names them; the same
    // again from the index a second reading takes them from.
    EXPECT_EQ(row.rules, "Classic");
    EXPECT_EQ(historyRow(h.entries()[1]).rules, "Classic, Expert");
    EXPECT_EQ(historyRow(h.entries()[3]).rules, "");
    {
        HistoryScreen again(c.canvas.root());
        again.show(data_);
        again.finishReading();
        ASSERT_EQ(again.entries().size(), 4u);
        EXPECT_EQ(historyRow(again.entries()[1]).rules, "Classic, Expert");
        EXPECT_EQ(historyRow(again.entries()[2]).rules, "Classic");
    }

    // The damaged record: refused at its round, the list still there.
    EXPECT_FALSE(h.open(0));
    EXPECT_FALSE(h.replaying());
    EXPECT_NE(h.message().find("does not replay: round E2"), std::string::npos) << h.message();
    EXPECT_NE(h.message().find("action"), std::string::npos) << h.message();
    EXPECT_FALSE(h.open(3));
    EXPECT_NE(h.message().find("cannot be read"), std::string::npos);
    ASSERT_NE(h.rowButton(2), nullptr);

    // EXPORT: the path shown and copied.
    h.exportRecord(2);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0], h.entries()[2].path.string());
    EXPECT_NE(h.message().find(copied[0]), std::string::npos);
    // Beside the record, the match as mjai events: a game from its start to its end.
    std::filesystem::path mjai = h.entries()[2].path;
    mjai.replace_extension(".mjson");
    EXPECT_NE(h.message().find("mjai: " + mjai.string()), std::string::npos) << h.message();
    std::ifstream events(mjai);
    std::vector<std::string> lines;
    for (std::string line; std::getline(events, line);) lines.push_back(line);
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines.front().rfind(R"({"type":"start_game")", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind(R"({"type":"end_game")", 0), 0u) << lines.back();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("start_kyoku") != l.npos; }),
              static_cast<long>(good_.rounds.size()));
    // A record that does not replay has none, and says why.
    h.exportRecord(0);
    EXPECT_NE(h.message().find("mjai: not written, round E2"), std::string::npos) << h.message();
    // Where the platform hands files over (the web page), EXPORT downloads the record as
    // kept and its mjai events, and claims no path or clipboard.
    std::vector<std::pair<std::string, std::string>> files;
    bool browser_takes_it = true;
    h.download = [&](const std::string& name, const std::string& contents) {
        files.emplace_back(name, contents);
        return browser_takes_it;
    };
    copied.clear();
    h.exportRecord(2);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].first, h.entries()[2].path.filename().string());
    std::ifstream kept(h.entries()[2].path, std::ios::binary);
    EXPECT_EQ(files[0].second, std::string(std::istreambuf_iterator<char>(kept), {}));
    EXPECT_EQ(files[1].first, mjai.filename().string());
    EXPECT_EQ(files[1].second.rfind(R"({"type":"start_game")", 0), 0u);
    EXPECT_TRUE(copied.empty());
    EXPECT_EQ(h.message().find(h.entries()[2].path.parent_path().string()), std::string::npos)
        << h.message();
    EXPECT_EQ(h.message().find("clipboard"), std::string::npos) << h.message();
    EXPECT_EQ(h.message().rfind("Downloaded " + files[0].first, 0), 0u) << h.message();
    // The damaged record downloads as it is, without events; a refused download says so.
    files.clear();
    h.exportRecord(0);
    EXPECT_EQ(files.size(), 1u);
    EXPECT_NE(h.message().find("mjai: not made, round E2"), std::string::npos) << h.message();
    browser_takes_it = false;
    h.exportRecord(2);
    EXPECT_NE(h.message().find("did not start"), std::string::npos) << h.message();
}

TEST_F(HistoryTest, StatisticsCountWhatTheHistoryOpens) {
    // The damaged record reads but does not replay: neither screen takes it.
    Canvas c;
    StatsScreen screen(c.canvas.root());
    screen.show(data_);
    EXPECT_EQ(screen.progressText().rfind("Reading match records: ", 0), 0u);
    screen.finishReading();
    c.step();
    EXPECT_EQ(screen.cardValue("Matches played"), "2");
    EXPECT_EQ(screen.progressText(), "");
}

TEST_F(HistoryTest, AFullFolderIsReadAPageAtATimeAndOnce) {
    const fs::path folder = records::recordsFolder(data_);
    // Files named as records holding anything: each one a row that cannot be read.
    for (int i = 0; i < 2 * static_cast<int>(HistoryScreen::kPage); ++i)
        std::ofstream(folder / records::recordFileName(1'500'000'000 + i, 1)) << "[]";
    const size_t files = 4 + 2 * HistoryScreen::kPage;
    Canvas c;
    HistoryScreen h(c.canvas.root());
    h.show(data_);
    h.finishReading();
    c.step();
    EXPECT_EQ(h.fileCount(), files);
    ASSERT_EQ(h.entries().size(), HistoryScreen::kPage);
    EXPECT_EQ(h.entries()[0].ended_at, 1'700'007'200);
    ASSERT_NE(h.root().find<engine::ui::Button>("history more"), nullptr);
    h.showMore();
    h.finishReading();
    EXPECT_EQ(h.entries().size(), 2 * HistoryScreen::kPage);
    h.showMore();
    h.finishReading();
    EXPECT_EQ(h.entries().size(), files);
    EXPECT_EQ(h.root().find<engine::ui::Button>("history more"), nullptr);
    EXPECT_EQ(historyRow(h.entries().back()).length, "cannot be read");

    // What was read is kept in the index: a second reading reads nothing but what changed
    // (a file of another size, a line of the index that does not read).
    RecordLibrary library(data_);
    library.list();
    ASSERT_EQ(library.files().size(), files);
    for (size_t i = 0; i < files; ++i) library.summary(i);
    EXPECT_EQ(library.filesRead(), 0u);
    EXPECT_EQ(library.summary(files - 1).problem, h.entries().back().problem);
    std::ofstream(folder / library.files()[5].name, std::ios::app) << " ";
    {
        std::string index;
        std::ifstream in(RecordLibrary::indexPath(data_));
        index.assign(std::istreambuf_iterator<char>(in), {});
        const size_t line = index.find(library.files()[7].name);
        ASSERT_NE(line, std::string::npos);
        index.replace(index.find('\t', line) + 1, 1, "x");
        std::ofstream(RecordLibrary::indexPath(data_), std::ios::trunc) << index;
    }
    RecordLibrary again(data_);
    again.list();
    for (size_t i = 0; i < files; ++i) again.summary(i);
    EXPECT_EQ(again.filesRead(), 2u);
    EXPECT_TRUE(again.summary(0).readable);
    EXPECT_FALSE(again.summary(0).replays);
    EXPECT_TRUE(again.summary(1).counts());
}

TEST_F(HistoryTest, ReplaysStepByStepAndShowsEachRoundsResult) {
    Canvas c;
    HistoryScreen h(c.canvas.root());
    int changes = 0;
    h.onTableChanged().add([&] { ++changes; });
    h.show(data_);
    h.finishReading();
    c.step();
    // A tap on the row opens it.
    const engine::ui::Rect r = h.rowButton(2)->rect();
    c.input.setPointerPosition({r.x + 10, r.y + 10});
    c.input.setButton(engine::PointerButton::Primary, true);
    c.step();
    c.input.beginFrame();
    c.input.setButton(engine::PointerButton::Primary, false);
    c.step();
    ASSERT_TRUE(h.replaying()) << h.message();
    const records::ReplaySession& s = *h.session();
    EXPECT_EQ(h.actionLine(), "Hands dealt");

    // The buttons are disabled where there is nowhere to go.
    EXPECT_FALSE(h.control("step back")->interactable());
    EXPECT_FALSE(h.control("previous round")->interactable());
    h.stepForward();
    h.stepForward();
    h.stepBack();
    EXPECT_EQ(s.currentAction(), 1);
    EXPECT_EQ(s.table()->hands[static_cast<size_t>(good_.rounds[0].dealer())]->tiles.size(), 14u);
    EXPECT_EQ(h.actionLine().rfind("You draw ", 0), 0u) << h.actionLine();

    // By round, and to its end: the result panel, then the next round's start.
    h.nextRound();
    EXPECT_EQ(s.currentRound(), 1);
    EXPECT_EQ(s.currentAction(), 0);
    EXPECT_EQ(h.positionText().rfind("East 2", 0), 0u) << h.positionText();
    const size_t n = s.actions(1).size();
    for (size_t i = 0; i < n; ++i) h.stepForward();
    EXPECT_TRUE(h.resultShown());
    const RoundResultLines res = roundResultLines(good_.rounds[1]);
    EXPECT_NE(h.root().find("result banner"), nullptr);
    EXPECT_EQ(h.root().find<engine::ui::Text>("result banner")->text(), res.banner);
    EXPECT_EQ(h.root().find<engine::ui::Text>("result payments")->text(), res.payments);
    h.stepForward();
    EXPECT_EQ(s.currentRound(), 2);
    EXPECT_FALSE(h.resultShown());
    h.stepBack();
    EXPECT_EQ(s.currentRound(), 1);
    EXPECT_TRUE(h.resultShown());
    h.previousRound();
    EXPECT_EQ(s.currentAction(), 0) << "to the round's start first";
    h.previousRound();
    EXPECT_EQ(s.currentRound(), 0);

    // The other seats' hands lie face up, or stand backs out as at play.
    const auto tilt = [&](size_t seat) {
        return s.table()->hands[seat]->object().localEulerAngles().x;
    };
    EXPECT_EQ(tilt(1), 0.0f);
    h.setAllHandsShown(false);
    for (size_t seat = 1; seat < 4; ++seat) EXPECT_EQ(tilt(seat), -90.0f);
    EXPECT_EQ(tilt(0), 0.0f);
    EXPECT_GT(changes, 8);

    h.closeReplay();
    EXPECT_FALSE(h.replaying());
    c.step();
    EXPECT_TRUE(h.rowButton(0)->shownInHierarchy());
}

TEST(HistoryTexts, ResultLinesAndActions) {
    struct Case {
        const char* name;
        int32_t winner, from;
        const char* points;
        std::vector<std::string> yaku;
        std::vector<std::string> lines, yaku_lines;
        std::string banner;
    };
    const std::vector<Case> cases = {
        {"和了",
         0,
         1,
         "30符2飜2000点",
         {"立直(1飜)", "ドラ(1飜)"},
         {"ron from Mir", "2 han, 30fu", "2,000 points"},
         {"riichi  1 han", "dora  1 han"},
         "YOU WIN"},
        {"和了",
         2,
         2,
         "満貫2000-4000点",
         {"役牌 中(1飜)"},
         {"tsumo", "mangan", "2,000-4,000 points"},
         {"yakuhai  1 han"},
         "WINNER CORVAN"},
        {"和了",
         3,
         3,
         "跳満6000点∀",
         {"清一色(6飜)"},
         {"tsumo", "haneman", "6,000 all"},
         {"chinitsu  6 han"},
         "WINNER TAVI"},
        {"和了",
         1,
         0,
         "役満32000点",
         {"国士無双(役満)"},
         {"ron from You", "yakuman!", "32,000 points"},
         {"kokushi  yakuman"},
         "WINNER MIRELO"},
        {"流局", -1, -1, "", {}, {}, {}, "DRAWN GAME"},
        {"九種九牌", -1, -1, "", {}, {}, {}, "NINE TERMINALS"},
        // A record's numbers may be any length: shown as unknown, never read past 32 bits.
        {"和了",
         0,
         1,
         "99999999999符99999999999飜99999999999点",
         {"立直(99999999999飜)"},
         {"ron from Mir", "? han, ?fu", "? points"},
         {"riichi  ? han"},
         "YOU WIN"},
        {"和了",
         0,
         0,
         "満貫99999999999-4000点",
         {},
         {"tsumo", "mangan", "?-4,000 points"},
         {},
         "YOU WIN"},
    };
    for (const Case& c : cases) {
        records::RoundLog r;
        r.result.name = c.name;
        r.result.deltas = {-2000, 2000, 0, 0};
        if (c.winner >= 0) {
            r.result.kind = records::RoundResult::Kind::win;
            records::WinResult w;
            w.winner = c.winner;
            w.from = c.from;
            w.points_text = c.points;
            w.yaku = c.yaku;
            r.result.wins.push_back(w);
        }
        const RoundResultLines got = roundResultLines(r);
        EXPECT_EQ(got.banner, c.banner) << c.points;
        EXPECT_EQ(got.lines, c.lines) << c.points;
        EXPECT_EQ(got.yaku, c.yaku_lines) << c.points;
        EXPECT_EQ(got.payments, "You -2,000   Mir +2,000   Cor 0   Tav 0");
    }
    const std::vector<std::pair<std::string, std::string>> actions = {
        {"seat 0 draws 5p", "You draw 5p"},
        {"seat 0 declares riichi and discards 5p (tsumogiri)",
         "You declare riichi and discard 5p (tsumogiri)"},
        {"seat 2 pons 7s from seat 0", "Cor pons 7s from You"},
        {"seat 0 adds 5p to its pon", "You add 5p to your pon"},
        {"the round ends in a draw", "The round ends in a draw"},
    };
    for (const auto& [in, want] : actions) EXPECT_EQ(actionText(in), want);
}

TEST(RecordCorpus, EveryKeptFileIsReadOrRefusedAndItsTextsShown) {
    // The fuzzer's record corpus holds real records and each hostile record that once
    // broke a reader: none may throw, overflow or go unexplained here either.
    const fs::path corpus = fs::path(RIICHI_SOURCE_DIR) / "fuzz" / "corpus" / "record";
    size_t files = 0, counted = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(corpus)) {
        ++files;
        const RecordSummary s = summarizeRecordFile(corpus, {e.path().filename().string(), 0, 0});
        EXPECT_TRUE(s.counts() || !s.problem.empty()) << e.path();
        EXPECT_EQ(s.problem.find('\x1b'), std::string::npos) << e.path();
        counted += s.counts();
        records::MatchRecord m;
        std::string error;
        if (!records::loadRecord(e.path(), m, error)) continue;
        for (const records::RoundLog& r : m.rounds) {
            const RoundResultLines lines = roundResultLines(r);
            EXPECT_FALSE(lines.banner.empty()) << e.path();
        }
        (void)historyRow(s);
    }
    EXPECT_GE(files, 10u);
    EXPECT_GE(counted, 2u);  // the real records replay
}

TEST(StatsScreen, FiguresAndChartsOrTheirAbsence) {
    Canvas c;
    StatsScreen screen(c.canvas.root());
    PlayerStatistics st;
    st.matches = 4;
    st.placements = {2, 1, 0, 1};
    st.rounds = 20;
    st.wins = 5;
    st.deal_ins = 2;
    st.win_value = 31000;
    st.best_hand = 12000;
    st.deal_in_value = 7700;
    st.top_yaku = {{"riichi", 3}, {"tanyao", 2}};
    st.placement_trend = {1, 1.5, 1.67, 2};
    screen.show(st);
    c.step();
    EXPECT_EQ(screen.cardValue("Matches played"), "4");
    EXPECT_EQ(screen.cardValue("Average placement"), "2.00");
    EXPECT_EQ(screen.cardValue("Win rate"), "25.0%");
    EXPECT_EQ(screen.cardValue("Average win"), "6,200");
    EXPECT_EQ(screen.cardValue("Most valuable hand"), "12,000");
    EXPECT_EQ(screen.cardValue("Average deal-in"), "3,850");
    ASSERT_EQ(screen.placementChart()->barRects().size(), 4u);
    EXPECT_FLOAT_EQ(screen.placementChart()->barRects()[0].h,
                    2 * screen.placementChart()->barRects()[1].h);
    EXPECT_FALSE(screen.trendChart()->empty());
    EXPECT_NE(screen.root().find("yaku count tanyao"), nullptr);
    // Every chart and card inside the screen's width.
    for (const engine::ui::Chart* chart :
         {static_cast<const engine::ui::Chart*>(screen.placementChart()),
          static_cast<const engine::ui::Chart*>(screen.trendChart())})
        EXPECT_LE(chart->rect().right(), 540.0f);

    screen.hide();
    screen.show(PlayerStatistics{});
    c.step();
    EXPECT_EQ(screen.cardValue("Matches played"), "0");
    EXPECT_EQ(screen.cardValue("Win rate"), "-");
    EXPECT_TRUE(screen.placementChart()->empty());
    EXPECT_TRUE(screen.trendChart()->empty());
    EXPECT_NE(screen.root().find("no yaku"), nullptr);
}

}  // namespace
}  // namespace riichi
