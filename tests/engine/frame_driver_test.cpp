// The fixed-step frame driver: one frame's phase order, the clock it advances,
// callbacks added or removed mid-frame, and running until a condition holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_driver.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace {

// Drives a real Scene and records what runs into vectors. Callbacks, a behaviour and a routine
// append to one shared log, so the order of its entries is the order of the frame. The tests
// advance by step, runFrames or runUntil, and read the scene's clock to tell how many frames were
// run.
struct PhaseRecorder : Behaviour {
    explicit PhaseRecorder(std::vector<std::string>& log_) : log(&log_) {}
    void update() override { log->push_back("behaviour update"); }
    void lateUpdate() override { log->push_back("behaviour lateUpdate"); }
    std::vector<std::string>* log;
};

// Waits before it logs, so one step gives one entry. The coroutine keeps a reference, so the
// vector must outlive every step that resumes it.
Routine recordEachFrame(std::vector<std::string>& log) {
    for (;;) {
        co_await nextFrame();
        log.push_back("routine");
    }
}

TEST(FrameDriverStep, RunsOneFrameInTheFixedPhaseOrder) {
    Scene scene;
    FrameDriver driver(scene);
    std::vector<std::string> log;
    // Added out of order on purpose: the phase decides, not the adding order.
    const std::vector<std::pair<FramePhase, std::string>> phases = {
        {FramePhase::Drawing, "drawing"},
        {FramePhase::Animations, "animations"},
        {FramePhase::SceneLateUpdate, "after lateUpdate"},
        {FramePhase::Routines, "after routines"},
        {FramePhase::SceneUpdate, "after update"},
        {FramePhase::Presenters, "presenters"},
        {FramePhase::SeatControllers, "seats"},
        {FramePhase::TableDriver, "table"},
        {FramePhase::Input, "input"},
        {FramePhase::Input, "input 2"},
    };
    for (const auto& [phase, name] : phases)
        driver.addCallback(phase, [&log, label = name] { log.push_back(label); });
    scene.create("o").addBehaviour<PhaseRecorder>(log);
    scene.routines().start(recordEachFrame(log));

    driver.step();
    // Callbacks of one phase keep their adding order, as the two inputs show. The behaviours'
    // update and lateUpdate come before the callbacks of their phases, which therefore see the
    // finished work.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "input 2", "table", "seats", "presenters",
                                             "behaviour update", "after update", "routine",
                                             "after routines", "behaviour lateUpdate",
                                             "after lateUpdate", "animations", "drawing"}));
}

TEST(FrameDriverStep, AdvancesTheClockBeforeInput) {
    Scene scene;
    // A quarter is exact in binary, so the sums below can be compared with plain equality.
    FrameDriver driver(scene, 0.25);
    std::vector<int64_t> frames;
    std::vector<double> times;
    driver.addCallback(FramePhase::Input, [&] {
        frames.push_back(scene.clock().frameCount());
        times.push_back(scene.clock().time());
    });
    driver.runFrames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(times, (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_DOUBLE_EQ(scene.clock().deltaTime(), 0.25);

    // Routines wait in the scene's scaled time.
    bool done = false;
    // A static function with a reference parameter, because a capturing lambda's coroutine would
    // reach its captures through a closure that may be gone when it resumes.
    struct Local {
        static Routine wait(bool& flag) {
            co_await seconds(1.0);
            flag = true;
        }
    };
    scene.routines().start(Local::wait(done));
    EXPECT_TRUE(driver.runUntil([&] { return done; }, 100));
    // Three frames were already run, and 1.0 second at 0.25 a frame takes four more: 3 + 4 = 7.
    EXPECT_EQ(scene.clock().frameCount(), 7);

    LogCapture log;
    driver.setFrameTime(0);
    EXPECT_EQ(driver.frameTime(), 0.25);
    EXPECT_TRUE(log.contains("Frame time 0 refused"));
}

TEST(FrameDriverStep, CallbacksAddedOrRemovedMidFrame) {
    Scene scene;
    FrameDriver driver(scene);
    std::vector<std::string> log;
    // Declared ahead because the callbacks capture them by reference; self_id is filled in before
    // the first step uses it.
    FrameDriver::CallbackId late_id = 0, self_id = 0;
    driver.addCallback(FramePhase::Input, [&] {
        log.push_back("input");
        // Without this check every frame would add another callback.
        if (scene.clock().frameCount() == 1)
            late_id = driver.addCallback(FramePhase::Drawing, [&] { log.push_back("added"); });
    });
    self_id = driver.addCallback(FramePhase::Presenters, [&] {
        log.push_back("once");
        driver.removeCallback(self_id);
    });
    driver.step();
    // Drawing comes after Input, yet the callback added during Input waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "once"}));
    log.clear();
    driver.step();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "added"}));
    EXPECT_TRUE(driver.removeCallback(late_id));
    EXPECT_FALSE(driver.removeCallback(late_id));
    log.clear();
    driver.step();
    EXPECT_EQ(log, std::vector<std::string>{"input"});
}

TEST(FrameDriverRun, RunUntilAnswersWhetherThePredCameToHold) {
    Scene scene;
    FrameDriver driver(scene);
    auto frame = [&] { return scene.clock().frameCount(); };
    EXPECT_TRUE(driver.runUntil([] { return true; }, 10));
    EXPECT_EQ(frame(), 0);  // already true: no frame run
    // The condition is tested between frames, so the run stops at frame 5 with half its allowance
    // unused.
    EXPECT_TRUE(driver.runUntil([&] { return frame() == 5; }, 10));
    EXPECT_EQ(frame(), 5);
    // The limit counts this call's frames, not the clock's: 5 + 10 = 15.
    EXPECT_FALSE(driver.runUntil([] { return false; }, 10));
    EXPECT_EQ(frame(), 15);
    EXPECT_FALSE(driver.runUntil([] { return false; }, 0));
    EXPECT_EQ(frame(), 15);
}

}  // namespace
}  // namespace engine
