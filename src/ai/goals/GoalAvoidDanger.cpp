/*
 * Sends the owner running to a random cell near it and follows the walk through a subgoal.
 * Activate chooses the radius from the owner's burning or drowning status and queues one
 * GoalNavigate. Process runs that walk, takes over its result as the goal's status, and ends the
 * goal itself when a drowning owner has no path left.
 */
#include "ai/goals/GoalAvoidDanger.h"

#include "ai/goals/GoalNavigate.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kFireRadius = 6;
constexpr int kWaterRadius = 5;
} // namespace

GoalAvoidDanger::GoalAvoidDanger()
{
    m_type = GoalType::eAvoidDanger;
}

GoalAvoidDanger::GoalAvoidDanger(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eAvoidDanger;
}

void GoalAvoidDanger::Activate()
{
    m_status = eActive;
    m_owner->m_motor.SetRunning(true);
    LocalMap& map = *m_owner->GetLocalMap();
    const sf::Vector2i at = m_owner->GetPos();
    if (m_owner->HasStatus(ObjectStatus::eBurning)) {
        const sf::Vector2i target = map.RandomCellInRadius(at.x, at.y, kFireRadius, false);
        AddSubgoal(new GoalNavigate(m_owner, target.x, target.y, 0));
        // The flames are out as soon as the creature runs; the walk goes on regardless.
        m_owner->RemoveStatus(ObjectStatus::eBurning);
    } else if (m_owner->HasStatus(ObjectStatus::eDrowning)) {
        const sf::Vector2i target = map.RandomCellInRadius(at.x, at.y, kWaterRadius, false);
        // An off-map cell queues no walk. If the owner has no path from before either, Process
        // lifts the drowning status in the same pass.
        if (map.IsInMap(target.x, target.y))
            AddSubgoal(new GoalNavigate(m_owner, target.x, target.y, 0));
    } else {
        Log("ALERT: Undefined danger to avoid in GoalAvoidDanger");
    }
}

int GoalAvoidDanger::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    // Tested after the subgoals ran, so it sees the path as they left it in this pass. Terminate
    // then replaces whatever status they returned with eCompleted.
    if (m_owner->HasStatus(ObjectStatus::eDrowning) && m_owner->m_pathfinder.IsPathEmpty()) {
        m_owner->RemoveStatus(ObjectStatus::eDrowning);
        Terminate();
        Log("Not drowning anymore, setting to idle");
    }
    return m_status;
}

void GoalAvoidDanger::Terminate()
{
    m_owner->m_motor.SetRunning(false);
    m_status = eCompleted;
}

template <class Archive> void GoalAvoidDanger::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eAvoidDanger);
    });
}

template void GoalAvoidDanger::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalAvoidDanger::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalAvoidDanger)
