#pragma once

#include "shell/EnginePtrs.h"
#include "tribes/HomoTribe.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <mutex>
#include <string>
#include <vector>

// The tribes of a game: the player's tribe, which is never empty, and the foreign tribes, all
// by id. For now creation, lookups and the record; relations, discovery and the hourly work
// come with the tribe work. Changes on the logic thread; panels look tribes up.
class TribeM {
public:
    TribeM();

    // The one lock over every tribe, its tracker, stockpiles, grids, relations and histories
    // (its place in core/GlobalLocks.h). Main-thread readers hold a Guard while they read.
    static std::recursive_mutex& GetMutex();
    using Guard = std::lock_guard<std::recursive_mutex>;

    // Keeps the world's pointers.
    void SetPointers(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // A new game's tribes: the foreign tribes of the settings first (ids 1 to n), then the
    // player's (n + 1).
    void CreateTribes(const TribeData& tribeData);
    void CreateForeignTribes(int count);
    void CreateForeignTribe(const std::string& name);
    // A foreign tribe's skin, tattoo and tattoo tint, by its place in the list.
    static void SetForeignLooks(HomoTribe& tribe, int index);
    // Hands every tribe the world's managers and lets it prepare, new or loaded game.
    void DistributePointers();
    // Per unpaused tick, after the objects (logic thread).
    void Update() { m_userTribe->Update(m_enginePtrs.m_gom, m_enginePtrs.m_localMap); }

    // One object-unit draw picks a part of "allNames"/"tribeNames" in "data/tribes.xml".
    std::string GetRandomTribeName(const std::string& part);
    // The foreign tribe of the id; id 0 or below is silently none.
    boost::shared_ptr<HomoTribe> GetForeignTribe(int id) const;
    // The id of the foreign tribe at r mod their count; -1 when there is none.
    int GetRandomForeignTribeID(int r) const;

    // A copy of the list, in creation order.
    std::list<boost::shared_ptr<HomoTribe>> GetForeignTribes() const;
    // Relations below it are hostile (the tribes compare with it).
    static constexpr float kHostilityThreshold = -50.f;
    float GetHostilityThreshold() const { return m_hostilityThreshold; }
    // A tattoo taken by a tribe leaves the free list (every entry of it).
    void RemoveTattoo(const std::string& name);

    template <class Archive> void serialize(Archive& ar, unsigned);

    EnginePtrs m_enginePtrs; // not saved

    boost::shared_ptr<UserTribe> m_userTribe;
    std::list<boost::shared_ptr<HomoTribe>> m_foreignTribes; // in creation order
    float m_hostilityThreshold = kHostilityThreshold;
    int m_lastTribeID = 0; // the last id given; ids are never reused in a game
    std::vector<std::string> m_freeTattoos;
};
