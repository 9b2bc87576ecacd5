#pragma once

#include "core/EnginePtrs.h"

#include <vector>

// One square of 16 x 16 cells and the ids of the creatures standing in it.
class MapSegment {
public:
    bool Contains(int x, int y) const
    {
        return m_left <= x && x < m_left + m_segWidth && m_top <= y && y < m_top + m_segHeight;
    }
    // Whether the segment shares a cell with the box of columns x0..x1 and rows y0..y1.
    bool Overlaps(int x0, int y0, int x1, int y1) const
    {
        return x0 < m_left + m_segWidth && m_left <= x1 && y0 < m_top + m_segHeight && m_top <= y1;
    }

    std::vector<int> m_animalIds; // ascending
    int m_left = 0;
    int m_top = 0;
    int m_segWidth = 16;
    int m_segHeight = 16;
    int m_column = 0; // position in the segment grid
    int m_row = 0;
};

// The creatures of the map indexed by segment, so that "which animals are near this cell" reads
// nine short lists instead of the whole object registry. Rebuilt at every map set-up, never saved;
// the cells keep it current as creatures come and go. Logic thread only.
class MapSegmentM {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Cuts the map (its size from the map's settings) into segments.
    void Build();
    void Clear();

    // Takes the id out of its old segment and lists it in the one holding the cell, in id order.
    void MoveAnimal(int x, int y, int id);
    // Removes the id from the first segment that lists it.
    void RemoveAnimal(int id);
    // The segment at that grid position; the first one (and an alert) when there is none.
    MapSegment& GetSegment(int column, int row);
    // The ids of the 3 x 3 segments around the one holding the cell: everything within 16 cells,
    // and some up to 47 away. With a reach (at most a segment's side), only those segments that
    // come within that many columns and rows of the cell, in the same order.
    std::vector<int> GetAnimalsNear(int x, int y, int reach = kAnyReach);

    static constexpr int kAnyReach = -1;

    std::vector<MapSegment> m_segmentList; // row after row, each from left to right
    int m_segmentWidth = 16;
    int m_segmentHeight = 16;
    int m_columns = 0;
    int m_rows = 0;
    EnginePtrs m_enginePtrs;

private:
    // The grid position of the segment holding the cell, or false when none does.
    bool FindSegment(int x, int y, int& column, int& row) const;
};
