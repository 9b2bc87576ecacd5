#include "world/water/TeleWater.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/RelaxedCell.h"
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

} // namespace

TeleWater::TeleWater() = default;

void TeleWater::Init(const std::string& name)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    m_width = std::max(0, map->m_mapData.m_size.x);
    m_height = std::max(0, map->m_mapData.m_size.y);
    const std::size_t cells =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    m_inflow.Resize(m_width, m_height);
    m_outflow.Resize(m_width, m_height);
    m_level = WeatherPattern();
    if (m_enginePtrs.m_xmlStore != nullptr) {
        ReadWeatherPattern(m_level, m_enginePtrs.m_xmlStore->m_localMapSheet,
                           map->m_mapData.m_biome, name);
    }
    m_dequeued.assign(cells, 0);
    m_open.assign(cells, 0);
    for (int parity = 0; parity < 2; ++parity)
        for (int d = 0; d < 6; ++d)
            m_steps[parity][d] =
                kHexNeighbours.dx[parity][d] + kHexNeighbours.dy[parity][d] * m_width;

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
    if (!IsInMap(x, y) || m_inflow.GetCellCount() != m_open.size())
        return 0;
    return LoadCell(m_inflow.GetData() + Index(x, y));
}

int TeleWater::GetOutflow(int x, int y) const
{
    if (!IsInMap(x, y) || m_outflow.GetCellCount() != m_open.size())
        return 0;
    return LoadCell(m_outflow.GetData() + Index(x, y));
}

bool TeleWater::IsSource(int x, int y) const
{
    return GetInflow(x, y) > 0 || GetOutflow(x, y) > 0;
}

int TeleWater::Level() const
{
    // The sheet's pattern may ask for any level; the bound keeps ground level + level in range.
    const int kMaxLevel = 1 << 20;
    return std::clamp(TruncToInt(std::trunc(m_level.GetValue(*m_enginePtrs.m_counter))), -kMaxLevel,
                      kMaxLevel);
}

void TeleWater::StartPhase()
{
    const int* wet = m_enginePtrs.m_localMap->m_waterLayer.m_surfaceWater.GetData();
    for (std::size_t i = 0; i < m_open.size(); ++i)
        m_open[i] = LoadCell(wet + i) > 0 ? 1 : 0;
    std::fill(m_dequeued.begin(), m_dequeued.end(), 0);
    m_queue.clear();
    m_queueFront = 0;
}

void TeleWater::SetLevel(DDArray& grid, const sf::Vector2i& p, int level)
{
    const int n = Index(p.x, p.y);
    StoreCell(grid.GetData() + n, level);
    // A wet cell always has a level above 0; the test keeps the open mark exact regardless.
    if (level > 0)
        m_open[n] = 0;
}

void TeleWater::Enter(int x, int y, DDArray& grid)
{
    const int n = Index(x, y);
    const int level = m_enginePtrs.m_localMap->m_waterLayer.GetSurfaceLevel(x, y);
    StoreCell(grid.GetData() + n, level);
    if (level > 0)
        m_open[n] = 0;
    m_queue.emplace_back(x, y);
}

unsigned TeleWater::OpenNeighbours(const sf::Vector2i& p) const
{
    const int parity = p.x & 1;
    unsigned open = 0;
    if (p.x > 0 && p.y > 0 && p.x < m_width - 1 && p.y < m_height - 1) {
        // Away from the edge every neighbour is on the map, so the index step alone finds it.
        const int here = Index(p.x, p.y);
        for (int d = 0; d < 6; ++d)
            open |= static_cast<unsigned>(m_open[here + m_steps[parity][d]]) << d;
        return open;
    }
    for (int d = 0; d < 6; ++d) {
        const sf::Vector2i cell = Neighbour(p, d);
        if (IsInMap(cell.x, cell.y))
            open |= static_cast<unsigned>(m_open[Index(cell.x, cell.y)]) << d;
    }
    return open;
}

void TeleWater::Spread(const sf::Vector2i& p, DDArray& grid)
{
    const int r = m_enginePtrs.m_randGen->m_waterRand.Next();
    m_dequeued[Index(p.x, p.y)] = 1; // every occurrence still queued is now skipped
    // The six neighbours are six different cells: entering one leaves the others' marks as
    // they were read, so the marks are read at once and only the open ones are walked.
    const unsigned open = OpenNeighbours(p);
    const int first = r % 6;
    unsigned rest = ((open >> first) | (open << (6 - first))) & 0x3Fu; // bit 0: the drawn one
    while (rest != 0) {
        const int d = (first + __builtin_ctz(rest)) % 6;
        rest &= rest - 1;
        const sf::Vector2i cell = Neighbour(p, d);
        Enter(cell.x, cell.y, grid);
    }
}

void TeleWater::Rebuild()
{
    FillCells(m_inflow, -1);
    m_inflowCells.clear();
    FillCells(m_outflow, -1);
    m_outflowCells.clear();
    if (m_sources.empty() || m_inflow.GetCellCount() != m_open.size())
        return;
    const LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;

    // Inflow: a cell once expanded is never entered again.
    StartPhase();
    for (const sf::Vector2i& s : m_sources) {
        SetLevel(m_inflow, s, water.GetSurfaceLevel(s.x, s.y));
        m_inflowCells.push_back(s);
        Spread(s, m_inflow);
        Close(s);
    }
    while (m_queueFront < m_queue.size()) {
        const sf::Vector2i p = m_queue[m_queueFront++];
        if (m_dequeued[Index(p.x, p.y)] != 0)
            continue;
        m_inflowCells.push_back(p);
        Spread(p, m_inflow);
        Close(p);
    }

    // Outflow: only a level in the grid keeps a cell from being entered again.
    StartPhase();
    for (const sf::Vector2i& k : m_sinks) {
        SetLevel(m_outflow, k, water.GetSurfaceLevel(k.x, k.y));
        Spread(k, m_outflow); // a sink is a starting point only, never entered itself
    }
    while (m_queueFront < m_queue.size()) {
        const sf::Vector2i p = m_queue[m_queueFront++];
        if (m_dequeued[Index(p.x, p.y)] != 0)
            continue;
        m_outflowCells.push_back(p);
        Spread(p, m_outflow);
    }
}

template <class Qualifies>
void TeleWater::CollectCandidates(const std::vector<sf::Vector2i>& cells, Qualifies qualifies)
{
    const LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;
    m_candidates.clear();
    m_taken.clear();
    m_resume.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int surface = water.GetSurfaceLevel(cells[i].x, cells[i].y);
        if (qualifies(cells[i], surface))
            m_candidates.push_back({i, surface, false});
    }
}

std::size_t& TeleWater::ResumePoint(int line)
{
    for (Resume& r : m_resume) {
        if (r.line == line)
            return r.next;
    }
    m_resume.push_back({line, 0});
    return m_resume.back().next;
}

template <class Qualifies>
void TeleWater::TakeCandidates(const std::vector<sf::Vector2i>& cells, int line, int change,
                               Qualifies qualifies)
{
    LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;
    std::size_t& next = ResumePoint(line);
    for (int budget = 4; budget > 0 && next < m_candidates.size(); ++next) {
        Candidate& c = m_candidates[next];
        if (c.taken)
            continue;
        const sf::Vector2i p = cells[c.index];
        if (!qualifies(c.surface, p))
            continue;
        water.AddWater(p.x, p.y, change);
        c.taken = true;
        m_taken.push_back(c.index);
        --budget;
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
    if (m_inflow.GetCellCount() != m_open.size())
        return;
    const LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;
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
            TakeCandidates(m_inflowCells, cap, 1, [&](int first, const sf::Vector2i& p) {
                if (first >= cap)
                    return false;
                const int surface = water.GetSurfaceLevel(p.x, p.y);
                return surface <= low && surface < cap;
            });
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
        TakeCandidates(m_outflowCells, floor, -1, [&](int first, const sf::Vector2i& p) {
            if (first <= floor)
                return false;
            const int surface = water.GetSurfaceLevel(p.x, p.y);
            return surface >= high - 1 && water.GetWater(p.x, p.y) > 1 && surface > floor;
        });
    }
    EraseTaken(m_outflowCells);
}

template <class Archive> void TeleWater::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& m_sources& m_sinks;
    // The last rebuild's bodies tell the sources until the next one, so a game goes on as it
    // would have unsaved (added in format 1).
    if (format >= 1)
        ar& m_inflowCells& m_inflow& m_outflowCells& m_outflow;
    else if (Archive::is_loading::value) {
        // The bodies are found again at the next rebuild; until then nothing flows.
        FillCells(m_inflow, 0);
        FillCells(m_outflow, 0);
        m_inflowCells.clear();
        m_outflowCells.clear();
    }
}

template void TeleWater::serialize(boost::archive::text_oarchive&, unsigned);
template void TeleWater::serialize(SaveIn&, unsigned);
