// The player's tribe's influence area and the work grid around it.

#include "tribes/UserTribe.h"

#include "core/Counter.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "events/EventGeneric.h"
#include "events/EventsM.h"
#include "tribes/TribeM.h"
#include "world/map/LocalMap.h"

#include <algorithm>

namespace {

// Influence points per point of prosperity: a prosperity of 601 gives 300.5, cut to 300, before
// the floor of kBaseInfluence applies.
const float kCapacityFactor = 0.5f;
const int kShrinkPeriod = 300;
const int kWorkMargin = 3;
const char* const kNotConnected =
    "Cannot expand, not connected to current influence or already under influence";

} // namespace

bool UserTribe::InMap(int column, int row) const
{
    return column >= 0 && row >= 0 && column < m_width && row < m_height;
}

int UserTribe::Value(int column, int row) const
{
    return InMap(column, row) ? m_influence[Index(column, row)] : 0;
}

// Keeps m_areaIndex in step with the grid: the index holds the sorted keys of the cells above 0.
// Callers such as ExpandInfluence already hold this mutex, so it must let the same thread lock it
// again.
void UserTribe::SetInfluence(int column, int row, int value)
{
    TribeM::Guard lock(TribeM::GetMutex());
    if (!InMap(column, row))
        return;
    int& cell = m_influence[Index(column, row)];
    const bool wasInside = cell > 0;
    cell = value;
    // Only a crossing of zero touches the index; a change of cost from 2 to 4 leaves the key where
    // it is.
    if (wasInside == (value > 0))
        return;
    // Keys run column by column: with a height of 100, cell (2, 5) has key 205, and 205 / 100 and
    // 205 % 100 give it back. Positions in m_influence run row by row, so the two kinds of number
    // must not be mixed.
    const int key = column * m_height + row;
    const auto at = std::lower_bound(m_areaIndex.begin(), m_areaIndex.end(), key);
    // The erase relies on the key being there: a cell that was above 0 is in the index, so
    // lower_bound has found it and not the end.
    if (value > 0)
        m_areaIndex.insert(at, key);
    else
        m_areaIndex.erase(at);
}

void UserTribe::ResizeInfluence(int width, int height)
{
    TribeM::Guard lock(TribeM::GetMutex());
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t cells = std::size_t(width) * std::size_t(height);
    // With nothing to resize the index is still rebuilt, which picks up values put into
    // m_influence without SetInfluence.
    if (width == m_width && height == m_height && m_influence.size() == cells &&
        m_workGrid.size() == cells) {
        RebuildAreaIndex();
        return;
    }
    m_influence.resize(cells, 0);
    // Atomics can be neither copied nor moved, so the vector cannot be resized in place; a new one
    // is filled value by value and swapped in.
    std::vector<std::atomic<std::uint8_t>> grid(cells);
    for (std::size_t i = 0; i < cells; ++i)
        grid[i].store(i < m_workGrid.size() ? m_workGrid[i].load() : 0, std::memory_order_relaxed);
    m_workGrid.swap(grid);
    m_width = width;
    m_height = height;
    // Has to follow the new width and height: the loops and the keys depend on both, and an old
    // key means another cell once the height changes.
    RebuildAreaIndex();
}

// Columns outside and rows inside give rising keys, so push_back alone leaves the index sorted, as
// the binary search in SetInfluence needs.
void UserTribe::RebuildAreaIndex()
{
    m_areaIndex.clear();
    for (int column = 0; column < m_width; ++column)
        for (int row = 0; row < m_height; ++row)
            if (m_influence[Index(column, row)] > 0)
                m_areaIndex.push_back(column * m_height + row);
}

// Takes no lock, so the caller must hold the mutex while the index is read. A height of 0 leaves
// the index empty and nothing is divided by it.
std::vector<sf::Vector2i> UserTribe::AreaCells() const
{
    std::vector<sf::Vector2i> cells;
    cells.reserve(m_areaIndex.size());
    for (int key : m_areaIndex)
        cells.emplace_back(key / m_height, key % m_height);
    return cells;
}

bool UserTribe::IsInInfluence(int column, int row) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return Value(column, row) > 0;
}

int UserTribe::GetInfluenceCost(int column, int row) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return Value(column, row);
}

int UserTribe::GetInfluenceCapacity() const
{
    const int capacity = static_cast<int>(float(GetProsperity()) * kCapacityFactor);
    return std::max(kBaseInfluence, capacity);
}

// Adds up the costs of the area's cells. A lone cell with six outside neighbours costs 7; a second
// one beside it brings both to 6, so 12 in all. Compact areas are therefore cheaper per cell.
int UserTribe::GetUsedInfluence() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    int used = 0;
    for (int key : m_areaIndex)
        used += m_influence[Index(key / m_height, key % m_height)];
    return used;
}

int UserTribe::GetInfluenceArea() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return static_cast<int>(m_areaIndex.size());
}

// Goes below 0 when prosperity falls under what the area costs; CheckInfluence takes that as the
// sign to shrink.
int UserTribe::GetAvailableInfluence() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return GetInfluenceCapacity() - GetUsedInfluence();
}

std::vector<sf::Vector2i> UserTribe::GetInfluenceCells() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return AreaCells();
}

// A cost above 1 means at least one neighbour lies outside, which is what makes a border cell. The
// result is sorted by row and then column, unlike the column order of AreaCells.
std::vector<sf::Vector2i> UserTribe::GetBorderCellList() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    std::vector<sf::Vector2i> border;
    for (const sf::Vector2i& cell : AreaCells())
        if (Value(cell.x, cell.y) > 1)
            border.push_back(cell);
    std::sort(border.begin(), border.end(), [](const sf::Vector2i& a, const sf::Vector2i& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return border;
}

// The cost is 1 for the cell itself plus 1 for each neighbour outside the area. It is written
// whatever the cell held before, so calling this on an outside cell takes it into the area;
// callers check the neighbours first.
void UserTribe::SetInfluenceCell(int column, int row)
{
    int cost = 1;
    ForEachNeighbour(sf::Vector2i(column, row), m_width, m_height, [&](sf::Vector2i n, int) {
        if (Value(n.x, n.y) < 1)
            ++cost;
    });
    SetInfluence(column, row, cost);
}

// The cell is zeroed before its neighbours are recounted, or they would still count it as inside.
// Each neighbour left in the area then costs 1 more. The border and work grid stay stale until
// AfterAreaChange.
void UserTribe::RemoveInfluenceCell(int column, int row)
{
    SetInfluence(column, row, 0);
    PlaySound("sfxInfluenceShrink");
    ForEachNeighbour(sf::Vector2i(column, row), m_width, m_height, [&](sf::Vector2i n, int) {
        if (Value(n.x, n.y) > 0)
            SetInfluenceCell(n.x, n.y);
    });
}

// Meant to run once after a batch of cell changes, since the work grid is worked out anew for the
// whole map each time.
void UserTribe::AfterAreaChange()
{
    RebuildBorder(0);
    RebuildWorkGrid();
}

// Adds the outside tiles of the range one by one. With mustConnect the whole range is refused
// unless one of its tiles adjoins the area, so a first area can only be made with mustConnect off.
void UserTribe::ExpandInfluence(int column, int row, int radius, bool mustConnect)
{
    bool refused = false;
    {
        TribeM::Guard lock(TribeM::GetMutex());
        const std::vector<sf::Vector2i> range =
            TilesInRange(column, row, radius, m_width, m_height);
        // Next to the area from outside: the nearest area cell is a neighbour.
        const auto touches = [this](const sf::Vector2i& t) {
            // An empty area yields (-1, -1), hence the check on x. A tile already inside is at
            // distance 0 and does not count as touching, so a range wholly within the area is
            // refused too.
            const sf::Vector2i nearest = GetNearestInfluenceCell(t.x, t.y, false, false);
            return nearest.x >= 0 && HexDistance(t.x, t.y, nearest.x, nearest.y) == 1;
        };
        refused = mustConnect && std::none_of(range.begin(), range.end(), touches);
        if (!refused) {
            for (const sf::Vector2i& t : range) {
                if (Value(t.x, t.y) >= 1)
                    continue;
                SetInfluence(t.x, t.y, 1);
                PlaySound("sfxInfluenceExpand");
                SetInfluenceCell(t.x, t.y);
                // Inside neighbours have just lost an outside side, so they are recounted once
                // this tile is in. Later tiles correct earlier ones the same way, and the final
                // costs do not depend on the order of the range.
                ForEachNeighbour(t, m_width, m_height, [&](sf::Vector2i n, int) {
                    if (Value(n.x, n.y) > 0)
                        SetInfluenceCell(n.x, n.y);
                });
            }
        }
        AfterAreaChange();
    }
    // The flag carries the refusal out of the block, so the tooltip is raised after the mutex is
    // released.
    if (refused) {
        ShowTooltip(kNotConnected);
        PlaySound("sfxError");
    }
}

void UserTribe::RemoveInfluenceRadius(int column, int row, int radius, bool clear)
{
    TribeM::Guard lock(TribeM::GetMutex());
    if (clear) {
        // Writes past SetInfluence, so the grid and the index have to be emptied together. The
        // column, row and radius play no part here.
        std::fill(m_influence.begin(), m_influence.end(), 0);
        m_areaIndex.clear();
    } else {
        for (const sf::Vector2i& t : TilesInRange(column, row, radius, m_width, m_height))
            RemoveInfluenceCell(t.x, t.y);
    }
    AfterAreaChange();
}

void UserTribe::CheckInfluence()
{
    const Counter* clock = m_enginePtrs.m_counter;
    if (clock == nullptr || !clock->IsEvery(kShrinkPeriod, 0))
        return;
    if (GetAvailableInfluence() >= 0)
        return;
    // At most one cell goes per check, the most exposed first. Removing a cell of cost 5 with six
    // neighbours frees 5 and adds 1 to each of the two inside, so 3 points are gained.
    if (!ShrinkInfluence(5) && !ShrinkInfluence(3))
        ShrinkInfluence(1);
}

bool UserTribe::ShrinkInfluence(int minCost)
{
    {
        TribeM::Guard lock(TribeM::GetMutex());
        std::vector<int> candidates;
        for (std::size_t i = 0; i < m_influence.size(); ++i)
            if (m_influence[i] >= minCost)
                candidates.push_back(static_cast<int>(i));
        // Leaves before the draw, so a failed try does not advance the random sequence.
        if (candidates.empty())
            return false;
        const int draw = m_enginePtrs.m_randGen->m_mapRand.Next();
        // The cast to unsigned keeps the remainder in range even for a negative draw. The
        // candidates are positions in m_influence, hence the split by width.
        const int chosen = candidates[std::size_t(draw) % candidates.size()];
        RemoveInfluenceCell(chosen % m_width, chosen / m_width);
        AfterAreaChange();
    }
    if (EventsM* events = m_enginePtrs.m_eventsM) {
        EventGeneric event = events->MakeEvent("InfluenceShrink");
        event.m_unique = true;
        events->AddEvent(event);
    }
    return true;
}

// Marks the area and the tiles within kWorkMargin of its border. Marks made through SetWorkGrid
// last only until the next rebuild that gets past the size check.
void UserTribe::RebuildWorkGrid()
{
    TribeM::Guard lock(TribeM::GetMutex());
    if (m_workGrid.size() != m_influence.size())
        return;
    std::vector<std::uint8_t> next(m_influence.size(), 0);
    for (int key : m_areaIndex)
        next[std::size_t(Index(key / m_height, key % m_height))] = 1;
    // Starting from the border cells is enough, because the inner ones are already marked.
    for (const sf::Vector2i& border : GetBorderCellList())
        for (const sf::Vector2i& c :
             TilesInRange(border.x, border.y, kWorkMargin, m_width, m_height))
            next[std::size_t(Index(c.x, c.y))] = 1;
    // Only the cells that change are written, so a reader never sees a cell flicker.
    for (std::size_t i = 0; i < next.size(); ++i)
        if (m_workGrid[i].load(std::memory_order_relaxed) != next[i])
            m_workGrid[i].store(next[i], std::memory_order_relaxed);
}

// The atomic load lets this run beside a rebuild; relaxed order means a reader may meet some cells
// new and others still old.
bool UserTribe::IsInWorkGrid(int column, int row) const
{
    // No lock: the grid's size changes only while no logic thread runs.
    if (!InMap(column, row) || m_workGrid.size() != m_influence.size())
        return false;
    return m_workGrid[std::size_t(Index(column, row))].load(std::memory_order_relaxed) > 0;
}

// Stores plain 0 or 1, the two values RebuildWorkGrid compares against.
void UserTribe::SetWorkGrid(int column, int row, int value)
{
    if (InMap(column, row) && m_workGrid.size() == m_influence.size())
        m_workGrid[std::size_t(Index(column, row))].store(value > 0 ? 1 : 0,
                                                          std::memory_order_relaxed);
}

// Yields (-1, -1) when no cell passes the filters. Without a map both filters are ignored.
sf::Vector2i UserTribe::GetNearestInfluenceCell(int column, int row, bool skipWater,
                                                bool skipOccupied) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    const LocalMap* map = m_enginePtrs.m_localMap;
    int best = 10000;
    sf::Vector2i result(-1, -1);
    // The index runs column by column, each column from row 0: the scan's order.
    for (int key : m_areaIndex) {
        const int x = key / m_height;
        const int y = key % m_height;
        if (skipWater && map != nullptr &&
            (map->m_waterLayer.GetWater(x, y) > 0 || map->m_waterLayer.GetIce(x, y) > 0))
            continue;
        if (skipOccupied && map != nullptr && map->IsInMap(x, y) &&
            !map->m_cells[x][y].GetObjectIDs().empty())
            continue;
        const int d = HexDistance(column, row, x, y);
        // Equal distances go to the later cell, the one with the higher column and then the higher
        // row; a strict comparison would change which cell wins.
        if (d <= best) {
            best = d;
            result = sf::Vector2i(x, y);
        }
    }
    return result;
}

// The number is drawn before the check for an empty area, so each call advances m_objRand once. An
// empty area gives (0, 0), not the (-1, -1) of GetNearestInfluenceCell.
sf::Vector2i UserTribe::GetRandomInfluenceCell() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    if (m_areaIndex.empty())
        return sf::Vector2i(0, 0);
    const int key = m_areaIndex[std::size_t(draw) % m_areaIndex.size()];
    return sf::Vector2i(key / m_height, key % m_height);
}

std::vector<int> UserTribe::GetObjectIdsNearArea(int radius) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    // Works on a copy, so widening the area by the radius leaves the real costs alone. Only border
    // cells are widened, as the inner ones add nothing new.
    std::vector<int> area = m_influence;
    for (std::size_t i = 0; i < m_influence.size(); ++i) {
        if (m_influence[i] <= 1)
            continue;
        const int column = int(i) % m_width;
        const int row = int(i) / m_width;
        for (const sf::Vector2i& c : TilesInRange(column, row, radius, m_width, m_height))
            if (area[std::size_t(Index(c.x, c.y))] <= 0)
                area[std::size_t(Index(c.x, c.y))] = 1;
    }
    const LocalMap* map = m_enginePtrs.m_localMap;
    std::vector<int> ids;
    for (std::size_t i = 0; i < area.size() && map != nullptr; ++i) {
        const int column = int(i) % m_width;
        const int row = int(i) / m_width;
        if (area[i] <= 0 || !map->IsInMap(column, row))
            continue;
        const std::vector<int> here = map->m_cells[column][row].GetObjectIDs();
        ids.insert(ids.end(), here.begin(), here.end());
    }
    return ids;
}
