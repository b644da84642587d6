#include "review/drills.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "records/replay.hpp"
#include "rules/shanten.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi::review {
namespace {

Review reviewSeat(const records::MatchRecord& m, int32_t seat) {
    Review r;
    std::string error;
    ReviewOptions o;
    o.seat = seat;
    EXPECT_TRUE(reviewRecord(m, o, r, error)) << error;
    return r;
}

TEST(Drills, ADrillShowsExactlyThePositionOfItsDiscard) {
    const records::MatchRecord m = selfPlayRecord(4);
    ASSERT_FALSE(m.rounds.empty());
    ReviewStore store;
    store.addSelfPlayDrills(4, reviewSeat(m, 0));  // a Normal seat, reviewed by Strong
    ASSERT_GT(store.openDrills(), 0);
    // The same seed plays the same match: a self-play drill is rebuilt from its seed.
    const records::MatchRecord again = selfPlayRecord(4);
    records::ReplaySession session(again);
    for (int32_t i = store.nextDrill(); i >= 0 && i < 4; ++i) {
        const DrillEntry& d = store.drills()[static_cast<size_t>(i)];
        const auto drill = drillPosition(again, d);
        ASSERT_TRUE(drill.has_value());
        EXPECT_FALSE(drill->decision.agree);
        EXPECT_GE(drill->decision.cost, 100);
        // The table set to that moment holds in the seat's hand what the drill shows.
        ASSERT_TRUE(session.seek(d.round, d.action)) << session.problem();
        TileList held;
        for (const MahjongTile* t : session.table()->hands[static_cast<size_t>(d.seat)]->tiles)
            held.push_back(t->toData());
        EXPECT_EQ(countTiles(held), drill->position.view.hand) << "drill " << i;
        // The answer judges any tile: the tier's own is right, the seat's wrong.
        EXPECT_TRUE(answerDrill(*drill, drill->decision.tier.discard).right);
        const DrillAnswer wrong = answerDrill(*drill, drill->decision.player.discard);
        EXPECT_FALSE(wrong.right);
        EXPECT_FALSE(wrong.reason.empty());
    }
}

TEST(Drills, ThreeRightAnswersRetireAPositionAndTheFileKeepsIt) {
    ReviewStore store;
    const records::MatchRecord m = selfPlayRecord(4);
    store.addReview("match-20270103-101500-1.json", 1799000000, reviewSeat(m, 0));
    ASSERT_GT(store.openDrills(), 1);
    const int32_t open = store.openDrills();
    const int32_t first = store.nextDrill();
    for (int32_t k = 0; k < DrillEntry::kRetiredAfter; ++k) {
        EXPECT_EQ(store.nextDrill(first - 1), first);
        store.answered(first, k != 1);  // a wrong answer in between does not count
    }
    store.answered(first, true);
    EXPECT_TRUE(store.drills()[static_cast<size_t>(first)].retired());
    EXPECT_EQ(store.openDrills(), open - 1);
    EXPECT_NE(store.nextDrill(first - 1), first);

    // Written and read back whole; a damaged line is dropped, the others stay.
    ReviewStore back;
    back.parse(store.text() +
               "drill x 1 2\nmatch ../x 1 500 1 1 1\ndrill a/b 0 0 0 100 0\n\x1b[2J\n");
    EXPECT_EQ(back.text(), store.text());
    ASSERT_NE(back.reviewOf("match-20270103-101500-1.json"), nullptr);
    EXPECT_EQ(back.recentRatings(10).size(), 1u);

    // A second review of the same match replaces the first and adds no drill twice.
    store.addReview("match-20270103-101500-1.json", 1799000000, reviewSeat(m, 0));
    EXPECT_EQ(store.reviews().size(), 1u);
    EXPECT_EQ(store.drills().size(), back.drills().size());
}

TEST(Drills, TheReasonNamesWhatTheBetterTileKeeps) {
    Position p;
    Choice best, other;
    best.discard = 1;
    other.discard = 2;
    best.shanten = other.shanten = 1;
    best.effective_kinds = 8;
    other.effective_kinds = 6;
    EXPECT_EQ(reasonFor(p, best, other), "keeps 2 more kinds");
    best.shanten = 0;
    EXPECT_EQ(reasonFor(p, best, other), "keeps the hand ready");
    // Against a riichi, a tile in the riichi seat's own river is safe and said so.
    p.view.self = 0;
    p.view.riichi_at[2] = 0;
    p.view.rivers[2].push_back(MahjongTileData::fromInt(1));
    best.danger[2] = 0;
    other.danger[2] = 0.8f;
    EXPECT_EQ(reasonFor(p, best, other), "safe against the riichi: its own discard");
}

}  // namespace
}  // namespace riichi::review
