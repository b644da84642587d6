/*
 * Runs a frame by advancing the scene's clock and then interleaving the registered callbacks with
 * the scene's update, routine and late update passes. All ways of running frames end in the step
 * that takes a duration, which sets stepping_ while it works. That flag refuses nested frames and
 * delays removal: during a frame entries are only marked, and they are erased once it ends.
 */
#include "engine/frame_driver.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace engine {

FrameDriver::FrameDriver(Scene& scene, double frame_time)
    : scene_(scene), frame_time_(kDefaultFrameTime) {
    // The member already holds the default, so a refused argument leaves 1/60 s in place.
    setFrameTime(frame_time);
}

FrameDriver::~FrameDriver() = default;

FrameDriver::CallbackId FrameDriver::addCallback(FramePhase phase, Callback callback) {
    if (!callback) {
        debugLog("Frame callback not added: it is empty");
        return 0;
    }
    const CallbackId id = next_id_++;
    entries_.push_back(std::make_unique<Entry>(Entry{id, phase, std::move(callback)}));
    return id;
}

bool FrameDriver::removeCallback(CallbackId id) {
    for (auto& e : entries_) {
        if (e->id != id || e->removed) continue;
        e->removed = true;
        // A callback running right now must outlive its own call; the step drops it.
        if (!stepping_) std::erase_if(entries_, [](const auto& x) { return x->removed; });
        return true;
    }
    return false;
}

void FrameDriver::setFrameTime(double seconds) {
    if (!(seconds > 0)) {
        debugLog("Frame time ", seconds, " refused; it stays ", frame_time_);
        return;
    }
    frame_time_ = seconds;
}

// `known` is the entry count from the start of the frame. New entries go behind it and nothing is
// erased meanwhile, so these indices stay valid even when a callback adds or removes others.
void FrameDriver::runPhase(FramePhase phase, size_t known) {
    for (size_t i = 0; i < known; ++i) {
        Entry& e = *entries_[i];
        if (e.phase == phase && !e.removed) e.callback();
    }
}

void FrameDriver::step() {
    step(frame_time_);
}

void FrameDriver::step(double unscaled_delta) {
    // Reached when a callback calls step() itself; a nested frame would advance the clock again
    // and erase entries the outer frame is still walking.
    if (stepping_) {
        debugLog("Frame step refused: a frame is already running");
        return;
    }
    stepping_ = true;
    const size_t known = entries_.size();  // callbacks added from now on wait a frame
    scene_.clock().advance(unscaled_delta);
    runPhase(FramePhase::Input, known);
    runPhase(FramePhase::TableDriver, known);
    runPhase(FramePhase::SeatControllers, known);
    runPhase(FramePhase::Presenters, known);
    scene_.update();
    runPhase(FramePhase::SceneUpdate, known);
    scene_.routines().step();
    runPhase(FramePhase::Routines, known);
    scene_.lateUpdate();
    runPhase(FramePhase::SceneLateUpdate, known);
    runPhase(FramePhase::Animations, known);
    runPhase(FramePhase::Drawing, known);
    stepping_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void FrameDriver::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

bool FrameDriver::runUntil(const std::function<bool()>& pred, int max_frames) {
    // With max_frames at 0 this is the only check; with 3, `pred` is asked at most four times.
    if (pred()) return true;
    for (int i = 0; i < max_frames; ++i) {
        step();
        if (pred()) return true;
    }
    return false;
}

}  // namespace engine
