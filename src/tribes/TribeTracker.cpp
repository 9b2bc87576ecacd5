#include "tribes/TribeTracker.h"

#include "core/Archive.h"

template <class Archive> void TribeTracker::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_huntHistory;
}

template void TribeTracker::serialize(boost::archive::text_oarchive&, unsigned);
template void TribeTracker::serialize(boost::archive::text_iarchive&, unsigned);
