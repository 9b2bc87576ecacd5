#include "core/GlobalLocks.h"
#include "core/Isolated.h"
#include "core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

// A thread reading behind the child lets go of the file lock while it waits, and holds it again
// when it goes on. The child cannot finish its second step until another thread of this process
// has taken the file lock and said so through a pipe: held through the wait, the child would
// time out.
TEST(IsolatedThreads, TheFileLockIsFreeWhileTheFollowerWaits)
{
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::thread other;
    bool first = false;
    bool second = false;
    bool heldAgain = false;
    RunIsolatedBeside(
        [&] {
            MarkIsolatedStep();
            char byte = 0;
            if (::read(gate[0], &byte, 1) == 1)
                MarkIsolatedStep();
        },
        [&](const IsolatedStepsDone& done) {
            IsolatedFollower follow(done);
            std::unique_lock<std::recursive_mutex> lock(fileMutex);
            const UnlockedWhileWaiting unlocked(lock);
            first = follow.NextStepDone();
            MarkIsolatedStep();
            other = std::thread([&] {
                const LockGuard taken(fileMutex);
                const char byte = 1;
                static_cast<void>(::write(gate[1], &byte, 1));
            });
            second = follow.NextStepDone();
            heldAgain = lock.owns_lock();
        },
        std::size_t(1) << 28, 20000ms);
    if (other.joinable())
        other.join();
    ::close(gate[0]);
    ::close(gate[1]);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(heldAgain);
}

// The child has only the thread that made it: a lock another thread of this process held at that
// moment (a log line being written) is free in the child, which would otherwise wait for a
// thread it has not got until its time is up.
TEST(IsolatedThreads, AFileLockHeldElsewhereIsFreeInTheChild)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer still counts the child's fresh lock as the other thread's";
#endif
    std::mutex gate;
    std::unique_lock<std::mutex> closed(gate);
    std::atomic<bool> holding{false};
    std::thread other([&] {
        const LockGuard logging(fileMutex);
        holding = true;
        const std::lock_guard<std::mutex> wait(gate);
    });
    while (!holding)
        std::this_thread::yield();
    const IsolatedResult result = RunIsolated(
        [] {
            const LockGuard reading(fileMutex);
            Log("read");
        },
        std::size_t(1) << 28, 10000ms);
    closed.unlock();
    other.join();
    EXPECT_TRUE(result.ok) << result.fault;
    EXPECT_EQ(result.logLines, std::vector<std::string>{"read"});
}
