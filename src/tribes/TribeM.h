#pragma once

#include "core/EnginePtrs.h"
#include "tribes/HomoTribe.h"
#include "tribes/Species.h"
#include "tribes/TribeData.h"
#include "tribes/TribeDiscoverData.h"
#include "tribes/UserTribe.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <mutex>
#include <string>
#include <vector>

// The tribes of a game: the player's tribe and the foreign tribes, all by id. Creates a new
// game's tribes from the settings and "data/tribes.xml", ticks them (the foreign tribes' hourly
// knowledge and relation steps at each one's own phase), answers lookups by id and measures the
// player's tribe for the foreign tribes' discoveries. Every random draw is the object unit's.
//
// Threads: creation and the tick on the logic thread; panels and the debug panel read on the
// main thread under a Guard. The lock is held per tribe step of the tick.
class TribeM {
public:
    TribeM();

    // The one lock over every tribe, its tracker, stockpiles, grids, relations and histories
    // (its place in core/GlobalLocks.h). Main-thread readers hold a Guard while they read.
    static std::recursive_mutex& GetMutex();
    using Guard = std::lock_guard<std::recursive_mutex>;

    // Keeps the world's pointers.
    void SetPointers(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Hands every tribe the world's managers and lets it prepare, new or loaded game.
    void DistributePointers();

    // A new game's tribes: the foreign tribes of the settings first (ids 1 to n), then the
    // player's (n + 1), then everyone's relations.
    void CreateTribes(const TribeData& tribeData);
    boost::shared_ptr<UserTribe> CreateUserTribe(TribeData tribeData);
    // Up to count tribes with different names, from 100 attempts.
    void CreateForeignTribes(int count);
    // None when a foreign tribe has the name already.
    void CreateForeignTribe(const std::string& name);
    // Per unpaused tick, after the objects (logic thread).
    void Update();

    // One draw picks a part of "allNames"/"tribeNames"; "" when the part lists none.
    std::string GetRandomTribeName(const std::string& part);
    // One draw picks a species of "foreignTribes"/"tribe"/"species", with its description.
    Species PickSpecies();
    // One draw picks a free tattoo, which stays free; "" when none is.
    std::string GetRandomTattoo();
    // A tattoo taken by a tribe leaves the free list (every entry of it).
    void RemoveTattoo(const std::string& name);

    // The player's tribe or a foreign one; none, logged, for an unknown id.
    boost::shared_ptr<GenTribe> GetTribe(int id) const;
    // Id 0 or below is silently none.
    boost::shared_ptr<HomoTribe> GetForeignTribe(int id) const;
    // A copy of the list, in creation order.
    std::list<boost::shared_ptr<HomoTribe>> GetForeignTribes() const;
    // The id of the foreign tribe at r mod their count; -1 when there is none.
    int GetRandomForeignTribeID(int r) const;
    // The exchange of goods with a foreign tribe (objects, kinds, tribe, kind of exchange,
    // member): nothing is exchanged yet, so its value is 0.
    int NoOp(const std::vector<int>& objectIDs, const std::vector<ObjInfo>& kinds, int tribeID,
             int kind, int memberID) const;
    // The highest foreign prosperity above 0; 0, logged, when none is.
    int GetHighestForeignProsperity() const;
    // Foreign tribes known at least to x.
    int CountKnownTribes(float x) const;
    // The foreign tribe's relation with the player's tribe, -1/200 of it (1 at -200).
    float GetHostilityFactor(int id) const;

    // Relations below it are hostile (the tribes compare with it).
    static constexpr float kHostilityThreshold = -50.f;
    float GetHostilityThreshold() const { return m_hostilityThreshold; }
    int GetLastTribeID() const { return m_lastTribeID; }
    std::vector<std::string> GetFreeTattoos() const { return m_freeTattoos; }

    // The player's tribe's measure that the record names; 0 with a warning for an unknown one.
    float GetDiscoveryEffect(const TribeDiscoverData& discovery) const;
    float GetFireEffect() const;
    float GetInfluenceEffect() const;
    float GetHuntEffect() const;
    float GetMonumentEffect() const;
    // 0 for no foreign tribe of the id, or no people on either side.
    float GetTribeSizeEffect(int tribeID) const;
    float GetFoodSizeEffect() const;
    // From the value of the player's owned objects of the category.
    float GetObjectKindEffect(ObjType::Type category) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    boost::shared_ptr<UserTribe> m_userTribe;
    std::list<boost::shared_ptr<HomoTribe>> m_foreignTribes; // in creation order

private:
    // One log line for each list of the tribe data that is missing.
    void ReportMissingData() const;
    // A loaded record made sound: no gap in the list, an id counter ahead of every id.
    void FixUpAfterLoad();

    float m_hostilityThreshold = kHostilityThreshold;
    int m_lastTribeID = 0; // the last id given; ids are never reused in a game
    std::vector<std::string> m_freeTattoos;
    EnginePtrs m_enginePtrs; // not saved
};
