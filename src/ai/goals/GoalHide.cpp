/*
 * Adds no subgoals, so its status comes from the base class's subgoal processing alone, and its
 * one effect on the creature is the exit in Terminate.
 */
#include "ai/goals/GoalHide.h"

#include "creatures/Animal.h"

#include <boost/serialization/base_object.hpp>

GoalHide::GoalHide()
{
    m_type = GoalType::eHide;
}

GoalHide::GoalHide(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eHide;
}

void GoalHide::Activate()
{
    m_status = eActive;
}

int GoalHide::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalHide::Terminate()
{
    // The test keeps ExitBuilding from being called for a creature that stands in the open.
    if (m_owner->IsInContainer())
        m_owner->ExitBuilding();
    m_status = eCompleted;
}

template <class Archive> void GoalHide::serialize(Archive& ar, unsigned)
{
    ar& boost::serialization::base_object<GoalComposite>(*this);
    CheckLoadedType(ar, GoalType::eHide);
}

template void GoalHide::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalHide::serialize(SaveIn&, unsigned);

// Registers the class with Boost so that it can be saved and loaded through a base pointer.
BOOST_CLASS_EXPORT_IMPLEMENT(GoalHide)
