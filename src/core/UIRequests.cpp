/*
 * Queues requests and swaps the whole list out under the lock, so a running request can post
 * another without a deadlock.
 */
#include "core/UIRequests.h"

#include <utility>

void UIRequests::Post(Request request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(request));
}

void UIRequests::RunPending(UIRequestTarget& target)
{
    std::vector<Request> running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        running.swap(m_pending);
    }
    for (const Request& request : running)
        request(target);
}
