/*
 * Sets the soft address-space limit on construction and puts the saved limits back on destruction,
 * but only if the cap took effect.
 */
#include "core/MemoryCap.h"

#include <unistd.h>

#include <fstream>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The process's address space in bytes now (0 when unknown).
std::size_t AddressSpaceInUse()
{
    // The first field is the total size in pages; a failed open or read leaves 0, which the
    // constructor takes as unknown.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

MemoryCap::MemoryCap(std::size_t headroom)
{
    const std::size_t inUse = AddressSpaceInUse();
    if (kSanitized || inUse == 0 || getrlimit(RLIMIT_AS, &m_previous) != 0)
        return;
    rlimit capped = m_previous;
    capped.rlim_cur = static_cast<rlim_t>(inUse + headroom);
    // A soft limit above the hard one would be refused, so the process stays uncapped.
    if (m_previous.rlim_max != RLIM_INFINITY && capped.rlim_cur > m_previous.rlim_max)
        return;
    m_capped = setrlimit(RLIMIT_AS, &capped) == 0;
}

MemoryCap::~MemoryCap()
{
    if (m_capped)
        setrlimit(RLIMIT_AS, &m_previous);
}
