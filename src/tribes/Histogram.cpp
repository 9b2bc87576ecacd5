#include "tribes/Histogram.h"

#include "core/Archive.h"

template <class Archive> void Histogram::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_points& m_accumulator;
}

template void Histogram::serialize(boost::archive::text_oarchive&, unsigned);
template void Histogram::serialize(boost::archive::text_iarchive&, unsigned);
