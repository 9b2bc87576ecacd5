#include "events/Tutorial.h"

#include "core/Archive.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>

namespace {

using Lock = std::lock_guard<std::mutex>;

} // namespace

void Tutorial::Load(const XMLDoc* doc)
{
    const std::list<std::string> keys = StringElemReader(doc, "Tutorial");
    Lock lock(m_mutex);
    for (const std::string& key : keys)
        m_steps.emplace(key, true);
}

bool Tutorial::GetStep(const std::string& key)
{
    Lock lock(m_mutex);
    return m_steps.emplace(key, false).first->second;
}

void Tutorial::SetStep(const std::string& key, bool pending)
{
    Lock lock(m_mutex);
    m_steps[key] = pending;
}

bool Tutorial::ClaimStep(const std::string& key)
{
    Lock lock(m_mutex);
    bool& pending = m_steps.emplace(key, false).first->second;
    if (!pending)
        return false;
    pending = false;
    m_counter = 0;
    return true;
}

int Tutorial::GetCounter() const
{
    Lock lock(m_mutex);
    return m_counter;
}

void Tutorial::SetCounter(int counter)
{
    Lock lock(m_mutex);
    m_counter = counter;
}

void Tutorial::IncrementCounter()
{
    Lock lock(m_mutex);
    ++m_counter;
}

bool Tutorial::IsPastEnd(int ticks)
{
    Lock lock(m_mutex);
    return !m_steps.emplace("TutEnd", false).first->second && m_counter > ticks;
}

template <class Archive> void Tutorial::serialize(Archive& ar, unsigned)
{
    // Without the lock, as the archive runs under fileMutex, which comes after every leaf: the
    // logic thread saves between its own changes, and the main thread changes the record only in
    // its pass under worldMutex, which an autosave holds throughout.
    SaveFormat(ar, 0, this);
    ar& m_steps;
    ar& m_counter;
}

template void Tutorial::serialize(boost::archive::text_oarchive&, unsigned);
template void Tutorial::serialize(SaveIn&, unsigned);
