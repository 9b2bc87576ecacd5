#pragma once

#include "ai/framework/GoalComposite.h"
#include "ai/framework/GoalThink.h"
#include "creatures/Animal.h"

#include <boost/serialization/base_object.hpp>

// The least a top-level goal does until its own behaviour is built: it activates, completes on
// its first Process and ends without effects but the cooldown its class sets when it ends (none
// for 0 ticks), so that a creature does not choose it again on every tick. Its record is its
// format number and its GoalComposite part; a loaded one must hold its class's type.
template <GoalType::eGoal Type, int CooldownTicks = 0> class LeastGoal : public GoalComposite {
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
    void Terminate() override
    {
        GoalThink* brain = CooldownTicks > 0 ? m_owner->GetBrain() : nullptr;
        if (brain != nullptr)
            brain->SetGoalCooldown(Type, CooldownTicks);
        m_status = eCompleted;
    }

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
