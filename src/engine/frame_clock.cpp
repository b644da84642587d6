/*
 * Adds each frame's duration to a real and a scaled running total, turning negative or NaN input
 * into zero first.
 */
#include "engine/frame_clock.hpp"

#include "engine/log.hpp"

namespace engine {

void FrameClock::advance(double unscaled_delta) {
    if (!(unscaled_delta >= 0)) {  // also catches NaN
        debugLog("Frame clock: frame time ", unscaled_delta, " is not a duration; counted as 0");
        unscaled_delta = 0;
    }
    ++frame_count_;
    unscaled_delta_ = unscaled_delta;
    // At scale 0.5, a frame of 0.02 s adds 0.01 s to scaled time.
    delta_ = unscaled_delta * time_scale_;
    unscaled_time_ += unscaled_delta_;
    time_ += delta_;
}

void FrameClock::setTimeScale(double scale) {
    // Written as a negation so that NaN is refused too.
    if (!(scale >= 0)) {
        debugLog("Frame clock: time scale ", scale, " refused; paused instead");
        scale = 0;
    }
    time_scale_ = scale;
}

}  // namespace engine
