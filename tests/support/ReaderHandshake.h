#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace testing_support {

// For the two-thread tests: the logic thread waits, part-way through its work, until the main
// thread has made one whole pass of its reads, so that they fall among the work however busy the
// machine is. Without it a loaded scheduler may run all the work before the main thread starts.
// The reader marks the end of every pass; the wait counts only a pass begun after it was asked
// for, as one that ended before (say, ahead of the work) shows nothing of the work.
// Atomics, not a lock: it stands outside the game's lock order.
class ReaderHandshake {
public:
    void ReaderPassed() { ++m_passes; }

    // False when no such pass came within a minute: a broken build fails, not hangs.
    bool AwaitReader() const
    {
        // The pass under way when asked may have begun before; the one after it did not.
        const int wanted = m_passes + 2;
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (m_passes < wanted) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::atomic<int> m_passes{0};
};

} // namespace testing_support
