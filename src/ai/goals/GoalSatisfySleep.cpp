/*
 * Finds a place to sleep and stacks the steps to get there, with GoalSleep pushed first so that it
 * runs last. Members and animals have separate planners, and PlanSleepAt serves both for places
 * reached by walking onto them. Process only forwards the state of the steps. A bed is claimed
 * during planning and remembered by ID, and Terminate gives it back and takes the owner out of a
 * hut.
 */
#include "ai/goals/GoalSatisfySleep.h"

#include "ai/goals/GoalEnterBuilding.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalSleep.h"
#include "core/ObjInfo.h"
#include "creatures/Animal.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kCooldown = 300;
} // namespace

GoalSatisfySleep::GoalSatisfySleep()
{
    m_type = GoalType::eSatisfySleep;
}

GoalSatisfySleep::GoalSatisfySleep(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eSatisfySleep;
}

void GoalSatisfySleep::Activate()
{
    m_status = eActive;
    if (m_owner->m_category == ObjType::eHuman)
        PlanMember();
    else if (m_owner->m_category == ObjType::eMammal)
        PlanAnimal();
}

void GoalSatisfySleep::PlanSleepAt(sf::Vector2i cell)
{
    AddSubgoal(new GoalSleep(m_owner));
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

void GoalSatisfySleep::PlanMember()
{
    const sf::Vector2i own = m_owner->GetPos();
    const LocalMap& map = *m_owner->GetLocalMap();
    // The owner's volume is passed as the room needed, while the bed search below passes 0.
    if (const boost::shared_ptr<VGO> hut =
            map.FindClosestFreeBuilding(own.x, own.y, ObjInfo("Hut", ""), m_owner->GetVolume())) {
        const sf::Vector2i cell = hut->GetPos();
        AddSubgoal(new GoalSleep(m_owner));
        // Pushed between the other two, so the order of execution is walk, enter, sleep. The walk
        // ends beside the hut, and entering is a step of its own.
        AddSubgoal(new GoalEnterBuilding(m_owner, hut->m_id));
        AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 1));
        return;
    }
    if (const auto bed = boost::dynamic_pointer_cast<Building>(
            map.FindClosestFreeBuilding(own.x, own.y, ObjInfo("Bed", ""), 0.f))) {
        // Claimed before the walk, so the bed is already taken while its sleeper is on the way.
        bed->SetOccupant(m_owner->m_id);
        // Terminate finds the bed through this ID, which is also saved so that a loaded goal can
        // still free it.
        m_bedID = bed->m_id;
        PlanSleepAt(bed->GetPos());
        return;
    }
    // (-1, -1) when the area has no dry, empty cell: the walk then fails the whole plan.
    const boost::shared_ptr<UserTribe>& tribe = m_owner->GetGOM()->m_tribeM.m_userTribe;
    PlanSleepAt(tribe ? tribe->GetNearestInfluenceCell(own.x, own.y, true, true)
                      : sf::Vector2i(-1, -1));
}

void GoalSatisfySleep::PlanAnimal()
{
    // Bushes are searched only when no tree is found, so a tree wins even over a nearer bush.
    boost::shared_ptr<VGO> shelter = m_owner->FindNearest(ObjInfo("Tree", ""));
    if (!shelter)
        shelter = m_owner->FindNearest(ObjInfo("Bush", ""));
    if (shelter)
        PlanSleepAt(shelter->GetPos());
    else
        AddSubgoal(new GoalSleep(m_owner));
}

int GoalSatisfySleep::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalSatisfySleep::Terminate()
{
    // Also needed when the sleep is cut short, or the owner would stay inside while its next goal
    // starts.
    if (m_owner->IsInContainer())
        m_owner->ExitBuilding();
    const auto bed = boost::dynamic_pointer_cast<Building>(m_owner->GetGOM()->GetObject(m_bedID));
    // After a night in a hut or outdoors the ID is still -1 and no bed is freed. Resetting it here
    // keeps a second Terminate from clearing an occupant who has claimed the bed since.
    if (bed && bed->m_category == ObjType::eBed) {
        m_bedID = -1;
        bed->ClearOccupant();
    }
    if (GoalThink* brain = m_owner->GetBrain())
        brain->SetGoalCooldown(GoalType::eSatisfySleep, kCooldown);
    m_status = eCompleted;
}

template <class Archive> void GoalSatisfySleep::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_bedID;
        CheckLoadedType(ar, GoalType::eSatisfySleep);
    });
}

template void GoalSatisfySleep::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfySleep::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfySleep)
