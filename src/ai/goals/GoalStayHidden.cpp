/*
 * Holds the creature where it is by doing nothing: Activate is empty and Process hands back the
 * status unchanged, so the goal does not end by itself. Only Terminate completes it.
 */
#include "ai/goals/GoalStayHidden.h"

#include "creatures/Animal.h"

#include <boost/serialization/base_object.hpp>

GoalStayHidden::GoalStayHidden()
{
    m_type = GoalType::eStayHidden;
}

GoalStayHidden::GoalStayHidden(const boost::shared_ptr<Animal>& owner) : Goal(owner)
{
    m_type = GoalType::eStayHidden;
}

int GoalStayHidden::Process()
{
    ActivateIfInactive();
    return m_status;
}

void GoalStayHidden::Terminate()
{
    // ExitBuilding is called only for a creature that is inside something; one in the open just
    // has its goal completed.
    if (m_owner->IsInContainer())
        m_owner->ExitBuilding();
    m_status = eCompleted;
}

template <class Archive> void GoalStayHidden::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        CheckLoadedType(ar, GoalType::eStayHidden);
    });
}

template void GoalStayHidden::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalStayHidden::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalStayHidden)
