#pragma once

#include <list>
#include <string>

// One line of the player's tribe's history, tagged with its game day. The sentence is composed
// once, from a kind and its parts; for now the plain text (kind 0), a member's death (kind 1:
// the name, " of ", the tribe, " died of ", the cause), the hard season of a tribe (kind 2: the
// group, " suffered through ", the subject) and a building raised (kind 5: the name, " built a ",
// the building). Other kinds give no text.
class TimelineEvent {
public:
    TimelineEvent() = default;
    TimelineEvent(int kind, int day, const std::string& name, const std::string& group,
                  const std::string& subject);
    // A plain line.
    TimelineEvent(int day, const std::string& text);

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::string m_text;
    int m_day = 0;
    std::string m_name;
    std::string m_group;
    std::string m_subject;
    int m_kind = 0;
};

// The history, oldest first; lines are only appended.
class Timeline {
public:
    template <class Archive> void serialize(Archive& ar, unsigned);

    std::list<TimelineEvent> m_events;
};
