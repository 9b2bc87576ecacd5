#pragma once

#include "shell/EnginePtrs.h"

#include <list>
#include <string>

// What every tribe has, the player's and the foreign ones: its name, its id from the tribes
// manager and the ids of its member creatures. For now that much; looks, prosperity and
// relations come with the tribe work. Logic thread; panels read names.
class GenTribe {
public:
    virtual ~GenTribe() = default;

    // After the pointers are handed over, new or loaded game: derived state is rebuilt here.
    virtual void Prepare() {}

    void SetPointers(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    std::string GetName() const { return m_name; }
    // A member creature joins; duplicates are not prevented.
    void AddMember(int creatureID) { m_members.push_back(creatureID); }
    std::list<int> GetMembers() const { return m_members; }

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    std::list<int> m_members; // creature ids, in the order they joined
    std::string m_name;
    int m_id = 0;            // given by the tribes manager
    EnginePtrs m_enginePtrs; // not saved
};
