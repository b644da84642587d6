#pragma once
// Timed routines: C++20 coroutines that the runner steps once per frame.
//
//     Routine dealTiles(Table& table) {
//         for (int i = 0; i < 4; ++i) {
//             table.dealTo(i);
//             co_await seconds(0.25);          // scaled time: holds while paused
//         }
//         co_await until([&] { return table.settled(); });
//         co_await flipDora(table);            // runs another routine to its end
//     }
//     runner.start(dealTiles(table), owner);
//
// A routine starts running at `start` and goes on to its first wait. Every wait
// ends on a later frame, never on the frame it began in: `nextFrame()` on the
// next one, `seconds(s)` on the first frame by which s seconds of scaled time
// have passed, `until(pred)` on the first frame whose check finds pred true (an
// already true pred does not wait at all). Awaiting another routine runs it at
// once and goes on as soon as it ends, on the same frame.
//
// Write routines as free functions or member functions. A coroutine lambda's
// captures die with the lambda object, before the routine has run; pass what
// it needs as parameters instead.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class FrameClock;
class RoutineRunner;

namespace detail {
struct RoutineTask;
}

/// A routine that has not been started yet, or one being awaited. Owns its coroutine
/// frame until it is handed to a RoutineRunner.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        /// Goes straight on with the awaiting routine, if there is one.
        std::coroutine_handle<> await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        /// The runner's record of the outermost routine; shared by every routine it awaits.
        detail::RoutineTask* task = nullptr;
        /// The routine awaiting this one; empty for the outermost.
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        /// Logs the exception; the routine counts as ended and its awaiter goes on.
        void unhandled_exception() const noexcept;
    };

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    /// Awaiting a routine runs it to its end inside the awaiting one.
    Awaiter operator co_await() const noexcept { return Awaiter{h_}; }

  private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : h_(h) {}
    Handle release() { return std::exchange(h_, {}); }

    Handle h_;
};

// ---- waits ---------------------------------------------------------------------------

struct NextFrameWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct SecondsWait {
    double seconds;  // scaled seconds
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct UntilWait {
    std::function<bool()> pred;  // checked once per frame while waiting
    bool await_ready() { return !pred || pred(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
inline NextFrameWait nextFrame() {
    return {};
}
/// Waits for `s` seconds of scaled time; a paused game holds it. Even `s <= 0` waits
/// for the next frame.
inline SecondsWait seconds(double s) {
    return {s};
}
/// Waits until `pred` answers true; an empty pred counts as true.
inline UntilWait until(std::function<bool()> pred) {
    return {std::move(pred)};
}

// ---- the runner ----------------------------------------------------------------------

/// Names a started routine; 0 names none.
using RoutineId = uint64_t;

/// Runs started routines, stepping them once per frame in the order they were started.
/// Single-threaded. Stopping a routine destroys its frame (and those of the routines it
/// awaits) at once, or, when it is the one running right now, at its next wait.
class RoutineRunner {
  public:
    explicit RoutineRunner(const FrameClock& clock);
    /// Destroys the frames of the routines still running.
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Runs the routine up to its first wait and keeps it until it ends. `owner` is any
    /// address to stop it by later (a scene object, a presenter); it is never read.
    /// Answers 0 (and logs) for an empty routine.
    RoutineId start(Routine routine, const void* owner = nullptr);
    /// Answers whether the routine was still running.
    bool stop(RoutineId id);
    /// Stops every routine started with this owner; answers how many.
    int stopOwnedBy(const void* owner);
    void stopAll();

    bool isRunning(RoutineId id) const;
    /// Routines still running.
    int count() const;

    /// One frame: resumes, in start order, each routine whose wait is over.
    void step();

    const FrameClock& clock() const { return clock_; }

  private:
    class Busy;

    detail::RoutineTask* find(RoutineId id) const;
    bool waitOver(detail::RoutineTask& t);
    void resume(detail::RoutineTask& t);
    void stopTask(detail::RoutineTask& t);
    void finish(detail::RoutineTask& t);

    const FrameClock& clock_;
    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;  // start order
    RoutineId next_id_ = 1;
    int busy_ = 0;  // nesting of runner calls; ended records are dropped only at 0
};

}  // namespace engine
