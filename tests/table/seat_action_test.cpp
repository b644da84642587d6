// The one door in: actions submitted to the table, checked against the offers, and a
// riichi named with its tile or taken back before the tile is thrown.
#include <gtest/gtest.h>

#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

// Tenpai on m2 and m5 from the deal; the draw "we" is the riichi discard.
const char* kTenpai = "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6";
// No junk hand holds two east winds, so the "we" thrown with the riichi cannot be called by
// another seat.
const char* kJunk1 = "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr";
const char* kJunk2 = "b1 b5 b8 c1 c6 c9 m1 m7 m8 we ws dw dg";
const char* kJunk3 = "c2 c3 c4 c6 c7 b7 b8 m6 m7 m8 m9 dg dg";

// An action names one particular tile and not just its face, so the tests look up the seat's own
// copy through its hand.
MahjongTile* held(TableFixture& f, int seat, const char* tile) {
    return f.hand(seat).mahjongTileDataToMahjongTile(MahjongTileData(tile));
}

// Brings a new table to the moment when seat 0 is offered a riichi. The fixture is a member, so
// the struct must outlive the references that the tests take to it.
struct RiichiOffered {
    TableFixture f;
    RiichiOffered() {
        Script s;
        s.hands = {kTenpai, kJunk1, kJunk2, kJunk3};
        s.draws = "we";
        f.start(s);
        // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(f.runUntil([&] { return f.hand(0).riichi_available; }));
    }
};

TEST(SeatAction, ARiichiTakenBackBeforeItsTileReturnsTheDepositAndTheOffer) {
    RiichiOffered r;
    TableFixture& f = r.f;
    ASSERT_EQ(f.tc->submit(0, SeatAction::riichi()), SubmitResult::accepted);
    // The deposit is paid on declaring, before any tile is thrown, so there is something to give
    // back when the riichi is cancelled in this state.
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().state == TS::riichi_discard; }, 10));
    EXPECT_EQ(f.tc->view().bet_pool, 1000);
    EXPECT_TRUE(f.hand(0).double_riichi);

    ASSERT_EQ(f.tc->submit(0, SeatAction::cancelRiichi()), SubmitResult::accepted);
    EXPECT_EQ(f.tc->view().bet_pool, 0);
    EXPECT_EQ(f.tc->view().points[0], 25000);
    EXPECT_FALSE(f.hand(0).riichi || f.hand(0).double_riichi || f.hand(0).ippatsu_possible);
    // The state and the points are restored by submit itself, with no frame run. The buttons come
    // back only when the table steps again, hence the wait that follows.
    EXPECT_EQ(f.tc->view().state, TS::drawn_call);
    ASSERT_TRUE(f.runUntil([&] { return !f.ui.call_buttons.empty(); }, 10));
    EXPECT_EQ(f.ui.call_buttons, std::vector<ButtonCall>{ButtonCall::riichi}) << "offered again";

    // Declared again, taken back again at once (before the table moved), then passed.
    ASSERT_EQ(f.tc->submit(0, SeatAction::riichi()), SubmitResult::accepted);
    // No frame has run since the declaration, so the table has not reached riichi_discard; the
    // cancel must work here too and leave the offer standing.
    ASSERT_EQ(f.tc->submit(0, SeatAction::cancelRiichi()), SubmitResult::accepted);
    EXPECT_TRUE(f.hand(0).riichi_available);
    f.plc(0).declineAvailableCall();
    f.humanDiscard("we");
    // An upright tile shows that no trace of the two cancelled declarations reached the discard.
    EXPECT_FALSE(f.tc->visible_tiles->discards[0][0]->isSideways());
    EXPECT_EQ(f.tc->view().bet_pool, 0);
    EXPECT_EQ(f.tc->submit(0, SeatAction::cancelRiichi()), SubmitResult::nothing_to_cancel);
    f.expectInvariants();
}

TEST(SeatAction, ARiichiNamedWithItsTileThrowsItAndOneThatBreaksTenpaiIsChosenAgain) {
    {
        RiichiOffered r;
        TableFixture& f = r.f;
        // With the tile named, a single action covers both the declaration and the throw, so no
        // click is needed.
        ASSERT_EQ(f.tc->submit(0, SeatAction::riichi(held(f, 0, "we"))), SubmitResult::accepted);
        ASSERT_TRUE(f.runUntil([&] { return !f.tc->visible_tiles->discards[0].empty(); }, 10));
        EXPECT_EQ(f.tc->visible_tiles->discards[0][0]->toData(), MahjongTileData("we"));
        EXPECT_TRUE(f.tc->visible_tiles->discards[0][0]->isSideways());
        EXPECT_TRUE(f.hand(0).riichi);
        EXPECT_EQ(f.tc->submit(0, SeatAction::cancelRiichi()), SubmitResult::nothing_to_cancel)
            << "thrown: the riichi stands";
        f.expectInvariants();
    }
    {
        RiichiOffered r;
        TableFixture& f = r.f;
        // Without b2 the run b2 b3 b4 is broken and the hand is no longer tenpai. The riichi is
        // still accepted, but the tile is dropped and the table waits in riichi_discard for
        // another choice.
        ASSERT_EQ(f.tc->submit(0, SeatAction::riichi(held(f, 0, "b2"))), SubmitResult::accepted);
        ASSERT_TRUE(f.runUntil([&] { return f.tc->view().state == TS::riichi_discard; }, 10));
        // A few frames more, so that a throw of b2 that was merely late would still be caught.
        f.driver->runFrames(3);
        EXPECT_TRUE(f.tc->visible_tiles->discards[0].empty()) << "b2 would break tenpai";
        f.humanDiscard("we");
        EXPECT_TRUE(f.tc->visible_tiles->discards[0][0]->isSideways());
        f.expectInvariants();
    }
}

TEST(SeatAction, WhatTheTableDoesNotOfferIsRefusedAndChangesNothing) {
    RiichiOffered r;
    TableFixture& f = r.f;
    MahjongTile* other = f.hand(1).tiles.front();
    const struct {
        int32_t seat;
        SeatAction action;
        SubmitResult want;
    } cases[] = {
        {4, SeatAction::pass(), SubmitResult::no_seat},
        {0, SeatAction::pon(), SubmitResult::not_offered},
        {0, SeatAction::chi(2), SubmitResult::not_offered},
        {0, SeatAction::ron(), SubmitResult::not_offered},
        {0, SeatAction::tsumo(), SubmitResult::not_offered},
        {0, SeatAction::closedKan(), SubmitResult::not_offered},
        {0, SeatAction::passWin(), SubmitResult::not_offered},
        {1, SeatAction::riichi(), SubmitResult::not_offered},
        {0, SeatAction::riichi(other), SubmitResult::not_in_hand},
        {0, SeatAction::cancelRiichi(), SubmitResult::nothing_to_cancel},
        // The offers are up: it is not yet the seat's discard, nor ever a computer seat's.
        {0, SeatAction::discard(held(f, 0, "we")), SubmitResult::not_its_turn},
        {1, SeatAction::discard(other), SubmitResult::not_its_turn},
    };
    // All the cases share one table, so the offer and the state are checked again after each
    // refusal; a case that changed something would spoil those after it.
    for (const auto& c : cases) {
        EXPECT_EQ(f.tc->submit(c.seat, c.action), c.want)
            << "seat " << c.seat << " action " << static_cast<int>(c.action.kind);
        EXPECT_TRUE(f.hand(0).riichi_available && f.hand(0).waiting_on_call_response);
        EXPECT_FALSE(f.hand(0).riichi_taken);
        EXPECT_EQ(f.tc->view().state, TS::drawn_call);
    }
    f.plc(0).declineAvailableCall();
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().state == TS::discard; }, 10));
    // The same kind of action was refused as not_its_turn while the offers were up. Now that seat
    // 0 may discard, the refusal is about the tile, which belongs to seat 1.
    EXPECT_EQ(f.tc->submit(0, SeatAction::discard(other)), SubmitResult::not_in_hand);
    // The refused tile must not stay behind as the seat's selection, or a later frame could pick
    // it up.
    EXPECT_EQ(f.plc(0).tileSelectReady(), nullptr);
}

}  // namespace
}  // namespace riichi::testing
