/*
 * Turns the front order of a tribe member's combat queue into one subgoal, and checks after each
 * step whether that order still stands. Activate copies the order's cell into m_orderCell; Process
 * later compares this copy with the queue's front, which the player may have changed in between. A
 * different cell at the front ends the goal. The queue is touched only under its lock, while
 * subgoals are created and threats searched outside it.
 */
#include "ai/goals/CGoalDCombat.h"

#include "ai/goals/GoalAttack.h"
#include "ai/goals/GoalFightOrFlight.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalWaitForAttackSignal.h"
#include "creatures/Human.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kThreatRange = 5;
} // namespace

CGoalDCombat::CGoalDCombat()
{
    m_type = GoalType::eDirectCombat;
}

CGoalDCombat::CGoalDCombat(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eDirectCombat;
}

// Null for an owner that is not a Human; Activate then plans nothing and Process only passes on
// the subgoals' status.
Human* CGoalDCombat::Member() const
{
    return dynamic_cast<Human*>(m_owner.get());
}

void CGoalDCombat::Activate()
{
    m_status = eActive;
    Human* member = Member();
    if (member == nullptr)
        return;
    m_owner->SetProgressBar("ProgressGreen");
    DCombatMod& orders = member->m_dCombatMod;
    bool hasOrders = false;
    // Both answers are carried out of the locked block in locals, so the queue is not asked again
    // after the release.
    bool attack = false;
    {
        const auto lock = orders.Lock();
        hasOrders = orders.HasOrders();
        if (hasOrders)
            attack = TakeUpFrontOrder(orders);
    }
    // The subgoals are made after the lock is released: a new attack equips a weapon.
    if (!hasOrders)
        PlanWithoutOrders();
    else if (attack)
        AddSubgoal(new GoalAttack(m_owner));
    else
        AddSubgoal(new GoalNavigate(m_owner, m_orderCell.x, m_orderCell.y, 0));
}

// The caller holds the combat lock and has seen that the queue has an order. The cell is copied
// first, because completing an attack order takes it off the queue.
bool CGoalDCombat::TakeUpFrontOrder(DCombatMod& orders)
{
    m_waiting = false;
    m_orderCell = orders.GetNextOrderPos();
    orders.AssignTarget();
    if (!orders.IsOnAttackOrder())
        return false;
    // The attack walks by itself: the order and its arrow go at once, engaged or not.
    orders.CompleteOrder();
    return true;
}

void CGoalDCombat::PlanWithoutOrders()
{
    // The hostile search asks the tribes, so it runs with no combat lock held.
    const int threat = m_owner->m_fight.FindThreat(kThreatRange);
    // An id of 0 or less means no threat. The flag also tells KeepsFrontOrder that a completed
    // step was a wait, which must not complete an order.
    m_waiting = threat <= 0;
    if (m_waiting)
        AddSubgoal(new GoalWaitForAttackSignal(m_owner));
    else
        StartAttack(m_owner, threat, this);
}

int CGoalDCombat::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    Human* member = Member();
    if (member == nullptr)
        return m_status;
    ShowHealth();
    if (KeepsFrontOrder(member->m_dCombatMod, m_status))
        return m_status;
    // Another order is at the front, so the goal reports eCompleted even if its subgoal was still
    // running.
    Terminate();
    return m_status;
}

void CGoalDCombat::ShowHealth()
{
    const int most = m_owner->GetMaxHealth();
    // Multiplying before dividing keeps the share: 30 of 40 gives 3000 / 40 = 75. A maximum of 0
    // shows an empty bar instead of dividing by zero.
    m_owner->SetProgress(most > 0 ? static_cast<float>(m_owner->GetHealth() * 100 / most) : 0.f);
}

bool CGoalDCombat::KeepsFrontOrder(DCombatMod& orders, int status)
{
    const auto lock = orders.Lock();
    // Only the order in hand is dropped: a queue the player replaced meanwhile is left whole.
    const bool inHand = orders.HasOrders() && orders.GetNextOrderPos() == m_orderCell;
    if (inHand && !IsOrderCellUsable())
        orders.CompleteOrder();
    // An empty queue is no reason to stop: an attack whose order was already completed, or a wait,
    // goes on with the subgoals' own status.
    if (!orders.HasOrders())
        return true;
    if (orders.GetNextOrderPos() != m_orderCell)
        return false;
    if (status == eCompleted && !m_waiting)
        orders.CompleteOrder();
    return true;
}

bool CGoalDCombat::IsOrderCellUsable() const
{
    const LocalMap* map = m_owner->GetLocalMap();
    // The map test comes first, so IsPassable is not asked about a cell outside the map, such as
    // the initial (-1, -1).
    return map->IsInMap(m_orderCell.x, m_orderCell.y) &&
           map->IsPassable(m_orderCell.x, m_orderCell.y);
}

void CGoalDCombat::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void CGoalDCombat::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_waiting;
        ar& m_orderCell;
        CheckLoadedType(ar, GoalType::eDirectCombat);
    });
}

template void CGoalDCombat::serialize(boost::archive::text_oarchive&, unsigned);
template void CGoalDCombat::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(CGoalDCombat)
