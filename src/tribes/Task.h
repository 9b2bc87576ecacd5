#pragma once

#include <string>

// One piece of work for the player's tribe. For now its id and the name of the object it makes;
// the rest of the record comes with the task work.
class Task {
public:
    int GetID() const { return m_id; }
    void SetObjectName(const std::string& name) { m_objectName = name; }
    // The building a construction makes; empty when none.
    std::string GetObjectName() const { return m_objectName; }

    int m_id = -1; // set by the task manager when it creates the task
    std::string m_objectName;
};
