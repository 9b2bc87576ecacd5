#include "tribes/TaskManager.h"

void TaskManager::RecordTaskAt(int type, int column, int row)
{
    m_taskCells.emplace_back(type, sf::Vector2i(column, row));
}

bool TaskManager::HasTaskOfTypeAt(int type, int column, int row) const
{
    for (const auto& task : m_taskCells) {
        if (task.first == type && task.second == sf::Vector2i(column, row))
            return true;
    }
    return false;
}
