// The human's choices in the call row, played through the round screen: a chi that can
// be made in several shapes offers each shape as its own button, and after a call the
// marks and the taps follow the swap-calling rule.
#include <gtest/gtest.h>

#include "../physical_sizes.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/waits_view.hpp"
#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

using engine::ui::Rect;

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Seat 3 throws m5 on its first turn; the human holds m3 m4 m6 m7, three shapes.
Script threeChiShapes() {
    Script s;
    s.hands = {"m3 m4 m6 m7 b1 b4 b7 c2 c5 c8 we ws dw", "b2 b3 b5 b6 b8 c7 c8 m1 m2 m9 m9 wn dw",
               "b2 b3 b5 b6 b8 c7 c9 m1 m2 m8 m8 wn dg", "b2 b3 b6 b8 b9 c1 c3 c7 m1 m2 m8 m5 c4"};
    s.draws = "dg b9 b9 b9";
    return s;
}

void playToChiOffer(ScreenFixture& f, const Script& s, const char* first_discard) {
    f.requestDiscards(1, "wn");
    f.requestDiscards(2, "wn");
    f.start(s);
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand(first_discard));
    ASSERT_TRUE(f.runUntil([&] { return f.ui->callBinding(1) == ButtonCall::chi; }, 100000));
}

TEST(ChiShapes, EachShapeIsAButtonShowingItsTilesAndTakesThatRun) {
    ScreenFixture f;
    f.requestDiscards(3, "m5");
    playToChiOffer(f, threeChiShapes(), "dg");
    UIController& ui = *f.ui;
    EXPECT_EQ(ui.chiShapeTiles(1), "m3 m4 m5");
    EXPECT_EQ(ui.chiShapeTiles(2), "m4 m5 m6");
    EXPECT_EQ(ui.chiShapeTiles(3), "m5 m6 m7");
    EXPECT_EQ(ui.chiShapeButton(1), ui.callButtons()[0]);
    EXPECT_FALSE(ui.callRowNote().empty());
    f.canvas.layout();
    std::vector<Rect> row;
    for (int c = 1; c <= 3; ++c) {
        ASSERT_NE(ui.chiShapeButton(c), nullptr);
        ASSERT_TRUE(ui.chiShapeButton(c)->shownInHierarchy());
        row.push_back(ui.chiShapeButton(c)->rect());
        // The button's face is the run's three tiles, the lowest on the left.
        const engine::ui::Image* low = nullptr;
        for (int k = 0; k < ui.chiShapeButton(c)->childCount() && !low; ++k)
            if (ui.chiShapeButton(c)->child(k)->name() == "tile picture")
                low = dynamic_cast<const engine::ui::Image*>(ui.chiShapeButton(c)->child(k));
        ASSERT_NE(low, nullptr);
        EXPECT_TRUE(low->shown());
        EXPECT_EQ(low->picture(), "sprites/2dtiles/" + std::to_string(SpriteHand::stringToIndex(
                                                           ui.chiShapeTiles(c).substr(0, 2))));
    }
    row.push_back(ui.passCallButton()->rect());
    for (size_t i = 0; i < row.size(); ++i)
        for (size_t j = i + 1; j < row.size(); ++j) EXPECT_FALSE(overlap(row[i], row[j]));
    EXPECT_LT(row[0].x, row[1].x);  // in order of the runs

    f.tap(*ui.chiShapeButton(3));
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 1000));
    EXPECT_EQ(TableFixture::meldTiles(*f.hand(0).melds[0]), "m5 m6 m7");
    EXPECT_EQ(ui.chiShapeButton(1), nullptr);
    EXPECT_FALSE(ui.root().find("chi_shape_button3")->shown());
    EXPECT_TRUE(ui.callRowNote().empty());
}

TEST(ChiShapes, OneShapeKeepsThePlainChiButton) {
    ScreenFixture f;
    f.requestDiscards(3, "m5");
    Script s = threeChiShapes();
    s.hands[0] = "m6 m7 m1 b1 b4 b7 c2 c5 c8 we ws dw c1";
    playToChiOffer(f, s, "dg");
    EXPECT_EQ(f.ui->chiShapeButton(1), nullptr);
    EXPECT_TRUE(f.ui->callRowNote().empty());
    EXPECT_TRUE(f.ui->callButtons()[0]->child(0)->shown());  // the CHI label
    f.tap(*f.ui->callButtons()[0]);
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 1000));
    EXPECT_EQ(TableFixture::meldTiles(*f.hand(0).melds[0]), "m5 m6 m7");
}

TEST(ChiShapes, TheShapeButtonsKeepTheirSizesOnEveryScreenShape) {
    for (const PhysicalScreen& screen : physicalScreens()) {
        ScreenFixture f(screen.pixels(),
                        {PlayerType::human, PlayerType::ai, PlayerType::ai, PlayerType::ai}, 7,
                        screen.ratio);
        f.requestDiscards(3, "m5");
        playToChiOffer(f, threeChiShapes(), "dg");
        f.canvas.layout();
        expectPhysicalSizes(f.ui->root(), screen, "the chi shapes");
        const engine::ui::UiNode& row = *f.ui->root().find("call row");
        for (int i = 0; i < row.childCount(); ++i)
            for (int j = i + 1; j < row.childCount(); ++j)
                if (row.child(i)->shown() && row.child(j)->shown()) {
                    EXPECT_FALSE(overlap(row.child(i)->rect(), row.child(j)->rect()))
                        << screen.name();
                }
    }
}

// After chi-ing c3 with c4 c5, the human holds c6 and we: either discard leaves the hand
// ready, but under Standard c6 (the run's other end) may not go at once.
TEST(SwapCallMarks, TheMarksAndTheTapsFollowTheRule) {
    for (const RulePreset rules : {RulePreset::standard, RulePreset::classic}) {
        ScreenFixture f;
        f.tc->setRules(Rules::of(rules));
        Script s = threeChiShapes();
        s.hands[0] = "c4 c5 c6 m1 m2 m3 b2 b3 b4 dr dr dr we";
        s.hands[3] = "b2 b3 b6 b8 b9 c1 c2 c7 m3 m4 m6 m7 c3";
        s.draws = "b9 c9 c9 c9";
        f.requestDiscards(1, "wn");
        f.requestDiscards(2, "wn");
        f.requestDiscards(3, "c3");
        f.start(s);
        f.passRiichi();
        ASSERT_TRUE(f.humanToDiscard());
        f.tapTile(f.tileInHand("b9"));
        ASSERT_TRUE(f.runUntil([&] { return f.ui->callBinding(1) == ButtonCall::chi; }, 100000));
        f.tap(*f.ui->callButtons()[0]);
        ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 1000));
        ASSERT_TRUE(f.runUntil([&] { return f.tc->view().master_animation_list.idle(); }, 1000));
        f.driver->step();

        const auto marked = [&](const char* name) {
            const auto& m = f.ui->waitsView().markedTiles();
            return std::find(m.begin(), m.end(), f.tileInHand(name)) != m.end();
        };
        EXPECT_TRUE(marked("we")) << presetName(rules);
        EXPECT_EQ(marked("c6"), rules == RulePreset::classic) << presetName(rules);

        f.tapTile(f.tileInHand("c6"));
        f.driver->runFrames(10);
        EXPECT_EQ(f.tc->visible_tiles->discards[0].size(), rules == RulePreset::standard ? 1u : 2u);
        EXPECT_EQ(f.ui->noticeText().empty(), rules == RulePreset::classic) << f.ui->noticeText();
    }
}

// The dealer draws c5 into b1..b9 c1 c1 c1 c2: throwing c2 or c5 keeps it ready.
Script riichiOnTheFirstDraw() {
    Script s = humanRonOffer();
    s.hands[0] = kTenpaiHands[0];
    s.draws = "c5";
    s.indicators = "ww";
    return s;
}

TEST(RiichiChoice, RiichiChoosesTheDeclaringTileAndCanBeTakenBack) {
    ScreenFixture f;
    UIController& ui = *f.ui;
    f.start(riichiOnTheFirstDraw());
    ASSERT_TRUE(f.runUntil([&] { return ui.callBinding(1) == ButtonCall::riichi; }, 100000));

    // RIICHI and CANCEL, then RIICHI again: back to the offer, nothing paid.
    for (const bool by_cancel : {true, false}) {
        f.tap(*ui.callButtons()[0]);
        f.driver->runFrames(3);
        ASSERT_TRUE(ui.riichiChoosing());
        EXPECT_FALSE(ui.callRowNote().empty());
        EXPECT_FALSE(ui.passCallButton()->shown());
        EXPECT_TRUE(ui.riichi_cancel_button->shown());
        // A tile that would leave the hand not ready is refused, and the screen says so.
        f.tapTile(f.tileInHand("b5"));
        f.driver->runFrames(3);
        EXPECT_TRUE(ui.riichiChoosing());
        EXPECT_FALSE(ui.noticeText().empty());
        EXPECT_TRUE(f.tc->visible_tiles->discards[0].empty());
        f.tap(by_cancel ? *ui.riichi_cancel_button : *ui.callButtons()[0]);
        f.driver->runFrames(3);
        EXPECT_FALSE(ui.riichiChoosing());
        EXPECT_EQ(ui.callBinding(1), ButtonCall::riichi);
        EXPECT_TRUE(ui.passCallButton()->shown());
        EXPECT_EQ(f.tc->view().points[0], 25000);
        EXPECT_FALSE(f.hand(0).riichi);
    }

    // Declared with c2, not the drawn tile: the stake goes then, and c2 is thrown.
    f.tap(*ui.callButtons()[0]);
    f.driver->runFrames(3);
    MahjongTile* c2 = f.tileInHand("c2");
    f.tapTile(c2);
    ASSERT_TRUE(f.runUntil([&] { return !f.tc->visible_tiles->discards[0].empty(); }, 1000));
    EXPECT_EQ(f.tc->visible_tiles->discards[0].back(), c2);
    EXPECT_TRUE(f.hand(0).riichi);
    EXPECT_EQ(f.tc->view().points[0], 24000);
    EXPECT_FALSE(ui.riichiChoosing());
    EXPECT_FALSE(ui.riichi_cancel_button->shown());
    EXPECT_EQ(ui.riichiTile(), nullptr);
}

TEST(RiichiChoice, CancelAndTheCaptionKeepTheirSizesOnEveryScreenShape) {
    for (const PhysicalScreen& screen : physicalScreens()) {
        ScreenFixture f(screen.pixels(),
                        {PlayerType::human, PlayerType::ai, PlayerType::ai, PlayerType::ai}, 7,
                        screen.ratio);
        f.start(riichiOnTheFirstDraw());
        ASSERT_TRUE(f.runUntil([&] { return f.ui->callBinding(1) == ButtonCall::riichi; }, 100000));
        f.tap(*f.ui->callButtons()[0]);
        f.driver->step();
        ASSERT_TRUE(f.ui->riichi_cancel_button->shownInHierarchy()) << screen.name();
        f.tapTile(f.tileInHand("b5"));  // refused: the notice shows too
        f.driver->step();
        ASSERT_FALSE(f.ui->noticeText().empty()) << screen.name();
        f.canvas.layout();
        expectPhysicalSizes(f.ui->root(), screen, "the riichi choice");
        const Rect cancel = f.ui->riichi_cancel_button->rect(),
                   riichi = f.ui->callButtons()[0]->rect(),
                   note = f.ui->root().find("call row note")->rect(),
                   notice = f.ui->root().find("notice")->rect();
        EXPECT_FALSE(overlap(cancel, riichi)) << screen.name();
        for (const Rect& r : {cancel, riichi}) {
            EXPECT_FALSE(overlap(r, note)) << screen.name();
            EXPECT_FALSE(overlap(r, notice)) << screen.name();
        }
    }
}

}  // namespace
}  // namespace riichi::testing
