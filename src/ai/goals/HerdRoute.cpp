#include "ai/goals/HerdRoute.h"

#include "core/HexGeometry.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <algorithm>

HerdRoute HerdRoute::Of(const Animal& leader)
{
    const Pathfinder& path = leader.m_pathfinder;
    const sf::Vector2i target = path.GetTarget();
    const LocalMap* map = leader.GetLocalMap();
    if (map == nullptr || !map->IsInMap(target.x, target.y))
        return HerdRoute();
    // A step under way that the path did not give ends where the path starts; one it gave is
    // still the path's next step.
    sf::Vector2i cell = path.GetState() ? leader.GetPos() : leader.m_motor.GetCellAhead();
    HerdRoute route;
    route.m_cells.reserve(path.GetPath().size() + 1);
    route.m_cells.push_back(cell);
    for (auto step = path.GetPath().rbegin(); step != path.GetPath().rend(); ++step) {
        cell = Neighbour(cell, *step);
        if (!map->IsInMap(cell.x, cell.y))
            return HerdRoute();
        route.m_cells.push_back(cell);
        route.m_steps.push_back(*step);
    }
    if (cell != target)
        return HerdRoute();
    return route;
}

bool HerdRoute::IsOpenTo(Animal& follower) const
{
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const sf::Vector2i from = m_cells[i];
        const sf::Vector2i to = m_cells[i + 1];
        if (!follower.CanMoveTo(from.x, from.y, to.x, to.y))
            return false;
    }
    return true;
}

bool HerdRoute::Lead(const boost::shared_ptr<Animal>& follower, sf::Vector2i start, int limit,
                     const std::string& costType) const
{
    if (m_cells.empty() || !follower || !IsOpenTo(*follower))
        return false;
    const sf::Vector2i joined = follower->m_enginePtrs.m_pathM->CalculatePathToAny(
        follower, start.x, start.y, m_cells, limit, costType);
    // From the joined cell's first place on the route, the rest of the route leads to its end.
    const auto at = std::find(m_cells.begin(), m_cells.end(), joined);
    if (at == m_cells.end())
        return false;
    const auto first = m_steps.begin() + (at - m_cells.begin());
    follower->m_pathfinder.AppendSteps(std::vector<int>(first, m_steps.end()));
    return true;
}
