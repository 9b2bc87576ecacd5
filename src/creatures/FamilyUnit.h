#pragma once

#include <list>
#include <string>
#include <utility>

// One family: the ids of its members in the order they joined, and the remembrance of the
// members who died. Owned by the family manager; creatures share it through a plain pointer.
// Logic thread only.
class FamilyUnit {
public:
    FamilyUnit() = default;

    // Any creature class: it joins this family. No duplicate test.
    template <class Creature> void AddMember(Creature& creature)
    {
        m_members.push_back(creature.m_id);
        creature.m_family = this;
    }
    // The first member, whom a herd follows; -1 for an emptied family.
    int GetLeaderID() const { return m_members.empty() ? -1 : m_members.front(); }
    // One step of the remembrance clock for every death.
    void IncrementCounters();
    // The name of the earliest death whose counter is still below n; "" when there is none.
    std::string GetNameBefore(int n) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::list<int> m_members;
    std::list<std::pair<std::string, int>> m_deaths; // name and counter, in order of death
    int m_id = 0;                                    // unique within a game
};
