#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace testing_support {

// For the two-thread tests: the logic thread waits, part-way through its work, until the main
// thread has made one whole pass of its reads, so that they fall among the work however busy the
// machine is. Without it a loaded scheduler may run all the work before the main thread starts.
// Atomics, not a lock: it stands outside the game's lock order.
class ReaderHandshake {
public:
    void ReaderPassed() { m_passed = true; }

    // False when the reader has not passed within a minute: a broken build fails, not hangs.
    bool AwaitReader() const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!m_passed) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::atomic<bool> m_passed{false};
};

} // namespace testing_support
