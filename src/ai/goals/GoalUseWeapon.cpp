/*
 * Each pass waits for the subgoals and then the owner's cooldown, and only then looks up the
 * engaged target again, so no target pointer is kept between passes. No target completes the goal,
 * one in range is struck, and one out of range fails it.
 */
#include "ai/goals/GoalUseWeapon.h"

#include "ai/goals/GoalAttack.h"
#include "creatures/Animal.h"

#include <boost/serialization/base_object.hpp>

GoalUseWeapon::GoalUseWeapon()
{
    m_type = GoalType::eUseWeapon;
}

GoalUseWeapon::GoalUseWeapon(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eUseWeapon;
}

void GoalUseWeapon::Activate()
{
    m_status = eActive;
}

int GoalUseWeapon::Process()
{
    ActivateIfInactive();
    if (ProcessSubgoals() != eCompleted)
        return m_status;
    // The range is tested only when a blow is due: a target that steps away and returns during the
    // cooldown does not fail the goal.
    if (m_owner->m_fight.GetCooldownTimer() > 0.f)
        return m_status;
    // This copy keeps the target alive until the health test after the blow.
    const boost::shared_ptr<VGO> target = EngagedTarget(*m_owner);
    if (!target) {
        m_status = eCompleted;
    } else if (m_owner->IsInRange(target)) {
        m_owner->Attack(target);
        // A creature at 0 health stays registered until the removal pass, so the attack's next
        // pass strikes it again meanwhile.
        const auto* creature = dynamic_cast<const Animal*>(target.get());
        // A target that is no Animal has no health to watch, so one blow completes the goal.
        if (creature == nullptr || creature->GetHealth() <= 0)
            m_status = eCompleted;
    } else {
        m_status = eFailed;
    }
    return m_status;
}

void GoalUseWeapon::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalUseWeapon::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eUseWeapon);
    });
}

template void GoalUseWeapon::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalUseWeapon::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalUseWeapon)
