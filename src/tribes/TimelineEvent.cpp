#include "tribes/TimelineEvent.h"

#include "core/Archive.h"

TimelineEvent::TimelineEvent(int kind, int day, const std::string& name, const std::string& group,
                             const std::string& subject)
    : m_day(day), m_name(name), m_group(group), m_subject(subject), m_kind(kind)
{
    if (kind == 0)
        m_text = subject;
    else if (kind == 1)
        m_text = name + " of " + group + " died of " + subject;
    else if (kind == 2)
        m_text = group + " suffered through " + subject;
    else if (kind == 5)
        m_text = name + " built a " + subject;
}

TimelineEvent::TimelineEvent(int day, const std::string& text) : TimelineEvent(0, day, "", "", text)
{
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
template void TimelineEvent::serialize(boost::archive::text_iarchive&, unsigned);
template void Timeline::serialize(boost::archive::text_oarchive&, unsigned);
template void Timeline::serialize(boost::archive::text_iarchive&, unsigned);
