#include "tribes/TribeTracker.h"

#include "core/Archive.h"

template <class Archive> void TribeTracker::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& m_huntHistory;
    if (format >= 1)
        ar& m_madeCounts& m_usedCounts; // added in format 1
}

template void TribeTracker::serialize(boost::archive::text_oarchive&, unsigned);
template void TribeTracker::serialize(boost::archive::text_iarchive&, unsigned);
