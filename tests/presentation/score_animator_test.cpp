// The end-of-round score count: when it starts, what each line shows when, and the
// colours of a gain, a loss and no change; and the description tables it shares the
// panel with.
#include "presentation/score_animator.hpp"

#include <gtest/gtest.h>

#include "engine/frame_driver.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "presentation/ui_controller.hpp"

namespace riichi {
namespace {

class CountFixture : public ::testing::Test {
  protected:
    engine::Scene scene;
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas{{1920, 1080}, font};
    UIController ui{canvas.root(), scene.routines()};
    engine::FrameDriver driver{scene};

    /// Steps frames until `seconds` of scaled time have passed since the clock started.
    void runTo(double seconds) {
        while (scene.clock().time() + 1e-9 < seconds) driver.step();
    }
    const std::string& line(size_t seat) const { return ui.scoreTexts()[seat]->text(); }
};

TEST_F(CountFixture, OldScoreThenTheColouredDifferenceThenTheNewScore) {
    ui.animateScores({25000, 25000, 25000, 25000}, {21100, 28900, 25000, 25000});
    // The page is not open yet: the lines wait with their labels.
    runTo(2);
    EXPECT_EQ(line(0), "You: ");
    EXPECT_EQ(ui.panelScoreTexts()[0]->text(), "You: 21,100");
    ui.enableEndRoundPanel();
    ui.scorePage()->setShown(false);
    ui.nextRoundPage()->setShown(true);
    const double opened = scene.clock().time();

    runTo(opened + 0.25);
    EXPECT_EQ(line(0), "You: 25000");
    EXPECT_EQ(line(3), "Tav: 25000");
    runTo(opened + 0.6);
    EXPECT_EQ(line(0), "You: 25000\n       <color=red> - 3900</color>");
    EXPECT_EQ(line(1), "Mir: 25000\n       <color=lime> + 3900</color>");
    EXPECT_EQ(line(2), "Cor: 25000\n       <color=yellow> + 0</color>");
    EXPECT_EQ(ui.scoreTexts()[0]->plainText(), "You: 25000\n        - 3900");
    runTo(opened + 5.4);
    EXPECT_EQ(line(0), "You: 25000\n       <color=red> - 3900</color>");
    runTo(opened + 5.6);
    EXPECT_EQ(line(0), "You: 21100");
    EXPECT_EQ(line(1), "Mir: 28900");
    EXPECT_EQ(line(2), "Cor: 25000");
}

TEST_F(CountFixture, ANewCountReplacesOneStillRunning) {
    ui.enableEndRoundPanel();
    ui.nextRoundPage()->setShown(true);
    ui.animateScores({25000, 25000, 25000, 25000}, {20000, 30000, 25000, 25000});
    runTo(1);
    ui.animateScores({20000, 30000, 25000, 25000}, {20000, 26000, 29000, 25000});
    runTo(1.4);
    EXPECT_EQ(line(1), "Mir: 30000");
    runTo(12);
    EXPECT_EQ(line(0), "You: 20000");
    EXPECT_EQ(line(1), "Mir: 26000");
    EXPECT_EQ(line(2), "Cor: 29000");
}

TEST(ScoreAnimator, DifferenceParts) {
    EXPECT_EQ(ScoreAnimator::differencePart(1), "\n       <color=lime> + 1</color>");
    EXPECT_EQ(ScoreAnimator::differencePart(0), "\n       <color=yellow> + 0</color>");
    EXPECT_EQ(ScoreAnimator::differencePart(-12000), "\n       <color=red> - 12000</color>");
}

TEST(HoverDescriptions, EveryYakuAndYakumanHasOne) {
    for (int i = 0; i < LogicalHand::kYakuCount; ++i)
        EXPECT_FALSE(YakuHoverText::yakuDescription(static_cast<YakuType>(i)).empty()) << i;
    for (int i = 0; i < LogicalHand::kYakumanCount; ++i)
        EXPECT_FALSE(YakuHoverText::yakumanDescription(static_cast<YakumanType>(i)).empty()) << i;
    EXPECT_EQ(YakuHoverText::yakuDescription(YakuType::pinfu), "no-points hand");
    EXPECT_EQ(YakuHoverText::yakuDescription(YakuType::uradora), "under dora tile in hand");
    EXPECT_EQ(YakuHoverText::yakumanDescription(YakumanType::chiihou), "earthly hand");
    // Called quads count as well as closed ones.
    EXPECT_EQ(YakuHoverText::yakuDescription(YakuType::sankantsu), "three quads");
    EXPECT_EQ(YakuHoverText::yakumanDescription(YakumanType::suukantsu), "four quads");
    EXPECT_EQ(YakuHoverText::yakuDescription(static_cast<YakuType>(LogicalHand::kYakuCount)), "");
}

}  // namespace
}  // namespace riichi
