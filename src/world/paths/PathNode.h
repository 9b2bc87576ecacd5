#pragma once

#include "core/Conversions.h"

#include <cmath>
#include <cstddef>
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
    // The same with the cell's move cost already known.
    void AddStepCost(float moveCost, int typeCost)
    {
        m_g = TruncToInt(static_cast<float>(m_g) + 5.f * moveCost + static_cast<float>(typeCost));
    }
    // Straight-line distance in column and row units, truncated.
    static int StraightDistance(int dx, int dy)
    {
        const double x = dx;
        const double y = dy;
        return static_cast<int>(std::sqrt(x * x + y * y));
    }

    int m_x = 0;
    int m_y = 0;
    int m_f = 0; // the key of the open heaps
    int m_g = 0; // the cost so far
};

// An array-backed binary min-heap of nodes on f. Nodes of equal f come out in the order these
// exact sifting rules give, which decides the courses the searches find, so they are not left to
// the standard library. Inline: a search pushes and pops thousands of times.
class PathHeap {
public:
    bool Empty() const { return m_nodes.empty(); }
    std::size_t Size() const { return m_nodes.size(); }
    const PathNode& Top() const { return m_nodes.front(); }
    void Clear() { m_nodes.clear(); } // keeps the capacity for the next search

    void Push(const PathNode& node)
    {
        m_nodes.push_back(node);
        SiftUp(m_nodes.size() - 1, node);
    }

    PathNode Pop()
    {
        const PathNode root = m_nodes.front();
        const PathNode last = m_nodes.back();
        m_nodes.pop_back();
        const std::size_t size = m_nodes.size();
        if (size == 0)
            return root;

        // The hole goes down to the smaller child, the right one on a tie, while it has two; then
        // to a lone left child; the last node fills it and rises again.
        PathNode* nodes = m_nodes.data();
        std::size_t hole = 0;
        while (2 * hole + 2 < size) {
            const std::size_t left = 2 * hole + 1;
            const std::size_t child = left + (nodes[left + 1].m_f > nodes[left].m_f ? 0 : 1);
            nodes[hole] = nodes[child];
            hole = child;
        }
        if (2 * hole + 1 < size) {
            nodes[hole] = nodes[2 * hole + 1];
            hole = 2 * hole + 1;
        }
        SiftUp(hole, last);
        return root;
    }

private:
    void SiftUp(std::size_t hole, const PathNode& node)
    {
        PathNode* nodes = m_nodes.data();
        while (hole > 0) {
            const std::size_t parent = (hole - 1) / 2;
            if (nodes[parent].m_f <= node.m_f)
                break;
            nodes[hole] = nodes[parent];
            hole = parent;
        }
        nodes[hole] = node;
    }

    std::vector<PathNode> m_nodes;
};
