#pragma once

#include "core/DDArray.h"
#include "shell/EnginePtrs.h"
#include "world/paths/PathNode.h"

#include <SFML/System/Vector2.hpp>

#include <mutex>
#include <string>
#include <vector>

// The path search engine of one running game: every best-first search over the map's cells runs
// here, one at a time under the engine's mutex, on one set of per-cell grids and two open heaps.
// It also keeps the movement-forbidden grid (cells the tribe's members do not walk on), which the
// player paints on the main thread and the searches read on the logic thread.
class PathM {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Sizes the grids to the map; a loaded grid of the same size keeps its cells.
    void ResizeGrids();

    // Cells off the grid are never forbidden and cannot be set.
    bool IsMovementForbidden(int column, int row) const;
    void SetMovementForbidden(int column, int row, bool forbidden);

    // The course of a river from the start cell to the end cell under the "River" costs: the
    // cells from the end back toward the start, the start itself left out. When the end cannot be
    // reached, the course runs from the last cell the search took instead. One object-unit draw.
    std::vector<sf::Vector2i> GetWanderingRiver(int x, int y, int endX, int endY, int limit);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    bool IsOnGrid(int column, int row) const;
    int Index(int x, int y) const { return x + y * m_width; }

    // The frame every search shares; the caller holds the mutex.
    void ClearGrids();
    void PushStartNode(int x, int y);
    void PopBestNode();
    // Opens or improves the six neighbours of the current node, from the start direction on,
    // with the search's start cell as the reference of the estimates.
    void ExpandNode(const sf::Vector2i& reference, int limit, int startDirection,
                    const std::string& costType);
    int TypeCost(const sf::Vector2i& from, const sf::Vector2i& to,
                 const std::string& costType) const;
    // The heaps have no decrease-key: the open node of the cell is dug out and the two heaps are
    // poured back into one before the better node goes in.
    void ReplaceOpenNode(const PathNode& node);
    void EndSearch();

    DDArray m_movementForbidden; // 1 where forbidden
    EnginePtrs m_enginePtrs;
    mutable std::mutex m_mutex; // PathM's mutex in the global lock order

    std::vector<int> m_openNodes;   // f of the cell's open node; 0 reads as not open
    std::vector<int> m_closedNodes; // 1 when closed in the current search
    std::vector<int> m_pathMap;     // direction the cell's best node was entered in
    PathHeap m_openLists[2];
    int m_currentHeap = 0;
    int m_currentX = 0;
    int m_currentY = 0;
    PathNode m_currentNode;
    bool m_furthestMode = false;
    int m_width = 0;
    int m_height = 0;
};
