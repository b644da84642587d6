// The move queue and the table's list of moving objects (the idle rule).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../engine/vec_assert.hpp"
#include "engine/scene.hpp"
#include "tiles/animation.hpp"

namespace riichi {
namespace {

using engine::Vec3;
using engine::vecNear;

constexpr float kFrame = 1.0f / 60;

struct MoveQueue : testing::Test {
    engine::Scene scene;
    engine::SceneObject& object = scene.create("tile");
    MovingObjects moving;
    AnimationController queue{object, nullptr, &moving};
};

TEST_F(MoveQueue, AShortMoveFinishesWithinItsFramesThenTheTableIsIdle) {
    int completed = 0;
    queue.addAnimation({3, 0, 0}, 0.05f, [&] { ++completed; });
    EXPECT_FALSE(queue.done);
    EXPECT_FALSE(moving.idle());

    moving.updateAnimations(kFrame);
    EXPECT_TRUE(vecNear(object.localPosition(), {1, 0, 0}));
    moving.updateAnimations(kFrame);
    EXPECT_EQ(completed, 0);
    moving.updateAnimations(kFrame);  // three frames of 1/60 s make 0.05 s
    EXPECT_EQ(object.localPosition(), (Vec3{3, 0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(queue.animation_queue.empty());
    EXPECT_TRUE(queue.done);
    EXPECT_TRUE(moving.idle());
}

TEST_F(MoveQueue, ALongFrameIsCappedAtTheEndAndAZeroDurationMoveTakesOneFrame) {
    object.setLocalPosition({0.1f, 0.2f, 0.7f});
    queue.addAnimation({0.3f, -0.9f, 1.1f}, 0.05f);
    moving.updateAnimations(1.0f);
    EXPECT_EQ(object.localPosition(), (Vec3{0.3f, -0.9f, 1.1f}));  // exactly, not nearly
    EXPECT_TRUE(moving.idle());

    queue.addAnimation({5, 5, 5}, 0);
    moving.updateAnimations(kFrame);
    EXPECT_EQ(object.localPosition(), (Vec3{5, 5, 5}));
    EXPECT_TRUE(moving.idle());
}

TEST_F(MoveQueue, SecondMoveStartsFromThePositionWhenAddedAThirdFromTheLastEnd) {
    object.setLocalPosition({1, 0, 0});
    queue.addAnimation({2, 0, 0}, 0.05f);
    moving.updateAnimations(kFrame);
    const Vec3 partway = object.localPosition();
    queue.addAnimation({4, 0, 0}, 0.05f);
    queue.addAnimation({6, 0, 0}, 0.05f);
    ASSERT_EQ(queue.animation_queue.size(), 3u);
    EXPECT_EQ(queue.animation_queue[1].start, partway);
    EXPECT_EQ(queue.animation_queue[2].start, (Vec3{4, 0, 0}));
    // A controller with several moves is listed once, so it advances once per frame.
    EXPECT_EQ(moving.size(), 1);
}

TEST_F(MoveQueue, MovesPlayInOrderAndTheTableWaitsForTheLast) {
    std::vector<int> order;
    queue.addAnimation({1, 0, 0}, 0.05f, [&] { order.push_back(1); });
    queue.addAnimation({1, 0, 1}, 0.05f, [&] { order.push_back(2); });
    int frames = 0;
    while (!moving.idle() && frames < 100) {
        moving.updateAnimations(kFrame);
        ++frames;
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(object.localPosition(), (Vec3{1, 0, 1}));
}

TEST_F(MoveQueue, ACompletionMayQueueTheNextMoveAndTheObjectStaysListed) {
    queue.addAnimation({1, 0, 0}, 0.05f, [&] { queue.addAnimation({2, 0, 0}, 0.05f); });
    for (int i = 0; i < 3; ++i) moving.updateAnimations(kFrame);
    EXPECT_FALSE(moving.idle());
    for (int i = 0; i < 3; ++i) moving.updateAnimations(kFrame);
    EXPECT_EQ(object.localPosition(), (Vec3{2, 0, 0}));
    EXPECT_TRUE(moving.idle());
}

TEST_F(MoveQueue, ClearedQueueIsDroppedOnTheNextFrame) {
    queue.addAnimation({1, 0, 0}, 0.05f);
    queue.clearQueue();
    EXPECT_FALSE(moving.idle());
    moving.updateAnimations(kFrame);
    EXPECT_TRUE(queue.done);
    EXPECT_TRUE(moving.idle());
    EXPECT_EQ(object.localPosition(), (Vec3{0, 0, 0}));
}

TEST(MovingObjectsLifetime, ControllersAndTheListMayEndInEitherOrder) {
    engine::Scene scene;
    engine::SceneObject& a = scene.create("a");
    engine::SceneObject& b = scene.create("b");
    auto moving = std::make_unique<MovingObjects>();
    auto first = std::make_unique<AnimationController>(a, nullptr, moving.get());
    auto second = std::make_unique<AnimationController>(b, nullptr, moving.get());
    first->addAnimation({1, 0, 0}, 1);
    second->addAnimation({1, 0, 0}, 0.05f, [&] { first.reset(); });  // gone during the pass
    for (int i = 0; i < 3; ++i) moving->updateAnimations(kFrame);
    EXPECT_EQ(first, nullptr);
    EXPECT_TRUE(moving->idle());

    second->addAnimation({2, 0, 0}, 1);
    moving.reset();  // the list ends first; the controller forgets it
    EXPECT_EQ(second->movingObjects(), nullptr);
    second->addAnimation({3, 0, 0}, 1);
    second->updateAnimation(kFrame);
    EXPECT_FALSE(second->done);
}

}  // namespace
}  // namespace riichi
