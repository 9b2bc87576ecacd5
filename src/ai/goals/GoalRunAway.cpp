/*
 * Turns one threat into a flight plan and keeps the owner running until Terminate. The threat is
 * picked once, in Activate, and handed to Flee together with this goal; Process then only forwards
 * the state of the subgoals.
 */
#include "ai/goals/GoalRunAway.h"

#include "ai/goals/GoalFightOrFlight.h"
#include "core/Log.h"
#include "creatures/Animal.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kThreatRange = 5; // steps
} // namespace

GoalRunAway::GoalRunAway()
{
    m_type = GoalType::eRunAway;
}

GoalRunAway::GoalRunAway(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eRunAway;
}

void GoalRunAway::Activate()
{
    m_status = eActive;
    // Switched on before a threat is known, so it also holds when none is found; Terminate
    // switches it off again.
    m_owner->m_motor.SetRunning(true);
    const std::list<int> attackers = m_owner->m_fight.GetAttackers();
    // A creature that already attacks takes precedence over the range search, however far away it
    // is.
    if (!attackers.empty()) {
        Flee(m_owner, attackers.front(), this);
        return;
    }
    const int threat = m_owner->m_fight.FindThreat(kThreatRange);
    // Only logged: the goal stays active without a flight plan, and ProcessSubgoals decides its
    // status.
    if (threat <= 0) {
        Log("WARNING: Why run away? No threat found!", m_owner->GetName());
        return;
    }
    Flee(m_owner, threat, this);
}

int GoalRunAway::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalRunAway::Terminate()
{
    m_owner->m_motor.SetRunning(false);
    m_status = eCompleted;
}

template <class Archive> void GoalRunAway::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eRunAway);
    });
}

template void GoalRunAway::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalRunAway::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalRunAway)
