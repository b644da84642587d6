#include "engine/worker_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>

namespace engine {
namespace {

TEST(WorkerThread, RunsJobsOneAtATimeOnOneNamedThread) {
    WorkerThread w;
    EXPECT_FALSE(w.joinable());
    std::atomic<int> sum{0};
    std::thread::id first;
    std::string name;
    w.start(
        [&] {
            first = std::this_thread::get_id();
            char buf[32] = {};
            pthread_getname_np(pthread_self(), buf, sizeof buf);
            name = buf;
            sum += 1;
        },
        "east_handthread 12345");
    EXPECT_TRUE(w.joinable());
    w.join();
    EXPECT_FALSE(w.joinable());
    EXPECT_FALSE(w.running());
    EXPECT_EQ(name, "east_handthread");  // cut to the system's 15 characters
    std::thread::id second;
    for (int i = 0; i < 100; ++i)
        w.start([&] { second = std::this_thread::get_id(), sum += 2; }, "x");
    w.join();
    EXPECT_EQ(sum.load(), 201);
    EXPECT_EQ(first, second) << "the thread lives on between jobs";
}

TEST(WorkerThread, RunningIsTrueUntilTheJobReturns) {
    WorkerThread w;
    std::atomic<bool> release{false};
    w.start(
        [&] {
            while (!release) std::this_thread::yield();
        },
        "w");
    EXPECT_TRUE(w.running());
    release = true;
    w.join();
    EXPECT_FALSE(w.running());
}

}  // namespace
}  // namespace engine
