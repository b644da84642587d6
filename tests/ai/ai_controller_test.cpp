// The computer seat's controller: the per-frame request protocol of its discard
// and call workers, dead workers, thread names, the snapshot the workers read,
// and the requested, kept and random discard rules.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../tile_text.hpp"
#include "ai/ai_controller.hpp"
#include "ai/visible_tiles.hpp"
#include "engine/debug_break.hpp"
#include "engine/log.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

// Generous: a frame loop only ends early, so this bounds a hung worker, not the speed.
constexpr int kMaxFrames = 10'000'000;

/// The seat hand's side of the seam: its lists, its logical hand and the table's counts.
struct Seat {
    std::vector<MahjongTileData> discard_requests;
    std::vector<MahjongTileData> keep_requests;
    LogicalHand logic;
    VisibleTiles table_counts;
    TileList table_doras;

    explicit Seat(std::string_view hand) {
        if (!hand.empty()) logic = LogicalHand(hand);
    }
    AISeat seam(TileLocation where = TileLocation::east_hand) {
        AISeat s;
        s.this_hand = where;
        s.discard_requests = &discard_requests;
        s.keep_requests = &keep_requests;
        s.logic = &logic;
        s.to_logical_hand = [this] {
            LogicalHand h = logic;
            h.visible_tiles = &table_counts;
            h.doras = &table_doras;
            return h;
        };
        return s;
    }
};

/// What the seat hand does once per frame while it owes a discard, until a tile comes back.
MahjongTileData owedDiscard(AIController& c) {
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (!c.working) c.updateHand();
        const MahjongTileData d = c.requestDiscard();
        if (d.isValid()) return d;
        std::this_thread::yield();
    }
    ADD_FAILURE() << "no discard came back";
    return MahjongTileData::nullTile();
}

/// What the seat controller does once per frame while a call offer is open.
int32_t callAnswer(AIController& c, MahjongTileData offered) {
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        const int32_t answer = c.requestCall(offered);
        if (answer != -1) return answer;
        std::this_thread::yield();
    }
    ADD_FAILURE() << "no call answer came back";
    return -1;
}

// ---- discard workers ----------------------------------------------------------------

TEST(DiscardWorker, NotYetWhileRunningAndNoSecondWorker) {
    Seat seat("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr dr");
    AIController c(seat.seam(), true, 7);
    std::atomic<bool> release{false};
    std::string os_name;  // written by the worker, read after it is joined
    c.test_discard_body = [&](AIController& self) {
        char buf[32] = {};
        pthread_getname_np(pthread_self(), buf, sizeof buf);
        os_name = buf;
        while (!release) std::this_thread::yield();
        self.startWork();
    };

    c.updateHand();
    EXPECT_FALSE(c.requestDiscard().isValid());
    EXPECT_TRUE(c.working);
    EXPECT_EQ(c.thread_name, "east_handthread 0");
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(c.requestDiscard().isValid());
        EXPECT_EQ(c.thread_num, 1);
    }
    release = true;
    const MahjongTileData d = owedDiscard(c);
    EXPECT_TRUE(seat.logic.tiles.contains(d));
    EXPECT_EQ(c.thread_num, 1);
    EXPECT_FALSE(c.working);
    EXPECT_FALSE(c.work_done);
    EXPECT_EQ(os_name, "east_handthread");  // the first 15 characters

    // The next decision starts the next worker.
    c.test_discard_body = nullptr;
    owedDiscard(c);
    EXPECT_EQ(c.thread_name, "east_handthread 1");
    EXPECT_EQ(c.thread_num, 2);

    Seat west("b1 b2");
    AIController w(west.seam(TileLocation::west_hand), true, 7);
    owedDiscard(w);
    EXPECT_EQ(w.thread_name, "west_handthread 0");
}

TEST(DiscardWorker, DeadWorkerIsReplacedOnTheSameFrameAndTheSeatStillDiscards) {
    Seat seat("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr dr");
    AIController c(seat.seam(), true, 7);
    std::atomic<int> bodies{0};
    c.test_discard_body = [&](AIController& self) {
        if (bodies.fetch_add(1) == 0) return;  // ends without signalling
        self.startWork();
    };
    engine::LogCapture log;
    const uint64_t breaks = engine::debugBreakCount();

    c.updateHand();
    EXPECT_FALSE(c.requestDiscard().isValid());
    while (bodies.load() == 0) std::this_thread::yield();
    const MahjongTileData d = owedDiscard(c);

    EXPECT_TRUE(seat.logic.tiles.contains(d));
    EXPECT_EQ(log.count("THREAD DIED TIME TO PANIC"), 1u);
    EXPECT_EQ(engine::debugBreakCount() - breaks, 1u);
    EXPECT_EQ(bodies.load(), 2);
    EXPECT_EQ(c.thread_name, "east_handthread 1");
}

TEST(DiscardWorker, SnapshotIsTheControllersOwn) {
    Seat seat("b1 b2 b3");
    seat.table_counts.visible_tiles[5] = 3;
    seat.table_doras.push_back(T("dr"));
    seat.discard_requests = {T("b2")};
    AIController c(seat.seam(), true, 7);
    c.updateHand();

    EXPECT_EQ(c.sim_hand.visible_tiles, &c.visible_tiles);
    EXPECT_EQ(c.visible_tiles.visible_tiles[5], 3);
    EXPECT_NE(c.sim_hand.doras, &seat.table_doras);
    EXPECT_EQ(*c.sim_hand.doras, seat.table_doras);

    // The table moves on; the snapshot does not, until the next updateHand.
    seat.table_counts.visible_tiles[5] = 4;
    seat.table_doras.push_back(T("dw"));
    seat.discard_requests.clear();
    EXPECT_EQ(c.visible_tiles.visible_tiles[5], 3);
    EXPECT_EQ(c.sim_hand.doras->size(), 1u);
    engine::LogCapture log;
    EXPECT_EQ(c.getDiscard(), T("b2"));
    EXPECT_TRUE(log.contains("Discarding requested tile: b2"));
}

// ---- the discard rules ----------------------------------------------------------------

TEST(DiscardRules, RequestedDiscardIsTakenLoggedAndPopped) {
    for (const Behaviour mode : {Behaviour::tutorial, Behaviour::random, Behaviour::evaluator}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Seat seat("b1 b2 m5 dr");
        seat.discard_requests = {T("m5"), T("b1")};
        AIController c(seat.seam(), false, 3);
        c.behaviour = mode;
        c.evaluator_discard = nullptr;  // an evaluator seat takes requests only when it fails
        engine::LogCapture log;

        EXPECT_EQ(owedDiscard(c), T("m5"));
        EXPECT_EQ(log.count("Discarding requested tile: m5"), 1u);
        EXPECT_EQ(seat.discard_requests, std::vector<MahjongTileData>{T("b1")});
        EXPECT_FALSE(log.contains("Discard not found"));  // no evaluator: straight to requests
    }
}

TEST(DiscardRules, RequestNotInHandFallsThroughToKeptTiles) {
    Seat seat("b1 b2 b3 dr");
    seat.discard_requests = {T("m5")};
    seat.keep_requests = {T("b1"), T("dr"), T("b2")};
    AIController c(seat.seam(), false, 3);
    c.behaviour = Behaviour::tutorial;
    engine::LogCapture log;

    EXPECT_EQ(owedDiscard(c), T("b3"));  // the only tile left, though it is the last
    EXPECT_FALSE(log.contains("Discarding requested tile"));
    EXPECT_EQ(seat.discard_requests, std::vector<MahjongTileData>{T("m5")});
}

TEST(DiscardRules, KeptTilesAreNeverDiscardedNorTheLastOfTheRest) {
    Seat seat("b1 c2 b3 c4 b5 dr");
    seat.keep_requests = {T("b1"), T("b3"), T("b5")};  // rest: c2 c4 dr
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        AIController c(seat.seam(), true, seed);
        seen.insert(owedDiscard(c).getShortName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"c2", "c4"}));
}

TEST(DiscardRules, RandomSeatNeverDiscardsItsLastTile) {
    Seat seat("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr dg");
    AIController c(seat.seam(), true, 11);
    std::set<std::string> seen;
    for (int decision = 0; decision < 300; ++decision) {
        const MahjongTileData d = owedDiscard(c);
        ASSERT_TRUE(seat.logic.tiles.contains(d));
        seen.insert(d.getShortName());
    }
    EXPECT_EQ(seen.count("dg"), 0u);
    EXPECT_EQ(seen.size(), 11u);  // every other kind turns up
}

TEST(DiscardRules, OneTileAndNoTiles) {
    Seat one("we");
    AIController c(one.seam(), true, 1);
    EXPECT_EQ(owedDiscard(c), T("we"));

    Seat none("");
    AIController e(none.seam(), true, 1);
    engine::LogCapture log;
    e.updateHand();
    for (int frame = 0; frame < kMaxFrames && !log.contains("No discard chosen"); ++frame) {
        EXPECT_FALSE(e.requestDiscard().isValid());
        std::this_thread::yield();
    }
    EXPECT_TRUE(log.contains("No discard chosen"));
    EXPECT_FALSE(e.working);  // idle again: the next frame may start a fresh decision
    EXPECT_FALSE(e.work_done);
    e.behaviour = Behaviour::tutorial;
    EXPECT_FALSE(e.requestDiscard().isValid());
}

TEST(DiscardRules, SameSeedSameChoices) {
    Seat seat("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr dg");
    auto choices = [&](uint64_t seed, Behaviour mode) {
        AIController c(seat.seam(), true, seed);
        c.behaviour = mode;
        std::vector<MahjongTileData> out(24);
        for (MahjongTileData& d : out) d = owedDiscard(c);
        return out;
    };
    const std::vector<MahjongTileData> first = choices(42, Behaviour::random);
    EXPECT_EQ(choices(42, Behaviour::random), first);
    EXPECT_EQ(choices(42, Behaviour::tutorial), first);  // on the main thread, the same rule
    EXPECT_NE(choices(43, Behaviour::random), first);
}

TEST(InlineDecisions, SameProtocolAndChoicesWithoutAThread) {
    Seat seat("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr dg");
    auto choices = [&](bool run_inline) {
        AIController c(seat.seam(), true, 42);
        c.run_inline = run_inline;
        std::vector<MahjongTileData> out(12);
        for (MahjongTileData& d : out) d = owedDiscard(c);
        return out;
    };
    EXPECT_EQ(choices(true), choices(false));

    // The decision is made inside the request, but its tile still comes on the next one.
    AIController c(seat.seam(), true, 42);
    c.run_inline = true;
    std::thread::id ran_on;
    c.test_discard_body = [&](AIController& self) {
        ran_on = std::this_thread::get_id();
        self.startWork();
    };
    c.updateHand();
    EXPECT_FALSE(c.requestDiscard().isValid());
    EXPECT_EQ(ran_on, std::this_thread::get_id());
    EXPECT_TRUE(c.work_done);
    EXPECT_FALSE(c.thread.joinable());
    EXPECT_TRUE(seat.logic.tiles.contains(c.requestDiscard()));
    EXPECT_FALSE(c.working);

    // A call is answered within its first request.
    c.behaviour = Behaviour::evaluator;
    c.evaluator_call = [&](AIController& self) {
        ran_on = std::this_thread::get_id();
        return self.call == T("dg") ? 1 : 0;
    };
    ran_on = {};
    EXPECT_EQ(c.requestCall(T("dg")), 1);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
    EXPECT_FALSE(c.call_working);
    EXPECT_FALSE(c.call_thread.joinable());
}

TEST(DiscardRules, EvaluatorChoiceAndItsFailure) {
    Seat seat("b1 b2 b3 dr");
    AIController c(seat.seam(), false, 5);
    engine::LogCapture log;

    c.evaluator_discard = [](AIController&) { return T("b2"); };
    EXPECT_EQ(owedDiscard(c), T("b2"));
    EXPECT_TRUE(log.lines().empty());

    c.evaluator_discard = [](AIController&) { return MahjongTileData::nullTile(); };
    const MahjongTileData d = owedDiscard(c);
    EXPECT_TRUE(d == T("b1") || d == T("b2") || d == T("b3"));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Discard not found in hand! Uh-oh!",
                                                     "east failed to find bad_value bad_suit"}));
}

// ---- calls ------------------------------------------------------------------------------

TEST(CallWorker, AnsweredNoAtOnceWithoutAThread) {
    struct Case {
        const char* name;
        Behaviour mode;
        bool kokushi;
        bool chiitoitsu;
    };
    const Case cases[] = {{"random", Behaviour::random, false, false},
                          {"tutorial", Behaviour::tutorial, false, false},
                          {"kokushi seeker", Behaviour::evaluator, true, false},
                          {"chiitoitsu seeker", Behaviour::evaluator, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Seat seat("b1 b2 b3");
        AIController c(seat.seam(), false, 1);
        c.behaviour = k.mode;
        c.ai.kokushi_seeker = k.kokushi;
        c.chiitoitsu_seeker = k.chiitoitsu;
        c.evaluator_call = [](AIController&) { return 1; };
        EXPECT_EQ(c.requestCall(T("b4")), 0);
        EXPECT_FALSE(c.call_working);
        EXPECT_FALSE(c.call_thread.joinable());
    }
}

TEST(CallWorker, EachOfferStartsAFreshWorker) {
    Seat seat("b1 b2 b3 m5");
    AIController c(seat.seam(), false, 1);
    std::atomic<int> asked{0};
    c.evaluator_call = [&](AIController& self) {
        asked.fetch_add(1);
        return self.call == T("m5") ? 1 : 0;
    };
    EXPECT_EQ(callAnswer(c, T("m5")), 1);
    EXPECT_FALSE(c.call_working);
    EXPECT_FALSE(c.call_work_done);
    EXPECT_EQ(callAnswer(c, T("b4")), 0);
    EXPECT_EQ(asked.load(), 2);

    c.evaluator_call = nullptr;  // no evaluator yet: no
    EXPECT_EQ(callAnswer(c, T("m5")), 0);
}

TEST(CallWorker, DeadWorkerIsReplaced) {
    Seat seat("b1 b2 b3");
    AIController c(seat.seam(), false, 1);
    c.evaluator_call = [](AIController&) { return 1; };
    std::atomic<int> bodies{0};
    c.test_call_body = [&](AIController& self) {
        if (bodies.fetch_add(1) == 0) return;  // ends without signalling
        self.evalCall();
    };
    engine::LogCapture log;
    EXPECT_EQ(c.requestCall(T("b4")), -1);
    while (bodies.load() == 0) std::this_thread::yield();
    EXPECT_EQ(callAnswer(c, T("b4")), 1);
    EXPECT_EQ(log.count("THREAD DIED TIME TO PANIC"), 1u);
}

TEST(CallWorker, AnOfferNobodyCollectedIsDroppedBeforeTheNextSnapshot) {
    Seat seat("b1 b2 b3");
    AIController c(seat.seam(), false, 1);
    std::atomic<int> asked{0};
    std::atomic<bool> release{false};
    c.evaluator_call = [&](AIController& self) {
        asked.fetch_add(1);
        while (!release) std::this_thread::yield();
        return self.call == T("b4") ? 1 : 0;
    };
    EXPECT_EQ(c.requestCall(T("b4")), -1);  // the offer ends before the answer is read
    release = true;
    c.updateHand();
    EXPECT_FALSE(c.call_working);
    EXPECT_EQ(c.will_call, -1);
    EXPECT_EQ(callAnswer(c, T("c9")), 0);  // answered about the new tile, not the old
    EXPECT_EQ(asked.load(), 2);
}

}  // namespace
}  // namespace riichi
