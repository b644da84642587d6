// The evaluator: the terms of a hand's value and how they compound per reading, the
// best discard and its ties and failure, the value after a call and the call choice,
// the seven-pairs test, and what the evaluation reads of the controller's snapshot.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../tile_text.hpp"
#include "ai/ai_controller.hpp"
#include "ai/hand_interpretation.hpp"
#include "ai/visible_tiles.hpp"
#include "engine/log.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/table_tile.hpp"

namespace riichi {
namespace {

/// A controller on no table, with the base weights and a snapshot set by hand.
struct Evaluator {
    TileList doras;
    AIController c{AISeat{}, false, 1};

    explicit Evaluator(std::string_view snapshot = "") {
        c.ai = AIPersonality::base();
        setSnapshot(snapshot);
    }
    void setSnapshot(std::string_view tiles) {
        c.sim_hand = LogicalHand(tiles);
        if (tiles.empty()) c.sim_hand.tiles.clear();
        c.sim_hand.visible_tiles = &c.visible_tiles;
        c.sim_hand.doras = &doras;
        c.sim_hand.seat_wind = static_cast<int32_t>(TileValue::south);
    }
    /// A candidate hand as evaluations see one: a copy, reading the controller's counts.
    LogicalHand candidate(std::string_view tiles) const {
        LogicalHand h(tiles);
        h.visible_tiles = &c.visible_tiles;
        h.doras = &doras;
        return h.cloneHand();
    }
    float value(const LogicalHand& h, std::string_view discard) const {
        return c.evalHand(h, discard.empty() ? MahjongTileData::nullTile() : T(discard));
    }
};

void openWith(LogicalHand& h, const char* a, const char* b, const char* c, MeldType type) {
    h.melds.push_back(MeldData(T(a), T(b), T(c), type, true));
    h.open = true;
}

/// The discard terms in the order they are added.
struct Terms {
    bool honor_love = false, wind_hate = false, let_go = false, sacred = false, honor_hate = false;
    float addTo(float v, const AIPersonality& ai) const {
        if (honor_love) v += ai.honor_love;
        if (wind_hate) v += ai.wind_hate;
        if (let_go) v += ai.willingness_to_let_go;
        if (sacred) v += ai.sacred_discard_hate;
        if (honor_hate) v += ai.honor_hate;
        return v;
    }
};

// One reading (none found: the whole hand), no partial meld that scores: the b1 pair's
// needed b1 has two copies in sight. The seat wind of a copy is unset, so only east and
// the dragons are the seat's value honours.
TEST(EvalHand, DiscardTermsOnAHandWithoutMelds) {
    struct Case {
        const char* name;
        const char* hand;
        const char* discard;
        bool in_row, table_open;
        Terms terms;
        float dora;
    };
    const Case cases[] = {
        {"suited", "b1 b1 c5 m9 ws", "m2", false, false, {.honor_love = true}, 1},
        {"east", "b1 b1 c5 m9 ws", "we", false, false, {.wind_hate = true, .honor_hate = true}, 1},
        {"dragon", "b1 b1 c5 m9 ws", "dr", false, false, {.honor_hate = true}, 1},
        {"south",
         "b1 b1 c5 m9 ws",
         "ws",
         false,
         false,
         {.honor_love = true, .wind_hate = true, .honor_hate = true},
         1},
        {"no discard", "b1 b1 c5 m9 ws", "", false, false, {}, 1},
        {"discarded before",
         "b1 b1 c5 m9 ws",
         "m2",
         true,
         false,
         {.honor_love = true, .sacred = true},
         1},
        {"table hand open", "b1 b1 c5 m9 ws", "dr", false, true, {}, 1},
        {"all simples", "b2 b2 c5 m8", "dr", false, false, {.let_go = true, .honor_hate = true}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Evaluator e;
        e.doras.push_back(T("c5"));
        e.c.visible_tiles.updateVisibleTileArray(T("b1"));
        e.c.visible_tiles.updateVisibleTileArray(T("b1"));
        e.c.visible_tiles.updateVisibleTileArray(T("b2"));
        e.c.visible_tiles.updateVisibleTileArray(T("b2"));
        if (k.in_row) e.c.discard_row.push_back(T(k.discard));
        e.c.hand_open = k.table_open;
        const AIPersonality& ai = e.c.ai;
        const float expected = k.terms.addTo(ai.love_of_pairs + ai.dora_love * k.dora, ai);
        EXPECT_FLOAT_EQ(e.value(e.candidate(k.hand), k.discard), expected);
    }
}

TEST(EvalHand, AnOpenHandIsScaledAndWithoutYakuAlmostDropped) {
    struct Case {
        const char* name;
        const char* hand;
        const char* meld[3];
        MeldType type;
        bool no_yaku;
    };
    const Case cases[] = {
        {"no yaku", "b1 b1 c5 m9 ws", {"c1", "c2", "c3"}, MeldType::straight, true},
        {"dragon triple", "b1 b1 c5 m9 ws", {"dr", "dr", "dr"}, MeldType::triple, false},
        {"all simples", "b2 b2 c5 m8", {"c2", "c3", "c4"}, MeldType::straight, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Evaluator e;
        e.c.visible_tiles.updateVisibleTileArray(T("b1"));
        e.c.visible_tiles.updateVisibleTileArray(T("b1"));
        e.c.visible_tiles.updateVisibleTileArray(T("b2"));
        e.c.visible_tiles.updateVisibleTileArray(T("b2"));
        LogicalHand h = e.candidate(k.hand);
        openWith(h, k.meld[0], k.meld[1], k.meld[2], k.type);
        const AIPersonality& ai = e.c.ai;
        float expected =
            (ai.love_of_pairs + ai.honor_love + ai.flat_open_aversion) * ai.aversion_to_open;
        if (k.no_yaku) expected = expected * 0.01f;
        EXPECT_FLOAT_EQ(e.value(h, "m2"), expected);
    }
}

// m1 m2 m3 m4 dr has two readings of one meld (m2 m3 m4 | dr and m1 m2 m3 | m4 dr), both
// scoring 0: every term is added twice and the open factors apply twice, each time to
// the whole running total.
TEST(EvalHand, TermsCompoundOncePerReading) {
    Evaluator e;
    e.c.discard_row.push_back(T("c5"));
    const AIPersonality& ai = e.c.ai;
    LogicalHand closed = e.candidate("m1 m2 m3 m4 dr");
    ReadingCache cache;
    ASSERT_EQ(cache.summarize(closed, &ai).readings.size(), 2u);

    float expected = 0;
    for (int reading = 0; reading < 2; ++reading)
        expected = Terms{.honor_love = true, .sacred = true}.addTo(expected + ai.love_of_melds, ai);
    EXPECT_FLOAT_EQ(e.value(closed, "c5"), expected);

    LogicalHand open = closed;
    openWith(open, "b1", "b2", "b3", MeldType::straight);
    expected = 0;
    for (int reading = 0; reading < 2; ++reading) {
        expected = Terms{.honor_love = true, .sacred = true}.addTo(expected + ai.love_of_melds, ai);
        expected = (expected + ai.flat_open_aversion) * ai.aversion_to_open * 0.01f;
    }
    EXPECT_FLOAT_EQ(e.value(open, "c5"), expected);

    LogicalHand tenpai = closed;  // only the uncopied snapshot can carry the flag
    tenpai.tenpai = true;
    EXPECT_NEAR(e.value(tenpai, "c5") - e.value(closed, "c5"), 2000, 0.01);
}

TEST(EvalHand, SeekersCountOrphansOrPairs) {
    Evaluator e;
    const LogicalHand h = e.candidate("b1 b9 c1 c1 m5 m5 we dr");
    e.c.ai.kokushi_seeker = true;
    EXPECT_EQ(e.value(h, "m2"), static_cast<float>(h.numKokushiTiles()));
    e.c.ai.kokushi_seeker = false;
    e.c.chiitoitsu_seeker = true;
    EXPECT_EQ(e.value(h, "m2"), 2);
}

// ---- the best discard ----------------------------------------------------------------

TEST(BestDiscard, EqualValuesGoToTheEarlierPosition) {
    for (const char* snapshot : {"m1 c1 b2 b3 b4 b6 b6", "c1 m1 b2 b3 b4 b6 b6"}) {
        SCOPED_TRACE(snapshot);
        Evaluator e(snapshot);
        // The two lone terminals leave mirror hands, and nothing else leaves more.
        const LogicalHand& s = e.c.sim_hand;
        const float first = e.value(e.candidate("m1 b2 b3 b4 b6 b6"), "c1");
        EXPECT_EQ(first, e.value(e.candidate("c1 b2 b3 b4 b6 b6"), "m1"));
        EXPECT_EQ(e.c.evalAllHands(s.cloneHand()), s.tiles[0]);
        EXPECT_EQ(e.c.getDiscard(), s.tiles[0]);
        EXPECT_EQ(e.c.num_last_melds, 1);
    }
}

TEST(BestDiscard, NothingAboveZeroLogsAndFallsBackToARandomTileButTheLast) {
    Evaluator e("b1 b2 b3 c4 c5 c6 m7 m8 m9 we");
    e.c.ai = AIPersonality();
    for (float* w : {&e.c.ai.love_of_pairs, &e.c.ai.love_of_melds, &e.c.ai.honor_love,
                     &e.c.ai.honor_hate, &e.c.ai.wind_hate, &e.c.ai.partial_meld_love,
                     &e.c.ai.dora_love, &e.c.ai.sacred_discard_hate, &e.c.ai.willingness_to_let_go})
        *w = 0;
    EXPECT_EQ(e.c.evalAllHands(e.c.sim_hand.cloneHand()), MahjongTileData::nullTile());
    for (int i = 0; i < 20; ++i) {
        engine::LogCapture log;
        const MahjongTileData d = e.c.getDiscard();
        EXPECT_TRUE(e.c.sim_hand.tiles.contains(d));
        EXPECT_NE(d, T("we"));
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Discard not found in hand! Uh-oh!");
        EXPECT_EQ(lines[1], "east failed to find " + MahjongTileData::nullTile().getName());
    }
    EXPECT_EQ(e.c.num_last_melds, 0);  // only an evaluated discard sets it
}

// ---- calls ---------------------------------------------------------------------------

TEST(AfterCall, NeitherTheOfferedTileNorTheSnapshotsLastIsTried) {
    Evaluator e("b2 b3 b4 c5 c6 c7 m2 m3 m4 dr dr wn");
    LogicalHand possible = e.c.sim_hand.cloneHand();
    possible.tiles.push_back(T("ww"));
    possible.open = true;
    float tried = 0;
    std::vector<float> values;
    for (int i = 0; i < possible.tiles.count(); ++i) {
        LogicalHand rest = possible.cloneHand();
        const MahjongTileData t = rest.tiles[static_cast<size_t>(i)];
        rest.tiles.erase_at(static_cast<size_t>(i));
        values.push_back(e.c.evalHand(rest, t));
        if (i < e.c.sim_hand.tiles.count() - 1 && values.back() > tried) tried = values.back();
    }
    EXPECT_EQ(e.c.evalAllHands(possible, false), tried);
    // Letting either lone wind go would have been worth more.
    EXPECT_GT(values[values.size() - 2], tried);
    EXPECT_GT(values.back(), tried);
}

TEST(CallChoice, ATenpaiSnapshotKeepsItsThousandPerReading) {
    Evaluator e("b2 b3 b4 c5 c6 c7 m2 m3 m4 dr dr we ws");
    e.c.call = T("dr");
    ReadingCache cache;
    const size_t readings = cache.summarize(e.c.sim_hand, &e.c.ai).readings.size();

    const float plain = e.c.evalHand(e.c.sim_hand, MahjongTileData::nullTile());
    e.c.evalCall();
    EXPECT_EQ(e.c.will_call, 1);  // the dragon pon gives a yaku and a meld
    EXPECT_TRUE(e.c.call_work_done);

    e.c.sim_hand.tenpai = true;  // the snapshot, uncopied, carries the flag
    e.c.call_work_done = false;
    const float tenpai = e.c.evalHand(e.c.sim_hand, MahjongTileData::nullTile());
    EXPECT_NEAR(tenpai - plain, 1000.0f * static_cast<float>(readings), 0.01f);
    EXPECT_EQ(e.c.evaluatorCall(), 0);  // the copies after the call carry no tenpai flag
    e.c.evalCall();
    EXPECT_EQ(e.c.will_call, 0);
}

TEST(CallChoice, AnOpenHandWithoutYakuIsRefused) {
    Evaluator e("b2 b3 b4 c5 c6 c7 m2 m3 m4 b9 b9 we wn");
    e.c.call = T("b9");  // a pon of nines: open, no yaku
    EXPECT_EQ(e.c.evaluatorCall(), 0);
}

// ---- seven pairs ---------------------------------------------------------------------

TEST(SevenPairs, PairsMustOutweighMelds) {
    struct Case {
        const char* hand;
        bool go;
    };
    const Case cases[] = {
        {"b1 b1 b4 b4 c2 c2 c7 c7 m3 m3 m9 m9 dr we", true},   // six pairs, no meld
        {"b1 b1 b4 b4 c2 c2 c7 c7 m3 m3 m9 dr wn we", false},  // five: below the threshold
        {"b1 b1 b2 b2 b3 b3 c7 c7 m3 m3 m9 m9 dr we", false},  // six, but runs read as melds
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hand);
        Evaluator e(k.hand);
        EXPECT_EQ(e.c.shouldGoForChiitoitsu(), k.go);
    }
}

// ---- the snapshot --------------------------------------------------------------------

TEST(Snapshot, TheSeatsDiscardRowAndOpenFlagAreCopied) {
    VisibleTiles table;
    MahjongTile m2(TileValue::two, TileSuit::man), dr(TileValue::red, TileSuit::dragon);
    MahjongTile other(TileValue::five, TileSuit::circle);
    table.discards[static_cast<size_t>(DiscardDir::south)] = {&m2, &dr};
    table.discards[static_cast<size_t>(DiscardDir::east)] = {&other};
    LogicalHand logic("b1 b2 b3 c5 m2 m9");
    logic.direction = DiscardDir::south;
    logic.open = true;
    AISeat seat;
    seat.logic = &logic;
    seat.to_logical_hand = [&] {
        LogicalHand h = logic;
        h.visible_tiles = &table;
        return h;
    };
    AIController c(seat, false, 1);
    c.updateHand();
    EXPECT_EQ(c.discard_row.size(), 2u);
    EXPECT_EQ(c.discard_row[0], T("m2"));
    EXPECT_EQ(c.discard_row[1], T("dr"));
    EXPECT_TRUE(c.hand_open);

    // The table moves on; the evaluation still reads the snapshot.
    LogicalHand rest = c.sim_hand.cloneHand();
    rest.tiles.remove(T("m2"));
    const float before = c.evalHand(rest, T("m2"));
    table.discards[static_cast<size_t>(DiscardDir::south)].clear();
    EXPECT_EQ(c.evalHand(rest, T("m2")), before);
    c.updateHand();
    EXPECT_LT(c.evalHand(rest, T("m2")), before);  // no longer discarded before
}

TEST(Snapshot, ANewEvaluatorSeatDecidesOnItsWorkers) {
    LogicalHand logic("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr wn c9");
    AISeat seat;
    seat.logic = &logic;
    seat.to_logical_hand = [&] { return logic; };
    AIController c(seat, false, 5);
    ASSERT_EQ(c.behaviour, Behaviour::evaluator);
    const MahjongTileData expected = c.evalAllHands(c.sim_hand.cloneHand());
    MahjongTileData d;
    for (int frame = 0; frame < 10'000'000 && !d.isValid(); ++frame) {
        if (!c.working) c.updateHand();
        d = c.requestDiscard();
        if (!d.isValid()) std::this_thread::yield();
    }
    EXPECT_EQ(d, expected);
    EXPECT_EQ(c.num_last_melds, AIPossibleMelds::getNumMelds(c.sim_hand.cloneHand()));

    int32_t answer = -1;
    for (int frame = 0; frame < 10'000'000 && answer == -1; ++frame) {
        answer = c.requestCall(T("we"));
        if (answer == -1) std::this_thread::yield();
    }
    EXPECT_EQ(answer, c.evaluatorCall());
}

}  // namespace
}  // namespace riichi

namespace riichi {
namespace {

// A red five is a dora to the evaluator: of two fives otherwise alike, keeping the red
// one is worth a dora more.
TEST(RedFives, TheEvaluatorValuesAHeldRedFiveAsADora) {
    Evaluator e;
    const float red = e.value(e.candidate("b0 c1 c4 c7 m2 m6 m9 we ws ww dg dr wn"), "b5");
    const float plain = e.value(e.candidate("b5 c1 c4 c7 m2 m6 m9 we ws ww dg dr wn"), "b5");
    EXPECT_FLOAT_EQ(red - plain, e.c.ai.dora_love);
}

}  // namespace
}  // namespace riichi
