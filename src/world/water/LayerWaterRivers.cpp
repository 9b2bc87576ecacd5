#include "core/Log.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"
#include "world/water/LayerWater.h"

#include <cstdlib>

namespace {

// The river must drop or climb more than eight rows and cross more than eight columns.
bool FarEnough(const sf::Vector2i& start, const sf::Vector2i& end)
{
    return std::abs(end.x - start.x) > 8 && std::abs(end.y - start.y) > 8;
}

} // namespace

void LayerWater::GenerateRiversAndCoast()
{
    LocalMap* map = m_enginePtrs.m_localMap;
    LayerGround& ground = map->m_groundLayer;
    const int width = m_width;
    const int height = m_height;

    // The ends are drawn whether or not there is a river, so the map unit always advances alike.
    const sf::Vector2i start = map->RandomOnEdge(MapSide::eLeft, false, false);
    sf::Vector2i end = map->RandomOnEdge(MapSide::eRight, false, false);
    const bool ruleCanHold = width >= 10 && (start.y > 8 || height - 1 - start.y > 8);
    if (ruleCanHold) {
        while (!FarEnough(start, end))
            end = map->RandomOnEdge(MapSide::eRight, false, false);
    } else {
        // A small map has no right-edge cell far enough: redrawing would never end.
        Log("ALERT: River end rule cannot be met, using the farthest row");
        end = sf::Vector2i(width - 1, start.y > height - 1 - start.y ? 0 : height - 1);
    }

    Log("LW:Start generating river");
    if (map->m_mapData.m_isRiver) {
        std::vector<sf::Vector2i> course =
            m_enginePtrs.m_pathM->GetWanderingRiver(start.x, start.y, end.x, end.y, 10000);
        course.push_back(start);
        for (const sf::Vector2i& cell : course)
            ground.ChangeHeight(cell.x, cell.y,
                                m_waterTableHeight - ground.GetHeight(cell.x, cell.y));
        for (const sf::Vector2i& cell : course)
            ground.SmoothAround(cell.x, cell.y, 1, 2, 1);

        std::vector<sf::Vector2i> sources = map->GetEdgeNeighbours(start.x, start.y, false);
        sources.push_back(start);
        std::vector<sf::Vector2i> sinks = map->GetEdgeNeighbours(end.x, end.y, false);
        sinks.push_back(end);
        // Each end holds the river at its own ground plus the level, so every end is brought to
        // the bed's height like the course: a sink left in a hollow beside the end would drain
        // the mouth to single units, which dry, and break the river.
        for (const std::vector<sf::Vector2i>* ends : {&sources, &sinks}) {
            for (const sf::Vector2i& cell : *ends)
                ground.ChangeHeight(cell.x, cell.y,
                                    m_waterTableHeight - ground.GetHeight(cell.x, cell.y));
        }
        m_river.SetEnds(sources, sinks);
    }

    Log("LW: Start generating coast");
    if (map->m_mapData.m_isCoast) {
        const std::vector<sf::Vector2i> edge = map->GetEdgeCells(MapSide::eRight);
        for (const sf::Vector2i& cell : edge)
            ground.ChangeHeight(cell.x, cell.y,
                                m_waterTableHeight - ground.GetHeight(cell.x, cell.y));
        for (const sf::Vector2i& cell : edge)
            ground.SmoothAround(cell.x, cell.y, 1, width / 16, 3);
        std::vector<sf::Vector2i> ends;
        for (std::size_t i = 3; i < edge.size(); i += 4)
            ends.push_back(edge[i]);
        m_coast.SetEnds(ends, ends);
    }
    Log("LW: Rivers and coast set");
}
