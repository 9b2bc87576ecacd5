#pragma once

#include <vector>

class MapCell;

// One node of a best-first search, copied by value into and out of the open heaps.
class PathNode {
public:
    PathNode() = default;
    PathNode(int x, int y, int g, int f) : m_x(x), m_y(y), m_f(f), m_g(g) {}

    // g grows by 5 x the move cost of the node's own cell plus the cost type's share; the sum is
    // taken in floating point and truncated as a whole, so a negative share is not rounded apart.
    void AddStepCost(const std::vector<std::vector<MapCell>>& cells, int typeCost);
    // Straight-line distance in column and row units, truncated.
    int Distance(int x2, int y2) const;
    void SetEstimate(int x2, int y2) { m_f = m_g + Distance(x2, y2); }
    void SetEstimateFurthest(int x2, int y2) { m_f = m_g / 5 - Distance(x2, y2); }

    int m_x = 0;
    int m_y = 0;
    int m_f = 0; // the key of the open heaps
    int m_g = 0; // the cost so far
};

// An array-backed binary min-heap of nodes on f. Nodes of equal f come out in the order these
// exact sifting rules give, which decides the courses the searches find, so they are not left to
// the standard library.
class PathHeap {
public:
    bool Empty() const { return m_nodes.empty(); }
    std::size_t Size() const { return m_nodes.size(); }
    const PathNode& Top() const { return m_nodes.front(); }
    void Clear() { m_nodes.clear(); } // keeps the capacity for the next search
    void Push(const PathNode& node);
    PathNode Pop();

private:
    void SiftUp(std::size_t hole, const PathNode& node);

    std::vector<PathNode> m_nodes;
};
