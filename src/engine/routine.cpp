#include "engine/routine.hpp"

#include <algorithm>
#include <exception>

#include "engine/frame_clock.hpp"
#include "engine/log.hpp"

namespace engine {

namespace detail {

enum class RoutineWaitKind : int32_t { NextFrame, Seconds, Until };

/// The runner's record of one started routine and what it waits for.
struct RoutineTask {
    RoutineRunner* runner = nullptr;
    RoutineId id = 0;
    const void* owner = nullptr;
    Routine::Handle root;     // the started routine; owns the frames of those it awaits
    Routine::Handle current;  // the innermost awaited routine: the one to resume
    RoutineWaitKind wait = RoutineWaitKind::NextFrame;
    int64_t since_frame = 0;      // frame on which the wait began; it ends on a later one
    double until_time = 0;        // Seconds: scaled clock time at which the wait is over
    std::function<bool()> pred;   // Until
    bool running = false;         // its code (or its pred) is on the stack right now
    bool stop_requested = false;  // stop asked while running; done at its next wait
    bool finished = false;        // frame destroyed; the record goes at the next chance
};

}  // namespace detail

namespace {

// A wait of a whole number of fixed frames ends on that frame despite rounding.
constexpr double kTimeEpsilon = 1e-6;

detail::RoutineTask* beginWait(Routine::Handle h, detail::RoutineWaitKind kind) {
    detail::RoutineTask* t = h.promise().task;
    if (!t) return nullptr;  // not run by a runner: nothing will ever resume it
    t->current = h;
    t->wait = kind;
    t->since_frame = t->runner->clock().frameCount();
    return t;
}

}  // namespace

// ---- Routine -------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) const noexcept {
    if (std::coroutine_handle<> next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        debugLog("Routine ended by an exception: ", e.what());
    } catch (...) {
        debugLog("Routine ended by an exception");
    }
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) const noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

void NextFrameWait::await_suspend(Routine::Handle h) const noexcept {
    beginWait(h, detail::RoutineWaitKind::NextFrame);
}

void SecondsWait::await_suspend(Routine::Handle h) const noexcept {
    if (detail::RoutineTask* t = beginWait(h, detail::RoutineWaitKind::Seconds))
        t->until_time = t->runner->clock().time() + seconds;
}

void UntilWait::await_suspend(Routine::Handle h) noexcept {
    if (detail::RoutineTask* t = beginWait(h, detail::RoutineWaitKind::Until))
        t->pred = std::move(pred);
}

// ---- RoutineRunner -------------------------------------------------------------------

/// Marks a runner call in progress; the outermost one drops the records of ended routines,
/// so no loop over the records ever sees one vanish.
class RoutineRunner::Busy {
  public:
    explicit Busy(RoutineRunner& r) : r_(r) { ++r_.busy_; }
    ~Busy() {
        if (--r_.busy_ == 0) std::erase_if(r_.tasks_, [](const auto& t) { return t->finished; });
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    RoutineRunner& r_;
};

RoutineRunner::RoutineRunner(const FrameClock& clock) : clock_(clock) {}

RoutineRunner::~RoutineRunner() {
    stopAll();
}

RoutineId RoutineRunner::start(Routine routine, const void* owner) {
    if (!routine.valid()) {
        debugLog("Routine not started: it has no body (already started or moved away)");
        return 0;
    }
    Busy busy(*this);
    auto task = std::make_unique<detail::RoutineTask>();
    task->runner = this;
    task->id = next_id_++;
    task->owner = owner;
    task->root = routine.release();
    task->current = task->root;
    task->root.promise().task = task.get();
    detail::RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    resume(t);
    return t.id;
}

detail::RoutineTask* RoutineRunner::find(RoutineId id) const {
    for (const auto& t : tasks_)
        if (t->id == id) return t.get();
    return nullptr;
}

bool RoutineRunner::stop(RoutineId id) {
    Busy busy(*this);
    detail::RoutineTask* t = find(id);
    if (!t || t->finished || t->stop_requested) return false;
    stopTask(*t);
    return true;
}

int RoutineRunner::stopOwnedBy(const void* owner) {
    Busy busy(*this);
    int stopped = 0;
    // By index: a frame's destructors may start routines and so grow the list.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        detail::RoutineTask& t = *tasks_[i];
        if (t.owner != owner || t.finished || t.stop_requested) continue;
        stopTask(t);
        ++stopped;
    }
    return stopped;
}

void RoutineRunner::stopAll() {
    Busy busy(*this);
    for (size_t i = 0; i < tasks_.size(); ++i) {
        detail::RoutineTask& t = *tasks_[i];
        if (!t.finished && !t.stop_requested) stopTask(t);
    }
}

bool RoutineRunner::isRunning(RoutineId id) const {
    const detail::RoutineTask* t = find(id);
    return t && !t->finished && !t->stop_requested;
}

int RoutineRunner::count() const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
        return !t->finished && !t->stop_requested;
    }));
}

void RoutineRunner::step() {
    Busy busy(*this);
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineTask& t = *tasks_[i];
        if (waitOver(t)) resume(t);
    }
}

bool RoutineRunner::waitOver(detail::RoutineTask& t) {
    if (t.finished || t.running || t.stop_requested) return false;
    if (clock_.frameCount() <= t.since_frame) return false;
    switch (t.wait) {
        case detail::RoutineWaitKind::NextFrame:
            return true;
        case detail::RoutineWaitKind::Seconds:
            return clock_.time() + kTimeEpsilon >= t.until_time;
        case detail::RoutineWaitKind::Until: {
            if (!t.pred) return true;
            // The pred may stop this very routine; its frame must outlive the call.
            t.running = true;
            const bool over = t.pred();
            t.running = false;
            if (t.stop_requested) {
                finish(t);
                return false;
            }
            return over;
        }
    }
    return false;
}

void RoutineRunner::resume(detail::RoutineTask& t) {
    // Suspending on anything but our own waits (std::suspend_always) counts as nextFrame.
    t.wait = detail::RoutineWaitKind::NextFrame;
    t.since_frame = clock_.frameCount();
    t.pred = nullptr;
    t.running = true;
    t.current.resume();
    t.running = false;
    if (t.stop_requested || t.root.done()) finish(t);
}

void RoutineRunner::stopTask(detail::RoutineTask& t) {
    if (t.running) {
        t.stop_requested = true;
        return;
    }
    finish(t);
}

void RoutineRunner::finish(detail::RoutineTask& t) {
    if (t.finished) return;
    t.finished = true;
    t.pred = nullptr;
    t.current = {};
    // Destroying the frame runs its destructors, which may call back into the runner.
    if (Routine::Handle root = std::exchange(t.root, {})) root.destroy();
}

}  // namespace engine
