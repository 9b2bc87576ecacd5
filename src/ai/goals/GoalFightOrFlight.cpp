/*
 * Answers a threat with an attack or an escape. Activate searches for the threat, lets Decide
 * choose under combatMutex, and carries the choice out once the lock is released. Process then
 * refreshes the health bar, runs the subgoals and renews the notification for the player's tribe.
 * StartAttack and Flee offer the same two outcomes to callers that bring a composite goal of their
 * own.
 */
#include "ai/goals/GoalFightOrFlight.h"

#include "ai/goals/GoalAttack.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalRunAway.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "events/News.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <boost/serialization/base_object.hpp>

namespace {

constexpr int kThreatRange = 5;   // steps
constexpr int kCooldown = 60;     // ticks
constexpr int kNewsTicks = 240;   // the notification's countdown, renewed every tick
constexpr int kEscapeLimit = 500; // cost limit of the escape search

// The new attack on the engaged target, with the war cry.
void AddAttack(const boost::shared_ptr<Animal>& owner, GoalComposite* goal)
{
    // The attack is given its owner but no target, so the target must be engaged before this
    // point: StartAttack does it directly, Activate through Decide.
    goal->AddSubgoal(new GoalAttack(owner));
    owner->Say("Yaaarrhh!", owner->GetName() + " rushes to attack");
}

} // namespace

void StartAttack(const boost::shared_ptr<Animal>& owner, int targetID, GoalComposite* goal)
{
    owner->m_fight.Engage(targetID);
    AddAttack(owner, goal);
}

void Flee(const boost::shared_ptr<Animal>& owner, int threatID, GoalComposite* runAway)
{
    const boost::shared_ptr<VGO> threat = owner->GetGOM()->GetObject(threatID);
    if (!threat)
        return;
    owner->EngageTarget(threatID);
    const sf::Vector2i from = owner->GetPos();
    const sf::Vector2i at = threat->GetPos();
    // The search runs from the creature's cell alone: the threat's cell does not steer it.
    const sf::Vector2i escape = owner->m_enginePtrs.m_pathM->FindFurthestPos(
        owner, from.x, from.y, at.x, at.y, kEscapeLimit);
    // A cell off the map is read as no way out and leads to the fight below.
    if (owner->GetLocalMap()->IsInMap(escape.x, escape.y)) {
        owner->Say("Run away!", "Scared of " + threat->GetName());
        // Takes back the engagement made above. Left in place, it would make HasTarget true in a
        // later Decide, which would then skip its courage check.
        owner->m_fight.Disengage();
        runAway->AddSubgoal(new GoalNavigate(owner, escape.x, escape.y, 0));
        return;
    }
    owner->Say("Trapped!", "No choice, must fight back against " + threat->GetName());
    owner->m_fight.Engage(threatID);
    runAway->AddSubgoal(new GoalAttack(owner));
}

GoalFightOrFlight::GoalFightOrFlight()
{
    m_type = GoalType::eFightOrFlight;
}

GoalFightOrFlight::GoalFightOrFlight(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eFightOrFlight;
}

void GoalFightOrFlight::Activate()
{
    m_status = eActive;
    // Set before the choice is known, so running and the bar are on even when nothing gets queued;
    // Terminate is what turns them off.
    m_owner->m_motor.SetRunning(true);
    m_owner->SetProgressBar("ProgressGreen");
    // The hostile search asks the tribes, whose lock comes before the combat lock.
    const int threat = m_owner->m_fight.FindThreat(kThreatRange);
    // Declared outside the locked block so that the switch acts on it after the release: a new
    // attack equips a weapon and must be made with no lock held.
    Choice choice = Choice::eNothing;
    {
        LockGuard lock(combatMutex);
        choice = Decide(threat);
    }
    switch (choice) {
    case Choice::eNothing:
        break;
    // Decide has already dropped the order. No escape is planned in this activation.
    case Choice::eTooWeak:
        m_owner->Say("Too weak to keep fighting", "");
        break;
    case Choice::eEnd:
        // Ends before any subgoal exists: the cooldown starts, and the running and the bar set
        // above are taken back in the same call.
        Terminate();
        break;
    case Choice::eAttack:
        AddAttack(m_owner, this);
        break;
    case Choice::eRunAway:
        AddSubgoal(new GoalRunAway(m_owner));
        break;
    }
}

// An ordered target outranks the threat: while an order stands, `threat` is not looked at. Without
// one, the tests go from no threat, through too hurt or outmatched, to unwilling, and what remains
// is an attack.
GoalFightOrFlight::Choice GoalFightOrFlight::Decide(int threat)
{
    FightMod& fight = m_owner->m_fight;
    if (fight.HasOrderedTarget()) {
        if (fight.IsBadlyHurt()) {
            fight.ClearOrderedTarget();
            return Choice::eTooWeak;
        }
        const int ordered = fight.GetOrderedTarget();
        if (m_owner->GetGOM()->GetObject(ordered)) {
            fight.Engage(ordered);
            return Choice::eAttack;
        }
        // The ordered target no longer exists. Kept, the order would lead every later decision
        // back here and hide real threats.
        fight.ClearOrderedTarget();
        return Choice::eEnd;
    }
    // An id of 0 or less means that the search found nobody, so it must not reach the calls below.
    if (threat <= 0) {
        Log("WARNING: No threat within given distance", m_owner->GetName());
        return Choice::eNothing;
    }
    const int steps = m_owner->StepsTo(threat);
    // Tested before the check for an engaged target, so a creature already fighting also turns to
    // flight once it is badly hurt or outmatched.
    if (fight.IsBadlyHurt() || fight.IsOutmatchedBy(threat))
        return Choice::eRunAway;
    // Engaged already: it fights back. A tribe member never starts a fight of its own.
    if (!fight.HasTarget() &&
        (!fight.IsBraveEnough(steps) || m_owner->m_category == ObjType::eHuman))
        return Choice::eEnd;
    // Reached by a creature already engaged, or by one that is not human and brave enough at this
    // distance. A human without a target has returned above, whatever its courage.
    fight.Engage(threat);
    return Choice::eAttack;
}

int GoalFightOrFlight::Process()
{
    ActivateIfInactive();
    // The percentage multiplies before it divides: in whole numbers 30 * 100 / 40 gives 75, while
    // 30 / 40 first would give 0.
    const int maxHealth = m_owner->GetMaxHealth();
    // A creature read without a health figure has no bar to fill.
    if (maxHealth > 0)
        m_owner->SetProgress(static_cast<float>(m_owner->GetHealth() * 100 / maxHealth));
    m_status = ProcessSubgoals();
    if (m_owner->IsPlayerTribe())
        ShowFight();
    return m_status;
}

// ShowFight and Terminate must use the same name to mean the same notification. The id keeps
// creatures apart: 42 gives "42fighting".
std::string GoalFightOrFlight::NewsName() const
{
    return std::to_string(m_owner->m_id) + "fighting";
}

void GoalFightOrFlight::ShowFight() const
{
    News news;
    news.SetName(NewsName());
    news.m_pos = m_owner->GetPos();
    news.SetText(m_owner->GetName() + " is fighting!");
    news.SetCountdown(kNewsTicks);
    m_owner->ShowNotification(news);
}

void GoalFightOrFlight::Terminate()
{
    if (GoalThink* brain = m_owner->GetBrain())
        brain->SetGoalCooldown(GoalType::eFightOrFlight, kCooldown);
    if (m_owner->IsPlayerTribe())
        m_owner->AddNews(NewsName());
    m_owner->ClearProgress();
    m_owner->m_motor.SetRunning(false);
    m_status = eCompleted;
}

template <class Archive> void GoalFightOrFlight::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        // The choice itself is not stored, as it lives only within Activate.
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eFightOrFlight);
    });
}

template void GoalFightOrFlight::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalFightOrFlight::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalFightOrFlight)
