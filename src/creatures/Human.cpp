#include "creatures/Human.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "creatures/CreatureFactory.h"
#include "events/AchieveMg.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Human> Human::Create(const ObjInitParams& params, const FamilyParams& family)
{
    boost::shared_ptr<Human> human = CreateCreature<Human>(params, family);
    if (!human)
        return human;
    if (const auto& tribe = params.m_enginePtrs.m_gom->m_tribeM.m_userTribe)
        tribe->AddMember(human->m_id);
    return human;
}

boost::shared_ptr<Human> Human::CreateFounder(const ObjInitParams& params,
                                              const FamilyParams& family, const std::string& weapon)
{
    boost::shared_ptr<Human> founder = Create(params, family);
    if (!founder)
        return founder;
    // Inside the founder until its toolbox holds them.
    GOM& gom = *params.m_enginePtrs.m_gom;
    const sf::Vector2i cell = founder->GetPos();
    for (const ObjInfo& tool :
         {ObjInfo("Knife", "Stone"), ObjInfo("Weapon", weapon), ObjInfo("Bag", "Waterskin")})
        gom.CreateObject(tool, cell.x, cell.y, founder->m_id);
    for (BodyPart::Part part :
         {BodyPart::eHead, BodyPart::eTorso, BodyPart::eRightLeg, BodyPart::eLeftLeg})
        founder->CreateAndWear(part);
    return founder;
}

boost::shared_ptr<Human> Human::GiveStartingTools(const ObjInitParams& params,
                                                  const FamilyParams& family)
{
    return CreateFounder(params, family, "Spear");
}

boost::shared_ptr<Human> Human::CreateFounderB(const ObjInitParams& params,
                                               const FamilyParams& family)
{
    return CreateFounder(params, family, "Axe");
}

std::list<boost::shared_ptr<Human>> Human::CreateStartingTribe(const ObjInitParams& params,
                                                               const FamilyParams& family)
{
    std::list<boost::shared_ptr<Human>> couple;
    boost::shared_ptr<Human> first = GiveStartingTools(params, family);
    if (!first)
        return couple;
    couple.push_back(first);
    FamilyParams partner{first->m_family, family.m_age, !family.m_isMale};
    if (boost::shared_ptr<Human> second = CreateFounderB(params, partner))
        couple.push_back(second);
    return couple;
}

boost::shared_ptr<GenTribe> Human::GetTribe() const
{
    return m_enginePtrs.m_gom->m_tribeM.m_userTribe;
}

float Human::GetRewardMod(int rewardType) const
{
    const AchieveMg* achievements = m_enginePtrs.m_achieveMg;
    return achievements != nullptr ? achievements->GetRewardMod(rewardType) : 0.f;
}

bool Human::CanMoveTo(int fromX, int fromY, int toX, int toY)
{
    return Animal::CanMoveTo(fromX, fromY, toX, toY) &&
           !m_enginePtrs.m_pathM->IsMovementForbidden(toX, toY);
}

void Human::InitPtrs(const EnginePtrs& ptrs)
{
    Bipedal::InitPtrs(ptrs);
    m_dCombatMod.SetOwner(boost::static_pointer_cast<Human>(m_ownPtr), ptrs.m_artManager);
}

void Human::LoadStats(const ObjInitParams& params, const FamilyParams& family)
{
    Bipedal::LoadStats(params, family);
    m_dCombatMod.ClearTarget();
    m_isTribeMember = true;
}

void Human::Load()
{
    Bipedal::Load();
    if (m_enginePtrs.m_gom->IsLoadingObjects()) {
        const sf::Vector2i size = m_enginePtrs.m_localMap->m_mapData.m_size;
        m_dCombatMod.FixUpAfterLoad(size.x, size.y);
    }
    m_dCombatMod.RebuildArrows();
}

bool Human::IsDirectCombatActive() const
{
    return m_enginePtrs.m_gom->m_combatSelection.IsActive();
}

void Human::LeaveWorld()
{
    Bipedal::LeaveWorld();
    m_dCombatMod.ReleaseOwner();
}

template <class Archive> void Human::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& boost::serialization::base_object<Bipedal>(*this);
    ar& m_brain;
    CheckLoadedBrain(Archive::is_loading::value ? m_brain : nullptr, this);
    if (format >= 1)
        ar& m_dCombatMod;
}

template void Human::serialize(boost::archive::text_oarchive&, unsigned);
template void Human::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Human)

// What the idle and carrying goals ask of a member until the tools and tasks work lands.

void Human::DropUnwantedObjects()
{
}

void Human::StowTool(int id)
{
    if (const boost::shared_ptr<VGO> tool = m_enginePtrs.m_gom->GetObject(id))
        StoreHeldObject(tool);
}

boost::shared_ptr<Task> Human::GetCurrentTask() const
{
    Log("ALERT: Trying to get curtask when none exists", GetName());
    return {};
}

void Human::ReleaseTask(const boost::shared_ptr<Task>&)
{
}
