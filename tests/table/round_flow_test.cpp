// The round driver and the table set-up: deck, wall build, deal, the idle rule, offers,
// the human's clicks, and a whole round of computer seats.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;

TEST(TableSetup, TheUnshuffledDeckIsFourRunsInTemplateOrder) {
    TableFixture f;
    ASSERT_EQ(f.tc->mahjong_deck.size(), 136u);
    EXPECT_EQ(f.tc->mahjong_deck[0]->toData(), MahjongTileData("b1"));
    EXPECT_EQ(f.tc->mahjong_deck[1]->toData(), MahjongTileData("b2"));
    EXPECT_EQ(f.tc->mahjong_deck[27]->toData(), MahjongTileData("dw"));
    EXPECT_EQ(f.tc->mahjong_deck[30]->toData(), MahjongTileData("we"));
    EXPECT_EQ(f.tc->mahjong_deck[34]->toData(), MahjongTileData("b1"));
    EXPECT_EQ(f.tc->view().tile_templates[0].resource, "greenprefabs/bam/bam1");
    // English marks are on unless the player turns them off.
    EXPECT_EQ(f.tc->view().tile_templates[30].resource, "greenprefabs/hon/weast_eng");
    EXPECT_EQ(f.hand(0).object().name(), "East Hand");
    EXPECT_EQ(f.hand(3).object().name(), "North Hand");
    EXPECT_EQ(f.tc->tileToMaterialString(*f.tc->mahjong_deck[13]), "5_cir");
    EXPECT_EQ(f.tc->tileToMaterialString(*f.tc->mahjong_deck[29]), "dragon_red");
    for (MahjongTile* t : f.tc->all_tiles) EXPECT_TRUE(t->object->hasTag("tile"));

    f.tc->shuffleDeck();
    EXPECT_EQ(f.tc->mahjong_deck, f.tc->all_tiles) << "both lists keep one order";
}

TEST(TableSetup, DeckSwapsExchangeTilesAndSkipEqualPositions) {
    TableFixture f;
    TableAccess::of(*f.tc).secret_deck_swap = true;
    TableAccess::of(*f.tc).secret_deck_indexes_original = {0, 5};
    TableAccess::of(*f.tc).secret_deck_indexes_swapped = {2, 5};
    engine::LogCapture log;
    f.tc->resetTiles();
    EXPECT_EQ(f.tc->mahjong_deck[0]->toData(), MahjongTileData("b3"));
    EXPECT_EQ(f.tc->mahjong_deck[2]->toData(), MahjongTileData("b1"));
    EXPECT_EQ(log.count("Switched "), 1u);
    EXPECT_TRUE(log.contains("Switched 1 bamboo to 3 bamboo"));
}

TEST(TableSetup, FastWallBuildThenAThirteenFrameDeal) {
    TableFixture f;
    f.tc->resetData();
    f.tc->lookAwayMainMenu();
    f.tc->resetTurnState();
    f.tc->toggleBuildWall();
    f.driver->step();
    EXPECT_TRUE(f.tc->mahjong_deck.empty()) << "the whole deck goes into the wall at once";
    EXPECT_FALSE(f.tc->view().dealing_in_progress);
    int frames = 0;
    while (!f.tc->view().hands_dealt && frames < 50) {
        f.driver->step();
        ++frames;
    }
    EXPECT_EQ(frames, 13);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.hand(i).tiles.size(), 13u) << i;
    EXPECT_EQ(f.tc->wall->liveTilesLeft(), 70);
    EXPECT_EQ(f.tc->view().game_round, 1);
    EXPECT_EQ(f.hand(0).seat_wind, TileValue::east);
    EXPECT_EQ(f.hand(1).seat_wind, TileValue::south);
    EXPECT_EQ(f.hand(3).seat_wind, TileValue::north);
    f.expectInvariants();
}

TEST(TableSetup, SeatWindsFollowTheDealer) {
    TableFixture f({AI, AI, AI, AI});
    f.tc->resetData();
    TableAccess::of(*f.tc).seat_round = TileValue::west;  // seat 2 deals
    f.tc->updateDealer();
    f.tc->lookAwayMainMenu();
    TableAccess::of(*f.tc).current_turn = f.tc->dealerSeat();
    f.tc->toggleBuildWall();
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 100));
    EXPECT_TRUE(f.hand(2).is_dealer);
    EXPECT_EQ(f.hand(2).seat_wind, TileValue::east);
    EXPECT_EQ(f.hand(3).seat_wind, TileValue::south);
    EXPECT_EQ(f.hand(0).seat_wind, TileValue::west);
    EXPECT_EQ(f.hand(1).seat_wind, TileValue::north);
    ASSERT_TRUE(f.runUntil([&] { return f.hand(2).tiles.size() == 14; }, 10))
        << "the dealer draws first";
    for (int i : {0, 1, 3}) EXPECT_EQ(f.hand(i).tiles.size(), 13u) << i;
}

TEST(RoundDriver, ComputerSeatsWithoutCallsPlaySeventyDrawsToAnExhaustiveDraw) {
    TableFixture f({AI, AI, AI, AI});
    for (PlayerHand* h : f.tc->hands) {
        h->tutorial_disable_ron = h->tutorial_disable_tsumo = h->tutorial_disable_riichi = true;
    }
    f.tc->resetData();
    f.tc->shuffleDeck();
    f.tc->lookAwayMainMenu();
    f.tc->toggleBuildWall();
    ASSERT_TRUE(f.runToRoundEnd());
    size_t discards = 0;
    for (const auto& row : f.tc->visible_tiles->discards) discards += row.size();
    EXPECT_EQ(discards, 70u);
    EXPECT_EQ(f.tc->view().winning_hand, 4);
    EXPECT_EQ(f.ui.win_banner, "DRAWN GAME");
    EXPECT_TRUE(f.ui.end_round_panel_shown);
    EXPECT_EQ(f.tc->view().game_round, 71);
    f.expectInvariants();
}

TEST(RoundDriver, NothingAdvancesWhileATileMoves) {
    TableFixture f({AI, AI, AI, AI});
    f.tc->resetData();
    f.tc->lookAwayMainMenu();
    f.tc->toggleBuildWall();
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 100));
    f.driver->runFrames(3);  // the deal's last moves
    // A queued move holds the table, however ready the seat is.
    MahjongTile* t = f.hand(1).tiles[0];
    t->animation_controller->addAnimation({0, 5, 0}, 1.0f);
    const size_t before = f.hand(0).tiles.size();
    const TS state = f.tc->view().state;
    f.driver->runFrames(30);
    EXPECT_EQ(f.hand(0).tiles.size(), before);
    EXPECT_EQ(f.tc->view().state, state);
    EXPECT_TRUE(f.tc->view().is_animating);
    f.driver->runFrames(40);
    EXPECT_FALSE(f.tc->view().is_animating);
}

TEST(RoundDriver, ADiscardOutsideARoundIsOfferedToNobody) {
    TableFixture f;
    TableAccess::of(*f.tc).game_round = 0;
    MahjongTile& tile = *f.tc->all_tiles[0];
    f.tc->nextRoundDiscard(tile);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.hand(i).waiting_on_call_response);
    EXPECT_EQ(f.tc->view().game_round, 0);
}

TEST(RoundDriver, PauseHoldsTheTableAndEscapeTogglesIt) {
    TableFixture f({AI, AI, AI, AI});
    f.tc->resetData();
    f.tc->lookAwayMainMenu();
    f.tc->toggleBuildWall();
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 100));
    f.tc->keys.escape = true;
    f.driver->step();
    EXPECT_TRUE(f.tc->view().is_paused);
    EXPECT_TRUE(f.ui.pause_menu_shown);
    const int live = f.tc->wall->liveTilesLeft();
    f.driver->runFrames(50);
    EXPECT_EQ(f.tc->wall->liveTilesLeft(), live);
    EXPECT_EQ(f.scene.clock().timeScale(), 0);
    f.tc->keys.escape = true;
    f.driver->step();
    EXPECT_FALSE(f.tc->view().is_paused);
}

// ---- the human's input -----------------------------------------------------------------

const char* kJunk1 = "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr";
const char* kJunk2 = "b1 b5 b8 c1 c6 c9 m1 m7 m8 we ws dw dg";
const char* kJunk3 = "c2 c3 c4 c6 c7 b7 b8 m6 m7 m8 m9 dg dg";

TEST(HumanInput, TheClickFilterTakesOnlyTheAllowedTiles) {
    TableFixture f;
    Script s;
    s.hands = {"m5 c3 b2 b4 b6 b8 c5 c7 c9 m1 m3 we dr", kJunk1, kJunk2, kJunk3};
    s.draws = "wn";
    f.start(s);
    f.ui.tutorial_click_filter = true;
    f.ui.tutorial_allowable_tile_clicks = {MahjongTileData("m5")};
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().state == TS::discard; }));
    engine::LogCapture log;
    f.click("c3");
    f.driver->runFrames(3);
    EXPECT_TRUE(log.contains("Sorry click on the right one"));
    EXPECT_TRUE(f.tc->visible_tiles->discards[0].empty());
    f.humanDiscard("m5");
    EXPECT_TRUE(log.contains("Click is allowed!"));
    EXPECT_EQ(f.tc->visible_tiles->discards[0][0]->toData(), MahjongTileData("m5"));
}

TEST(HumanInput, AClickOnATileOutsideTheHandDiscardsNothing) {
    TableFixture f;
    Script s;
    s.hands = {"m5 c3 b2 b4 b6 b8 c5 c7 c9 m1 m3 we dr", kJunk1, kJunk2, kJunk3};
    s.draws = "wn";
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().state == TS::discard; }));
    f.ui.clickTile(f.hand(1).tiles[0]);  // another seat's tile
    f.driver->runFrames(3);
    EXPECT_TRUE(f.tc->visible_tiles->discards[0].empty());
    // The hand's own answer to a stray selection is the drawn tile.
    f.plc(0).tile_click = f.hand(1).tiles[0];
    MahjongTile* drawn = f.hand(0).last_tile_added;
    EXPECT_EQ(f.hand(0).discardSelectedTile(), drawn);
}

TEST(HumanInput, TheTutorHighlightsAChoiceWithoutDiscardingIt) {
    TableFixture f;
    f.settings.ENABLE_TUTOR = true;
    Script s;
    s.hands = {"m5 c3 b2 b4 b6 b8 c5 c7 c9 m1 m3 we dr", kJunk1, kJunk2, kJunk3};
    s.draws = "wn";
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).tutor_tile != nullptr; }));
    MahjongTile* hint = f.hand(0).tutor_tile;
    EXPECT_EQ(f.hand(0).tiles.size(), 14u);
    EXPECT_EQ(f.tc->tileForObject(hint->object), hint);
    f.humanDiscard("m5");
    EXPECT_EQ(f.hand(0).tutor_tile, nullptr);
    EXPECT_EQ(f.tc->visible_tiles->discards[0][0]->toData(), MahjongTileData("m5"));
}

TEST(HumanInput, KanAndRiichiButtonsComeInThatOrder) {
    TableFixture f;
    Script s;
    s.hands = {"c9 c9 c9 b2 b3 b4 c3 c4 c5 m3 m4 b6 b6", kJunk1,
               "b1 b5 b8 c1 c6 m2 m1 m7 m8 we ws dw dg", kJunk3};
    s.draws = "c9";  // a quad, and the hand stays tenpai on m2 m5
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return !f.ui.call_buttons.empty(); }));
    EXPECT_EQ(f.ui.call_buttons, (std::vector<ButtonCall>{ButtonCall::kan, ButtonCall::riichi}));
    f.plc(0).declineAvailableCall();
    EXPECT_TRUE(f.ui.call_buttons.empty());
    EXPECT_FALSE(f.hand(0).waiting_on_call_response);
}

}  // namespace
}  // namespace riichi::testing
