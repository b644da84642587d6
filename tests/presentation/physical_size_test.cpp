// The round's screens in physical sizes on phones, a tablet and a laptop, each at its own
// pixel ratio: the table with every control it shows at once (the call row, the win
// button, the toggles, the corner buttons) and the waits panel, the end-of-round pages,
// the summary and the pause panel keep their texts readable and their controls a
// finger's size.
#include <gtest/gtest.h>

#include "../physical_sizes.hpp"
#include "presentation/table_cameras.hpp"
#include "presentation/table_toggles.hpp"
#include "presentation/waits_view.hpp"
#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

using engine::ui::UiNode;

/// A finger held on `tile` for `frames` frames (the waits of its discard show).
void hold(ScreenFixture& f, MahjongTile* tile, int frames) {
    HumanPointer p;
    p.hovered_tile = tile;
    p.position = {-100, -100};
    p.primary_pressed = true;
    f.ui->feedPointer(p);
    f.driver->runFrames(frames);
}

TEST(PhysicalSizes, TheRoundsScreensOnEveryScreenShape) {
    for (const PhysicalScreen& screen : physicalScreens()) {
        const engine::ui::Vec2 size = screen.pixels();
        ScreenFixture f(size, {PlayerType::human, PlayerType::ai, PlayerType::ai, PlayerType::ai},
                        7, screen.ratio);
        UIController& ui = *f.ui;
        engine::CameraPose table, hand;
        const TableViewPose view = tableViewPose(size.x / size.y);
        table.position = view.position;
        table.euler = view.euler;
        table.fov = view.fov;
        hand.culling_mask = 1u << engine::kCurrentHandLayer;
        ui.setCameras(&table, &hand);
        ui.enableZoomCamera();
        f.requestDiscards(1, "m5");
        f.start(humanRonOffer());
        f.passRiichi();
        ASSERT_TRUE(f.humanToDiscard()) << screen.name();
        hold(f, f.tileInHand("dr"), 60);
        ASSERT_NE(ui.waitsView().shownReading(), nullptr) << screen.name();

        // Every control the table shows at once.
        ui.enableCallButton(
            {ButtonCall::kan, ButtonCall::pon, ButtonCall::chi, ButtonCall::riichi});
        f.hand(0).tsumo_available = true;
        ui.enableWinButton();
        f.canvas.layout();
        EXPECT_GE(expectPhysicalSizes(ui.root(), screen, "the table"), 12) << screen.name();
        // Grown to a finger's size, the controls and the seat panels keep clear of one
        // another.
        std::vector<const UiNode*> boxes;
        for (int i = 0; i < 4; ++i)
            boxes.push_back(ui.root().find("score panel " + std::to_string(i)));
        for (const char* name :
             {"winds", "pause_button", "camera_button", "auto_next_round_button", "call row"})
            boxes.push_back(ui.root().find(name));
        for (const auto t : {TableToggles::Toggle::auto_win, TableToggles::Toggle::no_calls,
                             TableToggles::Toggle::auto_discard})
            boxes.push_back(&ui.toggles().button(t));
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // The call row is its shown buttons.
                std::vector<engine::ui::Rect> a = {boxes[i]->rect()}, b = {boxes[j]->rect()};
                for (auto [node, rects] : {std::pair{boxes[i], &a}, std::pair{boxes[j], &b}})
                    if (node->name() == "call row") {
                        rects->clear();
                        for (int k = 0; k < node->childCount(); ++k)
                            if (node->child(k)->shown()) rects->push_back(node->child(k)->rect());
                    }
                for (const auto& p : a)
                    for (const auto& q : b)
                        EXPECT_FALSE(p.x < q.right() && q.x < p.right() && p.y < q.bottom() &&
                                     q.y < p.bottom())
                            << screen.name() << ": " << boxes[i]->name() << " over "
                            << boxes[j]->name();
            }
        ui.disableCallButtons();

        f.tc->togglePause();
        f.canvas.layout();
        EXPECT_EQ(expectPhysicalSizes(*ui.pausePanel(), screen, "the pause panel"), 2);
        f.tc->togglePause();
    }
}

TEST(PhysicalSizes, TheEndOfRoundPagesAndTheSummaryOnEveryScreenShape) {
    for (const PhysicalScreen& screen : physicalScreens()) {
        ScreenFixture f(screen.pixels(),
                        {PlayerType::human, PlayerType::ai, PlayerType::ai, PlayerType::ai}, 7,
                        screen.ratio);
        UIController& ui = *f.ui;
        f.requestDiscards(1, "m5");
        f.start(humanRonOffer());
        f.passRiichi();
        ASSERT_TRUE(f.humanToDiscard()) << screen.name();
        f.tapTile(f.tileInHand("dr"));
        ASSERT_TRUE(f.runUntil([&] { return ui.winButton()->shown(); }, 100000)) << screen.name();
        f.tap(*ui.winButton());
        ASSERT_TRUE(f.runUntil([&] { return ui.endRoundPanel()->shown(); }, 1000));
        f.runUntil([&] { return false; }, 60);  // the tile row pops in
        f.canvas.layout();
        EXPECT_EQ(expectPhysicalSizes(*ui.endRoundPanel(), screen, "the win"), 1);
        f.tap(*ui.scoreButton());
        f.canvas.layout();
        EXPECT_EQ(expectPhysicalSizes(*ui.endRoundPanel(), screen, "the scores"), 1);

        TableAccess::of(*f.tc).points = {-12300, 25000, 31800, 55500};
        ui.enableEndMatchMenu();
        f.canvas.layout();
        EXPECT_EQ(expectPhysicalSizes(*ui.matchEndPanel(), screen, "the summary"), 2);
    }
}

}  // namespace
}  // namespace riichi::testing
