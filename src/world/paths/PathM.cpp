#include "world/paths/PathM.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "world/map/LocalMap.h"

#include <algorithm>

void PathM::ResizeGrids()
{
    sf::Vector2i size(0, 0);
    if (m_enginePtrs.m_localMap != nullptr) {
        size = m_enginePtrs.m_localMap->m_mapData.m_size;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_furthestMode = false;
    m_width = std::max(0, size.x);
    m_height = std::max(0, size.y);
    m_movementForbidden.Resize(m_width, m_height);
    const std::size_t cells =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    m_openNodes.resize(cells, 0);
    m_closedNodes.resize(cells, 0);
    m_pathMap.resize(cells, 0);
}

bool PathM::IsOnGrid(int column, int row) const
{
    return column >= 0 && row >= 0 && column < m_movementForbidden.GetWidth() &&
           row < m_movementForbidden.GetHeight();
}

bool PathM::IsMovementForbidden(int column, int row) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return IsOnGrid(column, row) && m_movementForbidden.Get(column, row) != 0;
}

void PathM::SetMovementForbidden(int column, int row, bool forbidden)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (IsOnGrid(column, row)) {
        m_movementForbidden.Set(column, row, forbidden ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The search frame

void PathM::ClearGrids()
{
    std::fill(m_openNodes.begin(), m_openNodes.end(), 0);
    std::fill(m_closedNodes.begin(), m_closedNodes.end(), 0);
    std::fill(m_pathMap.begin(), m_pathMap.end(), 0);
}

void PathM::PushStartNode(int x, int y)
{
    PathNode start(x, y, 0, 0);
    start.SetEstimate(x, y);
    m_openLists[m_currentHeap].Push(start);
    m_openNodes[Index(x, y)] = start.m_f;
}

void PathM::PopBestNode()
{
    m_currentNode = m_openLists[m_currentHeap].Pop();
    m_currentX = m_currentNode.m_x;
    m_currentY = m_currentNode.m_y;
    m_openNodes[Index(m_currentX, m_currentY)] = 0;
    m_closedNodes[Index(m_currentX, m_currentY)] = 1;
}

int PathM::TypeCost(const sf::Vector2i& from, const sf::Vector2i& to,
                    const std::string& costType) const
{
    if (costType == "River") {
        // Downhill is dear and uphill cheap, so the course wanders along the low ground.
        const LayerGround& ground = m_enginePtrs.m_localMap->m_groundLayer;
        return (ground.GetHeight(from.x, from.y) - ground.GetHeight(to.x, to.y)) * 1200;
    }
    if (costType != "Neutral") {
        Log("WARNING: costype not covered", costType);
    }
    return 0;
}

void PathM::ExpandNode(const sf::Vector2i& reference, int limit, int startDirection,
                       const std::string& costType)
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    const sf::Vector2i from(m_currentNode.m_x, m_currentNode.m_y);
    const int parity = from.x & 1;
    for (int i = 0; i < 6; ++i) {
        const int d = (startDirection + i) % 6;
        const sf::Vector2i to(from.x + map.m_hexDirs.dx[parity][d],
                              from.y + map.m_hexDirs.dy[parity][d]);
        if (!map.IsInMap(to.x, to.y))
            continue;
        const int index = Index(to.x, to.y);
        if (m_closedNodes[index] != 0)
            continue;
        if (!map.IsPassable(to.x, to.y))
            continue;

        PathNode node(to.x, to.y, m_currentNode.m_g, m_currentNode.m_f);
        node.AddStepCost(map.m_cells, TypeCost(from, to, costType));
        if (m_furthestMode) {
            node.SetEstimateFurthest(reference.x, reference.y);
        } else {
            node.SetEstimate(reference.x, reference.y);
        }

        if (node.m_f > limit) {
            // Closed for the rest of the search, even if a cheaper route reaches it later.
            m_closedNodes[index] = 1;
        } else if (m_openNodes[index] == 0) {
            m_openNodes[index] = node.m_f;
            m_openLists[m_currentHeap].Push(node);
            m_pathMap[index] = d;
        } else if (node.m_f < m_openNodes[index]) {
            m_openNodes[index] = node.m_f;
            m_pathMap[index] = d;
            ReplaceOpenNode(node);
        }
    }
}

void PathM::ReplaceOpenNode(const PathNode& node)
{
    PathHeap* current = &m_openLists[m_currentHeap];
    PathHeap* other = &m_openLists[1 - m_currentHeap];
    while (!current->Empty() &&
           (current->Top().m_x != node.m_x || current->Top().m_y != node.m_y)) {
        other->Push(current->Pop());
    }
    if (!current->Empty()) {
        current->Pop(); // the old node of the cell
    }
    // The smaller heap, or the current one on a tie, is poured into the other.
    if (current->Size() > other->Size()) {
        m_currentHeap = 1 - m_currentHeap;
        std::swap(current, other);
    }
    while (!current->Empty()) {
        other->Push(current->Pop());
    }
    m_currentHeap = 1 - m_currentHeap;
    m_openLists[m_currentHeap].Push(node);
}

void PathM::EndSearch()
{
    m_currentX = -1;
    m_currentY = -1;
    m_furthestMode = false;
    m_openLists[0].Clear();
    m_openLists[1].Clear();
}

// ---------------------------------------------------------------------------------------------
// Searches

std::vector<sf::Vector2i> PathM::GetWanderingRiver(int x, int y, int endX, int endY, int limit)
{
    std::vector<sf::Vector2i> course;
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || m_enginePtrs.m_randGen == nullptr)
        return course;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!LocalMap::IsInGrid(x, y, m_width, m_height) || !map->IsInMap(x, y)) {
        Log("ERROR: River search starts off the grid", x, y);
        return course;
    }

    ClearGrids();
    m_currentHeap = 0;
    const int startDirection = m_enginePtrs.m_randGen->m_objRand.Next() % 6;
    PushStartNode(x, y);
    const sf::Vector2i start(x, y);
    while (!m_openLists[m_currentHeap].Empty()) {
        PopBestNode();
        if (m_currentX == endX && m_currentY == endY)
            break;
        ExpandNode(start, limit, startDirection, "River");
    }

    // Back from the end (or the last cell taken) along the entry directions. Every cell's entry
    // was set from a cell closed before it, so the walk reaches the start; the bound only guards
    // against a grid changed under the search.
    int cx = m_currentX;
    int cy = m_currentY;
    const std::size_t maxSteps = m_pathMap.size();
    while ((cx != x || cy != y) && course.size() < maxSteps) {
        course.emplace_back(cx, cy);
        const int d = m_pathMap[Index(cx, cy)];
        cx -= map->m_hexDirs.dx[cx & 1][d];
        cy -= map->m_hexDirs.dy[cx & 1][d];
        if (!LocalMap::IsInGrid(cx, cy, m_width, m_height))
            break;
    }
    EndSearch();
    return course;
}

template <class Archive> void PathM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_movementForbidden;
}

template void PathM::serialize(boost::archive::text_oarchive&, unsigned);
template void PathM::serialize(boost::archive::text_iarchive&, unsigned);
