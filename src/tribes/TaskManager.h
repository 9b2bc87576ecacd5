#pragma once

#include <SFML/System/Vector2.hpp>

#include <utility>
#include <vector>

// The tasks of the player's tribe. For now only the question the map asks of it, answered from
// recorded (task type, cell) pairs; the task records, their assignment and markers come with the
// task work.
class TaskManager {
public:
    // Notes that a task of the type is designated at the cell.
    void RecordTaskAt(int type, int column, int row);
    // A task of that type is designated at the cell (type 9 is Construct Building).
    bool HasTaskOfTypeAt(int type, int column, int row) const;

private:
    std::vector<std::pair<int, sf::Vector2i>> m_taskCells;
};
