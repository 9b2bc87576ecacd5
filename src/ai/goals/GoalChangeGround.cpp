/*
 * Waits until a tick count has passed and the owner's path is empty, then passes the ground id of
 * a stored cell to EatGround. Process does all of this, and a refusal by EatGround fails the goal.
 */
#include "ai/goals/GoalChangeGround.h"

#include "core/IntRange.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

GoalChangeGround::GoalChangeGround()
{
    // The other constructor and the check in serialize use this same type, so the three must
    // change together.
    m_type = GoalType::eUseOnTop;
}

GoalChangeGround::GoalChangeGround(const boost::shared_ptr<Animal>& owner, int column, int row,
                                   int duration)
    : Goal(owner), m_cell(column, row), m_duration(duration)
{
    m_type = GoalType::eUseOnTop;
}

void GoalChangeGround::Activate()
{
    m_status = eActive;
}

int GoalChangeGround::Process()
{
    ActivateIfInactive();
    m_ticks = AddWithinInt(m_ticks, 1);
    // With a duration of 10, the eleventh pass is the first to get through. Ticks also count
    // during the walk, so after a long walk the owner eats as soon as its path is empty.
    if (m_ticks <= m_duration || !m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    const LocalMap& map = *m_owner->GetLocalMap();
    // Only a damaged save brings a cell off the map this far.
    if (!map.IsInMap(m_cell.x, m_cell.y)) {
        Log("ERROR: GoalChangeGround cell off map", m_cell);
        m_status = eFailed;
        return m_status;
    }
    if (!m_owner->EatGround(map.m_groundLayer.GetGroundID(m_cell.x, m_cell.y))) {
        m_status = eFailed;
        return m_status;
    }
    Terminate();
    return m_status;
}

void GoalChangeGround::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalChangeGround::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_cell& m_ticks& m_duration;
        CheckLoadedType(ar, GoalType::eUseOnTop);
    });
}

template void GoalChangeGround::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalChangeGround::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalChangeGround)
