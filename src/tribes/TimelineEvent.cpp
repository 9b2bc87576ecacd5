/*
 * Builds the sentence of a history line when the line is constructed, and keeps the lines in a
 * list that is appended to and copied under one mutex. The archive stores the finished sentence
 * beside its parts, so loading does not compose it again.
 */
#include "tribes/TimelineEvent.h"

#include "core/Archive.h"

TimelineEvent::TimelineEvent(int kind, int day, const std::string& name, const std::string& group,
                             const std::string& subject)
    : m_day(day), m_name(name), m_group(group), m_subject(subject), m_kind(kind)
{
    switch (kind) {
    case 0:
        m_text = subject;
        break;
    case 1:
        m_text = name + " of " + group + " died of " + subject;
        break;
    case 2:
        m_text = group + " suffered through " + subject;
        break;
    case 3:
        m_text = name + " has joined " + group;
        break;
    case 4:
        m_text = name + " of " + group + " has caught " + subject;
        break;
    case 5:
        m_text = name + " built a " + subject;
        break;
    case 6:
        m_text = name + " crafted a " + subject;
        break;
    case 7:
        m_text = "Your tribe killed " + name + " of " + group;
        break;
    // The parts and the kind are still stored, but m_text stays empty.
    default:
        break;
    }
}

// The text goes in as the subject of kind 0, so it ends up in both m_subject and m_text.
TimelineEvent::TimelineEvent(int day, const std::string& text) : TimelineEvent(0, day, "", "", text)
{
}

void Timeline::Append(const TimelineEvent& event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
}

std::list<TimelineEvent> Timeline::GetEvents() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copy is made before the lock is released, so the caller can walk it while others append.
    return m_events;
}

template <class Archive> void TimelineEvent::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_day& m_name& m_group& m_subject& m_kind& m_text;
}

template <class Archive> void Timeline::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_events;
}

template void TimelineEvent::serialize(boost::archive::text_oarchive&, unsigned);
template void TimelineEvent::serialize(SaveIn&, unsigned);
template void Timeline::serialize(boost::archive::text_oarchive&, unsigned);
template void Timeline::serialize(SaveIn&, unsigned);
