#pragma once
// The frame clock: which frame this is and how much time it covers. Scaled
// time is what the game runs on (animations, timed routines); the time scale
// is 0 while paused, so scaled time stops and everything timed holds, while
// frames and unscaled time go on (menus and input keep working).

#include <cstdint>

namespace engine {

class FrameClock {
  public:
    /// Begins the next frame, covering `unscaled_delta` seconds of real time (a negative
    /// value counts as 0). The scaled delta uses the time scale as it stands now.
    void advance(double unscaled_delta);

    /// Frames begun so far: 0 before the first advance, 1 during the first frame.
    int64_t frameCount() const { return frame_count_; }
    /// Seconds of this frame, time scale applied.
    double deltaTime() const { return delta_; }
    /// Seconds of this frame, ignoring the time scale.
    double unscaledDeltaTime() const { return unscaled_delta_; }
    /// Scaled seconds since the clock started, this frame included.
    double time() const { return time_; }
    /// Real seconds since the clock started, this frame included.
    double unscaledTime() const { return unscaled_time_; }

    double timeScale() const { return time_scale_; }
    /// Takes effect from the next frame. A negative scale is refused (logged) and counts as 0.
    void setTimeScale(double scale);
    bool paused() const { return time_scale_ == 0; }

  private:
    int64_t frame_count_ = 0;
    double delta_ = 0;
    double unscaled_delta_ = 0;
    double time_ = 0;
    double unscaled_time_ = 0;
    double time_scale_ = 1;
};

}  // namespace engine
