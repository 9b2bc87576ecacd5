#include "creatures/Animal.h"

#include "world/map/LocalMap.h"

#include <boost/pointer_cast.hpp>

void Animal::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    m_pathfinder.SetOwner(boost::dynamic_pointer_cast<Animal>(m_ownPtr));
}

bool Animal::CanMoveTo(int, int, int toX, int toY)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && map->IsInMap(toX, toY) && map->IsPassable(toX, toY) &&
           !IsDrowningCell(toX, toY) && !IsOutOfWaterCell(toX, toY);
}

void Animal::Remove()
{
    m_pathfinder.ReleaseOwner();
    VGO::Remove(); // the common part: off its cell and the lists; the sprite lets go of it
}

bool Animal::IsDrowningCell(int x, int y) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && !m_motor.CanSwim() && map->m_waterLayer.IsDeepWater(x, y);
}

bool Animal::IsOutOfWaterCell(int x, int y) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && !m_motor.CanWalk() && map->m_waterLayer.GetWater(x, y) <= 0;
}
