/*
 * Spends a set time over an object and then has the creature use it by id. Each Process call plays
 * the sound and advances the wait; the object is looked up only when the wait is over, so one that
 * vanished meanwhile makes the goal fail.
 */
#include "ai/goals/GoalUseOnTop.h"

#include "ai/goals/TimedStep.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

GoalUseOnTop::GoalUseOnTop()
{
    m_type = GoalType::eUseOnTop;
}

GoalUseOnTop::GoalUseOnTop(const boost::shared_ptr<Animal>& owner, int objID, int duration)
    : Goal(owner), m_objID(objID), m_duration(duration)
{
    m_type = GoalType::eUseOnTop;
}

void GoalUseOnTop::Activate()
{
    // Only logged: the goal still becomes active and the id is not tested again before the lookup.
    if (m_objID == -1)
        Log("ERROR: ObjID not set goaluseontop", m_owner->GetName());
    m_status = eActive;
}

int GoalUseOnTop::Process()
{
    ActivateIfInactive();
    m_owner->PlaySoundZoomed(m_sound);
    // Once the time is up, the goal still waits for the creature's path to be empty.
    if (!TimedStep(*m_owner, m_ticks, m_duration) || !m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    const boost::shared_ptr<VGO> object = m_owner->GetGOM()->GetObject(m_objID);
    if (object && m_owner->UseOnTop(object)) {
        Terminate();
        return m_status;
    }
    // Terminate is not called here, as it would turn the failure into a completion.
    m_status = eFailed;
    return m_status;
}

void GoalUseOnTop::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalUseOnTop::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_objID& m_ticks& m_duration& m_sound;
        CheckLoadedType(ar, GoalType::eUseOnTop);
    });
}

template void GoalUseOnTop::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalUseOnTop::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalUseOnTop)
