#pragma once

#include "objects/manager/GOM.h"

#include <atomic>
#include <utility>

namespace testing_support {

// For the two-thread tests whose main thread queues requests for the logic thread as it reads:
// at most one request of a kind waits at a time. A reader that queued one every pass would, on a
// slow machine, queue them faster than the ticks drain them, and each tick would take longer than
// the one before: the test would never end.
// Atomics, not a lock: it stands outside the game's lock order.
class OneQueued {
public:
    // Queues the request with the object manager unless the last one queued here has not run.
    template <class Request> void Queue(GOM& gom, Request request)
    {
        if (m_waiting.exchange(true))
            return;
        gom.QueueRequest([this, request = std::move(request)] {
            request();
            m_waiting = false;
        });
    }

private:
    std::atomic<bool> m_waiting{false};
};

} // namespace testing_support
