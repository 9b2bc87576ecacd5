/*
 * Keeps a creature's in-building flag and its cell's object list in step, so that both change
 * together on leaving and on return.
 */
#include "ai/goals/OffMap.h"

#include "creatures/Animal.h"
#include "world/map/LocalMap.h"

void TakeOffMap(Animal& creature)
{
    creature.SetInBuilding(true);
    const sf::Vector2i cell = creature.GetPos();
    LocalMap* map = creature.GetLocalMap();
    // Outside the map there is no cell to index, and only the flag changes.
    if (map != nullptr && map->IsInMap(cell.x, cell.y))
        map->m_cells[cell.x][cell.y].UnaddObject(creature.m_id);
}

void BringBackOnMap(Animal& creature)
{
    // The first call clears the flag, so a repeated one adds nothing to the cell.
    if (!creature.IsInBuilding())
        return;
    creature.SetInBuilding(false);
    const sf::Vector2i cell = creature.GetPos();
    LocalMap* map = creature.GetLocalMap();
    if (map != nullptr && map->IsInMap(cell.x, cell.y))
        map->m_cells[cell.x][cell.y].AddObject(creature.m_id);
}
