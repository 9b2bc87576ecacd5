#pragma once

#include "ai/framework/GoalComposite.h"

#include <boost/serialization/base_object.hpp>

// The least a top-level goal does until its own behaviour is built: it activates, completes on
// its first Process and ends without effects. Its record is its format number and its
// GoalComposite part; a loaded one must hold its class's type.
template <GoalType::eGoal Type> class LeastGoal : public GoalComposite {
public:
    LeastGoal() { m_type = Type; }
    explicit LeastGoal(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
    {
        m_type = Type;
    }

    void Activate() override { m_status = eActive; }
    int Process() override
    {
        ActivateIfInactive();
        m_status = eCompleted;
        return m_status;
    }
    void Terminate() override { m_status = eCompleted; }

protected:
    // The whole record of a goal class that keeps nothing of its own.
    template <class Archive, class Self> static void SerializeLeast(Archive& ar, Self& self)
    {
        GuardSerialize("ALERT: Exception caught", [&] {
            SaveFormat(ar, 0, &self);
            ar& boost::serialization::base_object<GoalComposite>(self);
            self.CheckLoadedType(ar, Type);
        });
    }
};
