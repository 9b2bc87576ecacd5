#pragma once

#include "render/MapArrow.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <list>
#include <mutex>

class Human;
class VGO;

namespace sf {
class RenderTarget;
}

// A tribe member's direct combat orders: cells to walk to in turn, the last of them perhaps an
// attack on a target, each shown by an arrow from the previous order's cell (from the member for
// the first). Move arrows are green, the attack arrow red. The direct-combat goal works the queue
// from the front; the player adds to it and takes back from its end.
//
// The main thread adds, takes back and draws orders while the logic thread works them and moves
// the arrows: the orders, the arrows and the target are behind combatMutex, which every
// operation takes itself. A caller that tests and then uses the queue holds Lock() across both.
// It holds its member, which owns it: ReleaseOwner at the member's removal breaks that cycle.
class DCombatMod {
public:
    static const sf::Color kAttackColour;

    // The combat lock, held until the guard goes: for a test of the queue and its use together.
    std::unique_lock<std::recursive_mutex> Lock() const;

    // A new member: no target.
    void ClearTarget();
    // Keeps the member; again after a load.
    void SetOwner(const boost::shared_ptr<Human>& owner);
    // After a load: every arrow green again, placed between its points.
    void RebuildArrows();
    // After a load, before RebuildArrows: orders and arrows cut to the shorter list, and orders
    // off the map dropped with their arrows, each logged.
    void FixUpAfterLoad(int mapWidth, int mapHeight);
    void ReleaseOwner();

    // A move order to the cell; a copy of its arrow.
    MapArrow AddMoveOrder(int column, int row);
    // An attack order on the target's cell: the target becomes the queue's target. Nothing for
    // no target.
    MapArrow AddAttackOrder(const boost::shared_ptr<VGO>& target);
    bool HasOrders() const;
    // The front order's cell; (-1, -1) when there is none.
    sf::Vector2i GetNextOrderPos() const;
    // One order left, and a target.
    bool IsOnAttackOrder() const;
    // The front order is under way; on the attack order with its target registered, the member
    // engages it as its ordered target.
    void AssignTarget();
    // The front order is done; the last one takes the target with it.
    void CompleteOrder();
    // Takes back the newest order, and with it the target, whichever order it was.
    void RemoveLastOrder();
    void ClearOrders();
    // Once per logic pass: the front arrow starts at the member, and while the target is
    // registered the last order and its arrow follow it.
    void UpdateArrows();
    // The arrows are copied under the lock and drawn after it (main thread).
    void DrawOrders(sf::RenderTarget& target) const;

    int GetTargetID() const;
    std::list<sf::Vector2i> GetOrders() const;
    std::list<MapArrow> GetArrows() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // Where a new order's arrow starts: the member's drawn position, or the last order's cell.
    sf::Vector2f StartPoint() const;
    MapArrow MakeArrow(sf::Vector2f from, sf::Vector2f to) const;
    void Append(const MapArrow& arrow, sf::Vector2i cell);

    // Behind combatMutex.
    int m_targetID = 0;               // the attack target; 0 none
    std::list<sf::Vector2i> m_orders; // oldest first
    std::list<MapArrow> m_arrows;     // one per order, in the same order

    boost::shared_ptr<Human> m_owner; // saved as the archive's reference to the member
};
