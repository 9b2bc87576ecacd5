/*
 * Runs the selection as a list of object ids with marker sprites, and passes the player's commands
 * on to the combat module of each selected member. Commands go through ForEachMember, which looks
 * each id up again and holds combatMutex while the order is given. The logic pass moves the
 * markers, and drawing works on copies, so the lock is not held while rendering. Work that belongs
 * elsewhere, such as the tribe's member list, the objectives and the music, is done outside the
 * lock taken here.
 */
#include "creatures/CombatSelection.h"

#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "creatures/Human.h"
#include "events/AchieveMg.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

void CombatSelection::SetActive(bool active)
{
    LockGuard lock(combatMutex);
    m_active = active;
}

bool CombatSelection::IsActive() const
{
    LockGuard lock(combatMutex);
    return m_active;
}

void CombatSelection::Select(int id)
{
    if (id <= 0)
        return;
    const boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    if (!object)
        return;
    Entry entry{id, sf::Sprite()};
    // The sprite keeps only a pointer to its texture, so the art manager's texture must outlive
    // the entry. Without an art manager the id is still selected, but its marker draws nothing.
    if (const ArtManager* art = m_enginePtrs.m_artManager)
        entry.marker.setTexture(art->GetObjectTexture("Selection"));
    const sf::Vector2i cell = object->GetPos();
    entry.marker.setPosition(TileToPixel(cell.x, cell.y));
    LockGuard lock(combatMutex);
    m_selected.push_back(entry);
}

void CombatSelection::Deselect(int id)
{
    LockGuard lock(combatMutex);
    m_selected.remove_if([id](const Entry& entry) { return entry.id == id; });
}

bool CombatSelection::IsSelected(int id) const
{
    LockGuard lock(combatMutex);
    return std::any_of(m_selected.begin(), m_selected.end(),
                       [id](const Entry& entry) { return entry.id == id; });
}

void CombatSelection::Clear()
{
    ClearSelection();
}

void CombatSelection::ClearSelection()
{
    LockGuard lock(combatMutex);
    m_selected.clear();
}

void CombatSelection::Reselect(const std::vector<int>& ids)
{
    // Held across the whole exchange so that no other thread sees the selection empty or half
    // filled. ClearSelection and Select take the same mutex again on this thread, so it has to be
    // a recursive one.
    LockGuard lock(combatMutex);
    ClearSelection();
    for (int id : ids)
        Select(id);
}

std::vector<int> CombatSelection::GetHumansOnCells(const std::vector<sf::Vector2i>& cells) const
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    GOM& gom = *m_enginePtrs.m_gom;
    std::vector<int> humans;
    for (const sf::Vector2i& cell : cells) {
        // Must come before the cell is indexed. A cell given twice lists its members twice.
        if (!map.IsInMap(cell.x, cell.y))
            continue;
        for (int id : map.m_cells[cell.x][cell.y].GetObjectIDs()) {
            const boost::shared_ptr<VGO> object = gom.GetObject(id);
            if (object && object->m_category == ObjType::eHuman)
                humans.push_back(id);
        }
    }
    return humans;
}

std::list<int> CombatSelection::GetSelectedIDs() const
{
    LockGuard lock(combatMutex);
    std::list<int> ids;
    for (const Entry& entry : m_selected)
        ids.push_back(entry.id);
    return ids;
}

int CombatSelection::GetRandomSelected(int draw) const
{
    LockGuard lock(combatMutex);
    // Also keeps the modulo below from dividing by zero.
    if (m_selected.empty())
        return -1;
    const int count = static_cast<int>(m_selected.size());
    // C++ gives a negative remainder for a negative draw, hence the added count. With three
    // entries, a draw of 7 picks index 1, and a draw of -1 gives -1 + 3 = 2, the last.
    const int id = std::next(m_selected.begin(), (draw % count + count) % count)->id;
    return m_enginePtrs.m_gom->GetObject(id) ? id : -1;
}

template <class F> void CombatSelection::ForEachMember(F&& f)
{
    LockGuard lock(combatMutex);
    // Runs f once per entry, so a member selected twice receives a command twice. As f runs inside
    // this walk, it must not add or remove entries.
    for (const Entry& entry : m_selected) {
        const boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(entry.id);
        // The cast gives null both for an empty pointer and for an object that is not a Human, so
        // one test covers both.
        if (auto* member = dynamic_cast<Human*>(object.get()))
            f(*member);
    }
}

void CombatSelection::OrderMove(int column, int row)
{
    ForEachMember([&](Human& member) {
        member.m_fight.ClearOrderedTarget();
        member.m_fight.Disengage();
        member.m_dCombatMod.AddMoveOrder(column, row);
    });
}

void CombatSelection::OrderAttack(const boost::shared_ptr<VGO>& target)
{
    if (!target)
        return;
    ForEachMember([&](Human& member) { member.m_dCombatMod.AddAttackOrder(target); });
    // The objectives belong to the logic thread: the tutorial step is completed there, after
    // the combat lock is released.
    AchieveMg* achievements = m_enginePtrs.m_achieveMg;
    // The request captures the pointer by value and runs later, so the achievements object must
    // still exist then.
    m_enginePtrs.m_gom->QueueRequest([achievements] {
        achievements->CompleteObjectivesOfType(AchievementType::eCombatAction, "TutCombatAttack");
    });
}

void CombatSelection::UndoLastOrder()
{
    ForEachMember([](Human& member) { member.m_dCombatMod.RemoveLastOrder(); });
}

void CombatSelection::CancelOrders()
{
    ForEachMember([](Human& member) { member.m_dCombatMod.ClearOrders(); });
}

void CombatSelection::Update()
{
    GOM& gom = *m_enginePtrs.m_gom;
    // Asked before the combat lock: the member list is the tribe's.
    std::vector<boost::shared_ptr<VGO>> members;
    if (const auto& tribe = gom.m_tribeM.m_userTribe)
        members = tribe->GetMemberObjects();
    bool active = false;
    {
        LockGuard lock(combatMutex);
        for (Entry& entry : m_selected) {
            // The marker of a vanished object stays where it was last placed.
            if (const boost::shared_ptr<VGO> object = gom.GetObject(entry.id))
                entry.marker.setPosition(object->GetAnimate().GetDrawPos());
        }
        // Goes over the whole tribe and not the selection, so that members no longer selected keep
        // their arrows up to date.
        for (const boost::shared_ptr<VGO>& object : members) {
            if (auto* member = dynamic_cast<Human*>(object.get()))
                member->m_dCombatMod.UpdateArrows();
        }
        // Copied out so that the music calls below run without the lock. They are repeated on
        // every pass, not only when the mode changes.
        active = m_active;
    }
    Audio* audio = m_enginePtrs.m_audio;
    if (audio == nullptr)
        return;
    if (active)
        audio->PlayMusic("musicBattle");
    else
        audio->StopMusic();
}

std::vector<sf::Sprite> CombatSelection::GetMarkers() const
{
    LockGuard lock(combatMutex);
    std::vector<sf::Sprite> markers;
    for (const Entry& entry : m_selected)
        markers.push_back(entry.marker);
    return markers;
}

void CombatSelection::Draw(sf::RenderTarget& target) const
{
    // The returned vector lives until the loop ends, so the lock is already released when the
    // first marker is drawn.
    for (const sf::Sprite& marker : GetMarkers())
        target.draw(marker);
}
