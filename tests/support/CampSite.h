#pragma once

// Where a sensible player camps: the cells a founding player weighs (drinking water, free dry
// ground, bushes) and the camp it picks. The played-colony tests and the mid-game world share
// them; nothing here clicks or ticks.

#include "core/HexGeometry.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace testing_support {

// The least water the tribe's members drink from.
constexpr int kDrinkable = 2;
// The radius of the area a meeting point gives the tribe.
constexpr int kMeetingReach = 8;

// Water a member can wade into and drink from: at the shore, deep enough to drink, and shallow
// enough that a tide does not take it to drowning depth.
inline bool IsDrinkingWater(const LocalMap& map, int c, int r)
{
    const LayerWater& layer = map.m_waterLayer;
    const int water = layer.GetWater(c, r);
    if (water < kDrinkable || water >= layer.m_drownWaterThreshold - 1)
        return false;
    for (const sf::Vector2i& next : map.GetNeighbourCells(c, r)) {
        if (layer.GetWater(next.x, next.y) == 0 && map.IsPassable(next.x, next.y))
            return true;
    }
    return false;
}

// Dry passable ground with nothing on it.
inline bool IsFreeDry(const LocalMap& map, int c, int r)
{
    return map.IsPassable(c, r) && map.m_waterLayer.GetWater(c, r) == 0 &&
           !map.m_cells[c][r].HasBuilding() && map.m_cells[c][r].GetObjectIDs().empty();
}

template <class Visit> void ForEachCell(const LocalMap& map, Visit visit)
{
    const sf::Vector2i size = map.m_mapData.m_size;
    for (int c = 0; c < size.x; ++c) {
        for (int r = 0; r < size.y; ++r)
            visit(sf::Vector2i(c, r));
    }
}

inline std::vector<sf::Vector2i> CellsWhere(const LocalMap& map,
                                            const std::function<bool(sf::Vector2i)>& test)
{
    std::vector<sf::Vector2i> cells;
    ForEachCell(map, [&](sf::Vector2i cell) {
        if (test(cell))
            cells.push_back(cell);
    });
    return cells;
}

// The steps from the cell to the nearest of the cells.
inline int Nearest(sf::Vector2i from, const std::vector<sf::Vector2i>& cells)
{
    int best = 1 << 30;
    for (const sf::Vector2i& c : cells)
        best = std::min(best, HexDistance(from.x, from.y, c.x, c.y));
    return best;
}

inline bool HasBush(const LocalMap& map, GOM& objects, sf::Vector2i cell)
{
    for (int id : map.m_cells[cell.x][cell.y].GetObjectIDs()) {
        const auto object = objects.GetObject(id);
        if (object && object->GetObjInfo().m_type == "Bush")
            return true;
    }
    return false;
}

// The free dry cell within `reach` of every founder and 2 to `maxSteps` steps from drinking
// water with the best `score` (of the cell and the farthest founder's steps; the lesser steps
// on a tie). (-1, -1) when no cell qualifies.
inline sf::Vector2i BestCampCell(const LocalMap& map, const std::vector<sf::Vector2i>& founders,
                                 int reach, int maxSteps,
                                 const std::function<int(sf::Vector2i, int)>& score)
{
    const auto water =
        CellsWhere(map, [&](sf::Vector2i c) { return IsDrinkingWater(map, c.x, c.y); });
    sf::Vector2i best(-1, -1);
    std::pair<int, int> bestScore(-(1 << 30), 0);
    ForEachCell(map, [&](sf::Vector2i cell) {
        int d = 0;
        for (const sf::Vector2i& at : founders)
            d = std::max(d, HexDistance(at.x, at.y, cell.x, cell.y));
        if (!IsFreeDry(map, cell.x, cell.y) || d > reach)
            return;
        const int steps = Nearest(cell, water);
        if (steps < 2 || steps > maxSteps)
            return;
        const std::pair<int, int> value(score(cell, d), -d);
        if (value > bestScore) {
            best = cell;
            bestScore = value;
        }
    });
    return best;
}

// The camp of a player who looks around: 2 to 6 steps from drinking water, weighing the bushes
// within the meeting point's reach against the walk: each two steps the farthest founder has to
// go cost a bush.
inline sf::Vector2i CampCell(const LocalMap& map, GOM& objects,
                             const std::vector<sf::Vector2i>& founders, int reach)
{
    const auto bushes = CellsWhere(map, [&](sf::Vector2i c) { return HasBush(map, objects, c); });
    return BestCampCell(map, founders, reach, 6, [&](sf::Vector2i cell, int d) {
        const int near =
            static_cast<int>(std::count_if(bushes.begin(), bushes.end(), [&](sf::Vector2i b) {
                return HexDistance(cell.x, cell.y, b.x, b.y) <= kMeetingReach;
            }));
        return 3 * near - 2 * d;
    });
}

// The camp of a new player, as the tutorial has it: beside the water nearest the founders (2 or
// 3 steps from it), whatever grows around.
inline sf::Vector2i WaterSideCell(const LocalMap& map, const std::vector<sf::Vector2i>& founders,
                                  int reach)
{
    return BestCampCell(map, founders, reach, 3, [](sf::Vector2i, int d) { return -d; });
}

// The drinking-water cells nearest the cell, at most `count`, nearest first.
inline std::vector<sf::Vector2i> WaterNearest(const LocalMap& map, sf::Vector2i from, int count)
{
    std::multimap<int, sf::Vector2i> water;
    ForEachCell(map, [&](sf::Vector2i cell) {
        if (IsDrinkingWater(map, cell.x, cell.y))
            water.emplace(HexDistance(from.x, from.y, cell.x, cell.y), cell);
    });
    std::vector<sf::Vector2i> nearest;
    for (auto it = water.begin(); it != water.end() && static_cast<int>(nearest.size()) < count;
         ++it)
        nearest.push_back(it->second);
    return nearest;
}

} // namespace testing_support
