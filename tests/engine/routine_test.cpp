// Timed routines: when each wait ends, pausing, nesting, stopping (frames destroyed
// safely, also from inside a routine) and routines that die with their owner.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/frame_clock.hpp"
#include "engine/log.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Gives each test its own clock and runner. The runner is built from the clock, so the clock has
// to be declared first; it is then also destroyed last.
class RoutineTest : public testing::Test {
  protected:
    // The clock moves before the runner steps, so a resumed routine reads the new frame number.
    // With the order swapped, the frame counts recorded below would be one lower.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(kFrame);
            runner.step();
        }
    }
    FrameClock clock;
    RoutineRunner runner{clock};
};

// Counts its own destruction, so a test sees a routine's frame go.
struct FrameGuard {
    int* destroyed;
    // Runs when the coroutine frame holding the guard is destroyed, whether the body ended or was
    // stopped in a wait. The counter must outlive that frame.
    ~FrameGuard() { ++*destroyed; }
};

// A coroutine keeps reference parameters as references, so seen and clock must outlive the
// routine. A full run records waits + 1 frame numbers, the first of them at the start.
Routine recordFrames(std::vector<int64_t>& seen, const FrameClock& clock, int waits) {
    seen.push_back(clock.frameCount());
    for (int i = 0; i < waits; ++i) {
        co_await nextFrame();
        seen.push_back(clock.frameCount());
    }
}

// Counts after the wait, so starting it adds nothing and count equals the frames stepped since. It
// has no end of its own and goes on until stopped.
Routine countFrames(int& count) {
    for (;;) {
        co_await nextFrame();
        ++count;
    }
}

// done is set after the wait, so a routine stopped while waiting leaves it false.
Routine waitSeconds(double s, bool& done) {
    co_await seconds(s);
    done = true;
}

// pred is taken by value because the body goes on after the caller's temporary lambda is gone; the
// coroutine frame holds its own copy.
Routine waitUntil(std::function<bool()> pred, bool& done) {
    co_await until(std::move(pred));
    done = true;
}

// The loop has no exit, so the guard is released just by destroying the suspended frame. resumed
// shows whether a wait was ever completed.
Routine guardedForever(int& destroyed, int& resumed) {
    FrameGuard guard{&destroyed};
    for (;;) {
        co_await seconds(10);
        ++resumed;
    }
}

// The inner routine does not end, so this one stays suspended in the await and two guards are
// alive at once, one in each frame.
Routine guardedOuter(int& destroyed, int& resumed) {
    FrameGuard guard{&destroyed};
    co_await guardedForever(destroyed, resumed);
}

// ---- waits ---------------------------------------------------------------------------

TEST_F(RoutineTest, RunsAtStartToItsFirstWaitThenOncePerFrame) {
    // Starting on frame 2 instead of 0 shows that the body runs inside start and reads the current
    // frame.
    frames(2);
    std::vector<int64_t> seen;
    const RoutineId id = runner.start(recordFrames(seen, clock, 2));
    EXPECT_EQ(seen, std::vector<int64_t>{2});
    EXPECT_TRUE(runner.isRunning(id));
    frames(1);
    EXPECT_EQ(seen, (std::vector<int64_t>{2, 3}));
    // One wait is left, so the routine ends on frame 4 and the other two steps find nothing to
    // run.
    frames(3);
    EXPECT_EQ(seen, (std::vector<int64_t>{2, 3, 4}));
    EXPECT_FALSE(runner.isRunning(id));
    EXPECT_EQ(runner.count(), 0);
}

TEST_F(RoutineTest, AWaitBegunEarlierInAFrameEndsOnTheNextFrame) {
    // Started by an update of frame 1, before that frame's routine step.
    clock.advance(kFrame);
    std::vector<int64_t> seen;
    runner.start(recordFrames(seen, clock, 1));
    bool timed = false;
    // A wait of zero seconds still suspends; it does not finish inside start.
    runner.start(waitSeconds(0, timed));
    // The clock has not moved since the waits began, so this step must resume neither routine.
    runner.step();
    EXPECT_EQ(seen, std::vector<int64_t>{1});
    EXPECT_FALSE(timed);
    frames(1);
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2}));
    EXPECT_TRUE(timed);
}

TEST_F(RoutineTest, SecondsEndOnTheFrameTheTimeIsReached) {
    struct Case {
        double seconds, time_scale;
        int frames;  // at 60 frames a second
    };
    // Frames needed are seconds * 60 / scale, rounded up: 0.5 s at scale 2 takes 15, 0.25 s at
    // scale 0.5 takes 30, and 0.01 s is shorter than a frame but still takes 1.
    for (const Case& c : {Case{0.5, 1, 30}, Case{1.0 / 60, 1, 1}, Case{0.5, 2, 15},
                          Case{0.25, 0.5, 30}, Case{0.01, 1, 1}}) {
        FrameClock local_clock;
        RoutineRunner local(local_clock);
        local_clock.setTimeScale(c.time_scale);
        bool done = false;
        local.start(waitSeconds(c.seconds, done));
        int taken = 0;
        // The cap makes a wait that does not end fail with 1000 frames instead of hanging the
        // test.
        while (!done && taken < 1000) {
            local_clock.advance(kFrame);
            local.step();
            ++taken;
        }
        EXPECT_EQ(taken, c.frames) << c.seconds << " s at scale " << c.time_scale;
    }
}

TEST_F(RoutineTest, PausedTimeHoldsSecondsButNotNextFrameOrUntil) {
    int counted = 0;
    bool timed = false, flagged = false, flag = false;
    runner.start(countFrames(counted));
    runner.start(waitSeconds(0.25, timed));  // 15 frames of play
    runner.start(waitUntil([&] { return flag; }, flagged));
    // Uses 10 of the 15 frames. The 100 paused frames and the one after them add nothing, so five
    // are left once the scale is back at 1: four are not enough, the fifth ends the wait.
    frames(10);
    clock.setTimeScale(0);
    frames(100);
    flag = true;
    frames(1);
    // 10 + 100 + 1: next-frame waits go by frames, not by scaled time.
    EXPECT_EQ(counted, 111);
    EXPECT_TRUE(flagged);
    EXPECT_FALSE(timed);
    EXPECT_DOUBLE_EQ(clock.time(), 10 * kFrame);
    clock.setTimeScale(1);
    frames(4);
    EXPECT_FALSE(timed);
    frames(1);
    EXPECT_TRUE(timed);
}

TEST_F(RoutineTest, UntilChecksOncePerFrameAndSkipsTheWaitWhenAlreadyTrue) {
    int checks = 0;
    bool open = false, done = false;
    runner.start(waitUntil(
        [&] {
            ++checks;
            return open;
        },
        done));
    EXPECT_EQ(checks, 1);  // at the await itself
    frames(3);
    EXPECT_EQ(checks, 4);
    EXPECT_FALSE(done);
    open = true;
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 5);
    // Once the wait has ended the predicate is dropped from the stepping, so the count stays at 5.
    frames(3);
    EXPECT_EQ(checks, 5);

    bool at_once = false;
    runner.start(waitUntil([] { return true; }, at_once));
    EXPECT_TRUE(at_once);
    bool empty_pred = false;
    // An empty function counts as already true. Calling it would throw std::bad_function_call, so
    // it has to be tested before the call.
    runner.start(waitUntil(nullptr, empty_pred));
    EXPECT_TRUE(empty_pred);
}

// ---- nesting and order ---------------------------------------------------------------

Routine child(std::vector<std::string>& log, const FrameClock& clock, std::string name, int waits) {
    log.push_back(name + " start " + std::to_string(clock.frameCount()));
    // With waits at 0 the body runs from start to end without suspending, which the parent relies
    // on for "b".
    for (int i = 0; i < waits; ++i) co_await nextFrame();
    log.push_back(name + " end " + std::to_string(clock.frameCount()));
}

Routine parent(std::vector<std::string>& log, const FrameClock& clock) {
    log.push_back("parent start");
    co_await child(log, clock, "a", 2);
    log.push_back("between " + std::to_string(clock.frameCount()));
    // Held in a variable so that the same routine can be awaited twice.
    Routine named = child(log, clock, "b", 0);
    co_await named;
    co_await named;  // an ended routine: no wait
    log.push_back("parent end " + std::to_string(clock.frameCount()));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndThenGoesOnTheSameFrame) {
    std::vector<std::string> log;
    const RoutineId id = runner.start(parent(log, clock));
    // "a" needs two frames. On frame 1 it goes from its first wait to its second and logs nothing.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "a start 0"}));
    // "a" ends on frame 2 and the parent goes on within the same step; "b" has no wait and the
    // second await is over at once, so the rest of the log carries frame 2.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "a start 0", "a end 2", "between 2",
                                             "b start 2", "b end 2", "parent end 2"}));
    EXPECT_FALSE(runner.isRunning(id));
}

// Builds a chain of depth + 1 routines in which just the innermost waits for a frame. Each level
// adds to ended after the level below it has finished.
Routine deep(int depth, int& ended) {
    if (depth == 0)
        co_await nextFrame();
    else
        co_await deep(depth - 1, ended);
    ++ended;
}

TEST_F(RoutineTest, DeepNestingEndsInOneFrame) {
    int ended = 0;
    runner.start(deep(200, ended));
    EXPECT_EQ(ended, 0);
    frames(1);
    // Depths 200 down to 0 make 201 routines. Their ends follow one another in a single step, so
    // nesting costs no extra frames.
    EXPECT_EQ(ended, 201);
    EXPECT_EQ(runner.count(), 0);
}

Routine tagEachFrame(std::vector<int>& log, int tag) {
    for (;;) {
        log.push_back(tag);
        co_await nextFrame();
    }
}

TEST_F(RoutineTest, StepsInStartOrder) {
    std::vector<int> log;
    for (int tag : {3, 1, 2}) runner.start(tagEachFrame(log, tag));
    frames(2);
    // Each tag is logged before the first wait, so the three starts give one round and the two
    // frames give two more.
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2, 3, 1, 2, 3, 1, 2}));
}

// ---- stopping ------------------------------------------------------------------------

TEST_F(RoutineTest, StoppingMidWaitDestroysEveryNestedFrame) {
    int destroyed = 0, resumed = 0;
    const RoutineId id = runner.start(guardedOuter(destroyed, resumed));
    frames(5);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(runner.stop(id));
    EXPECT_EQ(destroyed, 2);  // the awaited routine's frame and the outer one
    EXPECT_FALSE(runner.isRunning(id));
    EXPECT_FALSE(runner.stop(id));
    // 1000 frames are about 16.7 s, well past the 10 s wait, so a wait left behind would show up
    // in resumed.
    frames(1000);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(runner.count(), 0);
}

TEST_F(RoutineTest, StopsByOwnerOrAll) {
    int destroyed = 0, resumed = 0;
    // The owner is just an address to compare, so equal values at different addresses are
    // different owners.
    const int a = 0, b = 0;
    runner.start(guardedForever(destroyed, resumed), &a);
    runner.start(guardedForever(destroyed, resumed), &b);
    runner.start(guardedForever(destroyed, resumed), &a);
    EXPECT_EQ(runner.stopOwnedBy(&a), 2);
    EXPECT_EQ(runner.count(), 1);
    runner.stopAll();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(runner.count(), 0);
}

// The ids are taken by reference because start returns them after the body has already run to its
// first wait. By the next frame, when they are read, both have been assigned.
Routine stopper(RoutineRunner& runner, const RoutineId& self, const RoutineId& other,
                std::vector<std::string>& log, int& destroyed) {
    FrameGuard guard{&destroyed};
    co_await nextFrame();
    runner.stop(other);  // waiting: destroyed at once
    log.push_back("other stopped");
    runner.stop(self);  // running: ends at its next wait
    log.push_back("after self stop");
    co_await nextFrame();
    log.push_back("never");
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrAnother) {
    std::vector<std::string> log;
    int destroyed = 0, other_destroyed = 0, resumed = 0;
    RoutineId self = 0, other = 0;
    self = runner.start(stopper(runner, self, other, log, destroyed));
    other = runner.start(guardedForever(other_destroyed, resumed));
    // The stopper was started first, so it removes the other routine while the runner is still in
    // the middle of the same step.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"other stopped", "after self stop"}));
    EXPECT_EQ(other_destroyed, 1);
    // The self-stopped routine is gone by the end of this step, not one frame later.
    EXPECT_EQ(destroyed, 1);
    frames(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(runner.count(), 0);
}

TEST_F(RoutineTest, APredMayStopItsOwnRoutine) {
    RoutineId id = 0;
    bool done = false;
    id = runner.start(waitUntil(
        [&] {
            // The first check happens inside start, while id is still 0; waiting for frame 2 makes
            // sure stop gets the real id.
            if (clock.frameCount() < 2) return false;
            runner.stop(id);
            // The stop wins over this answer: the routine is not resumed, so done stays false.
            return true;
        },
        done));
    frames(3);
    EXPECT_FALSE(done);
    EXPECT_FALSE(runner.isRunning(id));
}

TEST(RoutineRunnerLife, DestroyingTheRunnerDestroysWaitingFrames) {
    int destroyed = 0, resumed = 0;
    {
        // Declared before the runner, so the runner goes first and its clock still exists while
        // the frames are destroyed.
        FrameClock clock;
        RoutineRunner runner(clock);
        runner.start(guardedOuter(destroyed, resumed));
        runner.start(guardedForever(destroyed, resumed));
    }
    // Two guards from the nested routine and one from the single one.
    EXPECT_EQ(destroyed, 3);
}

Routine throwsLater() {
    // The wait moves the throw out of start and into a later step.
    co_await nextFrame();
    throw std::runtime_error("boom");
}

Routine awaitsThrower(bool& went_on) {
    // The exception is logged and ends the inner routine alone. It is not rethrown here, so the
    // next line still runs.
    co_await throwsLater();
    went_on = true;
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLine) {
    LogCapture log;
    bool went_on = false;
    runner.start(awaitsThrower(went_on));
    frames(1);
    EXPECT_TRUE(log.contains("Routine ended by an exception: boom"));
    EXPECT_TRUE(went_on);
    EXPECT_EQ(runner.count(), 0);

    // A default-made routine has no body to run; start answers 0, which is therefore the id for
    // "not started".
    Routine nothing;
    EXPECT_EQ(runner.start(std::move(nothing)), 0u);
    EXPECT_TRUE(log.contains("Routine not started"));
}

// ---- routines owned by scene objects -------------------------------------------------

void sceneFrame(Scene& scene) {
    // Same order as in the fixture: time first, then routines. The update pass is left out.
    scene.clock().advance(kFrame);
    scene.routines().step();
}

struct Blinker : Behaviour {
    Blinker(int& destroyed_, int& resumed_) : destroyed(&destroyed_), resumed(&resumed_) {}
    int* destroyed;
    int* resumed;
};

TEST(SceneRoutines, DestroyingAnObjectStopsTheRoutinesOfItsSubtree) {
    Scene scene;
    int destroyed = 0, resumed = 0, kept = 0;
    SceneObject& tile = scene.create("tile");
    SceneObject& glow = scene.create("glow", &tile);
    SceneObject& other = scene.create("other");
    tile.startRoutine(guardedForever(destroyed, resumed));
    Blinker& blinker = glow.addBehaviour<Blinker>(destroyed, resumed);
    // Started through a behaviour, yet it belongs to the behaviour's object and goes when an
    // ancestor is destroyed.
    blinker.startRoutine(guardedOuter(destroyed, resumed));
    other.startRoutine(countFrames(kept));
    sceneFrame(scene);

    scene.destroy(tile);
    // One guard on the tile and two on its child. The routine of the other object has no guard and
    // must survive.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scene.routines().count(), 1);
    sceneFrame(scene);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(other.stopRoutines(), 1);
    EXPECT_EQ(scene.routines().count(), 0);
}

// self is valid up to the destroy call; after it, just the counters may be used, as they belong to
// the test.
Routine destroysItsObject(SceneObject& self, int& steps, int& destroyed) {
    FrameGuard guard{&destroyed};
    co_await nextFrame();
    // This stops the routine that is running right now. Its frame cannot be freed while the body
    // executes, so that has to wait until the body suspends again.
    self.scene().destroy(self);
    ++steps;  // runs on to its next wait, without touching the object
    co_await nextFrame();
    ++steps;
}

TEST(SceneRoutines, ARoutineMayDestroyItsOwnObject) {
    Scene scene;
    int steps = 0, destroyed = 0;
    SceneObject& flash = scene.create("flash");
    flash.startRoutine(destroysItsObject(flash, steps, destroyed));
    sceneFrame(scene);
    EXPECT_EQ(scene.find("flash"), nullptr);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(destroyed, 1);
    // If the routine had survived, this frame would raise steps to 2.
    sceneFrame(scene);
    EXPECT_EQ(steps, 1);
}

TEST(SceneRoutines, DestroyingTheSceneStopsRoutinesBeforeFreeingObjects) {
    // Declared outside the block, because the guards write to it while the scene is being
    // destroyed.
    int destroyed = 0, resumed = 0;
    {
        Scene scene;
        scene.create("a").startRoutine(guardedOuter(destroyed, resumed));
        scene.create("b").startRoutine(guardedForever(destroyed, resumed));
    }
    EXPECT_EQ(destroyed, 3);
}

}  // namespace
}  // namespace engine
