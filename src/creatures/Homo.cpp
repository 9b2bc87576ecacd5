#include "creatures/Homo.h"

#include "core/Archive.h"
#include "core/RandGen.h"
#include "objects/core/ObjectFactory.h"
#include "tribes/HomoTribe.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Homo> Homo::Create(const ObjInitParams& params, const FamilyParams& family,
                                     const HomoSpawn& spawn)
{
    boost::shared_ptr<Homo> homo = RegisterNewObject<Homo>(params);
    if (!homo)
        return homo;
    homo->LoadStats(params, family);
    homo->JoinTribe(spawn.m_tribeID);
    homo->m_role = spawn.m_role;
    homo->Load();
    // It is listed by the tribe it belongs to, also one drawn at random, so that a group's
    // members all stand in their tribe's list.
    if (homo->m_tribe)
        homo->m_tribe->AddMember(homo->m_id);
    return homo;
}

boost::shared_ptr<Homo> Homo::CreateGroup(const ObjInitParams& params, const FamilyParams& family,
                                          const HomoSpawn& spawn)
{
    boost::shared_ptr<Homo> homo = Create(params, family, spawn);
    if (!homo)
        return homo;
    homo->CreateAndWear(BodyPart::eHead);
    homo->CreateAndWear(BodyPart::eTorso);
    homo->CreateOneOf(homo->m_enginePtrs.m_gom->GetWeaponInfos());
    return homo;
}

void Homo::JoinTribe(int tribeID)
{
    TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
    if (tribeID <= 0)
        tribeID = tribes.GetRandomForeignTribeID(m_enginePtrs.m_randGen->m_objRand.Next());
    m_tribe = tribes.GetForeignTribe(tribeID);
}

boost::shared_ptr<GenTribe> Homo::GetTribe() const
{
    return m_tribe;
}

template <class Archive> void Homo::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Bipedal>(*this);
    ar& m_brain;
    CheckLoadedBrain(Archive::is_loading::value ? m_brain : nullptr, this);
    ar& m_tribe& m_role;
}

template void Homo::serialize(boost::archive::text_oarchive&, unsigned);
template void Homo::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Homo)
