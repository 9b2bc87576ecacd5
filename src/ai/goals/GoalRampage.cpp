/*
 * Sends its owner marching to one cell of the user tribe's influence area, chosen once in
 * Activate. Process advances the march first and then, every so many ticks, lets AttackThreat swap
 * the whole plan for an attack. Activate ends the goal itself when there is no tribe left to raid.
 */
#include "ai/goals/GoalRampage.h"

#include "ai/goals/GoalFightOrFlight.h"
#include "ai/goals/GoalNavigate.h"
#include "core/Log.h"
#include "creatures/Homo.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kThreatBeat = 10; // ticks between looks for a threat
constexpr int kThreatRange = 10;
} // namespace

GoalRampage::GoalRampage()
{
    m_type = GoalType::eRampage;
}

GoalRampage::GoalRampage(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eRampage;
}

void GoalRampage::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<UserTribe>& tribe = m_owner->GetGOM()->m_tribeM.m_userTribe;
    // A missing tribe and a tribe without members are treated alike, and both are ruled out before
    // the tribe is asked for a target cell.
    if (!tribe || tribe->GetMembers().empty()) {
        Log("UserTribe destroyed, stop rampaging");
        // The owner is held as an Animal while the role belongs to Homo, so an owner of another
        // kind skips this step and still ends the goal.
        if (auto* raider = dynamic_cast<Homo*>(m_owner.get()))
            raider->m_role = 0;
        Terminate();
        return;
    }
    const sf::Vector2i own = m_owner->GetPos();
    const sf::Vector2i target = tribe->IsInInfluence(own.x, own.y)
                                    ? tribe->GetRandomInfluenceCell()
                                    : tribe->GetNearestInfluenceCell(own.x, own.y, true, false);
    auto* march = new GoalNavigate(m_owner, target.x, target.y, 0);
    march->SetCostType("Radiru");
    AddSubgoal(march);
}

int GoalRampage::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    if (m_owner->IsPeriod2(kThreatBeat))
        AttackThreat();
    return m_status;
}

void GoalRampage::AttackThreat()
{
    const int threat = m_owner->m_fight.FindThreat(kThreatRange);
    // Without the second test, each beat with a threat in range would throw away the running
    // attack and start a new one.
    if (threat <= 0 || HasSubgoalOfType(GoalType::eAttack))
        return;
    RemoveAllSubgoals();
    StartAttack(m_owner, threat, this);
}

void GoalRampage::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalRampage::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        // Has to stay in the archive at this position: values are read back in the order they were
        // written.
        ar& m_reservedInfo;
        CheckLoadedType(ar, GoalType::eRampage);
    });
}

template void GoalRampage::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalRampage::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalRampage)
