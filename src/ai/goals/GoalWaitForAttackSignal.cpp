/*
 * Keeps the creature in one active goal until Process finds a reason to end it. HandleMessage sets
 * a flag and leaves the status alone; the next Process sees the flag, or an answer polled from the
 * member's combat state, and completes through Terminate.
 */
#include "ai/goals/GoalWaitForAttackSignal.h"

#include "core/Telegram.h"
#include "creatures/Human.h"

#include <boost/serialization/base_object.hpp>

GoalWaitForAttackSignal::GoalWaitForAttackSignal()
{
    m_type = GoalType::eWaitForAttackSignal;
}

GoalWaitForAttackSignal::GoalWaitForAttackSignal(const boost::shared_ptr<Animal>& owner)
    : Goal(owner)
{
    m_type = GoalType::eWaitForAttackSignal;
}

void GoalWaitForAttackSignal::Activate()
{
    // The flag is not cleared here, so a signal taken before the first Process still counts: that
    // pass activates the goal and completes it at once.
    m_status = eActive;
    m_owner->Say("Waiting for orders", "Tell me what to do");
}

int GoalWaitForAttackSignal::Process()
{
    ActivateIfInactive();
    if (m_attackNow || HasCallToAct())
        Terminate();
    return m_status;
}

bool GoalWaitForAttackSignal::HasCallToAct() const
{
    // The null test has to stay first, as the other two read the member.
    const auto* member = dynamic_cast<const Human*>(m_owner.get());
    return member == nullptr || member->m_dCombatMod.HasOrders() || !member->IsDirectCombatActive();
}

void GoalWaitForAttackSignal::Terminate()
{
    m_status = eCompleted;
}

bool GoalWaitForAttackSignal::HandleMessage(const Telegram& telegram)
{
    if (telegram.m_msg != MsgType::eAttackSignal)
        return false;
    m_attackNow = true;
    return true;
}

template <class Archive> void GoalWaitForAttackSignal::serialize(Archive& ar, unsigned)
{
    GuardSerializeReport(
        [&] {
            ar& boost::serialization::base_object<Goal>(*this);
            CheckLoadedType(ar, GoalType::eWaitForAttackSignal);
        },
        ReportAlert("ALERT: Exception waitforsignal goal"));
    // Reached only when the base part went through, since the guard above rethrows; the flag is
    // never read out of place. Saving it keeps a signal that no Process has seen yet.
    GuardSerializeReport([&] { ar& m_attackNow; }, ReportAlert("ALERT: Exception attacknow"));
}

template void GoalWaitForAttackSignal::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalWaitForAttackSignal::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalWaitForAttackSignal)
