#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjType.h"
#include "tribes/Histogram.h"

#include <map>

// The statistics of the player's tribe: its hunting history (creatures its members kill, one
// point an hour), the objects it made and used by category, its food histories, and three work
// settings of the side menu that new tasks read. Saved with the tribe.
//
// Threads: the logic thread adds, the side menu sets and the panels read; every operation takes
// the tribes lock (TribeM::GetMutex), and readers of a history's points hold a TribeM::Guard.
class TribeTracker {
public:
    void SetPointers(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    Histogram* GetHuntHistory() { return &m_huntHistory; }
    Histogram* GetFoodHistory() { return &m_foodHistory; }
    Histogram* GetFoodQualityHistory() { return &m_foodQualityHistory; }
    // A kill by a member, counted in the hour's point.
    void AddKill();
    // The hunting history's SumRecent(n), truncated.
    int GetRecentTotal(int n) const;

    // Objects of the category made or obtained (AddCount) and used (AddCount2). A read of an
    // absent category inserts it with 0, which is then saved.
    void AddCount(ObjType::Type category, int n);
    void AddCount2(ObjType::Type category, int n);
    int GetCount(ObjType::Type category);
    int GetCount2(ObjType::Type category);

    int GetExtractAmount() const;
    void SetExtractAmount(int amount);
    int GetGatherAmount() const;
    void SetGatherAmount(int amount);
    bool GetExGroundAllowed() const;
    void SetExGroundAllowed(bool allowed);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    Histogram m_huntHistory;
    std::map<ObjType::Type, int> m_madeCounts;
    std::map<ObjType::Type, int> m_usedCounts;
    Histogram m_foodHistory;        // owned food items, per hour
    Histogram m_foodQualityHistory; // their average durability, per hour
    int m_extractAmount = 5;        // attempts of new extraction tasks
    int m_gatherAmount = 5;         // attempts of new gathering tasks
    bool m_exGroundAllowed = true;  // ground extraction may be assigned
    EnginePtrs m_enginePtrs;        // not saved
};
