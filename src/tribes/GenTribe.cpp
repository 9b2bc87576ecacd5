#include "tribes/GenTribe.h"

#include "core/Archive.h"
#include "core/GlobalLocks.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"

#include <algorithm>

void GenTribe::AddMember(int creatureID)
{
    LockGuard lock(GOM::GetMutex());
    m_members.push_back(creatureID);
}

std::list<int> GenTribe::GetMembers() const
{
    LockGuard lock(GOM::GetMutex());
    return m_members;
}

void GenTribe::RemoveMember(int creatureID)
{
    LockGuard lock(GOM::GetMutex());
    m_members.remove(creatureID);
}

bool GenTribe::IsMember(const boost::shared_ptr<VGO>& object) const
{
    if (!object)
        return false;
    LockGuard lock(GOM::GetMutex());
    return std::find(m_members.begin(), m_members.end(), object->m_id) != m_members.end();
}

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
    const int format = SaveFormat(ar, 2, this);
    ar& m_members& m_name& m_id;
    if (format >= 1)
        ar& m_hairColour& m_relations;
    if (format >= 2)
        ar& m_colour& m_tattoo& m_tattooColour;
}

template void GenTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void GenTribe::serialize(boost::archive::text_iarchive&, unsigned);
