#pragma once

#include "tribes/Histogram.h"

// The statistics of the player's tribe. For now its hunting history, which counts the creatures
// its members kill; the counts of made and used objects, the food histories and the work
// settings come with the tribe work. Saved with the tribe; logic thread.
class TribeTracker {
public:
    Histogram& GetHuntHistory() { return m_huntHistory; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    Histogram m_huntHistory;
};
