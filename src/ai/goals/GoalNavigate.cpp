/*
 * Moves a creature to one cell. Activate sets the target and searches the path once; Process then
 * checks map, arrival and passability before it lets the motor take a tick. Completed does not
 * prove arrival, since a motor that stops short also ends in Terminate; HasArrived tells the
 * difference in modes 0 and 1.
 */
#include "ai/goals/GoalNavigate.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

namespace {
// The farthest a single walk searches.
constexpr int kCostLimit = 2000;
} // namespace

GoalNavigate::GoalNavigate()
{
    m_type = GoalType::eNavigate;
}

GoalNavigate::GoalNavigate(const boost::shared_ptr<Animal>& owner, int column, int row,
                           int arrivalMode)
    : Goal(owner), m_posNav(column, row), m_arrivalMode(arrivalMode)
{
    m_type = GoalType::eNavigate;
}

bool GoalNavigate::IsTargetOnMap() const
{
    return m_owner->GetLocalMap()->IsInMap(m_posNav.x, m_posNav.y);
}

void GoalNavigate::Activate()
{
    m_status = eActive;
    if (!IsTargetOnMap()) {
        Log("WARNING: m_posNav not on map", m_owner->m_id);
        Terminate();
        return;
    }
    m_owner->m_pathfinder.SetTarget(m_posNav.x, m_posNav.y);
    const sf::Vector2i own = m_owner->GetPos();
    // No search is needed on the target itself; Process notices the arrival in modes 0 and 1.
    if (own == m_posNav)
        return;
    // The search starts at the motor's cell ahead, not at the creature's position, so that the
    // path joins a step already under way.
    const sf::Vector2i start = m_owner->m_motor.GetCellAhead();
    const bool found = m_owner->m_enginePtrs.m_pathM->CalculatePath(
        m_owner, start.x, start.y, m_posNav.x, m_posNav.y, m_arrivalMode, kCostLimit,
        std::string(m_costType));
    // A failed search leaves an earlier path, which the creature keeps walking.
    if (!found && !HasArrived() && m_owner->m_pathfinder.IsPathEmpty()) {
        // Creatures ask again and again for a place they cannot reach.
        if (LogDue("No navigate path exists for")) {
            Log("No navigate path exists for", m_owner->m_id);
            Log("At", own);
            Log("To", m_posNav);
        }
        m_status = eFailed;
    }
}

int GoalNavigate::Process()
{
    ActivateIfInactive();
    // Tested again because a goal that is already active, such as a loaded one, does not pass
    // through Activate. Here the result is an epic failure, where Activate only terminates.
    if (!IsTargetOnMap()) {
        Log("ALERT2: This alert for", m_owner->GetName());
        Log("ALERT2: At location", m_owner->GetPos());
        Log("ALERT2: m_posNav off map", m_posNav);
        m_status = eEpicFailed;
        return m_status;
    }
    // Arrival is tested before passability, so a creature in mode 1 can stop beside a blocked cell
    // without failing.
    if (HasArrived()) {
        Terminate();
        return m_status;
    }
    if (!m_owner->GetLocalMap()->IsPassable(m_posNav.x, m_posNav.y)) {
        Log("Impassable navigation location; epically failing", m_posNav);
        m_status = eEpicFailed;
        return m_status;
    }
    // A false answer is also the normal end of a walk in mode 2 and above, so it completes the
    // goal and does not fail it.
    if (m_owner->m_motor.Update())
        return m_status;
    Log("Unable to update, terminate Motor", m_owner->GetName());
    Log("While trying to navigate to pos", m_posNav);
    Terminate();
    return m_status;
}

void GoalNavigate::Terminate()
{
    if (m_owner->m_motor.m_progress != 0)
        m_owner->m_pathfinder.SetState(false);
    m_owner->m_pathfinder.ClearPath();
    m_status = eCompleted;
}

bool GoalNavigate::HasArrived() const
{
    const sf::Vector2i own = m_owner->GetPos();
    if (m_arrivalMode == 0)
        return own == m_posNav;
    if (m_arrivalMode == 1)
        return HexDistance(own.x, own.y, m_posNav.x, m_posNav.y) <= 1;
    // Mode 4, as used by GoalJoinTribe, ends up here even when the creature stands on the target.
    return false;
}

template <class Archive> void GoalNavigate::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // An added or moved field changes the layout of saved games, as loading reads in this same
        // order.
        ar& m_posNav& m_arrivalMode& m_costType;
        CheckLoadedType(ar, GoalType::eNavigate);
    });
}

template void GoalNavigate::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalNavigate::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalNavigate)
