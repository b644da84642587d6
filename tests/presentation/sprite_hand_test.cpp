// Tile-picture rows: which picture each short name shows, where upright, sideways
// and winning pictures sit inside the row, and the pop-in animation.
#include "presentation/sprite_hand.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../tile_text.hpp"
#include "engine/log.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "tiles/tile_data.hpp"

#include "presentation/tile_faces.hpp"

namespace riichi {
namespace {

using engine::ui::FixedFontMetrics;
using engine::ui::Rect;
using engine::ui::UiCanvas;

TEST(SpriteHandIndex, ShortNamesAndFallbacks) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {
        {"b1", 0},
        {"b9", 8},
        {"m1", 9},
        {"m9", 17},
        {"c1", 18},
        {"c9", 26},
        {"dg", 27},
        {"dw", 28},
        {"dr", 29},
        {"we", 30},
        {"ws", 31},
        {"ww", 32},
        {"wn", 33},
        // The red fives after the 34, in the sheet's suit order.
        {"b0", 34},
        {"m0", 35},
        {"c0", 36},
        // Not a short name: the bamboo 1 picture.
        {"xx", 0},
        {"x0", 0},
        {"b12", 0},
        {"", 0},
        {"b", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteHand::stringToIndex(c.name), c.index) << c.name;
}

// The row must show the same picture the sheet draws for that tile.
TEST(SpriteHandIndex, AgreesWithThePictureSheet) {
    for (const char* name :
         {"b1", "b5", "b9", "m1", "m7", "c2", "c9", "dg", "dw", "dr", "we", "ws", "ww", "wn"})
        EXPECT_EQ(SpriteHand::stringToIndex(name), sheetIndex(T(name))) << name;
}

// A canvas holding one row at its parent's upper-left corner, laid out.
struct RowFixture {
    FixedFontMetrics font;
    UiCanvas canvas{{1000, 500}, font};
    SpriteHand* hand = nullptr;

    explicit RowFixture(const char* str, float size = 40, bool animate = false) {
        hand = &canvas.root().add<SpriteHand>("spritehand", str, size, animate);
        hand->setAnchors({0, 1}, {0, 1});
        canvas.layout();
    }
    const Rect& at(int i) const { return hand->pictures()[static_cast<size_t>(i)]->rect(); }
};

TEST(SpriteHand, UprightPicturesFollowEachOther) {
    RowFixture f("b1 b2 b3");
    const float w = 2.0f * 40 / 3 + 5;  // 31.67
    ASSERT_EQ(f.hand->pictures().size(), 3u);
    EXPECT_EQ(f.hand->name(), "spritehand");
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(f.at(i).x, w * static_cast<float>(i), 1e-3);
        EXPECT_NEAR(f.at(i).y, 0, 1e-3);
        EXPECT_NEAR(f.at(i).w, w, 1e-3);
        EXPECT_NEAR(f.at(i).h, 40, 1e-3);
        EXPECT_EQ(f.hand->pictures()[static_cast<size_t>(i)]->quarterTurns(), 0);
    }
    EXPECT_NEAR(f.at(2).x, 63.33, 1e-2);
    EXPECT_EQ(f.hand->pictures()[1]->name(), "b2");
    EXPECT_EQ(f.hand->pictures()[1]->picture(), "sprites/2dtiles/1");
    EXPECT_NEAR(f.hand->rowWidth(), 3 * w, 1e-3);
}

TEST(SpriteHand, SidewaysPictureLiesAtTheBottom) {
    engine::LogCapture log;
    RowFixture f("_m7 m8");
    const float w = 2.0f * 40 / 3 + 5;
    ASSERT_EQ(f.hand->pictures().size(), 2u);
    const engine::ui::Image& lying = *f.hand->pictures()[0];
    EXPECT_EQ(lying.name(), "_m7");
    EXPECT_EQ(lying.picture(), "sprites/2dtiles/15");
    EXPECT_EQ(lying.quarterTurns(), 1);
    // Screen y grows downward: the row spans 0 .. 40, the lying tile its lowest w pixels.
    EXPECT_NEAR(f.at(0).x, 0, 1e-3);
    EXPECT_NEAR(f.at(0).w, 40, 1e-3);
    EXPECT_NEAR(f.at(0).y, 40 - w, 1e-3);
    EXPECT_NEAR(f.at(0).bottom(), 40, 1e-3);
    // The next picture starts after the lying one's full length.
    EXPECT_NEAR(f.at(1).x, 40, 1e-3);
    EXPECT_NEAR(f.at(1).y, 0, 1e-3);
    EXPECT_TRUE(log.contains("sideways tiles called"));
}

TEST(SpriteHand, WinningPictureAfterAGap) {
    RowFixture f("c2 *c2");
    const float w = 2.0f * 40 / 3 + 5;
    ASSERT_EQ(f.hand->pictures().size(), 2u);
    EXPECT_EQ(f.hand->pictures()[1]->name(), "*c2");
    EXPECT_EQ(f.hand->pictures()[1]->picture(), "sprites/2dtiles/19");
    EXPECT_NEAR(f.at(1).x, 40, 1e-3);  // w + (size - w)
    EXPECT_NEAR(f.at(1).x - f.at(0).right(), 40 - w, 1e-3);
    EXPECT_NEAR(f.hand->rowWidth(), 40 + w, 1e-3);
}

// The encyclopedia sizes its rows to fit before it builds them.
TEST(SpriteHand, WidthIsKnownBeforeBuilding) {
    for (const char* str : {"b1 b2 b3", "_m7 m8", "c2 *c2", "b2 _b3 b4 m6 _m7 m8 c2 *c2", "b1  _ "})
        EXPECT_FLOAT_EQ(SpriteHand::rowWidthFor(str, 75), RowFixture(str, 75).hand->rowWidth())
            << str;
}

TEST(SpriteHand, BlanksAndLoneMarkersMakeNoPicture) {
    engine::LogCapture log;
    RowFixture f("b1  _ b2 ");
    ASSERT_EQ(f.hand->pictures().size(), 2u);
    EXPECT_EQ(f.hand->childCount(), 2);
    EXPECT_TRUE(log.contains("lone marker"));
    EXPECT_NEAR(f.at(1).x, SpriteHand::uprightWidth(40), 1e-3);
    EXPECT_TRUE(RowFixture("").hand->pictures().empty());
}

TEST(SpriteHand, RowIsPlacedByItsUpperLeftCorner) {
    RowFixture f("b1", 75);
    EXPECT_EQ(f.hand->rect(), (Rect{0, 0, 200, 75}));
    for (int i = 0; i < kSpriteSheetCount; ++i)
        EXPECT_EQ(f.hand->tile_sprites[static_cast<size_t>(i)],
                  "sprites/2dtiles/" + std::to_string(i));
}

TEST(SpriteHand, PopInGrowsEachPictureIntoPlace) {
    RowFixture still("b1 b2 _b3 *b4");
    RowFixture f("b1 b2 _b3 *b4", 40, true);
    EXPECT_TRUE(f.hand->animating());
    EXPECT_FALSE(still.hand->animating());
    // At the start every picture is invisible and smaller than at rest.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.hand->pictures()[static_cast<size_t>(i)]->tint().a, 0.0f);
        EXPECT_LT(f.at(i).w, still.at(i).w);
    }
    f.hand->animate(0.1f);
    f.canvas.layout();
    const float half = f.hand->pictures()[0]->tint().a;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    // Later pictures start later.
    EXPECT_LT(f.hand->pictures()[3]->tint().a, half);
    // Growth is about the centre.
    EXPECT_NEAR(f.at(0).x + f.at(0).w / 2, still.at(0).x + still.at(0).w / 2, 1e-3);
    EXPECT_NEAR(f.at(0).y + f.at(0).h / 2, still.at(0).y + still.at(0).h / 2, 1e-3);
    for (int frame = 0; frame < 30; ++frame) f.hand->animate(1.0f / 60);
    f.canvas.layout();
    EXPECT_FALSE(f.hand->animating());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.at(i), still.at(i)) << i;
        EXPECT_EQ(f.hand->pictures()[static_cast<size_t>(i)]->tint().a, 1.0f);
    }
}

}  // namespace
}  // namespace riichi
