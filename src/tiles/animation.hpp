#pragma once
// The move queue of table objects: each tile object owns one AnimationController
// that plays its queued straight moves, one frame at a time, and MovingObjects is
// the table's list of controllers with moves still to play. The table driver does
// not advance its turn while that list is not empty (the idle rule).
//
// These live in tiles/ rather than with the other presentation pieces because
// every tile owns a controller and the table's idle rule reads the list: both sit
// below the table, so the queue cannot live above it.

#include <deque>
#include <functional>
#include <vector>

#include "engine/math3d.hpp"

namespace engine {
class SceneObject;
}

namespace riichi {

class TileController;  // the table driver; only carried, never called here
class MovingObjects;

/// One queued straight move of a table object, in its parent's space.
struct Animation {
    engine::Vec3 start;
    engine::Vec3 end;
    float duration = 0;                 // seconds
    float elapsed = 0;                  // seconds, starts at 0, capped at duration
    std::function<void()> on_complete;  // may be empty
};

class AnimationController {
  public:
    /// `moving`: the list this controller joins whenever a move is added; null leaves it
    /// out of any list (the caller then calls updateAnimation itself).
    AnimationController(engine::SceneObject& transform, TileController* parent_tile_controller,
                        MovingObjects* moving = nullptr);
    ~AnimationController();
    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;

    engine::SceneObject* transform;  // the object moved
    std::deque<Animation> animation_queue;
    TileController* tc;  // may stay null (tests, tools)
    bool done = false;   // the queue has run empty (set by updateAnimation)

    /// Queues a move to `end` (local to the object's parent) and joins the moving list.
    /// With two or more moves queued it starts where the last one ends; otherwise from
    /// where the object stands now.
    void addAnimation(const engine::Vec3& end, float duration,
                      std::function<void()> on_complete = {});
    /// Advances the first queued move by `dt` seconds; sets `done` once the queue is empty.
    void updateAnimation(float dt);
    void clearQueue() { animation_queue.clear(); }

    MovingObjects* movingObjects() const { return moving_; }

  private:
    friend class MovingObjects;
    MovingObjects* moving_;
};

/// The table's list of objects still moving. Each controller is listed at most once,
/// however many moves it queues, so it advances once per frame.
class MovingObjects {
  public:
    MovingObjects() = default;
    /// Controllers still listed forget this list.
    ~MovingObjects();
    MovingObjects(const MovingObjects&) = delete;
    MovingObjects& operator=(const MovingObjects&) = delete;

    /// Lists the controller unless it is listed already.
    void add(AnimationController& controller);
    /// Takes the controller off the list (a controller being destroyed calls this).
    void remove(AnimationController& controller);
    /// One frame: advances every listed controller by `dt` seconds (the frame's scaled
    /// time, so moves hold while paused), then drops those that are done. Controllers
    /// listed during the pass first move on the next frame.
    void updateAnimations(float dt);
    /// Nothing is moving: the table may advance its turn.
    bool idle() const { return size() == 0; }
    int size() const;
    bool contains(const AnimationController& controller) const;

  private:
    std::vector<AnimationController*> list_;  // null: removed during a pass
    bool updating_ = false;
};

}  // namespace riichi
