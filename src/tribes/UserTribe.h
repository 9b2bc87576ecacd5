#pragma once

#include "objects/stockpiles/OpenStockpile.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <map>
#include <string>
#include <vector>

class VGO;

// The player's tribe. For now its name, its influence area and work-area grid, as the map's
// growth chances and the path costs ask for them, and the player's three border switches;
// members, stockpiles and the rest come with the tribe work.
class UserTribe {
public:
    // Sizes the influence grid to the map, new cells outside the area.
    void ResizeInfluence(int width, int height);
    // Sets a cell's influence value: 0 outside the area, its cost (1 or more) inside.
    void SetInfluence(int column, int row, int value);
    // The cell lies in the influence area (its value is above 0); false off the grid.
    bool IsInInfluence(int column, int row) const;
    // The work-area grid (the influence area and a margin of three cells), sized with the
    // influence grid: a cell lies in it above 0; false off the grid.
    void SetWorkGrid(int column, int row, int value);
    bool IsInWorkGrid(int column, int row) const;

    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // The player's switches for the stockpile, work-area and influence borders (main thread).
    bool IsStockpilesDisplayed() const { return m_showStockpiles.load(std::memory_order_relaxed); }
    bool IsWorkAreasDisplayed() const { return m_showWorkAreas.load(std::memory_order_relaxed); }
    bool IsInfluenceDisplayed() const { return m_showInfluence.load(std::memory_order_relaxed); }
    void SetStockpilesDisplayed(bool on) { m_showStockpiles.store(on, std::memory_order_relaxed); }
    void SetWorkAreasDisplayed(bool on) { m_showWorkAreas.store(on, std::memory_order_relaxed); }
    void SetInfluenceDisplayed(bool on) { m_showInfluence.store(on, std::memory_order_relaxed); }

    // The meeting point, (-1, -1) while none is set. The input sets it on the main thread and
    // the logic thread's pause rule reads it.
    bool HasMeetingPoint() const;
    sf::Vector2i GetMeetingPoint() const { return m_meetingPoint.load(std::memory_order_relaxed); }
    void SetMeetingPoint(int column, int row);
    // Recomputes the tribe's prosperity.
    void UpdateProsperity() {}

    // The living members as map objects; none until members exist.
    std::vector<boost::shared_ptr<VGO>> GetMemberObjects() const { return {}; }
    // The stockpile whose cells hold the cell, or none (logic thread).
    const OpenStockpile* GetStockpileAt(int column, int row) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::vector<int> m_influence;              // column + row x width
    std::vector<int> m_workGrid;               // column + row x width; derived, not saved
    std::map<int, OpenStockpile> m_stockpiles; // by number

private:
    std::string m_name;
    std::atomic<bool> m_showStockpiles{false};
    std::atomic<bool> m_showWorkAreas{false};
    std::atomic<bool> m_showInfluence{false};
    int m_width = 0;
    int m_height = 0;
    std::atomic<sf::Vector2i> m_meetingPoint{sf::Vector2i(-1, -1)};
};
