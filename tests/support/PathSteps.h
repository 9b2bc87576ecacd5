#pragma once

// Paths for the tests and benchmarks, laid step by step as a search would leave them.

#include "core/HexGeometry.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace testing_support {

// The arrival grid a search leaves when it walks the directions forward from the start; `end`
// receives the last cell. The walk must not visit a cell twice.
inline std::vector<int> ArrivalsOf(int width, int height, sf::Vector2i start,
                                   const std::vector<int>& dirs, sf::Vector2i& end)
{
    std::vector<int> arrivals(static_cast<std::size_t>(width * height), 0);
    end = start;
    for (int d : dirs) {
        end = Neighbour(end, d);
        arrivals[end.x + end.y * width] = d;
    }
    return arrivals;
}

// The steps along one row from column `from` to column `to`: a row of the hex grid is walked by
// alternating diagonals, SE and NE going east, SW and NW going west, as the column's parity
// asks.
inline std::vector<int> AlongRow(int from, int to)
{
    std::vector<int> dirs;
    for (int x = from; x != to; x += from < to ? 1 : -1) {
        const bool even = x % 2 == 0;
        dirs.push_back(from < to ? (even ? 3 : 2) : (even ? 5 : 0));
    }
    return dirs;
}

// The creature's path becomes the directions, walked from its cell.
inline void LayPath(Animal& creature, const std::vector<int>& dirs)
{
    const sf::Vector2i size = creature.GetLocalMap()->m_mapData.m_size;
    const sf::Vector2i start = creature.GetPos();
    sf::Vector2i end;
    const std::vector<int> arrivals = ArrivalsOf(size.x, size.y, start, dirs, end);
    creature.m_pathfinder.BuildPath(start.x, start.y, end.x, end.y, arrivals, 0);
}

} // namespace testing_support
