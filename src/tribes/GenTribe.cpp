#include "tribes/GenTribe.h"

#include "core/Archive.h"

template <class Archive> void GenTribe::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_members& m_name& m_id;
}

template void GenTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void GenTribe::serialize(boost::archive::text_iarchive&, unsigned);
