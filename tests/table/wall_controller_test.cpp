// The wall: building, the break and its gap, live draws to the last tile,
// indicators, replacement draws and the reset between rounds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../engine/vec_assert.hpp"
#include "../tiles/headless_tiles.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "table/wall_controller.hpp"
#include "tiles/animation.hpp"

namespace riichi {
namespace {

using engine::Vec3;
using engine::vecNear;

/// A seed whose first break draw is `b` (the break is the first number the wall draws).
uint64_t seedForBreak(int32_t b) {
    for (uint64_t seed = 1;; ++seed) {
        engine::Random r(seed);
        if (r.range(0, 54) == b) return seed;
    }
}

struct Wall : testing::Test, HeadlessTiles<> {
    engine::Random random{1};
    engine::SceneObject& wall_object = scene.create("Wall", &table);
    WallController wall{wall_object, random};
    std::vector<std::unique_ptr<MahjongTile>> deck;  // deck order: four copies of kind 0, ...
    std::vector<MahjongTileData> revealed;

    Wall() {
        for (int i = 0; i < 136; ++i) {
            const MahjongTileData kind = MahjongTileData::fromInt(i / 4);
            deck.push_back(MahjongTile::make(scene, kind.val, kind.suit, ctx, &table));
        }
        wall.on_dora_revealed = [this](const MahjongTileData& t) { revealed.push_back(t); };
    }
    void build() {
        for (auto& t : deck) wall.addTile(*t);
    }
    void breakAt(int32_t b) {
        build();
        if (b == 0)
            wall.dont_shuffle = true;
        else
            random.reseed(seedForBreak(b));
        wall.breakWall();
    }
    MahjongTile* bot(int stack) { return deck[2 * static_cast<size_t>(stack)].get(); }
    MahjongTile* top(int stack) { return deck[2 * static_cast<size_t>(stack) + 1].get(); }
    void settle() {
        for (int i = 0; i < 200 && !moving.idle(); ++i) moving.updateAnimations(1.0f / 60);
    }
};

TEST_F(Wall, CreationMakesTheAnchors) {
    ASSERT_NE(wall.dead_wall_origin, nullptr);
    EXPECT_EQ(wall.dead_wall_origin->name(), "Dead Wall");
    EXPECT_EQ(wall.dead_wall_origin->parent(), &wall_object);
    const char* names[4] = {"east Wall", "south Wall", "west Wall", "north Wall"};
    const Vec3 positions[4] = {{-9, 0, -9.15f}, {9, 0, -9}, {9, 0, 9}, {-9, 0, 9}};
    const float turns[4] = {0, 270, 180, 90};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(wall.walls[k]->name(), names[k]);
        EXPECT_EQ(wall.walls[k]->parent(), &wall_object);
        EXPECT_TRUE(vecNear(wall.walls[k]->localPosition(), positions[k]));
        EXPECT_EQ(wall.walls[k]->localEulerAngles().y, turns[k]);
    }
    EXPECT_EQ(wall.dead_wall_draw_index, 6);
    EXPECT_EQ(wall.dora_index, 4);
}

TEST_F(Wall, PairsOfDeckTilesBecomeStacksAlongFourWalls) {
    wall.addTile(*deck[0]);
    EXPECT_EQ(wall.temp, deck[0].get());
    EXPECT_TRUE(wall.master_tile_list.empty());
    for (size_t i = 1; i < deck.size(); ++i) wall.addTile(*deck[i]);
    EXPECT_EQ(wall.temp, nullptr);
    ASSERT_EQ(wall.master_tile_list.size(), 68u);
    EXPECT_EQ(wall.active_wall, 3);
    for (int k : {0, 16, 17, 33, 34, 50, 51, 67}) {
        SCOPED_TRACE(k);
        const MahjongTileStack& s = *wall.master_tile_list[static_cast<size_t>(k)];
        EXPECT_EQ(s.bot, bot(k));
        EXPECT_EQ(s.top, top(k));
        EXPECT_EQ(s.bot->object->parent(), wall.walls[static_cast<size_t>(k / 17)]);
        EXPECT_TRUE(vecNear(s.bot->object->localPosition(), {static_cast<float>(k % 17), 0, 0}));
        EXPECT_TRUE(
            vecNear(s.top->object->localPosition(), {static_cast<float>(k % 17), 0.6666667f, 0}));
        EXPECT_EQ(s.top->facing, MahjongTile::FacingDir::down);
        EXPECT_EQ(s.bot->facing, MahjongTile::FacingDir::down);
    }
    EXPECT_EQ(WallController::indexToWallDir(33), WallDir::south);
    EXPECT_EQ(WallController::indexToWallDir(51), WallDir::north);
}

// ---- the break and the live wall ------------------------------------------------------

struct BreakCase {
    int32_t b;
    int first_left, last_left;    // stacks moved toward lower x (empty when last < first)
    int first_right, last_right;  // stacks moved toward higher x
    int last_live_stack;
};

class WallBreak : public Wall, public testing::WithParamInterface<BreakCase> {};

TEST_P(WallBreak, DeadWallGapDrawOrderAndLastTile) {
    const BreakCase c = GetParam();
    engine::LogCapture log;
    breakAt(c.b);
    EXPECT_TRUE(log.contains("Breaking wall at " + std::to_string(c.b)));

    ASSERT_EQ(wall.dead_wall.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(wall.master_tile_list[static_cast<size_t>(c.b + i)], nullptr);
        EXPECT_EQ(wall.dead_wall[static_cast<size_t>(i)]->bot, bot(c.b + i));
        EXPECT_EQ(bot(c.b + i)->object->parent(), wall.dead_wall_origin);
    }
    EXPECT_EQ(wall.current_active_stack, c.b + 7);

    // The gap: one unit on either side of the dead wall, every other stack unmoved.
    for (int k = 0; k < 68; ++k) {
        if (k >= c.b && k < c.b + 7) continue;
        const float dx = (k >= c.first_left && k <= c.last_left)     ? -1.0f
                         : (k >= c.first_right && k <= c.last_right) ? 1.0f
                                                                     : 0.0f;
        SCOPED_TRACE(k);
        EXPECT_TRUE(
            vecNear(bot(k)->object->localPosition(), {static_cast<float>(k % 17) + dx, 0, 0}));
        EXPECT_NEAR(top(k)->object->localPosition().x, static_cast<float>(k % 17) + dx, 1e-4f);
    }

    // Live draws: from the stack after the dead wall, top before bottom, around the table.
    std::vector<MahjongTile*> expected;
    for (int i = 0; i < 61; ++i) {
        const int k = (c.b + 7 + i) % 68;
        expected.push_back(top(k));
        expected.push_back(bot(k));
    }
    log.clear();
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(wall.getNextTile(), expected[i]) << "draw " << i;
        EXPECT_EQ(wall.isLastTile(), i + 1 == expected.size()) << "draw " << i;
    }
    EXPECT_EQ(expected.back(), bot(c.last_live_stack));
    EXPECT_EQ(log.count("This tile is the LAST!!"), 1u);
    EXPECT_EQ(wall.getNextTile(), nullptr);
    EXPECT_EQ(wall.liveTilesLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, WallBreak,
    testing::Values(BreakCase{0, 0, -1, 7, 16, 67},     // dont_shuffle; the last-tile test wraps
                    BreakCase{53, 51, 52, 60, 67, 52},  // draws run 60 .. 67, then 0 .. 52
                    BreakCase{10, 0, 9, 17, 33, 9}),    // dead wall ends on wall 0's last stack
    [](const testing::TestParamInfo<BreakCase>& i) { return "at" + std::to_string(i.param.b); });

TEST_F(Wall, TheDealAndSeventyDrawsExhaustTheLiveWall) {
    breakAt(25);
    for (int i = 0; i < 52; ++i) ASSERT_NE(wall.getNextTile(), nullptr);
    for (int i = 0; i < 70; ++i) {
        ASSERT_NE(wall.getNextTile(), nullptr) << "draw " << i;
        EXPECT_EQ(wall.isLastTile(), i == 69);
    }
    EXPECT_EQ(wall.getNextTile(), nullptr);
    EXPECT_EQ(wall.getNextTile(), nullptr);
}

TEST_F(Wall, BreakMovesAreQueuedWithSoundAndHoldTheTable) {
    animation_time = 0.25f;
    breakAt(10);
    EXPECT_EQ(bot(0)->animation_controller->animation_queue.size(), 2u);
    EXPECT_EQ(bot(17)->animation_controller->animation_queue.size(), 2u);
    EXPECT_TRUE(bot(40)->animation_controller->animation_queue.empty());
    EXPECT_EQ(moving.size(), 2 * (10 + 17));
    settle();
    EXPECT_TRUE(moving.idle());
    EXPECT_TRUE(vecNear(bot(0)->object->localPosition(), {-1, 0, 0}));
    EXPECT_TRUE(vecNear(top(33)->object->localPosition(), {17, 0.6666667f, 0}));
}

// ---- indicators and replacement draws -------------------------------------------------

TEST_F(Wall, FiveIndicatorsAtMostThenTheSixthOnlyLogs) {
    breakAt(0);
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(top(4)->facing, MahjongTile::FacingDir::up);
    EXPECT_EQ(revealed[0], top(4)->toData());
    for (int i = 0; i < 4; ++i) wall.revealDora();
    ASSERT_EQ(wall.doras.size(), 5u);
    ASSERT_EQ(wall.ura_doras.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const int stack = 4 - i;  // indicators are the tops of dead-wall stacks 4 .. 0
        MahjongTileData dora = top(stack)->toData();
        dora.setDora();
        MahjongTileData ura = bot(stack)->toData();
        ura.setDora();
        EXPECT_EQ(wall.doras[static_cast<size_t>(i)], dora);
        EXPECT_EQ(wall.ura_doras[static_cast<size_t>(i)], ura);
        EXPECT_EQ(revealed[static_cast<size_t>(i)], top(stack)->toData());
        EXPECT_EQ(top(stack)->facing, MahjongTile::FacingDir::up);
        EXPECT_EQ(bot(stack)->facing, MahjongTile::FacingDir::down);
    }
    engine::LogCapture log;
    wall.revealDora();
    EXPECT_TRUE(log.contains("Tried to flip 6th Dora, which is impossible"));
    EXPECT_EQ(wall.doras.size(), 5u);
    EXPECT_EQ(wall.ura_doras.size(), 5u);
    EXPECT_EQ(revealed.size(), 5u);
}

TEST_F(Wall, SevenKansGetTheTopOfStackSixThenBottomsFiveToZero) {
    breakAt(30);  // dead-wall stack i is wall stack 30 + i
    const std::vector<MahjongTile*> expected = {top(36), bot(35), bot(34), bot(33),
                                                bot(32), bot(31), bot(30)};
    engine::LogCapture log;
    for (size_t kan = 0; kan < 7; ++kan) {
        SCOPED_TRACE(kan);
        EXPECT_EQ(wall.deadWallDraw(), expected[kan]);
        wall.nullifyDeadWallDraw();
        wall.revealDora();
    }
    EXPECT_EQ(wall.deadWallDraw(), nullptr);  // an eighth kan finds no replacement
    wall.nullifyDeadWallDraw();
    EXPECT_EQ(wall.dead_wall_draw_index, -1);

    // The tops of stacks 5 .. 0 were dropped, never drawn; the indicators stay face up.
    EXPECT_EQ(wall.dropped_tiles,
              (std::vector<MahjongTile*>{top(35), top(34), top(33), top(32), top(31), top(30)}));
    for (int k = 30; k <= 34; ++k) EXPECT_EQ(top(k)->facing, MahjongTile::FacingDir::up);
    EXPECT_EQ(wall.doras.size(), 5u);
    EXPECT_EQ(log.count("Tried to flip 6th Dora, which is impossible"), 3u);
    // Kans do not shorten the live wall.
    EXPECT_EQ(wall.liveTilesLeft(), 122);
}

TEST_F(Wall, FlushEmptiesEverythingForTheNextRound) {
    breakAt(12);
    wall.getNextTile();
    wall.deadWallDraw();
    wall.nullifyDeadWallDraw();
    wall.revealDora();
    wall.flushTiles();
    EXPECT_TRUE(wall.master_tile_list.empty());
    EXPECT_TRUE(wall.dead_wall.empty());
    EXPECT_TRUE(wall.doras.empty());
    EXPECT_TRUE(wall.ura_doras.empty());
    EXPECT_TRUE(wall.dropped_tiles.empty());
    EXPECT_EQ(wall.dora_index, 4);
    EXPECT_EQ(wall.dead_wall_draw_index, 6);
    EXPECT_EQ(wall.getNextTile(), nullptr);

    // The next round builds and breaks the same wall again.
    for (auto& t : deck) t->resetTile();
    breakAt(0);
    EXPECT_EQ(wall.getNextTile(), top(7));
    EXPECT_EQ(wall.doras.size(), 1u);
    EXPECT_EQ(wall.deadWallDraw(), top(6));
}

TEST(WallWithoutDisplay, TilesWithoutSceneObjectsAreDealtTheSame) {
    engine::Scene scene;
    engine::Random random(7);
    WallController wall(scene.create("Wall"), random);
    std::vector<MahjongTile> tiles;
    tiles.reserve(136);
    for (int i = 0; i < 136; ++i) {
        const MahjongTileData kind = MahjongTileData::fromInt(i / 4);
        tiles.emplace_back(kind.val, kind.suit);
    }
    for (MahjongTile& t : tiles) wall.addTile(t);
    wall.breakWall();
    EXPECT_EQ(wall.doras.size(), 1u);
    int drawn = 0;
    while (wall.getNextTile()) ++drawn;
    EXPECT_EQ(drawn, 122);
}

TEST(WallNotBuilt, BreakingAnUnfinishedWallIsRefused) {
    engine::Scene scene;
    engine::Random random(7);
    WallController wall(scene.create("Wall"), random);
    MahjongTile a(TileValue::one, TileSuit::man), b(TileValue::two, TileSuit::man);
    wall.addTile(a);
    wall.addTile(b);
    engine::LogCapture log;
    wall.breakWall();
    EXPECT_TRUE(log.contains("Wall not broken"));
    EXPECT_TRUE(wall.dead_wall.empty());
    EXPECT_EQ(wall.getNextTile(), &b);
    EXPECT_EQ(wall.getNextTile(), &a);
    EXPECT_EQ(wall.getNextTile(), nullptr);
}

}  // namespace
}  // namespace riichi
