/*
 * Gathers the cell and its neighbours into one list and scans it to the end, so a neighbouring
 * altar replaces one on the cell itself.
 */
#include "objects/core/AltarSearch.h"

#include "objects/core/VGO.h"
#include "world/map/LocalMap.h"

#include <vector>

boost::shared_ptr<VGO> FindSacrificeAltar(const LocalMap& map, sf::Vector2i cell)
{
    // Ends the search before m_cells is indexed off the map.
    if (!map.IsInMap(cell.x, cell.y))
        return nullptr;
    std::vector<sf::Vector2i> cells{cell};
    for (const sf::Vector2i& neighbour : map.GetNeighbourCells(cell.x, cell.y))
        cells.push_back(neighbour);
    boost::shared_ptr<VGO> altar;
    for (const sf::Vector2i& c : cells) {
        boost::shared_ptr<VGO> building = map.m_cells[c.x][c.y].GetBuilding();
        if (building && building->m_group == "Altar")
            altar = building;
    }
    return altar;
}
