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
    currentRelease = m_outer;
    for (const std::function<void()>& release : m_releases) {
        release();
    }
}

void ReleaseOnRefusal::Accept()
{
    m_releases.clear();
}

void ReleaseOnRefusal::Add(std::function<void()> release)
{
    if (currentRelease != nullptr) {
        currentRelease->m_releases.push_back(std::move(release));
    }
}
