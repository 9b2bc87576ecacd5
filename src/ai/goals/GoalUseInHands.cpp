/*
 * Spends a set time on an item the creature holds, then uses it through the creature's body.
 * Process does the waiting and the use, and Terminate puts down what is still held and clears the
 * progress display.
 */
#include "ai/goals/GoalUseInHands.h"

#include "ai/goals/TimedStep.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

GoalUseInHands::GoalUseInHands()
{
    m_type = GoalType::eUseOnTop;
}

GoalUseInHands::GoalUseInHands(const boost::shared_ptr<Animal>& owner, int objID, int duration)
    : Goal(owner), m_objID(objID), m_duration(duration)
{
    // The same type value as GoalUseOnTop, so m_type cannot tell the two apart; CheckLoadedType
    // below expects it as well.
    m_type = GoalType::eUseOnTop;
}

void GoalUseInHands::Activate()
{
    m_status = eActive;
}

int GoalUseInHands::Process()
{
    ActivateIfInactive();
    // Both conditions must hold: the time has run out and the creature has no path left to walk.
    if (!TimedStep(*m_owner, m_ticks, m_duration) || !m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    // An item that is gone cannot come back: waiting for it would hold the creature for good.
    if (!m_owner->GetGOM()->GetObject(m_objID) || !m_owner->m_body.UseHeld(m_objID)) {
        // Returns without Terminate, which would overwrite the failure with eCompleted.
        m_status = eFailed;
        return m_status;
    }
    Terminate();
    return m_status;
}

void GoalUseInHands::Terminate()
{
    if (m_owner->m_body.IsHeld(m_objID))
        m_owner->m_body.DropHeldObject(m_objID);
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalUseInHands::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_objID& m_ticks& m_duration;
        CheckLoadedType(ar, GoalType::eUseOnTop);
    });
}

template void GoalUseInHands::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalUseInHands::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalUseInHands)
