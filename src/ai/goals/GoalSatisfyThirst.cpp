#include "ai/goals/GoalSatisfyThirst.h"

#include "creatures/Animal.h"

#include <boost/serialization/base_object.hpp>

GoalSatisfyThirst::GoalSatisfyThirst()
{
    m_type = GoalType::eSatisfyThirst;
}

GoalSatisfyThirst::GoalSatisfyThirst(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eSatisfyThirst;
}

void GoalSatisfyThirst::Activate()
{
    m_status = eActive;
}

int GoalSatisfyThirst::Process()
{
    ActivateIfInactive();
    m_status = eCompleted;
    return m_status;
}

void GoalSatisfyThirst::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalSatisfyThirst::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eSatisfyThirst);
    });
}

template void GoalSatisfyThirst::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfyThirst::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfyThirst)
