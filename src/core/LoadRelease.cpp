/*
 * Keeps a per-thread chain of scopes linked through m_outer; the innermost one collects releases,
 * and its destructor runs whatever Accept or Forget left.
 */
#include "core/LoadRelease.h"

namespace {

thread_local ReleaseOnRefusal* currentRelease = nullptr;

} // namespace

ReleaseOnRefusal::ReleaseOnRefusal() : m_outer(currentRelease)
{
    currentRelease = this;
}

ReleaseOnRefusal::~ReleaseOnRefusal()
{
    // Restored first, so a release that calls Add or Forget reaches the outer scope, not the
    // containers being walked here.
    currentRelease = m_outer;
    for (const std::function<void()>& release : m_releases) {
        release();
    }
    for (const auto& [key, release] : m_keyed) {
        release();
    }
}

void ReleaseOnRefusal::Accept()
{
    m_releases.clear();
    m_keyed.clear();
}

void ReleaseOnRefusal::Add(std::function<void()> release, const void* key)
{
    if (currentRelease == nullptr) {
        return;
    }
    if (key != nullptr) {
        currentRelease->m_keyed.emplace(key, std::move(release));
    } else {
        currentRelease->m_releases.push_back(std::move(release));
    }
}

void ReleaseOnRefusal::Forget(const void* key)
{
    if (currentRelease != nullptr) {
        currentRelease->m_keyed.erase(key);
    }
}
