#pragma once
// The frame loop with a fixed frame time, for tests and the simulator (the
// windowed shell calls step() with the measured time instead). One frame runs
// its phases in this order; later code plugs callbacks into the phase it
// belongs to:
//
//   Input            input state fed by the shell or a test
//   TableDriver      the table driver's per-frame update
//   SeatControllers  the seat controllers' updates
//   Presenters       the round UI and the other presenters
//   SceneUpdate      the scene's Behaviour::update() pass, then its callbacks
//   Routines         the routine runner's step, then its callbacks
//   SceneLateUpdate  the scene's Behaviour::lateUpdate() pass, then its callbacks
//   Animations       tile moves (updateAnimations)
//   Drawing          the renderer, when there is one
//
// The clock advances before Input, so every phase of a frame sees that frame's time.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;

enum class FramePhase : int32_t {
    Input = 0,
    TableDriver = 1,
    SeatControllers = 2,
    Presenters = 3,
    SceneUpdate = 4,
    Routines = 5,
    SceneLateUpdate = 6,
    Animations = 7,
    Drawing = 8,
};

class FrameDriver {
  public:
    using Callback = std::function<void()>;
    /// Names an added callback; 0 names none.
    using CallbackId = uint64_t;

    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    /// Drives `scene` (its clock, behaviours and routines); the scene must outlive the driver.
    explicit FrameDriver(Scene& scene, double frame_time = kDefaultFrameTime);
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;
    ~FrameDriver();

    /// Callbacks of one phase run in the order they were added. One added during a frame
    /// first runs on the next frame; one removed during a frame runs no more from then on.
    CallbackId addCallback(FramePhase phase, Callback callback);
    /// Answers whether the callback was there.
    bool removeCallback(CallbackId id);

    /// One frame of the fixed frame time.
    void step();
    /// One frame covering `unscaled_delta` seconds.
    void step(double unscaled_delta);
    void runFrames(int frames);
    /// Steps until `pred` holds, checking it before the first frame and after each one, for
    /// at most `max_frames` frames; answers whether it came to hold.
    bool runUntil(const std::function<bool()>& pred, int max_frames);

    double frameTime() const { return frame_time_; }
    /// A frame time that is not positive is refused (logged).
    void setFrameTime(double seconds);
    Scene& scene() const { return scene_; }

  private:
    struct Entry {
        CallbackId id;
        FramePhase phase;
        Callback callback;
        bool removed = false;
    };
    void runPhase(FramePhase phase, size_t known);

    Scene& scene_;
    double frame_time_;
    // Entries live on the heap so a callback stays put while others are added.
    std::vector<std::unique_ptr<Entry>> entries_;
    CallbackId next_id_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
