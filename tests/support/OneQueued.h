#pragma once

#include <atomic>

namespace testing_support {

// For the two-thread tests whose main thread queues requests for the logic thread as it reads:
// at most one request of a kind waits at a time. A reader that queued one every pass would, on a
// slow machine, queue them faster than the ticks drain them, and each tick would take longer than
// the one before: the test would never end.
// Atomics, not a lock: it stands outside the game's lock order.
class OneQueued {
public:
    // True when no request of this kind is waiting; the caller then queues one, which calls Ran().
    bool Free() { return !m_waiting.exchange(true); }
    void Ran() { m_waiting = false; }

private:
    std::atomic<bool> m_waiting{false};
};

} // namespace testing_support
