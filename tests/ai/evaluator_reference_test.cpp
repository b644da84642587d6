// The controller's evaluator against the plain one in reference_evaluator.hpp, on
// decisions recorded from self-play (bench/data/selfplay_hands.txt) and on a match
// recorded afresh: the same readings in the same order, bit-identical values, the same
// discards, meld counts and call answers, for the base weights and perturbed ones.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/ai_controller.hpp"
#include "ai/hand_interpretation.hpp"
#include "bench/selfplay_hands.hpp"
#include "bench/selfplay_recorder.hpp"
#include "engine/random.hpp"
#include "reference_evaluator.hpp"

namespace riichi {
namespace {

// Under a sanitizer the point is memory and thread safety (the replay is one thread;
// the fresh self-play below runs the workers), which a share of the decisions shows as
// well; values are compared on all of them in the plain builds.
#if defined(__SANITIZE_THREAD__)
constexpr size_t kStride = 64;
#elif defined(__SANITIZE_ADDRESS__)
constexpr size_t kStride = 8;
#else
constexpr size_t kStride = 1;
#endif

bool sameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

std::vector<AIPersonality> personalities() {
    std::vector<AIPersonality> out{AIPersonality::base()};
    engine::Random random(20240611);
    for (int i = 0; i < 2; ++i) out.push_back(AIPersonality::make(random));
    // Weights the training never reaches, so every term's sign is exercised.
    AIPersonality odd = AIPersonality::base();
    odd.reliance_on_the_odds = -0.5f;
    odd.aversion_to_open = -1.25f;
    odd.honor_love = -30;
    out.push_back(odd);
    return out;
}

std::string melds(const std::vector<reference::AltMeld>& list) {
    std::string s;
    for (const auto& m : list)
        s += m.a.getShortName() + m.b.getShortName() + m.c.getShortName() + " ";
    return s;
}

std::string melds(const AltMeldList& list) {
    std::string s;
    for (const auto& m : list)
        s += m.a.getShortName() + m.b.getShortName() + m.c.getShortName() + " ";
    return s;
}

/// Compares one decision; answers the number of mismatches (each also reported).
int compare(const RecordedDecision& d, const AIPersonality& ai) {
    ReplaySeat replay;
    AIController c(replay.seam(), false, 1);
    c.ai = ai;
    d.loadInto(c);
    const reference::SeatView seat{
        ai, false, {c.discard_row.begin(), c.discard_row.end()}, c.hand_open};
    const LogicalHand& snapshot = c.sim_hand;
    int bad = 0;
    auto fail = [&](const std::string& what) {
        ADD_FAILURE() << what << "\n  " << d.toLine();
        ++bad;
    };

    // The readings themselves, in order.
    const reference::PossibleMelds want(snapshot, &ai);
    const AIPossibleMelds got(snapshot, &ai);
    if (want.all.size() != got.all_melds.size()) {
        fail("reading count " + std::to_string(got.all_melds.size()) + ", reference " +
             std::to_string(want.all.size()));
    } else {
        for (size_t i = 0; i < want.all.size(); ++i) {
            const auto& w = want.all[i];
            const auto& g = got.all_melds[i];
            if (melds(w.melds) != melds(g.melds) || !(w.hand.tiles == g.hand.tiles) ||
                w.num_pair != g.num_pair || !(w.clean_hand.tiles == g.clean_hand.tiles))
                fail("reading " + std::to_string(i) + " differs");
        }
    }

    if (d.kind == RecordedDecision::Kind::discard) {
        // Every candidate's value, then the choice.
        ReadingCache cache;
        LogicalHand possible = snapshot.cloneHand();
        for (int i = 0; i < snapshot.tiles.count(); ++i) {
            const auto at = static_cast<size_t>(i);
            const MahjongTileData t = possible.tiles[at];
            possible.tiles.erase_at(at);
            LogicalHand copy = possible.cloneHand();
            const float g = c.evalHand(copy, t, cache);
            const float w = reference::evalHand(seat, copy, t);
            possible.tiles.insert_at(at, t);
            if (!sameBits(g, w))
                fail("value of discarding " + t.getShortName() + ": " + std::to_string(g) +
                     ", reference " + std::to_string(w));
        }
        const MahjongTileData best = reference::bestDiscard(seat, snapshot);
        const MahjongTileData chosen = c.getDiscard();
        if (best.isValid() && chosen != best)
            fail("discard " + chosen.getShortName() + ", reference " + best.getShortName());
        if (best.isValid() &&
            c.num_last_melds != reference::PossibleMelds::numMelds(snapshot.cloneHand()))
            fail("num_last_melds " + std::to_string(c.num_last_melds));
    } else {
        LogicalHand current_hand = snapshot;
        const float cur_w = reference::evalHand(seat, current_hand, MahjongTileData::nullTile());
        const float cur_g = c.evalHand(snapshot, MahjongTileData::nullTile());
        const float after_w = reference::bestAfterCall(seat, snapshot, d.offered);
        LogicalHand possible = snapshot.cloneHand();
        possible.tiles.push_back(d.offered);
        possible.open = true;
        const float after_g = c.evalAllHands(possible, false);
        if (!sameBits(cur_g, cur_w) || !sameBits(after_g, after_w))
            fail("call values " + std::to_string(cur_g) + " / " + std::to_string(after_g) +
                 ", reference " + std::to_string(cur_w) + " / " + std::to_string(after_w));
        if (c.evaluatorCall() != reference::callAnswer(seat, snapshot, d.offered))
            fail("call answer differs");
    }
    return bad;
}

TEST(EvaluatorReference, RecordedSelfPlayDecisionsMatchThePlainEvaluator) {
    std::string error;
    const std::vector<RecordedDecision> decisions =
        readDecisions(RIICHI_SOURCE_DIR "/bench/data/selfplay_hands.txt", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GT(decisions.size(), 2000u);
    int calls = 0, open = 0, tenpai = 0;
    for (const RecordedDecision& d : decisions) {
        calls += d.kind == RecordedDecision::Kind::call;
        open += d.open;
        tenpai += d.tenpai;
    }
    // The set is only a test of the evaluator if it holds every kind of snapshot.
    EXPECT_GT(calls, 100);
    EXPECT_GT(open, 100);
    EXPECT_GT(tenpai, 50);

    int bad = 0;
    for (const AIPersonality& ai : personalities())
        for (size_t i = 0; i < decisions.size(); i += kStride) {
            bad += compare(decisions[i], ai);
            ASSERT_LT(bad, 20) << "stopping after 20 mismatches";
        }
    EXPECT_EQ(bad, 0);
}

TEST(EvaluatorReference, AFreshSelfPlayRoundMatchesToo) {
    SelfPlayOptions o;
    o.seed = 4242;
    o.rounds = 2;
    std::string problem;
    const std::vector<RecordedDecision> decisions = recordSelfPlay(o, problem);
    EXPECT_EQ(problem, "");
    ASSERT_GT(decisions.size(), 50u);
    int bad = 0;
    for (const RecordedDecision& d : decisions) {
        // What was recorded reads back the same.
        std::string error;
        const auto again = RecordedDecision::fromLine(d.toLine(), error);
        ASSERT_TRUE(again.has_value()) << error;
        EXPECT_EQ(again->toLine(), d.toLine());
        bad += compare(d, AIPersonality::base());
        ASSERT_LT(bad, 20);
    }
    EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace riichi
