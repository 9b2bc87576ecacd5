/*
 * Keeps one atomic owner id that any thread may read, with the default id standing for no owner.
 */
#include "ui/widgets/WidgetThread.h"

#include <atomic>

namespace {

std::atomic<std::thread::id> g_owner{std::thread::id()};

} // namespace

void SetWidgetThread(std::thread::id owner)
{
    g_owner.store(owner);
}

void ReleaseWidgetThread(std::thread::id owner)
{
    // Exchanges only when the stored id equals `owner`, so a late release leaves another thread's
    // claim in place.
    g_owner.compare_exchange_strong(owner, std::thread::id());
}

bool IsWidgetThread()
{
    const std::thread::id owner = g_owner.load();
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}
