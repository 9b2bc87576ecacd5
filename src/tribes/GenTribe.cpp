#include "tribes/GenTribe.h"

#include "core/Archive.h"
#include "objects/manager/GOM.h"

float GenTribe::GetRelation(int tribeID) const
{
    const auto found = m_relations.find(tribeID);
    return found != m_relations.end() ? found->second : 0.f;
}

bool GenTribe::IsNotHostile(int tribeID) const
{
    const GOM* gom = m_enginePtrs.m_gom;
    const float threshold = gom != nullptr ? gom->m_tribeM.m_hostilityThreshold : -50.f;
    return GetRelation(tribeID) >= threshold;
}

template <class Archive> void GenTribe::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& m_members& m_name& m_id;
    if (format >= 1)
        ar& m_hairColour& m_relations;
}

template void GenTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void GenTribe::serialize(boost::archive::text_iarchive&, unsigned);
