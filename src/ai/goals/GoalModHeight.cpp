/*
 * Counts ticks up to a duration and then completes, releasing the worker's current task first if
 * it was told to. The whole course lies in Process; Activate and Terminate just set the status.
 */
#include "ai/goals/GoalModHeight.h"

#include "core/IntRange.h"
#include "creatures/Human.h"

#include <boost/serialization/base_object.hpp>

GoalModHeight::GoalModHeight()
{
    m_type = GoalType::eModHeight;
}

// The initialisers follow the order in which the members are declared, which is the order C++ uses
// whatever the list says.
GoalModHeight::GoalModHeight(const boost::shared_ptr<Animal>& owner, bool completesTask,
                             int duration, int spare1, int spare2, int spare3)
    : Goal(owner), m_completesTask(completesTask), m_duration(duration), m_spare3(spare3),
      m_spare1(spare1), m_spare2(spare2)
{
    m_type = GoalType::eModHeight;
}

void GoalModHeight::Activate()
{
    m_status = eActive;
}

int GoalModHeight::Process()
{
    ActivateIfInactive();
    m_ticks = AddWithinInt(m_ticks, 1);
    // The comparison lets the duration pass in full: 5 ends the goal on the sixth call, 0 on the
    // first.
    if (m_ticks <= m_duration)
        return m_status;
    if (m_completesTask) {
        // An owner that is not Human has no task to release, and the goal ends all the same.
        if (const auto member = boost::dynamic_pointer_cast<Human>(m_owner))
            member->ReleaseTask(member->GetCurrentTask());
    }
    Terminate();
    return m_status;
}

void GoalModHeight::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalModHeight::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // The flag travels as an int. On saving, the assignment below gives it back its own value;
        // on loading, any number but 0 means true.
        int completesTask = m_completesTask ? 1 : 0;
        ar& completesTask;
        m_completesTask = completesTask != 0;
        ar& m_ticks& m_duration& m_spare3& m_spare1& m_spare2;
        CheckLoadedType(ar, GoalType::eModHeight);
    });
}

template void GoalModHeight::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalModHeight::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalModHeight)
