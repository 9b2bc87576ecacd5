#pragma once

#include "ui/hud/HandlerCalls.h"
#include "ui/hud/HitArea.h"

#include <vector>

class Clicker;

// The menu that opens on the map: a cell's objects, a container's contents, a selection, the
// targets of an attack or the scouts. For now its kind, its entries and where it lies; its
// entries' actions come with the panels work. Main thread.
class MapMenu {
public:
    enum Kind { eCellList = 0, eContains = 1, eSelect = 2, eSelectTarget = 3, eChooseScout = 4 };

    MapMenu(int kind, std::vector<int> ids) : m_kind(kind), m_ids(std::move(ids)) {}
    int GetKind() const { return m_kind; }
    const std::vector<int>& GetIds() const { return m_ids; }
    // The point is on an entry or a button of the menu.
    bool Contains(sf::Vector2f point) const { return m_area.Contains(point); }
    // Acts on the clicked entry by the menu's kind.
    void HandleClick(Clicker*) { m_calls.Record("HandleClick"); }
    // The per-frame hook while the left button is held; there is nothing to follow.
    void Update(Clicker*) {}

    HitArea m_area;
    HandlerCalls m_calls;

private:
    int m_kind;
    std::vector<int> m_ids;
};
