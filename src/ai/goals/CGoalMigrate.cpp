/*
 * Walks a creature to the map's edge and removes it from the game there. Members of a family share
 * one destination through the leader's pathfinder target: the leader writes it on activation and
 * the others read it on theirs. Process runs the walk and, once it completes, tests whether the
 * creature can leave.
 */
#include "ai/goals/CGoalMigrate.h"

#include "ai/goals/GoalGoToLeader.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/OffMap.h"
#include "creatures/Animal.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kOppositeEdgeTries = 3;
const sf::Vector2i kNoTarget(-1, -1);
} // namespace

CGoalMigrate::CGoalMigrate()
{
    m_type = GoalType::eMigrate;
}

CGoalMigrate::CGoalMigrate(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eMigrate;
}

void CGoalMigrate::Activate()
{
    m_status = eActive;
    // Drawn before the leader is known, so a follower's activation also draws a cell and may count
    // a try, though it then walks to the leader's target.
    const sf::Vector2i edge = ChooseEdgeCell();
    const boost::shared_ptr<Animal> leader = FindFamilyLeader(*m_owner);
    if (!leader)
        return;
    if (leader == m_owner) {
        m_owner->m_pathfinder.SetTarget(edge.x, edge.y); // the followers read it
        AddSubgoal(new GoalNavigate(m_owner, edge.x, edge.y, 0));
        return;
    }
    const sf::Vector2i target = leader->m_pathfinder.GetTarget();
    // The leader has set no target yet, so there is nowhere to follow it to and no walk is added.
    if (target == kNoTarget) {
        Terminate();
        return;
    }
    AddSubgoal(new GoalNavigate(m_owner, target.x, target.y, 0));
}

sf::Vector2i CGoalMigrate::ChooseEdgeCell()
{
    EventsM* events = m_owner->GetEventsM();
    // The count is tested before it is raised, so 0, 1, 2 and 3 pass: four draws of the opposite
    // edge, after which 4 falls through to the other choice. The count is saved, so a load does
    // not start it again.
    if (m_owner->m_isMigrant && events != nullptr && events->GetRandomEventCountdown() > 0 &&
        m_edgeTries <= kOppositeEdgeTries) {
        ++m_edgeTries;
        return events->RandomOnOppositeEdge();
    }
    return m_owner->GetLocalMap()->RandomEdgeCell(true, true);
}

int CGoalMigrate::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    if (m_status == eCompleted)
        LeaveMapIfOnEdge();
    return m_status;
}

void CGoalMigrate::LeaveMapIfOnEdge()
{
    // A completed walk alone is not enough: the creature must stand on an edge cell, have no path
    // left and be outside buildings, else it stays on the map.
    if (!m_owner->IsOnMapEdge() || !m_owner->m_pathfinder.IsPathEmpty() || m_owner->IsInBuilding())
        return;
    TakeOffMap(*m_owner);
    m_owner->GetGOM()->RemoveObject(m_owner->m_id);
}

void CGoalMigrate::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void CGoalMigrate::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        // The archive reads fields in the order they were written, so this order is part of the
        // save format.
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_edgeTries;
        CheckLoadedType(ar, GoalType::eMigrate);
    });
}

template void CGoalMigrate::serialize(boost::archive::text_oarchive&, unsigned);
template void CGoalMigrate::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(CGoalMigrate)
