#include "engine/worker_thread.hpp"

#include <pthread.h>

namespace engine {

WorkerThread::~WorkerThread() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !has_job_; });
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::start(std::function<void()> job, const std::string& name) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads (no cross-origin isolation): the job runs at once on the
    // caller's thread and is seen as finished, which callers already handle.
    (void)name;
    {
        std::lock_guard lock(mutex_);
        started_ = true;
    }
    job();
#else
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !has_job_; });
        job_ = std::move(job);
        name_ = name;
        has_job_ = true;
        started_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
#endif
}

bool WorkerThread::running() const {
    std::lock_guard lock(mutex_);
    return has_job_;
}

void WorkerThread::join() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !has_job_; });
    started_ = false;
}

bool WorkerThread::joinable() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void WorkerThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return has_job_ || stop_; });
        if (!has_job_) return;  // stop_
        std::function<void()> job = std::move(job_);
        const std::string name = name_.substr(0, 15);
        lock.unlock();
        pthread_setname_np(pthread_self(), name.c_str());
        job();
        job = nullptr;
        lock.lock();
        has_job_ = false;
        idle_.notify_all();
    }
}

}  // namespace engine
