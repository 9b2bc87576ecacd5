#include "creatures/Homo.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "creatures/FamilyUnit.h"
#include "objects/core/ObjectFactory.h"
#include "tribes/HomoTribe.h"

#include <boost/serialization/base_object.hpp>

namespace {

constexpr int kShortStay = 1200; // ticks a role-2 group stays
constexpr int kMigrate = 50;
constexpr int kLeaveAfterStay = 30;
constexpr int kStay = -1;

} // namespace

boost::shared_ptr<Homo> Homo::Create(const ObjInitParams& params, const FamilyParams& family,
                                     const HomoSpawn& spawn)
{
    boost::shared_ptr<Homo> homo = RegisterNewObject<Homo>(params);
    if (!homo)
        return homo;
    homo->Init(params, family, spawn);
    homo->Load();
    // It is listed by the tribe it got, also one drawn at random, so that a group's members all
    // stand in their tribe's list.
    if (homo->m_tribe)
        homo->m_tribe->AddMember(homo->m_id);
    return homo;
}

boost::shared_ptr<Homo> Homo::CreateMember(const ObjInitParams& params, const FamilyParams& family,
                                           const HomoSpawn& spawn)
{
    boost::shared_ptr<Homo> homo = Create(params, family, spawn);
    if (!homo)
        return homo;
    homo->CreateAndWear(BodyPart::eHead);
    homo->CreateAndWear(BodyPart::eTorso);
    return homo;
}

boost::shared_ptr<Homo> Homo::CreateGroup(const ObjInitParams& params, const FamilyParams& family,
                                          const HomoSpawn& spawn)
{
    boost::shared_ptr<Homo> homo = CreateMember(params, family, spawn);
    if (homo)
        homo->CreateOneOf(homo->m_enginePtrs.m_gom->GetWeaponInfos());
    return homo;
}

void Homo::Init(const ObjInitParams& params, const FamilyParams& family, const HomoSpawn& spawn)
{
    LoadStats(params, family);
    m_category = ObjType::eHomo;
    TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
    int tribeID = spawn.m_tribeID;
    if (tribeID <= 0)
        tribeID = tribes.GetRandomForeignTribeID(m_enginePtrs.m_randGen->m_objRand.Next());
    m_tribe = tribes.GetForeignTribe(tribeID);
    m_role = spawn.m_role;
    m_stayTicks = m_role == 2 ? kShortStay : m_enginePtrs.m_counter->GetTicksPerYear();
}

void Homo::InitPtrs(const EnginePtrs& ptrs)
{
    // Only a damaged save loads a Homo without its brain; Animal's makes it a new one.
    if (m_brain == nullptr && ptrs.m_gom != nullptr && ptrs.m_gom->IsLoadingObjects())
        Log("ALERT: Homo without brain, making a new one");
    Bipedal::InitPtrs(ptrs);
}

void Homo::Load()
{
    Bipedal::Load();
    ShowTribeLooks(); // without a tribe the default tint stays and no tattoo shows
}

bool Homo::Update()
{
    RunBrain();
    if (IsInBuilding())
        return false;
    if (!Bipedal::Update())
        return false;
    --m_stayTicks;
    return true;
}

int Homo::GetMigrateDesirability()
{
    return FollowFamily(kMigrate, [this] { return GetLeaderDesirability(); });
}

int Homo::GetLeaderDesirability() const
{
    if (m_role == 0)
        return kMigrate;
    if (m_role == 2)
        return m_stayTicks > 0 ? kStay : kLeaveAfterStay;
    // Raiders, those who may join, and unknown roles leave only once they set off.
    return IsPursuingGoal(GoalType::eMigrate) ? kMigrate : kStay;
}

boost::shared_ptr<GenTribe> Homo::GetTribe() const
{
    return m_tribe;
}

void Homo::LeaveWorld()
{
    const bool away = IsInBuilding();
    Bipedal::LeaveWorld();
    if (!m_tribe)
        return; // a tribe-less Homo changes no population
    const GOM* gom = m_enginePtrs.m_gom;
    if (!away && gom != nullptr && !gom->m_destroying)
        m_tribe->AddPopulation(-1);
    m_tribe->RemoveMember(m_id);
}

template <class Archive> void Homo::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& boost::serialization::base_object<Bipedal>(*this);
    SerializeBrain(ar, m_brain, *this);
    ar& m_tribe& m_role;
    if (format >= 1)
        ar& m_stayTicks; // added in format 1
}

template void Homo::serialize(boost::archive::text_oarchive&, unsigned);
template void Homo::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Homo)
