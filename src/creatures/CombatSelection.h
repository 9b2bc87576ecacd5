#pragma once

#include "core/EnginePtrs.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <list>
#include <utility>
#include <vector>

class VGO;

namespace sf {
class RenderTarget;
}

// The player's combat mode: whether it is on, the tribe members selected (each with a
// "Selection" marker over it) and the commands that queue the selected members' orders. It
// plays the battle music while the mode is on. Not saved: a loaded game starts with the mode
// off and nothing selected.
//
// The main thread switches the mode, selects and commands (input, map menu, side menu) and
// draws the markers; the logic thread's pass moves them and the arrows. The mode and the
// selection are behind combatMutex, which every operation takes itself; commands hold it across
// both modules of every member they reach. Entries whose object is gone are skipped, as are
// entries that are no tribe member, and stay selected until taken out.
class CombatSelection {
public:
    // The object manager's.
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // After the object graphics are set up, new or loaded game.
    void AfterLoad() {}

    void SetActive(bool active);
    bool IsActive() const;

    // Adds a registered object with its marker on its cell; ids of 0 or less and ids naming
    // nothing change nothing. An id already selected is added again.
    void Select(int id);
    // Every entry of the id.
    void Deselect(int id);
    bool IsSelected(int id) const;
    // The object manager's, as it is built and as it ends.
    void Clear();
    // The player's (leaving the mode).
    void ClearSelection();
    // The selection becomes exactly these ids, in order.
    void Reselect(const std::vector<int>& ids);
    // The tribe members standing on the cells, cell by cell; cells off the map hold none.
    std::vector<int> GetHumansOnCells(const std::vector<sf::Vector2i>& cells) const;
    std::list<int> GetSelectedIDs() const;
    // Copies of the markers, in selection order.
    std::vector<sf::Sprite> GetMarkers() const;
    // The entry the draw picks (draw mod the count, oldest first), if still registered; -1
    // otherwise and with none selected. The caller draws from its own thread's unit.
    int GetRandomSelected(int draw) const;

    // Commands on every selected member.

    // Its ordered target and its engagement are dropped, then the move is queued.
    void OrderMove(int column, int row);
    // An attack order on the target; the first completes the tutorial's attack step.
    void OrderAttack(const boost::shared_ptr<VGO>& target);
    void UndoLastOrder();
    void CancelOrders();

    // Every logic pass, paused too: the markers follow their members, every member's arrows
    // follow it, and the battle music plays exactly while the mode is on.
    void Update();
    // The markers, copied under the lock and drawn after it (main thread).
    void Draw(sf::RenderTarget& target) const;

private:
    struct Entry {
        int id;
        sf::Sprite marker;
    };
    // Calls f with the tribe member of every entry, under the lock; vanished objects and other
    // kinds are skipped.
    template <class F> void ForEachMember(F&& f);

    // Behind combatMutex.
    bool m_active = false;
    std::list<Entry> m_selected; // in selection order

    EnginePtrs m_enginePtrs;
};
