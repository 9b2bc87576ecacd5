/*
 * Brings the creature within reach of the target it is engaged with. Activate plans a single walk
 * from the target's present cell; Process runs it and plans again if it completes with the target
 * out of range. Both ask for the engaged target anew, so a changed or lost one is noticed at that
 * point.
 */
#include "ai/goals/GoalGetInRange.h"

#include "ai/goals/GoalAttack.h"
#include "ai/goals/GoalNavigate.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

GoalGetInRange::GoalGetInRange()
{
    m_type = GoalType::eGetInRange;
}

GoalGetInRange::GoalGetInRange(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eGetInRange;
}

void GoalGetInRange::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<VGO> target = EngagedTarget(*m_owner);
    if (!target || m_owner->IsInRange(target))
        return;
    const int reach = m_owner->GetAttackRange();
    const sf::Vector2i cell = target->GetPos();
    const sf::Vector2i free = m_owner->GetLocalMap()->RandomFreeNeighbour(cell.x, cell.y);
    // Getting the target's own cell back means that no neighbour is free. The last argument is how
    // far short the walk stops: with a reach of 1 it is 2 from a surrounded target but 0 at a free
    // neighbour, and with a reach of 6 it is 7 or 6.
    if (free == cell)
        AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, reach + 1));
    else
        AddSubgoal(new GoalNavigate(m_owner, free.x, free.y, reach <= 1 ? 0 : reach));
}

int GoalGetInRange::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    // A failed walk is handed to the caller as it is; only a completed one can be planned again.
    if (m_status != eCompleted)
        return m_status;
    // The walk ended, but the target has moved on.
    const boost::shared_ptr<VGO> target = EngagedTarget(*m_owner);
    // Activate sets the status back to eActive, so the caller sees the goal go on. With the target
    // gone, it stays completed.
    if (target && !m_owner->IsInRange(target))
        Activate();
    return m_status;
}

void GoalGetInRange::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalGetInRange::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eGetInRange);
    });
}

template void GoalGetInRange::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalGetInRange::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalGetInRange)
