/*
 * Archives a discovery record; reading and writing share one field order, so reordering the fields
 * would break existing saves.
 */
#include "tribes/TribeDiscoverData.h"

#include "core/Archive.h"

template <class Archive> void TribeDiscoverData::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_type& m_value& m_measure& m_leadsTo& m_tribeID;
}

template void TribeDiscoverData::serialize(boost::archive::text_oarchive&, unsigned);
template void TribeDiscoverData::serialize(SaveIn&, unsigned);
