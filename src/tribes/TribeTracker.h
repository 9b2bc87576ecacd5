#pragma once

#include "tribes/Histogram.h"

#include <map>

// The statistics of the player's tribe. For now its hunting history, which counts the creatures
// its members kill; the counts of made and used objects, the food histories and the work
// settings come with the tribe work. Saved with the tribe; logic thread.
class TribeTracker {
public:
    Histogram& GetHuntHistory() { return m_huntHistory; }
    // Objects of the category the members made (AddCount) and used up (AddCount2); an absent
    // category counts 0.
    void AddCount(int category, int n) { m_madeCounts[category] += n; }
    void AddCount2(int category, int n) { m_usedCounts[category] += n; }
    int GetCount(int category) { return m_madeCounts[category]; }
    int GetCount2(int category) { return m_usedCounts[category]; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    Histogram m_huntHistory;
    std::map<int, int> m_madeCounts; // by object category
    std::map<int, int> m_usedCounts;
};
