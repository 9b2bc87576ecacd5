/*
 * Cuts the map into a grid of segments and keeps a sorted list of animal ids for each. Build must
 * run once the map size is set, since lookups turn a cell into a list index through the column and
 * row counts it stores. MoveAnimal and RemoveAnimal change the lists, and GetAnimalsNear reads
 * them around a cell.
 */
#include "world/map/MapSegment.h"

#include "core/Log.h"
#include "world/map/LocalMap.h"

#include <algorithm>

void MapSegmentM::Build()
{
    // Ids listed before are dropped with the old segments, so creatures must be entered again
    // through MoveAnimal.
    m_segmentList.clear();
    m_segmentWidth = 16;
    m_segmentHeight = 16;
    const int width = m_enginePtrs.m_localMap->m_mapData.m_size.x;
    const int height = m_enginePtrs.m_localMap->m_mapData.m_size.y;
    int rows = 0;
    int columns = 0;
    for (int top = 0; top < height; top += m_segmentHeight, ++rows) {
        columns = 0;
        // Edge segments keep their full size: a map 40 cells wide gets 3 columns, the last
        // covering 32 to 47.
        for (int left = 0; left < width; left += m_segmentWidth, ++columns) {
            MapSegment segment;
            segment.m_left = left;
            segment.m_top = top;
            segment.m_segWidth = m_segmentWidth;
            segment.m_segHeight = m_segmentHeight;
            segment.m_column = columns;
            segment.m_row = rows;
            m_segmentList.push_back(segment);
        }
    }
    m_columns = columns;
    m_rows = rows;
    Log("SegmentDim", m_columns, m_rows);
}

void MapSegmentM::Clear()
{
    m_segmentList.clear();
    m_columns = 0;
    m_rows = 0;
}

void MapSegmentM::MoveAnimal(int x, int y, int id)
{
    // Taking the id out first keeps it in one list at most; a cell outside the grid then leaves it
    // unlisted.
    RemoveAnimal(id);
    int column = 0;
    int row = 0;
    if (FindSegment(x, y, column, row)) {
        // By id: the order the searches meet creatures in must not depend on who moved last,
        // which no save keeps.
        std::vector<int>& ids = m_segmentList[column + row * m_columns].m_animalIds;
        ids.insert(std::lower_bound(ids.begin(), ids.end(), id), id);
    }
}

void MapSegmentM::RemoveAnimal(int id)
{
    for (MapSegment& segment : m_segmentList) {
        auto& ids = segment.m_animalIds;
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
            return;
        }
    }
}

MapSegment& MapSegmentM::GetSegment(int column, int row)
{
    // Segments are built row after row, so a position's index follows from it.
    if (column >= 0 && column < m_columns && row >= 0 && row < m_rows) {
        return m_segmentList[column + row * m_columns];
    }
    Log("ALERT: MapSegment not accounted for", column, row);
    if (m_segmentList.empty()) {
        m_segmentList.emplace_back();
    }
    return m_segmentList.front();
}

std::vector<int> MapSegmentM::GetAnimalsNear(int x, int y, int reach)
{
    int column = 0;
    int row = 0;
    FindSegment(x, y, column, row); // a cell outside every segment counts as segment (0, 0)
    std::vector<int> ids;
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const int c = column + dc;
            const int r = row + dr;
            if (c < 0 || c >= m_columns || r < 0 || r >= m_rows)
                continue;
            const MapSegment& segment = m_segmentList[c + r * m_columns];
            // For x 20, reach 3 spans 17 to 23, inside column 1; reach 5 starts at 15 and takes in
            // column 0 too.
            if (reach != kAnyReach && !segment.Overlaps(x - reach, y - reach, x + reach, y + reach))
                continue;
            // Ids ascend within a segment but not over the whole result, which goes column by
            // column.
            ids.insert(ids.end(), segment.m_animalIds.begin(), segment.m_animalIds.end());
        }
    }
    return ids;
}

bool MapSegmentM::FindSegment(int x, int y, int& column, int& row) const
{
    column = 0;
    row = 0;
    // Division truncates towards zero, so -5 / 16 would give column 0; negatives must be refused
    // first.
    if (x < 0 || y < 0 || m_segmentWidth <= 0 || m_segmentHeight <= 0)
        return false;
    const int c = x / m_segmentWidth;
    const int r = y / m_segmentHeight;
    if (c >= m_columns || r >= m_rows)
        return false;
    column = c;
    row = r;
    return true;
}
