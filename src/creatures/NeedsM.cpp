#include "creatures/NeedsM.h"

#include "core/Archive.h"

void NeedsM::Randomize()
{
    m_sleep = 75.f;
    m_food = 75.f;
    m_water = 75.f;
}

template <class Archive> void NeedsM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_water& m_food& m_sleep;
}

template void NeedsM::serialize(boost::archive::text_oarchive&, unsigned);
template void NeedsM::serialize(boost::archive::text_iarchive&, unsigned);
