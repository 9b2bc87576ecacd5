#pragma once

#include "core/IntListsBlock.h"
#include "world/map/MapCell.h"

#include <list>
#include <utility>
#include <vector>

// The map's cells as a save keeps them: each field of every cell in one block, column by column
// as the map holds them, rather than a record per cell. Few cells carry overlays or a build
// designation, so those are listed with their cells' places in the blocks.
//
// Made from the cells on the thread that changes them, under the file lock (so without the
// designation lock, as the cells' own records were saved).
class CellBlocks {
public:
    CellBlocks() = default;
    explicit CellBlocks(const std::vector<std::vector<MapCell>>& cells);

    // Makes the grid anew from loaded blocks. Blocks that do not fit together or not the size
    // (a damaged save) leave the grid empty.
    void ApplyTo(std::vector<std::vector<MapCell>>& cells, int width, int height) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    bool Fits(int width, int height) const;

    std::vector<bool> m_passable;
    std::vector<float> m_pathCosts;
    IntListsBlock m_objectIDs; // in each cell's order
    std::vector<std::pair<int, std::list<CellOverlay>>> m_overlays;
    std::vector<std::pair<int, CellOverlay>> m_designations;
};
