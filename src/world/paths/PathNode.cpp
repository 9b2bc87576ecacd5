/*
 * Looks up the node's own cell, which must lie inside `cells`.
 */
#include "world/paths/PathNode.h"

#include "world/map/MapCell.h"

void PathNode::AddStepCost(const std::vector<std::vector<MapCell>>& cells, int typeCost)
{
    AddStepCost(cells[m_x][m_y].GetMoveCost(), typeCost);
}
