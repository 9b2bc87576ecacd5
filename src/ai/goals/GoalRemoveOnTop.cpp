/*
 * Counts Process calls up to a set duration and then kills the object with the stored ID. The
 * count moves only while the owner holds a task; losing the task ends the goal early with the
 * object untouched. Terminate releases the task and clears the progress display.
 */
#include "ai/goals/GoalRemoveOnTop.h"

#include "ai/goals/TaskWork.h"
#include "ai/goals/TimedStep.h"
#include "core/IntRange.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kDeathKind = 2;
} // namespace

GoalRemoveOnTop::GoalRemoveOnTop()
{
    m_type = GoalType::eRemoveOnTop;
}

GoalRemoveOnTop::GoalRemoveOnTop(const boost::shared_ptr<Animal>& owner, int objectID, int duration)
    : Goal(owner), m_objectID(objectID), m_duration(duration)
{
    m_type = GoalType::eRemoveOnTop;
}

void GoalRemoveOnTop::Activate()
{
    Log("Activate GoalRemoveOnTop");
    m_status = eActive;
}

int GoalRemoveOnTop::Process()
{
    ActivateIfInactive();
    if (!m_owner->HasTask()) {
        Terminate();
        return m_status;
    }
    m_ticks = AddWithinInt(m_ticks, 1);
    if (m_duration > 0)
        m_owner->SetProgress(static_cast<float>(PercentOf(m_ticks, m_duration)));
    // The duration itself still counts as work: with a duration of 90, calls 1 to 90 return here
    // and call 91 goes on to the removal.
    if (m_ticks <= m_duration)
        return m_status;
    // A path still to be walked means the worker is not standing still. This exit sets the failure
    // without calling Terminate, so Process itself leaves task and progress display in place.
    if (!m_owner->m_pathfinder.IsPathEmpty()) {
        m_status = eFailed;
        return m_status;
    }
    // The object is looked up by ID only now, since it may have gone during the work; the goal
    // completes either way.
    if (const boost::shared_ptr<VGO> object = m_owner->GetGOM()->GetObject(m_objectID)) {
        Log("Object to remove", object->GetName());
        object->Die(kDeathKind);
    }
    Terminate();
    return m_status;
}

void GoalRemoveOnTop::Terminate()
{
    ReleaseHeldTask(*m_owner);
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalRemoveOnTop::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_objectID& m_ticks& m_duration;
        CheckLoadedType(ar, GoalType::eRemoveOnTop);
    });
}

template void GoalRemoveOnTop::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalRemoveOnTop::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalRemoveOnTop)
