#pragma once

#include "core/DDArray.h"
#include "shell/EnginePtrs.h"

#include <mutex>

// The path search engine of one running game. For now its movement-forbidden grid (cells the
// tribe's members do not walk on), which the player paints on the main thread and the searches
// read on the logic thread; the searches come with the pathfinding work.
class PathM {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Sizes the grids to the map; a loaded grid of the same size keeps its cells.
    void ResizeGrids();

    // Cells off the grid are never forbidden and cannot be set.
    bool IsMovementForbidden(int column, int row) const;
    void SetMovementForbidden(int column, int row, bool forbidden);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    bool IsOnGrid(int column, int row) const;

    DDArray m_movementForbidden; // 1 where forbidden
    EnginePtrs m_enginePtrs;
    mutable std::mutex m_mutex; // PathM's mutex in the global lock order
};
