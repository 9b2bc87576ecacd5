#pragma once

#include "creatures/FamilyUnit.h"

#include <boost/shared_ptr.hpp>

#include <list>

class GOM;
class VGO;

// The families of a game: owns every family and gives out their ids. A member of the object
// manager and saved inside its record. Logic thread only; no locks.
class FamilyM {
public:
    FamilyM() = default;
    // The families go with their manager.
    ~FamilyM();
    FamilyM(const FamilyM&) = delete;
    FamilyM& operator=(const FamilyM&) = delete;

    void InitPtrs(GOM* gom) { m_gom = gom; }
    // A new family that already lists the founder; the caller points the founder at it.
    FamilyUnit* NewFamily(const boost::shared_ptr<VGO>& founder);
    // Forgets and deletes the family; its members must not use it afterwards.
    void RemoveFamily(FamilyUnit* family);
    // One step of every family's remembrance clock.
    void IncrementCounters();
    // Deletes every family (the object manager's destruction).
    void Clear();

    // Families are tracked pointers: one reached also from its members' records is written once
    // and comes back as one object.
    template <class Archive> void serialize(Archive& ar, unsigned);

    std::list<FamilyUnit*> m_families; // in order of creation
    int m_nextFamilyId = 0;            // the last id given; ids are never reused in a game

private:
    GOM* m_gom = nullptr; // the owner; not saved
};
