// What the table tells the player at a glance: the centre panel (round, honba,
// riichi sticks, tiles left, dora indicators) and each seat's wind, dealer, turn and
// riichi marks, through a scripted round; and where they sit, clear of every tile the
// table camera shows, on a landscape, a 4:3 and a portrait screen.
#include <gtest/gtest.h>

#include "engine/raycast.hpp"
#include "engine/scene.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/table_info.hpp"
#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

using engine::ui::Rect;
using engine::ui::Vec2;

// The human (the dealer) waits on m2 m5; seat 1 throws m5. The first indicator is c1.
Script humanRonOffer() {
    Script s;
    s.hands = {"b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6", "b1 b9 c1 c9 m1 m8 we ws ww wn dw dg m5",
               "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg", "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr"};
    s.draws = "dr wn";
    s.indicators = "c1";
    return s;
}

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
    if (auto* row = dynamic_cast<SpriteHand*>(ui.dora_row_panel->findChild("spritehand")))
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
    for (const engine::ui::Text* t : ui.seat_wind_texts) out += t->text();
    return out;
}

TEST(TableInfo, WindsAndRoundNamesCountFromTheFirstDealer) {
    EXPECT_EQ(roundName(TileValue::east, 0), "East 1");
    EXPECT_EQ(roundName(TileValue::south, 3), "South 4");
    ScreenFixture f;
    EXPECT_EQ(f.tc->seatWind(0), TileValue::east);
    f.tc->seat_round = TileValue::south;  // seat 1 deals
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
    EXPECT_TRUE(ui.table_info_go->shown());
    EXPECT_EQ(ui.round_name_text->text(), "East 1");
    EXPECT_EQ(ui.honba_text->text(), "Honba 0");
    EXPECT_EQ(ui.riichi_sticks_text->text(), "Riichi 0");
    EXPECT_EQ(doraPictures(ui), std::vector<std::string>{"c1"});
    EXPECT_EQ(winds(ui), "ESWN");
    EXPECT_EQ(marks(ui.dealer_marks), "1000");

    f.passRiichi();
    ASSERT_TRUE(f.humanToDiscard());
    f.driver->step();
    EXPECT_EQ(ui.tiles_left_text->text(),
              "Tiles left " + std::to_string(f.tc->wall->liveTilesLeft()));
    EXPECT_EQ(ui.tiles_left_text->text(), "Tiles left 69");  // 136 - 14 dead - 52 dealt - 1
    EXPECT_EQ(marks(ui.turn_marks), "1000");
    f.tapTile(f.tileInHand("dr"));
    ASSERT_TRUE(f.runUntil([&] { return f.tc->current_turn == 1; }, 100000));
    f.driver->step();
    EXPECT_EQ(marks(ui.turn_marks), "0100");
    ASSERT_TRUE(f.runUntil([&] { return ui.win_button->shown(); }, 100000));
    f.tap(*ui.win_button);
    ASSERT_TRUE(f.runUntil([&] { return ui.end_round_menu_go->shown(); }, 1000));
    f.driver->step();
    EXPECT_EQ(marks(ui.turn_marks), "0000");

    // The dealer won: the same round again, one honba on the table.
    f.tap(*ui.score_button_go);
    f.tap(*ui.next_round_button_go);
    ASSERT_TRUE(f.runUntil([&] { return f.tc->hands_dealt; }, 1000));
    f.driver->step();
    EXPECT_EQ(ui.round_name_text->text(), "East 1");
    EXPECT_EQ(ui.honba_text->text(), "Honba 1");
    EXPECT_EQ(marks(ui.dealer_marks), "1000");

    // Seat 1 wins the next: the deal passes to it, the honba go.
    f.tc->winning_hand = 1;
    f.tc->honba = 0;
    f.tc->endRound();
    f.driver->step();
    EXPECT_EQ(ui.round_name_text->text(), "East 2");
    EXPECT_EQ(winds(ui), "NESW");
    EXPECT_EQ(marks(ui.dealer_marks), "0100");
    EXPECT_EQ(ui.seat_wind_texts[0]->text(), "N");
}

TEST(TableInfo, AKanKeepsTheLiveWallAndAddsAnIndicator) {
    ScreenFixture f;
    UIController& ui = *f.ui;
    f.requestDiscards(1, "m5");
    f.start(kanOffer());
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("dg"));
    ASSERT_TRUE(f.runUntil([&] { return ui.call_button_gos[0]->shown(); }, 100000));
    f.driver->step();
    const std::string before = ui.tiles_left_text->text();
    EXPECT_EQ(doraPictures(ui), std::vector<std::string>{"b9"});
    f.tap(*ui.call_button_gos[0]);
    ASSERT_TRUE(
        f.runUntil([&] { return f.tc->current_turn == 0 && f.tc->state == TS::discard; }, 100000));
    f.driver->step();
    // The replacement comes from the dead wall: the live wall deals as many tiles as before.
    EXPECT_EQ(ui.tiles_left_text->text(), before);
    EXPECT_EQ(ui.tiles_left_text->text(),
              "Tiles left " + std::to_string(f.tc->wall->liveTilesLeft()));
    EXPECT_EQ(doraPictures(ui), (std::vector<std::string>{"b9", "wn"}));
}

TEST(TableInfo, ARiichiMarksItsSeatAndPutsAStickOnTheTable) {
    ScreenFixture f;
    UIController& ui = *f.ui;
    f.requestDiscards(1, "m5");
    f.start(humanRonOffer());
    ASSERT_TRUE(f.runUntil([&] { return ui.callBinding(1) == ButtonCall::riichi; }, 100000));
    f.tap(*ui.call_button_gos[0]);
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("dr"));
    ASSERT_TRUE(f.runUntil([&] { return f.tc->current_turn == 1; }, 100000));
    f.driver->step();
    EXPECT_EQ(marks(ui.riichi_marks), "1000");
    EXPECT_EQ(ui.riichi_sticks_text->text(), "Riichi 1");
}

// Every tile the table camera shows stays clear of the centre panel and the seat
// panels; the panels stay on the screen and clear of one another.
TEST(TableInfo, NothingCoversATileOnThreeScreenShapes) {
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{540, 960}}) {
        ScreenFixture f(screen);
        UIController& ui = *f.ui;
        engine::CameraPose table_camera, hand_camera;
        ui.setCameras(&table_camera, &hand_camera);
        // Every tile is out: the four hands, the wall and the dead wall.
        f.start(humanRonOffer());
        f.driver->step();
        f.canvas.layout();
        std::vector<Rect> panels = {ui.table_info_go->rect()};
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
        EXPECT_GT(seen, 100);
    }
}

}  // namespace
}  // namespace riichi::testing
