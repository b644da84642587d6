#pragma once
// A named worker thread that runs one job at a time and lives on between jobs.
// It offers what a thread per job would (start, liveness, join, a name) without
// paying for a new thread every time: a computer seat decides a hundred times a
// round, and starting a thread costs more than many of those decisions.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WorkerThread {
  public:
    WorkerThread() = default;
    /// Waits for a running job, then ends the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Runs `job` on the worker, named `name` (the system's name is cut to 15
    /// characters). Waits first for a job still running. The thread is made on the
    /// first start. In a browser build without threads the job runs at once, on the
    /// caller's thread.
    void start(std::function<void()> job, const std::string& name);
    /// A job has been started and has not returned yet.
    bool running() const;
    /// Waits until the current job (if any) has returned.
    void join();
    /// Whether a job was started and not yet joined.
    bool joinable() const;

  private:
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the worker: a job or the end
    std::condition_variable idle_;  // the owner: the job returned
    std::function<void()> job_;
    std::string name_;
    bool has_job_ = false;  // set by start, cleared by the worker when the job returns
    bool started_ = false;  // set by start, cleared by join
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
