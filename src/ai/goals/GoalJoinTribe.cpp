/*
 * Sends a creature towards the player's tribe with a single walk. Activate queues a GoalNavigate
 * to a cell of the influence area, and Process passes its status on. Without a player tribe there
 * is no walk to plan.
 */
#include "ai/goals/GoalJoinTribe.h"

#include "ai/goals/GoalNavigate.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "creatures/FamilyUnit.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kStepsShort = 4;
} // namespace

GoalJoinTribe::GoalJoinTribe()
{
    m_type = GoalType::eJoinTribe;
}

GoalJoinTribe::GoalJoinTribe(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eJoinTribe;
}

void GoalJoinTribe::Activate()
{
    m_status = eActive;
    Log("GoalJoinTribe activated");
    const boost::shared_ptr<UserTribe>& tribe = m_owner->GetGOM()->m_tribeM.m_userTribe;
    if (!tribe)
        return;
    const sf::Vector2i cell = tribe->GetRandomInfluenceCell();
    // With 4 as the arrival mode, GoalNavigate never reports an arrival by position; the walk ends
    // when the motor stops.
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, kStepsShort));
}

int GoalJoinTribe::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    const FamilyUnit* family = m_owner->m_family;
    // This decides only about the log line, which is kept to the family's leader; the status is
    // returned unchanged either way.
    if (m_status == eCompleted && m_owner->m_pathfinder.IsPathEmpty() && family != nullptr &&
        family->GetLeaderID() == m_owner->m_id)
        Log("Completed Join Devav movement");
    return m_status;
}

void GoalJoinTribe::Terminate()
{
    // Only the target is reset here; the path itself is cleared by GoalNavigate when it ends.
    m_owner->m_pathfinder.SetTarget(-1, -1);
    m_status = eCompleted;
}

template <class Archive> void GoalJoinTribe::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eJoinTribe);
    });
}

template void GoalJoinTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalJoinTribe::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalJoinTribe)
