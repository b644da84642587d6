// What the table tells the player at a glance: the centre panel (round, honba,
// riichi sticks, tiles left, dora indicators) and each seat's wind, dealer, turn and
// riichi marks, through a scripted round; and where they sit, clear of every tile the
// table camera shows, on a landscape, a 4:3 and a portrait screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/raycast.hpp"
#include "engine/scene.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/table_cameras.hpp"
#include "presentation/table_info.hpp"
#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

using engine::ui::Rect;
using engine::ui::Vec2;

// Seat 1 throws m5 on its first turn; the human holds three of them. The kan reveals
// the second indicator.
Script kanOffer() {
    Script s;
    s.hands = {"m5 m5 m5 b1 b4 b7 c2 c5 c8 we ws ww dr", "b1 b9 c1 c9 m1 m9 we ws ww wn dw dg m5",
               "b2 b3 c3 c4 c6 c7 b6 b8 m1 m9 dr dr c1", "b1 b4 b7 c2 c5 c8 m2 m8 m9 we ws dw dr"};
    s.draws = "dg wn";
    s.indicators = "b9 wn";
    s.replacements = "c9";
    return s;
}

std::vector<std::string> doraPictures(UIController& ui) {
    std::vector<std::string> out;
    if (auto* row = dynamic_cast<SpriteHand*>(ui.doraRowPanel()->findChild("spritehand")))
        for (const engine::ui::Image* p : row->pictures()) out.push_back(p->name());
    return out;
}

std::string marks(const std::array<engine::ui::Image*, 4>& m) {
    std::string out;
    for (const engine::ui::Image* i : m) out += i->shown() ? '1' : '0';
    return out;
}

std::string winds(UIController& ui) {
    std::string out;
    for (const engine::ui::Text* t : ui.seatWindTexts()) out += t->text();
    return out;
}

TEST(TableInfo, WindsAndRoundNamesCountFromTheFirstDealer) {
    EXPECT_EQ(roundName(TileValue::east, 0), "East 1");
    EXPECT_EQ(roundName(TileValue::south, 3), "South 4");
    ScreenFixture f;
    EXPECT_EQ(f.tc->seatWind(0), TileValue::east);
    TableAccess::of(*f.tc).seat_round = TileValue::south;  // seat 1 deals
    EXPECT_EQ(f.tc->seatWind(0), TileValue::north);
    EXPECT_EQ(f.tc->seatWind(3), TileValue::west);
    EXPECT_EQ(f.tc->seatWind(1), TileValue::east);
}

TEST(TableInfo, TheCentrePanelFollowsADealerRepeatAndADealerChange) {
    ScreenFixture f;
    UIController& ui = *f.ui;
    f.requestDiscards(1, "m5");
    f.start(humanRonOffer());
    f.driver->step();
    EXPECT_TRUE(ui.tableInfoPanel()->shown());
    EXPECT_EQ(ui.roundNameText()->text(), "East 1");
    EXPECT_EQ(ui.honbaText()->text(), "Honba 0");
    EXPECT_EQ(ui.riichiSticksText()->text(), "Riichi 0");
    EXPECT_EQ(doraPictures(ui), std::vector<std::string>{"c1"});
    EXPECT_EQ(winds(ui), "ESWN");
    EXPECT_EQ(marks(ui.dealerMarks()), "1000");

    f.passRiichi();
    ASSERT_TRUE(f.humanToDiscard());
    f.driver->step();
    EXPECT_EQ(ui.tilesLeftText()->text(),
              "Tiles left " + std::to_string(f.tc->wall->liveTilesLeft()));
    EXPECT_EQ(ui.tilesLeftText()->text(), "Tiles left 69");  // 136 - 14 dead - 52 dealt - 1
    EXPECT_EQ(marks(ui.turnMarks()), "1000");
    f.tapTile(f.tileInHand("dr"));
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().current_turn == 1; }, 100000));
    f.driver->step();
    EXPECT_EQ(marks(ui.turnMarks()), "0100");
    ASSERT_TRUE(f.runUntil([&] { return ui.winButton()->shown(); }, 100000));
    f.tap(*ui.winButton());
    ASSERT_TRUE(f.runUntil([&] { return ui.endRoundPanel()->shown(); }, 1000));
    f.driver->step();
    EXPECT_EQ(marks(ui.turnMarks()), "0000");

    // The dealer won: the same round again, one honba on the table.
    f.tap(*ui.scoreButton());
    f.tap(*ui.nextRoundButton());
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 1000));
    f.driver->step();
    EXPECT_EQ(ui.roundNameText()->text(), "East 1");
    EXPECT_EQ(ui.honbaText()->text(), "Honba 1");
    EXPECT_EQ(marks(ui.dealerMarks()), "1000");

    // Seat 1 wins the next: the deal passes to it, the honba go.
    TableAccess::of(*f.tc).winning_hand = 1;
    TableAccess::of(*f.tc).honba = 0;
    f.tc->endRound();
    f.driver->step();
    EXPECT_EQ(ui.roundNameText()->text(), "East 2");
    EXPECT_EQ(winds(ui), "NESW");
    EXPECT_EQ(marks(ui.dealerMarks()), "0100");
    EXPECT_EQ(ui.seatWindTexts()[0]->text(), "N");
}

TEST(TableInfo, TheCentrePanelNamesTheRulesAndTheOpponentsStrength) {
    struct Case {
        RulePreset rules;
        std::array<AITier, 3> tiers;
        const char* line;
    };
    const Case cases[] = {
        {RulePreset::classic, {AITier::normal, AITier::normal, AITier::normal}, "Classic / Normal"},
        {RulePreset::standard,
         {AITier::expert, AITier::expert, AITier::expert},
         "Standard / Expert"},
        {RulePreset::standard,
         {AITier::strong, AITier::expert, AITier::strong},
         "Standard / Mixed"},
    };
    for (const Case& c : cases) {
        ScreenFixture f;
        f.tc->setRules(Rules::of(c.rules));
        for (size_t i = 1; i < 4; ++i) f.hand(static_cast<int>(i)).ai->setTier(c.tiers[i - 1]);
        f.start(humanRonOffer());
        f.driver->step();
        EXPECT_EQ(readTableInfo(*f.tc).rules_line, c.line);
        const auto* shown =
            dynamic_cast<const engine::ui::Text*>(f.ui->tableInfoPanel()->find("rules"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), c.line);
    }
}

TEST(TableInfo, AKanKeepsTheLiveWallAndAddsAnIndicator) {
    ScreenFixture f;
    UIController& ui = *f.ui;
    f.requestDiscards(1, "m5");
    f.start(kanOffer());
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("dg"));
    ASSERT_TRUE(f.runUntil([&] { return ui.callButtons()[0]->shown(); }, 100000));
    f.driver->step();
    const std::string before = ui.tilesLeftText()->text();
    EXPECT_EQ(doraPictures(ui), std::vector<std::string>{"b9"});
    f.tap(*ui.callButtons()[0]);
    ASSERT_TRUE(f.runUntil(
        [&] { return f.tc->view().current_turn == 0 && f.tc->view().state == TS::discard; },
        100000));
    f.driver->step();
    // The replacement comes from the dead wall: the live wall deals as many tiles as before.
    EXPECT_EQ(ui.tilesLeftText()->text(), before);
    EXPECT_EQ(ui.tilesLeftText()->text(),
              "Tiles left " + std::to_string(f.tc->wall->liveTilesLeft()));
    EXPECT_EQ(doraPictures(ui), (std::vector<std::string>{"b9", "wn"}));
}

TEST(TableInfo, ARiichiMarksItsSeatAndPutsAStickOnTheTable) {
    ScreenFixture f;
    UIController& ui = *f.ui;
    f.requestDiscards(1, "m5");
    f.start(humanRonOffer());
    f.declareRiichi("dr");
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().current_turn == 1; }, 100000));
    f.driver->step();
    EXPECT_EQ(marks(ui.riichiMarks()), "1000");
    EXPECT_EQ(ui.riichiSticksText()->text(), "Riichi 1");
    EXPECT_EQ(ui.callOutTexts()[0]->text(), "RIICHI");
    EXPECT_TRUE(ui.callOutTexts()[0]->shownInHierarchy());
    // It goes after its moment.
    const double said = f.scene.clock().time();
    ASSERT_TRUE(f.runUntil([&] { return !ui.callOutTexts()[0]->shownInHierarchy(); }, 1000));
    EXPECT_GE(f.scene.clock().time() - said, ui.callOutSeconds() / 2);
}

TEST(TableInfo, PlacementsSortByPointsAndTiesGoBySeatOrder) {
    struct Case {
        std::array<int32_t, 4> points;
        std::array<int32_t, 4> order;
    };
    const Case cases[] = {{{25000, 25000, 25000, 25000}, {0, 1, 2, 3}},
                          {{20000, 32400, 20000, 27600}, {1, 3, 0, 2}},
                          {{-1600, 40000, 40000, 21600}, {1, 2, 3, 0}}};
    for (const Case& c : cases) EXPECT_EQ(placementOrder(c.points), c.order);
    EXPECT_EQ(placementLine(0, 1, 32400, 25000), "1st  Mir  32,400  (+7,400)");
    EXPECT_EQ(placementLine(3, 0, -1600, 25000), "4th  You  -1,600  (-26,600)");
    EXPECT_EQ(placementLine(1, 2, 25000, 25000), "2nd  Cor  25,000  (0)");
}

TEST(TableInfo, DrawPaymentsShareThreeThousand) {
    const std::array<bool, 4> none{}, all{true, true, true, true};
    EXPECT_EQ(drawPayments(none), (std::array<int32_t, 4>{}));
    EXPECT_EQ(drawPayments(all), (std::array<int32_t, 4>{}));
    EXPECT_EQ(drawPayments({false, true, false, false}),
              (std::array<int32_t, 4>{-1000, 3000, -1000, -1000}));
    EXPECT_EQ(drawPayments({true, false, true, false}),
              (std::array<int32_t, 4>{1500, -1500, 1500, -1500}));
    EXPECT_EQ(drawPayments({true, true, false, true}),
              (std::array<int32_t, 4>{1000, 1000, -3000, 1000}));
}

// A drawn round lists every seat, tenpai or noten with its payment, and shows the
// waiting hands; the score page names the seats as their panels do.
TEST(TableInfo, TheDrawnGamePanelListsTenpaiAndNotenSeats) {
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(std::to_string(k) + " tenpai");
        ScreenFixture f;
        Script s;
        for (int i = 0; i < 4; ++i)
            s.hands[static_cast<size_t>(i)] = i < k ? kTenpaiHands[i] : kNotenHand;
        f.start(s);
        ASSERT_EQ(f.hand(0).tiles.size(), 13u);
        TableAccess::of(*f.tc).winning_hand = 4;
        f.ui->updateWinBanner(TileValue::bad_value);
        f.ui->enableEndRoundPanel();
        std::array<bool, 4> tenpai{};
        for (int i = 0; i < 4; ++i) tenpai[static_cast<size_t>(i)] = i < k;
        const std::array<int32_t, 4> pay = drawPayments(tenpai);
        ASSERT_EQ(f.ui->yakuTexts().size(), 4u);
        f.canvas.layout();
        for (int i = 0; i < 4; ++i) {
            std::string want = std::string(panelLabel(i)) + (i < k ? "tenpai" : "noten");
            const int32_t p = pay[static_cast<size_t>(i)];
            if (p != 0) want += std::string("  ") + (p > 0 ? "+" : "") + formatPoints(p);
            EXPECT_EQ(f.ui->yakuTexts()[static_cast<size_t>(i)]->text(), want);
            auto* row =
                dynamic_cast<SpriteHand*>(f.ui->root().find("tenpai hand " + std::to_string(i)));
            EXPECT_EQ(row != nullptr, i < k) << i;
            if (row) {
                EXPECT_EQ(row->pictures().size(), 13u);
            }
            // What it waits on, after the hand.
            auto* waits =
                dynamic_cast<SpriteHand*>(f.ui->root().find("tenpai waits " + std::to_string(i)));
            ASSERT_EQ(waits != nullptr, i < k) << i;
            if (waits) {
                static const char* const kWaits[4] = {"c2 c3", "c2 c4 c5", "c9", "c5 c8"};
                std::string names;
                for (const engine::ui::Image* pic : waits->pictures())
                    names += (names.empty() ? "" : " ") + pic->name();
                EXPECT_EQ(names, kWaits[i]);
                EXPECT_GT(waits->rect().x, row->rect().right());
            }
        }
        // Settling pays what the panel said.
        const auto before = f.tc->view().points;
        f.tap(*f.ui->scoreButton());
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(f.tc->view().points[i] - before[i], pay[i]) << i;
        EXPECT_EQ(f.ui->scoreTexts()[1]->text().rfind("Mir: ", 0), 0u);
        f.tap(*f.ui->nextRoundButton());
        EXPECT_EQ(f.ui->root().find("tenpai hand 0"), nullptr);
    }
}

// The pon and the kan of a discard from the seat on the right: the called tile lies
// rightmost, the hand closes up behind the tiles that went, and the result's tile rows
// draw the meld as it lies.
TEST(TableInfo, AMeldLiesTowardItsDiscarderAndTheHandClosesUp) {
    for (const int button : {1, 2}) {  // the offer lists kan first, then pon
        SCOPED_TRACE(button == 1 ? "kan" : "pon");
        ScreenFixture f;
        UIController& ui = *f.ui;
        f.requestDiscards(1, "m5");
        f.start(kanOffer());
        ASSERT_TRUE(f.humanToDiscard());
        f.tapTile(f.tileInHand("dg"));
        ASSERT_TRUE(f.runUntil([&] { return ui.callButtons()[0]->shown(); }, 100000));
        f.tap(*ui.callButtons()[static_cast<size_t>(button - 1)]);
        ASSERT_TRUE(f.runUntil(
            [&] {
                return !f.hand(0).melds.empty() && f.tc->view().current_turn == 0 &&
                       f.tc->view().state == TS::discard;
            },
            100000));
        // The call is said on screen by the seat that made it, for a moment.
        f.driver->step();
        EXPECT_EQ(ui.callOutTexts()[0]->text(), button == 1 ? "KAN" : "PON");
        EXPECT_TRUE(ui.callOutTexts()[0]->shownInHierarchy());
        f.runUntil([&] { return f.tc->view().master_animation_list.idle(); }, 1000);
        const std::vector<std::string> rows =
            handPictureRows(f.hand(0), nullptr, f.tc->visible_tiles->calls[0]);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1], button == 1 ? "m5 m5 m5 _m5" : "m5 m5 _m5");
        // One step between neighbours, but for the drawn tile set apart at the end.
        std::vector<float> xs;
        for (const MahjongTile* t : f.hand(0).tiles)
            if (t != f.hand(0).last_tile_added) xs.push_back(t->object->localPosition().x);
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 1.0f, 1e-3f) << i;
    }
}

// A riichi hand's win shows the dora and the ura-dora indicators, the honba and the
// deposits over the winning hand, the winning tile set apart at the end.
TEST(TableInfo, ARiichiWinShowsBothIndicatorRowsAndTheDeposits) {
    ScreenFixture f;
    UIController& ui = *f.ui;
    f.requestDiscards(1, "m5");
    Script s = humanRonOffer();
    s.indicators = "c1";
    f.start(s);
    f.declareRiichi("dr");
    ASSERT_TRUE(f.runUntil([&] { return ui.winButton()->shown(); }, 100000));
    f.tap(*ui.winButton());
    ASSERT_TRUE(f.runUntil([&] { return ui.endRoundPanel()->shown(); }, 1000));
    auto pictures = [&](const std::string& name) {
        std::vector<std::string> out;
        if (auto* row = dynamic_cast<SpriteHand*>(ui.endRoundPanel()->find(name)))
            for (const engine::ui::Image* p : row->pictures()) out.push_back(p->name());
        return out;
    };
    EXPECT_EQ(pictures("Dora indicators"), std::vector<std::string>{"c1"});
    ASSERT_EQ(pictures("Ura-dora indicators").size(), 1u);
    EXPECT_EQ(pictures("Ura-dora indicators")[0],
              f.tc->wall->ura_dora_indicators[0].getShortName());
    auto* honba = ui.root().find<engine::ui::Text>("honba and deposits");
    ASSERT_NE(honba, nullptr);
    EXPECT_EQ(honba->text(), "Honba 0   Deposits 1,000");
    EXPECT_EQ(pictures("spritehand").back(), "*m5");
    // Without riichi there is no ura-dora row: the next round's draw has none.
    f.tap(*ui.scoreButton());
    f.tap(*ui.nextRoundButton());
    EXPECT_EQ(ui.root().find("Dora indicators"), nullptr);
}

// Every tile the table camera shows stays clear of the centre panel and the seat
// panels; the panels stay on the screen and clear of one another.
TEST(TableInfo, NothingCoversATileOnThreeScreenShapes) {
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{540, 960}}) {
        ScreenFixture f(screen);
        UIController& ui = *f.ui;
        engine::CameraPose table_camera, hand_camera;
        // As the game places it for the screen's shape.
        const TableViewPose view = tableViewPose(screen.x / screen.y);
        table_camera.position = view.position;
        table_camera.euler = view.euler;
        table_camera.fov = view.fov;
        ui.setCameras(&table_camera, &hand_camera);
        // Every tile is out: the four hands, the wall and the dead wall.
        f.start(humanRonOffer());
        f.driver->step();
        f.canvas.layout();
        std::vector<Rect> panels = {ui.tableInfoPanel()->rect()};
        for (int i = 0; i < 4; ++i)
            panels.push_back(ui.root().find("score panel " + std::to_string(i))->rect());
        for (size_t i = 0; i < panels.size(); ++i) {
            const Rect& r = panels[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= screen.x && r.bottom() <= screen.y)
                << screen.x << "x" << screen.y << " panel " << i;
            for (size_t j = i + 1; j < panels.size(); ++j)
                EXPECT_FALSE(r.x < panels[j].right() && panels[j].x < r.right() &&
                             r.y < panels[j].bottom() && panels[j].y < r.bottom())
                    << screen.x << "x" << screen.y << " panels " << i << " and " << j;
        }
        const float aspect = screen.x / screen.y;
        int seen = 0;
        for (const MahjongTile* t : f.tc->all_tiles) {
            if (!t->object || !t->object->activeInHierarchy()) continue;
            const auto px = engine::pixelOfPoint(
                table_camera.world(), table_camera.fovFor(aspect), 0, static_cast<int>(screen.x),
                static_cast<int>(screen.y), t->object->worldPosition());
            if (!px || (*px)[0] < 0 || (*px)[1] < 0 || (*px)[0] > screen.x || (*px)[1] > screen.y)
                continue;
            ++seen;
            for (size_t i = 0; i < panels.size(); ++i)
                EXPECT_FALSE(panels[i].contains({(*px)[0], (*px)[1]}))
                    << screen.x << "x" << screen.y << " panel " << i << " covers "
                    << t->toData().getShortName() << " at " << (*px)[0] << "," << (*px)[1];
        }
        EXPECT_GT(seen, 60);  // an upright screen shows the ponds, not the whole wall
    }
}

// A phone held sideways (844x390 at three pixels a CSS pixel) has no room for the panel
// between the ponds: it goes beside the table, over no pond tile, panel or button, with
// the ponds full.
TEST(TableInfo, ASidewaysPhoneKeepsThePanelOffThePonds) {
    constexpr PlayerType AI = PlayerType::ai;
    const Vec2 screen{844 * 3, 390 * 3};
    ScreenFixture f(screen, {AI, AI, AI, AI}, 5, 3);
    UIController& ui = *f.ui;
    for (PlayerHand* h : f.tc->hands) h->ai->behaviour = AIController::Behaviour::random;
    engine::CameraPose table_camera, hand_camera;
    const TableViewPose view = tableViewPose(screen.x / screen.y);
    table_camera.position = view.position;
    table_camera.euler = view.euler;
    table_camera.fov = view.fov;
    ui.setCameras(&table_camera, &hand_camera);
    f.tc->setShuffleTiles(true);
    f.tc->wall->dont_shuffle = false;
    f.tc->resetData();
    f.tc->shuffleDeck();
    f.tc->lookAwayMainMenu();
    f.tc->resetTurnState();
    f.tc->toggleBuildWall();
    const auto pond = [&] {
        size_t n = 0;
        for (const auto& d : f.tc->visible_tiles->discards) n += d.size();
        return n;
    };
    ASSERT_TRUE(f.runUntil([&] { return pond() >= 40 || f.ui->endRoundPanel()->shown(); }));
    f.driver->step();
    f.canvas.layout();
    const Rect info = ui.tableInfoPanel()->rect();
    EXPECT_TRUE(info.x >= 0 && info.y >= 0 && info.right() <= screen.x &&
                info.bottom() <= screen.y);
    for (const char* name : {"score panel 1", "score panel 2", "pause_button", "camera_button",
                             "auto_next_round_button", "winds"}) {
        const Rect r = ui.root().find(name)->rect();
        EXPECT_FALSE(info.x < r.right() && r.x < info.right() && info.y < r.bottom() &&
                     r.y < info.bottom())
            << name;
    }
    const float aspect = screen.x / screen.y;
    int seen = 0;
    for (const auto& d : f.tc->visible_tiles->discards)
        for (const MahjongTile* t : d) {
            if (!t->object || !t->object->activeInHierarchy()) continue;
            ++seen;
            // Every corner of the tile's box, as the table camera shows it.
            const engine::Mat4 w = t->object->localToWorld();
            for (const float x : {-0.475f, 0.475f})
                for (const float z : {-0.375f, 0.375f})
                    for (const float y : {-0.65f, 0.65f}) {
                        const auto px = engine::pixelOfPoint(
                            table_camera.world(), table_camera.fovFor(aspect), 0,
                            static_cast<int>(screen.x), static_cast<int>(screen.y),
                            w.transformPoint({x, y, z}));
                        ASSERT_TRUE(px);
                        EXPECT_FALSE(info.contains({(*px)[0], (*px)[1]}))
                            << t->toData().getShortName() << " at " << (*px)[0] << "," << (*px)[1];
                    }
        }
    EXPECT_GE(seen, 36);
}

}  // namespace
}  // namespace riichi::testing
