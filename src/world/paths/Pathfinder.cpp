#include "world/paths/Pathfinder.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"

#include <algorithm>

Pathfinder::~Pathfinder()
{
    ReleaseOwner();
}

void Pathfinder::Reset()
{
    m_state = true;
    m_targetX = -1;
    m_targetY = -1;
}

void Pathfinder::SetTarget(int x, int y)
{
    m_targetX = x;
    m_targetY = y;
}

void Pathfinder::BuildPath(int startX, int startY, int targetX, int targetY,
                           const std::vector<int>& arrivals, int dropCount)
{
    m_path.clear();
    const LocalMap* map = m_owner ? m_owner->GetLocalMap() : nullptr;
    if (map == nullptr) {
        Log("ERROR: BuildPath without an owner on a map");
        return;
    }
    const int width = map->m_mapData.m_size.x;
    const int height = map->m_mapData.m_size.y;

    // A finished search enters every cell from one closed before it, so the walk reaches the
    // start; the bound and the grid test only guard against a grid that is not such a search's.
    const sf::Vector2i start(startX, startY);
    sf::Vector2i cell(targetX, targetY);
    const std::size_t maxSteps = arrivals.size();
    while (cell != start) {
        const std::size_t index = static_cast<std::size_t>(cell.x + cell.y * width);
        if (!LocalMap::IsInGrid(cell.x, cell.y, width, height) || index >= arrivals.size() ||
            m_path.size() >= maxSteps || arrivals[index] < 0 || arrivals[index] > 5) {
            Log("ERROR: BuildPath could not walk back to the start", startX, startY);
            m_path.clear();
            return;
        }
        const int d = arrivals[index];
        m_path.push_back(d);
        cell = Neighbour(cell, OppositeDirection(d));
    }

    for (int i = 0; i < dropCount && !m_path.empty(); ++i) {
        m_path.pop_front();
    }
}

int Pathfinder::GetPathBack() const
{
    if (m_path.empty()) {
        Log("WARNING: GetPathBack no path to get");
        return -1;
    }
    return m_path.back();
}

void Pathfinder::PopPathBack()
{
    if (!m_path.empty())
        m_path.pop_back();
}

template <class Archive> void Pathfinder::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_targetX& m_targetY& m_path& m_state;
    // A direction outside 0..5 would later index the neighbour offsets: a damaged save loses the
    // path, and the creature asks for a new one.
    if (Archive::is_loading::value &&
        std::any_of(m_path.begin(), m_path.end(), [](int d) { return d < 0 || d > 5; })) {
        Log("ALERT: Saved path holds a bad direction, path dropped", m_targetX, m_targetY);
        m_path.clear();
    }
}

template void Pathfinder::serialize(boost::archive::text_oarchive&, unsigned);
template void Pathfinder::serialize(SaveIn&, unsigned);
