#pragma once

#include <list>
#include <mutex>
#include <string>

// One line of the player's tribe's history, tagged with its game day. The sentence is composed
// once, from a kind and its parts (N the name, G the group, S the subject): 0 plain text (S),
// 1 died (N of G died of S), 2 suffered (G suffered through S), 3 joined (N has joined G),
// 4 caught (N of G has caught S), 5 built (N built a S), 6 crafted (N crafted a S), 7 killed
// (Your tribe killed N of G). Other kinds give no text. A loaded line keeps its stored text.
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
//
// Threads: the logic thread appends and the end-of-game page copies on the main thread, both
// under the timeline lock, a leaf of the global lock order. The archive reads and writes the
// list without it, as it runs under fileMutex, which comes after every leaf: the logic thread
// saves between its own appends.
class Timeline {
public:
    void Append(const TimelineEvent& event);
    // A copy, oldest first.
    std::list<TimelineEvent> GetEvents() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    mutable std::mutex m_mutex; // the timeline lock
    std::list<TimelineEvent> m_events;
};
