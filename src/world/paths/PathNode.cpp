#include "world/paths/PathNode.h"

#include "world/map/MapCell.h"

#include <cmath>

void PathNode::AddStepCost(const std::vector<std::vector<MapCell>>& cells, int typeCost)
{
    const float moveCost = cells[m_x][m_y].GetMoveCost();
    m_g = static_cast<int>(static_cast<float>(m_g) + 5.f * moveCost + static_cast<float>(typeCost));
}

int PathNode::Distance(int x2, int y2) const
{
    const double dx = m_x - x2;
    const double dy = m_y - y2;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

void PathHeap::SiftUp(std::size_t hole, const PathNode& node)
{
    while (hole > 0) {
        const std::size_t parent = (hole - 1) / 2;
        if (m_nodes[parent].m_f <= node.m_f)
            break;
        m_nodes[hole] = m_nodes[parent];
        hole = parent;
    }
    m_nodes[hole] = node;
}

void PathHeap::Push(const PathNode& node)
{
    m_nodes.push_back(node);
    SiftUp(m_nodes.size() - 1, node);
}

PathNode PathHeap::Pop()
{
    const PathNode root = m_nodes.front();
    const PathNode last = m_nodes.back();
    m_nodes.pop_back();
    if (m_nodes.empty())
        return root;

    // The hole goes down to the smaller child, the right one on a tie, while it has two; then to
    // a lone left child; the last node fills it and rises again.
    const std::size_t size = m_nodes.size();
    std::size_t hole = 0;
    while (2 * hole + 2 < size) {
        const std::size_t left = 2 * hole + 1;
        const std::size_t right = left + 1;
        const std::size_t child = m_nodes[right].m_f > m_nodes[left].m_f ? left : right;
        m_nodes[hole] = m_nodes[child];
        hole = child;
    }
    if (2 * hole + 1 < size) {
        m_nodes[hole] = m_nodes[2 * hole + 1];
        hole = 2 * hole + 1;
    }
    SiftUp(hole, last);
    return root;
}
