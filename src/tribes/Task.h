#pragma once

#include <algorithm>
#include <string>
#include <vector>

// One piece of work for the player's tribe. For now its id, type, target object, reserved
// materials, assignee and the name of the object it makes; priorities, cells and progress come
// with the task work.
class Task {
public:
    int GetID() const { return m_id; }
    void SetObjectName(const std::string& name) { m_objectName = name; }
    // The building a construction makes; empty when none.
    std::string GetObjectName() const { return m_objectName; }
    // The id is among the materials reserved for the task.
    bool HasMaterial(int id) const
    {
        return std::find(m_materials.begin(), m_materials.end(), id) != m_materials.end();
    }

    int m_id = -1; // set by the task manager when it creates the task
    std::string m_objectName;
    int m_type = 0;               // the task type (5 Gather, 9 Construct Building, ...)
    int m_objectID = -1;          // the task's target object; -1 for none
    std::vector<int> m_materials; // reserved materials' ids
    int m_assignee = -1;          // the member working on it; -1 for none
};
