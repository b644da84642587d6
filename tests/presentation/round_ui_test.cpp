// The round screen during a round: the call row the human's offers bring up (and
// what its buttons, a secondary press and the win button's pass do), the tutorial's
// click filter, the score panels, the winds and their hover names, the last-round
// switch of the next-round button, the records, the camera choice and the layout
// on a landscape and a portrait screen.
#include <gtest/gtest.h>

#include <optional>

#include "engine/log.hpp"
#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

using engine::ui::Rect;
using engine::ui::Vec2;

bool inside(const Rect& r, Vec2 screen) {
    return r.x >= 0 && r.y >= 0 && r.right() <= screen.x && r.bottom() <= screen.y && r.w > 0 &&
           r.h > 0;
}
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Seat 1 throws m5 on its first turn; the human holds three of them.
Script kanAndPonOffer() {
    Script s;
    s.hands = {"m5 m5 m5 b1 b4 b7 c2 c5 c8 we ws ww dr", "b1 b9 c1 c9 m1 m9 we ws ww wn dw dg m5",
               "b2 b3 c3 c4 c6 c7 b6 b8 m1 m9 dr dr c1", "b1 b4 b7 c2 c5 c8 m2 m8 m9 we ws dw dr"};
    s.draws = "dg wn";
    return s;
}

void playToKanAndPonOffer(ScreenFixture& f) {
    f.requestDiscards(1, "m5");
    f.start(kanAndPonOffer());
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("dg"));
    ASSERT_TRUE(f.runUntil([&] { return f.ui->callButtons()[0]->shown(); }, 100000));
}

TEST(RoundUi, KanAndPonOfferShowsTwoFacedButtonsAndTheKanButtonMakesTheQuad) {
    ScreenFixture f;
    playToKanAndPonOffer(f);
    UIController& ui = *f.ui;
    EXPECT_EQ(ui.callBinding(1), ButtonCall::kan);
    EXPECT_EQ(ui.callBinding(2), ButtonCall::pon);
    EXPECT_EQ(ui.callButtons()[0]->picture(), "sprites/Buttons/kan");
    EXPECT_EQ(ui.callButtons()[1]->picture(), "sprites/Buttons/pon");
    EXPECT_EQ(static_cast<engine::ui::Text*>(ui.callButtons()[0]->child(0))->text(), "KAN");
    EXPECT_EQ(static_cast<engine::ui::Text*>(ui.callButtons()[1]->child(0))->text(), "PON");
    EXPECT_FALSE(ui.callButtons()[2]->shown());
    EXPECT_FALSE(ui.callButtons()[3]->shown());
    EXPECT_FALSE(ui.callBinding(3).has_value());
    EXPECT_TRUE(ui.passCallButton()->shown());

    // One row on the right above the hand: kan, pon, then the pass button outermost.
    f.canvas.layout();
    const Rect kan = ui.callButtons()[0]->rect(), pon = ui.callButtons()[1]->rect(),
               pass = ui.passCallButton()->rect();
    EXPECT_LT(kan.x, pon.x);
    EXPECT_LT(pon.x, pass.x);
    EXPECT_FALSE(overlap(kan, pon));
    EXPECT_FALSE(overlap(pon, pass));
    EXPECT_GT(kan.x, 1920 / 2.0f);
    EXPECT_LT(kan.bottom(), 1080 * 0.8f);

    f.tap(*ui.callButtons()[0]);
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 1000));
    EXPECT_EQ(TableFixture::meldTiles(*f.hand(0).melds[0]), "m5 m5 m5 m5");
    EXPECT_FALSE(ui.callButtons()[0]->shown());
    EXPECT_FALSE(ui.passCallButton()->shown());
    EXPECT_FALSE(ui.callBinding(1).has_value());
    // A stolen tile shows in the records at once; the store is read again and written
    // once, as the round is cleared.
    EXPECT_EQ(f.settings.record(RecordIndex::tiles_stolen), 1);
    const int saves = f.settings.saves, reloads = f.settings.reloads;
    f.tc->endRound();
    EXPECT_EQ(f.settings.record(RecordIndex::tiles_stolen), 1);
    EXPECT_EQ(f.settings.reloads, reloads + 1);
    EXPECT_EQ(f.settings.saves, saves + 1);
    f.tc->endRound();
    EXPECT_EQ(f.settings.saves, saves + 1) << "a round that counted nothing saves nothing";
}

TEST(RoundUi, SecondaryPressDeclinesAnOfferedCall) {
    ScreenFixture f;
    playToKanAndPonOffer(f);
    HumanPointer p;
    p.secondary_pressed = true;
    f.ui->feedPointer(p);
    f.driver->step();
    EXPECT_FALSE(f.hand(0).pon_available);
    EXPECT_FALSE(f.hand(0).waiting_on_call_response);
    EXPECT_FALSE(f.ui->callButtons()[0]->shown());
    // The round goes on past the declined m5.
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[2].size() == 1; }, 100000));
    EXPECT_TRUE(f.hand(0).melds.empty());
}

TEST(RoundUi, RonOfferShowsTheRonFaceAndPassLetsTheTileGo) {
    ScreenFixture f;
    f.requestDiscards(1, "m5");
    f.start(humanRonOffer());
    f.passRiichi();
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("dr"));
    ASSERT_TRUE(f.runUntil([&] { return f.ui->winButton()->shown(); }, 100000));
    EXPECT_EQ(f.ui->winButton()->picture(), "sprites/Buttons/ron");
    EXPECT_EQ(static_cast<engine::ui::Text*>(f.ui->winButton()->child(0))->text(), "RON");
    EXPECT_TRUE(f.ui->passWinButton()->shown());
    EXPECT_FALSE(f.ui->callButtons()[0]->shown());

    f.tap(*f.ui->passWinButton());
    EXPECT_FALSE(f.ui->winButton()->shown());
    EXPECT_FALSE(f.hand(0).ron_available);
    EXPECT_TRUE(f.hand(0).passed_ron);
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[2].size() == 1; }, 100000));
    EXPECT_EQ(f.tc->view().winning_hand, 4);
}

// Presses of a win or a call button, as a player's finger gives them: several before
// the table's next frame, or one a frame while the table waits out its half second.
enum class Presses { once, three_in_one_frame, one_a_frame, then_pass };

void press(ScreenFixture& f, const engine::ui::UiNode& button, Presses how) {
    switch (how) {
        case Presses::once:
            f.tap(button);
            break;
        case Presses::three_in_one_frame:
            for (int i = 0; i < 3; ++i) f.tap(button);
            break;
        case Presses::one_a_frame:
            for (int i = 0; i < 40; ++i) {
                f.tap(button);
                f.driver->step();
            }
            break;
        case Presses::then_pass:
            f.tap(button);
            f.driver->step();
            f.plc(0).declineWin();  // the pass is not on screen any more: asked for directly
            break;
    }
}

TEST(RoundUi, AWinIsPaidOnceHoweverOftenItsButtonIsPressed) {
    std::optional<int32_t> once_points;
    for (const Presses how :
         {Presses::once, Presses::three_in_one_frame, Presses::one_a_frame, Presses::then_pass}) {
        SCOPED_TRACE(static_cast<int>(how));
        ScreenFixture f;
        f.requestDiscards(1, "m5");
        f.start(humanRonOffer());
        f.passRiichi();
        ASSERT_TRUE(f.humanToDiscard());
        f.tapTile(f.tileInHand("dr"));
        ASSERT_TRUE(f.runUntil([&] { return f.ui->winButton()->shown(); }, 100000));
        press(f, *f.ui->winButton(), how);
        EXPECT_FALSE(f.ui->winButton()->shown());
        EXPECT_FALSE(f.ui->passWinButton()->shown());
        ASSERT_TRUE(f.runUntil([&] { return f.ui->scoreButton()->shownInHierarchy(); }, 2000));
        // The panel's wait: presses on the spot where the button was reach nothing.
        press(f, *f.ui->winButton(), Presses::three_in_one_frame);
        f.driver->runFrames(60);
        f.tap(*f.ui->scoreButton());
        f.driver->runFrames(5);
        EXPECT_EQ(f.tc->view().winning_hand, 0);
        EXPECT_EQ(f.hand(0).tiles.size(), 14u);
        EXPECT_EQ(f.settings.record(RecordIndex::wins_by_ron), 1);
        EXPECT_EQ(f.tc->view().points[1] + f.tc->view().points[0], 50000);
        if (!once_points) once_points = f.tc->view().points[0];
        EXPECT_EQ(f.tc->view().points[0], *once_points);
        EXPECT_GT(f.tc->view().points[0], 25000);
        EXPECT_EQ(f.tc->checkTileAccounting(), "");
    }
}

TEST(RoundUi, ACallIsTakenOnceHoweverOftenItsButtonIsPressed) {
    for (const Presses how : {Presses::once, Presses::three_in_one_frame, Presses::one_a_frame}) {
        SCOPED_TRACE(static_cast<int>(how));
        ScreenFixture f;
        playToKanAndPonOffer(f);
        ASSERT_EQ(f.ui->callBinding(2), ButtonCall::pon);
        engine::ui::Button& pon = *f.ui->callButtons()[1];
        if (how == Presses::one_a_frame) {
            press(f, pon, how);
        } else {
            press(f, pon, how);
            // A second press straight at the seat, as a stale handler would give it.
            f.ui->callButton(2);
            f.plc(0).takeACall(ButtonCall::pon);
        }
        ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 1000));
        f.driver->runFrames(10);
        ASSERT_EQ(f.hand(0).melds.size(), 1u);
        EXPECT_EQ(TableFixture::meldTiles(*f.hand(0).melds[0]), "m5 m5 m5");
        EXPECT_EQ(f.settings.record(RecordIndex::tiles_stolen), 1);
        EXPECT_EQ(f.tc->view().current_turn, 0);
        EXPECT_EQ(f.tc->checkTileAccounting(), "");
    }
}

TEST(RoundUi, ClickFilterTakesOnlyTheAllowedTiles) {
    engine::LogCapture log;
    ScreenFixture f;
    f.start(humanRonOffer());
    f.passRiichi();
    ASSERT_TRUE(f.humanToDiscard());
    UIController& ui = *f.ui;
    auto discards = [&] { return f.tc->visible_tiles->discards[0].size(); };

    ui.tutorial_click_filter = true;
    f.tapTile(f.tileInHand("m4"));
    f.driver->runFrames(3);
    EXPECT_TRUE(log.contains("Didn't populate allowable_tile_clicks so disable the flag."));
    EXPECT_EQ(discards(), 0u);

    ui.tutorial_allowable_tile_clicks = {MahjongTileData("dr")};
    f.tapTile(f.tileInHand("c3"));
    f.driver->runFrames(3);
    EXPECT_TRUE(log.contains("Sorry click on the right one"));
    EXPECT_EQ(discards(), 0u);
    EXPECT_EQ(f.plc(0).tile_click, nullptr);

    // A press on one of the screen's own widgets is no tap on the tile behind it.
    ui.tutorial_click_filter = false;
    HumanPointer over_widget;
    over_widget.hovered_tile = f.tileInHand("dr");
    over_widget.position = f.centre(*ui.root().find("pause_button"));
    over_widget.primary_pressed = over_widget.primary_released = true;
    ui.feedPointer(over_widget);
    f.driver->runFrames(3);
    EXPECT_EQ(discards(), 0u);

    ui.tutorial_click_filter = true;
    f.tapTile(f.tileInHand("dr"));
    ASSERT_TRUE(f.runUntil([&] { return discards() == 1; }, 50));
    EXPECT_TRUE(log.contains("Click is allowed!"));
    EXPECT_EQ(f.tc->visible_tiles->discards[0][0]->toData(), MahjongTileData("dr"));
}

TEST(RoundUi, PauseResumeAndLeaveTheMatchMidRound) {
    ScreenFixture f;
    int left = 0;
    f.ui->onLeaveMatch().add([&] { ++left; });
    f.start(kanAndPonOffer());
    ASSERT_TRUE(f.humanToDiscard());
    engine::ui::UiNode& pause = *f.ui->root().find("pause_button");
    f.tap(pause);
    EXPECT_TRUE(f.tc->view().is_paused);
    EXPECT_TRUE(f.ui->pausePanel()->shown());
    f.tap(*f.ui->root().find("resume_button"));
    EXPECT_FALSE(f.tc->view().is_paused);
    EXPECT_FALSE(f.ui->pausePanel()->shown());

    f.tap(pause);
    f.tap(*f.ui->root().find("leave_match_button"));
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(f.tc->view().looking_at_main_menu);
    EXPECT_FALSE(f.tc->view().is_paused);
    EXPECT_FALSE(f.tc->view().hands_dealt);
    EXPECT_FALSE(f.ui->pausePanel()->shown());
    EXPECT_EQ(f.stats.rounds, 1);  // the abandoned round is counted as it ends
    EXPECT_EQ(f.ui->panelScoreTexts()[0]->text(), "You: 25,000");
    EXPECT_EQ(f.tc->checkTileAccounting(), "");
}

TEST(RoundUi, ScorePanelsShowEveryPointWithItsSign) {
    ScreenFixture f;
    f.ui->setPanelScores({18499, 100, -400, -1600});
    const char* const expected[4] = {"You: 18,499", "Mir: 100", "Cor: -400", "Tav: -1,600"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(f.ui->panelScoreTexts()[i]->text(), expected[i]);
    f.ui->clearPanelScores();
    EXPECT_EQ(f.ui->panelScoreTexts()[2]->text(), "Cor: ");
    f.ui->resetPanelScores();
    EXPECT_EQ(f.ui->panelScoreTexts()[3]->text(), "Tav: 25,000");
}

TEST(RoundUi, WindPicturesNameTheirWindUnderThePointer) {
    ScreenFixture f;
    UIController& ui = *f.ui;
    ui.updateWind(TileValue::south, TileValue::east);
    EXPECT_EQ(ui.seatWindImage()->picture(), "sprites/winds/south");
    EXPECT_EQ(ui.tableWindImage()->picture(), "sprites/winds/east");

    engine::ui::Text* name = ui.seatWindHover().mouseover_text;
    f.pointAt(f.centre(*ui.seatWindImage()));
    EXPECT_TRUE(name->shownInHierarchy());
    EXPECT_EQ(name->text(), "Seat Wind: South");
    f.pointAt(f.centre(*ui.tableWindImage()));
    EXPECT_EQ(name->text(), "Table Wind: East");
    f.pointAt({960, 540});
    EXPECT_FALSE(name->shownInHierarchy());

    // The first wind word the name holds, in the order east, south, north, west.
    EXPECT_EQ(WindMouseOver::windText("sprites/winds/west", false), "Seat Wind: West");
    EXPECT_EQ(WindMouseOver::windText("northeast", true), "Table Wind: East");
    EXPECT_EQ(WindMouseOver::windText("southwest", false), "Seat Wind: South");
    EXPECT_EQ(WindMouseOver::windText("North", false), "North");
}

TEST(RoundUi, TheTableShowsTheHumansOwnWindAndTurnsTheLastRoundsButtonIntoSummary) {
    struct Case {
        int32_t winds;
        bool endless;
        TileValue dealer_wind, table;
        TileValue human_wind;  // seat 0's own wind with that dealer
        const char* label;
    };
    const Case cases[] = {
        {1, false, TileValue::north, TileValue::east, TileValue::south, "SUMMARY"},
        {1, false, TileValue::west, TileValue::east, TileValue::west, "NEXT ROUND"},
        {1, false, TileValue::south, TileValue::east, TileValue::north, "NEXT ROUND"},
        {1, true, TileValue::north, TileValue::east, TileValue::south, "NEXT ROUND"},
        {2, false, TileValue::north, TileValue::east, TileValue::south, "NEXT ROUND"},
        {2, false, TileValue::north, TileValue::south, TileValue::south, "SUMMARY"},
        {2, true, TileValue::north, TileValue::south, TileValue::south, "NEXT ROUND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.winds << " winds, endless " << c.endless
                                          << ", dealer wind " << static_cast<int>(c.dealer_wind));
        ScreenFixture f;
        beginMatch(*f.tc, c.winds);
        f.ui->tutorial_endless_rounds = c.endless;
        TableAccess::of(*f.tc).seat_round = c.dealer_wind;
        TableAccess::of(*f.tc).table_round = c.table;
        f.tc->updateWinds();
        EXPECT_EQ(f.ui->nextRoundText()->text(), c.label);
        EXPECT_EQ(f.tc->isLastRound(), std::string(c.label) == "SUMMARY");
        EXPECT_EQ(f.ui->tableWindImage()->picture(), f.ui->windSprite(c.table));
        EXPECT_EQ(f.ui->seatWindImage()->picture(), f.ui->windSprite(c.human_wind));
        EXPECT_EQ(f.hand(0).seat_wind, c.human_wind);
        EXPECT_EQ(f.hand(f.tc->dealerSeat()).seat_wind, TileValue::east);
        f.ui->resetNextRoundButton();
        EXPECT_EQ(f.ui->nextRoundText()->text(), "NEXT ROUND");
    }
}

TEST(RoundUi, WhenSeatOneDealsTheHumanSeesNorthAndItsHoverNameSaysSo) {
    // The human dealt the first round and did not win it: seat 1 deals next.
    ScreenFixture f;
    f.tc->resetData();
    TableAccess::of(*f.tc).winning_hand = 1;
    f.tc->endRound();
    ASSERT_EQ(f.tc->dealerSeat(), 1);
    EXPECT_EQ(f.ui->seatWindImage()->picture(), "sprites/winds/north");
    f.pointAt(f.centre(*f.ui->seatWindImage()));
    EXPECT_EQ(f.ui->seatWindHover().mouseover_text->text(), "Seat Wind: North");
}

TEST(RoundUi, TheTutorialCountsNoRecords) {
    ScreenFixture f;
    f.ui->tutorial_dont_save = true;
    playToKanAndPonOffer(f);
    f.tap(*f.ui->callButtons()[0]);
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 1000));
    const int saves = f.settings.saves;
    f.tc->endRound();
    EXPECT_EQ(f.settings.record(RecordIndex::tiles_stolen), 0);
    EXPECT_EQ(f.settings.saves, saves);
}

TEST(RoundUi, CameraChoice) {
    ScreenFixture f;
    engine::CameraPose table_camera, hand_camera;
    auto state = [&] {
        return std::string(table_camera.enabled ? "T" : "t") + (hand_camera.enabled ? "H" : "h") +
               (table_camera.drawsLayer(engine::kCurrentHandLayer) ? "+" : "-");
    };
    hand_camera.enabled = false;
    // The table asks for the close-up as it is made, before the cameras are handed in.
    f.ui->enableZoomCamera();
    EXPECT_EQ(state(), "Th+");
    f.ui->setCameras(&table_camera, &hand_camera);
    EXPECT_EQ(state(), "TH-");
    f.ui->toggleZoomCamera();
    EXPECT_EQ(state(), "Th+");
    f.ui->toggleZoomCamera();
    EXPECT_EQ(state(), "TH-");
    f.ui->hideZoomCamera();
    EXPECT_EQ(state(), "TH+");
    f.ui->showZoomCamera();
    EXPECT_EQ(state(), "TH-");
    f.ui->disableBigHandCamera();
    EXPECT_EQ(state(), "Th-");
    f.ui->updateSelectedCamera();
    EXPECT_EQ(state(), "Th-");
    EXPECT_EQ(f.ui->selectedCamera(), 1);
    f.ui->updateSelectedCamera();
    EXPECT_EQ(state(), "tH-");
    EXPECT_EQ(f.ui->selectedCamera(), 0);
}

TEST(RoundUi, LayoutFitsLandscapeAndPortraitScreens) {
    for (const Vec2 screen : {Vec2{1920, 1080}, Vec2{1080, 2340}, Vec2{1280, 720}}) {
        ScreenFixture f(screen);
        UIController& ui = *f.ui;
        const int w = static_cast<int>(screen.x);
        EXPECT_EQ(ui.genericFontSize(), w * 80 / 1920);
        EXPECT_EQ(ui.yakuTextFontSize(), w * 80 / 1920);
        EXPECT_EQ(ui.descriptionFontSize(), w * 60 / 1920);
        EXPECT_FLOAT_EQ(ui.yakuTextSpacing(), screen.x / 1920 * 2);

        // The fullest row: four calls and the pass button.
        ui.enableCallButton(
            {ButtonCall::kan, ButtonCall::pon, ButtonCall::chi, ButtonCall::riichi});
        f.canvas.layout();
        std::vector<Rect> row;
        for (engine::ui::Button* b : ui.callButtons()) row.push_back(b->rect());
        row.push_back(ui.passCallButton()->rect());
        const float finger = std::max(screen.x, screen.y) * 0.03f;
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_TRUE(inside(row[i], screen)) << screen.x << "x" << screen.y << " button " << i;
            EXPECT_GE(row[i].h, finger);
            EXPECT_GE(row[i].w, finger);
            for (size_t j = i + 1; j < row.size(); ++j) EXPECT_FALSE(overlap(row[i], row[j]));
        }
        // The score panels at the four sides, the banner in the middle.
        const Rect you = ui.root().find("score panel 0")->rect();
        const Rect mir = ui.root().find("score panel 1")->rect();
        const Rect cor = ui.root().find("score panel 2")->rect();
        const Rect tav = ui.root().find("score panel 3")->rect();
        for (const Rect& r : {you, mir, cor, tav}) EXPECT_TRUE(inside(r, screen));
        EXPECT_GT(you.y, screen.y * 0.8f);
        EXPECT_GT(mir.x, screen.x * 0.7f);
        EXPECT_LT(cor.bottom(), screen.y * 0.2f);
        EXPECT_LT(tav.right(), screen.x * 0.3f);
        ui.updateWinBanner(TileValue::east);
        ui.enableEndRoundPanel();
        f.canvas.layout();
        const Rect banner = ui.winBanner()->parent()->rect();
        EXPECT_TRUE(inside(banner, screen));
        EXPECT_NEAR(banner.x + banner.w / 2, screen.x / 2, 1);
        EXPECT_TRUE(inside(ui.endRoundPanel()->rect(), screen));
        EXPECT_TRUE(inside(ui.scoreButton()->rect(), screen));
    }
}

TEST(RoundUi, TurningTheScreenLaysItOutAgain) {
    ScreenFixture f;
    f.canvas.setSize({1080, 1920});
    f.driver->step();
    EXPECT_EQ(f.ui->genericFontSize(), 1080 * 80 / 1920);
    f.canvas.layout();
    EXPECT_LE(f.ui->callButtons()[0]->parent()->rect().right(), 1080.0f);
}

}  // namespace
}  // namespace riichi::testing
