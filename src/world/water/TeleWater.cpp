#include "world/water/TeleWater.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/RelaxedCell.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>

namespace {

void FillCells(DDArray& grid, int value)
{
    int* cells = grid.GetData();
    for (std::size_t i = 0; i < grid.GetCellCount(); ++i)
        StoreCell(cells + i, value);
}

const HexNeighbours kHex;

} // namespace

TeleWater::TeleWater() = default;

void TeleWater::Init(const std::string& name)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    m_width = map != nullptr ? std::max(0, map->m_mapData.m_size.x) : 0;
    m_height = map != nullptr ? std::max(0, map->m_mapData.m_size.y) : 0;
    const std::size_t cells =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    m_inflow.Resize(m_width, m_height);
    m_outflow.Resize(m_width, m_height);
    m_level = WeatherPattern();
    if (map != nullptr && m_enginePtrs.m_xmlStore != nullptr) {
        ReadWeatherPattern(m_level, m_enginePtrs.m_xmlStore->m_localMapSheet,
                           map->m_mapData.m_biome, name);
    }
    m_visited.resize(cells, 0);
    m_dequeued.assign(cells, 0);

    // A damaged save may hold ends off the map; the grids have no bounds test.
    auto offMap = [this](const sf::Vector2i& end) {
        if (IsInMap(end.x, end.y))
            return false;
        Log("ALERT: Water end off the map", end);
        return true;
    };
    m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(), offMap), m_sources.end());
    m_sinks.erase(std::remove_if(m_sinks.begin(), m_sinks.end(), offMap), m_sinks.end());

    // Reserved once, so that no rebuild allocates.
    m_queue.reserve(cells + m_sources.size() + m_sinks.size());
    m_inflowCells.reserve(cells + m_sources.size());
    m_outflowCells.reserve(cells);
    m_candidates.reserve(cells + m_sources.size());
    m_taken.reserve(cells + m_sources.size());
}

void TeleWater::SetEnds(const std::vector<sf::Vector2i>& sources,
                        const std::vector<sf::Vector2i>& sinks)
{
    m_sources = sources;
    m_sinks = sinks;
    m_queue.reserve(m_queue.capacity() + m_sources.size() + m_sinks.size());
    m_inflowCells.reserve(m_inflowCells.capacity() + m_sources.size());
}

int TeleWater::GetInflow(int x, int y) const
{
    if (!IsInMap(x, y) || m_inflow.GetCellCount() != m_visited.size())
        return 0;
    return LoadCell(m_inflow.GetData() + Index(x, y));
}

int TeleWater::GetOutflow(int x, int y) const
{
    if (!IsInMap(x, y) || m_outflow.GetCellCount() != m_visited.size())
        return 0;
    return LoadCell(m_outflow.GetData() + Index(x, y));
}

bool TeleWater::IsSource(int x, int y) const
{
    return GetInflow(x, y) > 0 || GetOutflow(x, y) > 0;
}

int TeleWater::Level() const
{
    if (m_enginePtrs.m_counter == nullptr)
        return 0;
    return static_cast<int>(std::trunc(m_level.GetValue(*m_enginePtrs.m_counter)));
}

void TeleWater::ResetQueue()
{
    std::fill(m_visited.begin(), m_visited.end(), 0);
    std::fill(m_dequeued.begin(), m_dequeued.end(), 0);
    m_queue.clear();
    m_queueFront = 0;
}

template <class Grid> void TeleWater::Spread(const sf::Vector2i& p, Grid& grid)
{
    const LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;
    const int* wet = water.m_surfaceWater.GetData();
    int* levels = grid.GetData();
    const int r = m_enginePtrs.m_randGen->m_waterRand.Next();
    m_dequeued[Index(p.x, p.y)] = 1; // every occurrence still queued is now skipped
    const int parity = p.x & 1;
    int d = r % 6;
    for (int i = 0; i < 6; ++i, d = d == 5 ? 0 : d + 1) {
        const int nx = p.x + kHex.dx[parity][d];
        const int ny = p.y + kHex.dy[parity][d];
        if (!IsInMap(nx, ny))
            continue;
        const int n = Index(nx, ny);
        if (LoadCell(wet + n) <= 0 || LoadCell(levels + n) > 0 || m_visited[n] != 0)
            continue;
        StoreCell(levels + n, water.GetSurfaceLevel(nx, ny));
        m_queue.emplace_back(nx, ny);
    }
}

void TeleWater::SpreadInflow(const sf::Vector2i& p)
{
    Spread(p, m_inflow);
    m_visited[Index(p.x, p.y)] = 1;
}

void TeleWater::SpreadOutflow(const sf::Vector2i& p)
{
    Spread(p, m_outflow);
}

void TeleWater::Rebuild()
{
    FillCells(m_inflow, -1);
    m_inflowCells.clear();
    FillCells(m_outflow, -1);
    m_outflowCells.clear();
    if (m_sources.empty() || m_enginePtrs.m_localMap == nullptr ||
        m_enginePtrs.m_randGen == nullptr || m_inflow.GetCellCount() != m_visited.size()) {
        return;
    }
    const LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;
    ResetQueue();

    for (const sf::Vector2i& s : m_sources) {
        StoreCell(m_inflow.GetData() + Index(s.x, s.y), water.GetSurfaceLevel(s.x, s.y));
        m_inflowCells.push_back(s);
        SpreadInflow(s);
    }
    while (m_queueFront < m_queue.size()) {
        const sf::Vector2i p = m_queue[m_queueFront++];
        if (m_dequeued[Index(p.x, p.y)] != 0)
            continue;
        m_inflowCells.push_back(p);
        SpreadInflow(p);
    }
    ResetQueue();

    for (const sf::Vector2i& k : m_sinks) {
        StoreCell(m_outflow.GetData() + Index(k.x, k.y), water.GetSurfaceLevel(k.x, k.y));
        SpreadOutflow(k); // a sink is a starting point only, never entered itself
    }
    while (m_queueFront < m_queue.size()) {
        const sf::Vector2i p = m_queue[m_queueFront++];
        if (m_dequeued[Index(p.x, p.y)] != 0)
            continue;
        m_outflowCells.push_back(p);
        SpreadOutflow(p);
    }
    ResetQueue();
}

template <class Qualifies>
void TeleWater::CollectCandidates(const std::vector<sf::Vector2i>& cells, Qualifies qualifies)
{
    const LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;
    m_candidates.clear();
    m_taken.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int surface = water.GetSurfaceLevel(cells[i].x, cells[i].y);
        if (qualifies(cells[i], surface))
            m_candidates.push_back({i, surface, false});
    }
}

void TeleWater::EraseTaken(std::vector<sf::Vector2i>& cells)
{
    std::sort(m_taken.begin(), m_taken.end());
    std::size_t write = 0;
    std::size_t next = 0;
    for (std::size_t read = 0; read < cells.size(); ++read) {
        if (next < m_taken.size() && m_taken[next] == read) {
            ++next;
            continue;
        }
        cells[write++] = cells[read];
    }
    cells.resize(write);
}

void TeleWater::Flow()
{
    if (m_enginePtrs.m_localMap == nullptr || m_inflow.GetCellCount() != m_visited.size())
        return;
    LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;
    const int level = Level();

    // Inflow: each source fills at most four of the lowest body cells below its own line; a
    // filled cell leaves the list, so it is never filled twice in one step. Levels only rise in
    // this phase, so a cell is checked afresh before it is taken (a cell listed twice may have
    // been filled already).
    const int low = m_inflow.ValueAtCountFromLowest(-1, 4 * static_cast<int>(m_sources.size()));
    if (low <= 99999) {
        CollectCandidates(m_inflowCells,
                          [low](const sf::Vector2i&, int surface) { return surface <= low; });
        for (const sf::Vector2i& s : m_sources) {
            const int cap = water.GetGroundLevel(s.x, s.y) + level;
            int budget = 4;
            for (Candidate& c : m_candidates) {
                if (budget == 0)
                    break;
                if (c.taken || c.surface >= cap)
                    continue;
                const sf::Vector2i p = m_inflowCells[c.index];
                const int surface = water.GetSurfaceLevel(p.x, p.y);
                if (surface > low || surface >= cap)
                    continue;
                water.AddWater(p.x, p.y, 1);
                c.taken = true;
                m_taken.push_back(c.index);
                --budget;
            }
        }
        EraseTaken(m_inflowCells);
    }

    // Outflow: each sink drains at most four of the highest body cells above its own line,
    // never a cell's last unit. Levels only fall in this phase.
    const int high = m_outflow.ValueAtCountFromHighest(-1, 4 * static_cast<int>(m_sinks.size()));
    if (high < -99999)
        return;
    CollectCandidates(m_outflowCells, [&water, high](const sf::Vector2i& p, int surface) {
        return surface >= high - 1 && water.GetWater(p.x, p.y) > 1;
    });
    for (const sf::Vector2i& k : m_sinks) {
        const int floor = water.GetGroundLevel(k.x, k.y) + level;
        int budget = 4;
        for (Candidate& c : m_candidates) {
            if (budget == 0)
                break;
            if (c.taken || c.surface <= floor)
                continue;
            const sf::Vector2i p = m_outflowCells[c.index];
            const int surface = water.GetSurfaceLevel(p.x, p.y);
            if (surface < high - 1 || water.GetWater(p.x, p.y) <= 1 || surface <= floor)
                continue;
            water.AddWater(p.x, p.y, -1);
            c.taken = true;
            m_taken.push_back(c.index);
            --budget;
        }
    }
    EraseTaken(m_outflowCells);
}

template <class Archive> void TeleWater::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_sources& m_sinks;
    if (Archive::is_loading::value) {
        // The bodies are found again at the next rebuild; until then nothing flows.
        FillCells(m_inflow, 0);
        FillCells(m_outflow, 0);
        m_inflowCells.clear();
        m_outflowCells.clear();
    }
}

template void TeleWater::serialize(boost::archive::text_oarchive&, unsigned);
template void TeleWater::serialize(boost::archive::text_iarchive&, unsigned);
