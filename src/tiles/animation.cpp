#include "tiles/animation.hpp"

#include <algorithm>
#include <utility>

#include "engine/scene.hpp"

namespace riichi {

// ---- AnimationController -------------------------------------------------------------

AnimationController::AnimationController(engine::SceneObject& transform_in,
                                         TileController* parent_tile_controller,
                                         MovingObjects* moving)
    : transform(&transform_in), tc(parent_tile_controller), moving_(moving) {}

AnimationController::~AnimationController() {
    if (moving_) moving_->remove(*this);
}

void AnimationController::addAnimation(const engine::Vec3& end, float duration,
                                       std::function<void()> on_complete) {
    done = false;
    Animation a;
    // With a single move queued the new one starts from where the object stands now,
    // not where that move ends.
    a.start = animation_queue.size() >= 2 ? animation_queue.back().end : transform->localPosition();
    a.end = end;
    a.duration = duration;
    a.on_complete = std::move(on_complete);
    animation_queue.push_back(std::move(a));
    if (moving_) moving_->add(*this);
}

void AnimationController::updateAnimation(float dt) {
    if (!animation_queue.empty()) {
        Animation& a = animation_queue.front();
        a.elapsed = std::min(a.elapsed + dt, a.duration);
        // Frame times summed in floats can fall a hair short of the duration; within a
        // microsecond the move counts as finished rather than taking one more frame.
        if (a.duration - a.elapsed < 1e-6f) a.elapsed = a.duration;
        // The end itself at the last step: a float interpolation need not land on it.
        const bool finished = a.elapsed >= a.duration;
        transform->setLocalPosition(
            finished ? a.end : engine::lerp(a.start, a.end, a.elapsed / a.duration));
        if (transform->localPosition() == a.end) {
            // Taken off the queue before the callback runs: the callback may queue or
            // clear moves of this very object.
            std::function<void()> on_complete = std::move(a.on_complete);
            animation_queue.pop_front();
            if (on_complete) on_complete();
        }
    }
    if (animation_queue.empty()) done = true;
}

// ---- MovingObjects -------------------------------------------------------------------

MovingObjects::~MovingObjects() {
    for (AnimationController* c : list_)
        if (c) c->moving_ = nullptr;
}

void MovingObjects::add(AnimationController& controller) {
    if (!contains(controller)) list_.push_back(&controller);
}

void MovingObjects::remove(AnimationController& controller) {
    const auto it = std::find(list_.begin(), list_.end(), &controller);
    if (it == list_.end()) return;
    if (updating_)
        *it = nullptr;
    else
        list_.erase(it);
}

void MovingObjects::updateAnimations(float dt) {
    updating_ = true;
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i)
        if (AnimationController* c = list_[i]) c->updateAnimation(dt);
    updating_ = false;
    // A controller listed during the pass has not moved yet and its `done` is clear, so
    // it stays; one that was done and then given a new move also stays.
    std::erase_if(list_, [](const AnimationController* c) { return !c || c->done; });
}

int MovingObjects::size() const {
    return static_cast<int>(
        std::count_if(list_.begin(), list_.end(), [](const AnimationController* c) { return c; }));
}

bool MovingObjects::contains(const AnimationController& controller) const {
    return std::find(list_.begin(), list_.end(), &controller) != list_.end();
}

}  // namespace riichi
