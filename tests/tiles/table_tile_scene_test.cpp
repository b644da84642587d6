// Table tiles in the scene: creation, facing, laying down and sideways, reset,
// and how moveTile turns into queued moves under both animation times.
#include <gtest/gtest.h>

#include <memory>

#include "../engine/vec_assert.hpp"
#include "engine/scene.hpp"
#include "headless_tiles.hpp"
#include "tiles/animation.hpp"
#include "tiles/table_tile.hpp"

namespace riichi {
namespace {

using engine::Vec3;
using engine::vecNear;

class CountingSounds final : public TileSounds {
  public:
    int clicks = 0;
    void play_random_quick_click() override { ++clicks; }
};

struct TileScene : testing::Test, HeadlessTiles<CountingSounds> {
    std::unique_ptr<MahjongTile> tile(TileValue v = TileValue::five,
                                      TileSuit s = TileSuit::bamboo) {
        return MahjongTile::make(scene, v, s, ctx, &table);
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) moving.updateAnimations(dt);
    }
};

TEST_F(TileScene, CreationTiesTheTileToATaggedObjectFaceUp) {
    const auto t = tile(TileValue::east, TileSuit::wind);
    ASSERT_NE(t->object, nullptr);
    EXPECT_EQ(t->object->name(), "east wind");
    EXPECT_TRUE(t->object->hasTag("tile"));
    EXPECT_EQ(scene.findWithTag("tile").size(), 1u);
    EXPECT_EQ(t->object->parent(), &table);
    EXPECT_EQ(t->facing, MahjongTile::FacingDir::up);
    EXPECT_EQ(t->object->localEulerAngles().x, kFaceUpAngle);
    ASSERT_NE(t->animation_controller, nullptr);
    EXPECT_EQ(t->animation_controller->transform, t->object);
    EXPECT_EQ(t->sound_controller, &sounds);
    EXPECT_EQ(t->data, MahjongTileData(TileValue::east, TileSuit::wind));
}

TEST_F(TileScene, FacingTurnsAboutLocalXKeepingTheOtherAngles) {
    const auto t = tile();
    t->object->setLocalEulerAngles({90, 30, 12});
    t->setFaceDown();
    EXPECT_EQ(t->facing, MahjongTile::FacingDir::down);
    EXPECT_TRUE(vecNear(t->object->localEulerAngles(), {kFaceDownAngle, 30, 12}));
    t->flipTile();  // a face-down indicator turned up
    EXPECT_EQ(t->facing, MahjongTile::FacingDir::up);
    EXPECT_TRUE(vecNear(t->object->localEulerAngles(), {kFaceUpAngle, 30, 12}));
    // Face up shows the face (-z of the model) to the sky, face down to the table.
    EXPECT_TRUE(vecNear(t->object->localRotation() * Vec3{0, 0, -1}, {0, 1, 0}));
    t->flipTile();
    EXPECT_TRUE(vecNear(t->object->localRotation() * Vec3{0, 0, -1}, {0, -1, 0}));
}

TEST_F(TileScene, LayDownAndSidewaysKeepLocalNumbersUnderTheNewParent) {
    engine::SceneObject& meld = scene.create("Meld");
    meld.setLocalPosition({5, 0, 5});
    meld.setLocalEulerAngles({0, 90, 0});
    const auto t = tile();
    t->object->setLocalPosition({1, 2, 3});

    t->layDown(meld);
    EXPECT_EQ(t->object->parent(), &meld);
    EXPECT_EQ(t->object->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(t->object->localEulerAngles(), (Vec3{0, 0, 180}));
    EXPECT_FALSE(t->isSideways());

    t->laySideways(meld);
    EXPECT_EQ(t->object->localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_TRUE(t->isSideways());
    t->setFaceUp();  // a called tile lies face up and stays sideways, whatever the row's turn
    EXPECT_TRUE(t->isSideways());
    meld.setLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(t->isSideways());

    // A slight twist (discard jitter) is not sideways; a riichi quarter turn is.
    t->object->setLocalEulerAngles({kFaceUpAngle, 0, 3});
    EXPECT_FALSE(t->isSideways());
    t->object->setLocalEulerAngles({kFaceUpAngle, 0, 93});
    EXPECT_TRUE(t->isSideways());
}

TEST_F(TileScene, ResetPutsTheTileUnderTheTableAtItsOriginFaceDown) {
    table.setLocalPosition({0, 1, 0});
    engine::SceneObject& hand = scene.create("Hand");
    hand.setLocalPosition({3, 0, -8});
    const auto t = tile();
    t->layDown(hand);
    t->object->setLocalPosition({2, 0, 0});
    t->tile_location = TileLocation::south_hand;

    t->resetTile();
    EXPECT_EQ(t->tile_location, TileLocation::wall);
    EXPECT_EQ(t->object->parent(), &table);
    EXPECT_EQ(t->object->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(t->facing, MahjongTile::FacingDir::down);
    EXPECT_EQ(t->object->localEulerAngles(), (Vec3{kFaceDownAngle, 0, 0}));
}

TEST_F(TileScene, ZeroAnimationTimeWithoutSoundPlacesAtOnceAndQueuesNothing) {
    const auto t = tile();
    t->moveTile({4, 0, 2}, false, 0.05f);
    EXPECT_EQ(t->object->localPosition(), (Vec3{4, 0, 2}));
    EXPECT_TRUE(t->animation_controller->animation_queue.empty());
    EXPECT_TRUE(moving.idle());
}

TEST_F(TileScene, ZeroAnimationTimeWithSoundQueuesOneClickingMove) {
    const auto t = tile();
    t->moveTile({4, 0, 0}, true, 0.05f);
    EXPECT_EQ(t->object->localPosition(), (Vec3{4, 0, 0}));  // placed at once ...
    ASSERT_EQ(t->animation_controller->animation_queue.size(), 1u);
    EXPECT_FALSE(moving.idle());  // ... but its sounding move still holds the table
    frames(3);
    EXPECT_EQ(sounds.clicks, 1);
    EXPECT_EQ(t->object->localPosition(), (Vec3{4, 0, 0}));
    EXPECT_TRUE(moving.idle());
}

TEST_F(TileScene, NonZeroAnimationTimeQueuesTwoMovesWithSoundAndOneWithout) {
    animation_time = 0.25f;
    const auto loud = tile();
    loud->moveTile({3, 0, 0}, true, 0.05f);
    ASSERT_EQ(loud->animation_controller->animation_queue.size(), 2u);
    // With one move queued the second starts where the tile stood when it was added.
    EXPECT_EQ(loud->animation_controller->animation_queue[1].start, (Vec3{0, 0, 0}));
    EXPECT_EQ(loud->object->localPosition(), (Vec3{0, 0, 0}));
    frames(6);
    EXPECT_EQ(sounds.clicks, 2);  // one click at the end of each move
    EXPECT_EQ(loud->object->localPosition(), (Vec3{3, 0, 0}));

    const auto quiet = tile();
    quiet->moveTile({0, 0, 3}, false, 0.05f);
    EXPECT_EQ(quiet->animation_controller->animation_queue.size(), 1u);
    frames(3);
    EXPECT_EQ(quiet->object->localPosition(), (Vec3{0, 0, 3}));
    EXPECT_EQ(sounds.clicks, 2);
    EXPECT_TRUE(moving.idle());

    quiet->moveTile({9, 0, 9}, false, 0.05f);
    quiet->clearTileAnimationQueue();
    EXPECT_TRUE(quiet->animation_controller->animation_queue.empty());
}

TEST(TableTileWithoutScene, FacingStillWorksAndMovesAreIgnored) {
    MahjongTile t(TileValue::three, TileSuit::circle);
    t.setFaceDown();
    t.flipTile();
    EXPECT_EQ(t.facing, MahjongTile::FacingDir::up);
    t.moveTile({1, 0, 0}, true, 0.05f);
    t.clearTileAnimationQueue();
    t.resetTile();
    EXPECT_EQ(t.facing, MahjongTile::FacingDir::down);
    EXPECT_FALSE(t.isSideways());
}

}  // namespace
}  // namespace riichi
