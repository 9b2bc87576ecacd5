#pragma once

#include "ai/framework/GoalComposite.h"

#include <SFML/System/Vector2.hpp>

class DCombatMod;
class Human;

// A tribe member carrying out the player's combat orders, one order per goal: a walk to the
// front order's cell, or the attack when the front order is the last one and the queue has a
// target. Without orders it attacks a hostile that came near, or waits for orders. A goal ends
// when its order is done or another order has come to the front; the brain then chooses a fresh
// one for the next order.
//
// The main thread fills and empties the queue while this goal reads and shortens it: every test
// of the queue and the use that follows it happen under one hold of the combat lock.
class CGoalDCombat : public GoalComposite {
public:
    CGoalDCombat(); // the loader's
    explicit CGoalDCombat(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    // The order cell on the map and passable.
    bool IsOrderCellUsable() const;
    sf::Vector2i GetOrderCell() const { return m_orderCell; }
    bool IsWaiting() const { return m_waiting; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The owner as a tribe member; null for any other creature.
    Human* Member() const;
    // Takes the front order up; true when it is the attack order, which is then done.
    bool TakeUpFrontOrder(DCombatMod& orders);
    // Without orders: the attack on a hostile within reach of the alarm, else the wait.
    void PlanWithoutOrders();
    // The health bar.
    void ShowHealth();
    // After a step: the order in hand dropped when its cell cannot be entered, or done when
    // its walk completed. False when another order stands at the front.
    bool KeepsFrontOrder(DCombatMod& orders, int status);

    sf::Vector2i m_orderCell{-1, -1}; // the cell of the order in hand
    bool m_waiting = true;            // activated without orders or threat
};

BOOST_CLASS_EXPORT_KEY(CGoalDCombat)
