/*
 * Keeps a queue of map cells and a parallel list of arrows, changed together so that each cell and
 * its arrow hold the same place. New orders join the back, each arrow starting where the previous
 * order ends, and finished ones leave the front. One target number serves the whole queue and
 * leads to a fight once a single order is left. After a load, FixUpAfterLoad restores the pairing
 * that the other methods rely on.
 */
#include "creatures/DCombatMod.h"

#include "core/Archive.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/LoadRelease.h"
#include "core/Log.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"

#include <algorithm>

const sf::Color DCombatMod::kAttackColour(255, 0, 0, 63);

// The guard is moved out to the caller, so the mutex stays held until that guard is destroyed. The
// mutex is recursive, so the same thread can still call the other operations meanwhile.
std::unique_lock<std::recursive_mutex> DCombatMod::Lock() const
{
    return std::unique_lock<std::recursive_mutex>(combatMutex);
}

void DCombatMod::ClearTarget()
{
    LockGuard lock(combatMutex);
    m_targetID = 0;
}

void DCombatMod::SetOwner(const boost::shared_ptr<Human>& owner)
{
    LockGuard lock(combatMutex);
    m_owner = owner;
}

void DCombatMod::RebuildArrows()
{
    LockGuard lock(combatMutex);
    for (MapArrow& arrow : m_arrows)
        arrow.Reset();
}

// Uneven lists are cut at the back: with 3 orders and 2 arrows, the third order goes. The
// remaining pairs are then checked against the map: 100 columns wide, it keeps an order at column
// 99 and drops one at 100.
void DCombatMod::FixUpAfterLoad(int mapWidth, int mapHeight)
{
    LockGuard lock(combatMutex);
    const int id = m_owner ? m_owner->m_id : 0;
    // A damaged save: every order needs its arrow and the reverse.
    if (m_orders.size() != m_arrows.size()) {
        Log("ALERT: Combat orders and arrows differ, trimmed", id);
        const std::size_t shorter = std::min(m_orders.size(), m_arrows.size());
        m_orders.resize(shorter);
        m_arrows.resize(shorter);
    }
    // Both iterators move in step, by increment or by the result of erase, so they stay on the
    // same pair.
    auto arrow = m_arrows.begin();
    for (auto order = m_orders.begin(); order != m_orders.end();) {
        if (order->x >= 0 && order->y >= 0 && order->x < mapWidth && order->y < mapHeight) {
            ++order;
            ++arrow;
            continue;
        }
        Log("ALERT: Combat order off the map dropped", *order);
        order = m_orders.erase(order);
        arrow = m_arrows.erase(arrow);
    }
}

void DCombatMod::ReleaseOwner()
{
    LockGuard lock(combatMutex);
    m_owner.reset();
}

// Takes no lock itself, as the adding methods already hold it. They ask before Append; afterwards
// the new arrow would start at its own cell.
sf::Vector2f DCombatMod::StartPoint() const
{
    if (m_orders.empty())
        return m_owner ? m_owner->GetAnimate().GetDrawPos() : sf::Vector2f();
    return TileToPixel(m_orders.back().x, m_orders.back().y);
}

MapArrow DCombatMod::MakeArrow(sf::Vector2f from, sf::Vector2f to) const
{
    MapArrow arrow;
    arrow.SetPoints(to.x, to.y, from.x, from.y);
    arrow.Reset();
    return arrow;
}

void DCombatMod::Append(const MapArrow& arrow, sf::Vector2i cell)
{
    m_arrows.push_back(arrow);
    m_orders.push_back(cell);
}

MapArrow DCombatMod::AddMoveOrder(int column, int row)
{
    LockGuard lock(combatMutex);
    const MapArrow arrow = MakeArrow(StartPoint(), TileToPixel(column, row));
    Append(arrow, sf::Vector2i(column, row));
    return arrow;
}

MapArrow DCombatMod::AddAttackOrder(const boost::shared_ptr<VGO>& target)
{
    if (!target) {
        Log("ALERT: Attack order without a target");
        return MapArrow();
    }
    LockGuard lock(combatMutex);
    const sf::Vector2i cell = target->GetPos();
    MapArrow arrow = MakeArrow(StartPoint(), TileToPixel(cell.x, cell.y));
    m_targetID = target->m_id;
    // Set after MakeArrow, whose Reset turns the arrow green.
    arrow.SetFillColor(kAttackColour);
    Append(arrow, cell);
    return arrow;
}

bool DCombatMod::HasOrders() const
{
    LockGuard lock(combatMutex);
    return !m_orders.empty();
}

sf::Vector2i DCombatMod::GetNextOrderPos() const
{
    LockGuard lock(combatMutex);
    return m_orders.empty() ? sf::Vector2i(-1, -1) : m_orders.front();
}

bool DCombatMod::IsOnAttackOrder() const
{
    LockGuard lock(combatMutex);
    return m_orders.size() == 1 && m_targetID > 0;
}

void DCombatMod::AssignTarget()
{
    LockGuard lock(combatMutex);
    if (m_arrows.empty())
        return;
    m_arrows.front().SetFlag(true);
    // A target waits while earlier orders are queued. For a move followed by an attack, the first
    // call just flags the move's arrow; the fight starts on a call made after CompleteOrder has
    // left one order.
    if (m_arrows.size() != 1 || m_targetID <= 0 || !m_owner)
        return;
    if (!m_owner->GetGOM()->GetObject(m_targetID))
        return;
    m_owner->m_fight.Engage(m_targetID);
    m_owner->m_fight.SetOrderedTarget(m_targetID);
}

void DCombatMod::CompleteOrder()
{
    LockGuard lock(combatMutex);
    if (m_arrows.empty())
        return;
    // Tested before the pop: the target belongs to the last order, so with two queued it must
    // outlive the first.
    if (m_arrows.size() == 1)
        m_targetID = 0;
    m_arrows.pop_front();
    m_orders.pop_front();
}

void DCombatMod::RemoveLastOrder()
{
    LockGuard lock(combatMutex);
    if (m_arrows.empty())
        return;
    m_targetID = 0;
    m_arrows.pop_back();
    m_orders.pop_back();
}

void DCombatMod::ClearOrders()
{
    LockGuard lock(combatMutex);
    while (!m_arrows.empty())
        RemoveLastOrder();
}

void DCombatMod::UpdateArrows()
{
    LockGuard lock(combatMutex);
    if (m_orders.empty() || !m_owner)
        return;
    MapArrow& front = m_arrows.front();
    const sf::Vector2f owner = m_owner->GetAnimate().GetDrawPos();
    front.SetEnds(front.GetTarget().x, front.GetTarget().y, owner.x, owner.y);
    if (m_targetID <= 0)
        return;
    const boost::shared_ptr<VGO> target = m_owner->GetGOM()->GetObject(m_targetID);
    if (!target)
        return;
    m_orders.back() = target->GetPos();
    MapArrow& last = m_arrows.back();
    const sf::Vector2f at = target->GetAnimate().GetDrawPos();
    // With one order, front and last are the same arrow: its origin was put at the member above
    // and is passed back here while the other end moves.
    last.SetEnds(at.x, at.y, last.GetOrigin().x, last.GetOrigin().y);
}

void DCombatMod::DrawOrders(sf::RenderTarget& target) const
{
    const std::list<MapArrow> arrows = GetArrows();
    for (const MapArrow& arrow : arrows)
        arrow.Draw(target);
}

int DCombatMod::GetTargetID() const
{
    LockGuard lock(combatMutex);
    return m_targetID;
}

std::list<sf::Vector2i> DCombatMod::GetOrders() const
{
    LockGuard lock(combatMutex);
    return m_orders;
}

std::list<MapArrow> DCombatMod::GetArrows() const
{
    LockGuard lock(combatMutex);
    return m_arrows;
}

template <class Archive> void DCombatMod::serialize(Archive& ar, unsigned)
{
    // As the fighting module's record: a save reads under the lock, a load fills a fresh member.
    std::unique_lock<std::recursive_mutex> lock(combatMutex, std::defer_lock);
    if constexpr (Archive::is_saving::value)
        lock.lock();
    SaveFormat(ar, 0, this);
    // Saving and loading share this line, so the order of the fields is part of the save format.
    ar& m_orders& m_arrows& m_targetID& m_owner;
    if constexpr (Archive::is_loading::value) {
        // The member holds itself through its orders too: let go if the load is refused.
        ReleaseOnRefusal::Add([owner = m_owner] {
            if (owner)
                owner->m_dCombatMod.ReleaseOwner();
        });
    }
}

template void DCombatMod::serialize(boost::archive::text_oarchive&, unsigned);
template void DCombatMod::serialize(SaveIn&, unsigned);
