#pragma once

#include "core/ObjInfo.h"
#include "tribes/TaskState.h"

#include <SFML/System/Vector2.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

class GOM;

// One piece of work for the player's tribe. The task manager owns every task through a shared
// pointer; members keep only the id. The goal doing the work writes the progress, amount and
// cooldown on the logic thread while panels read them, so those three are atomic; every other
// change goes through the task manager under its task-list lock.
class Task {
public:
    // The loader's starting point: empty lists and texts, id -1, both cells (0, 0).
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    int GetID() const { return m_id; }
    sf::Vector2i GetCell() const { return m_cell; }
    void SetCell(int column, int row) { m_cell = {column, row}; }
    void SetIcon(const std::string& image, int column, int row);
    std::string GetIconImage() const { return m_iconImage; }
    sf::Vector2i GetIconCell() const { return m_iconCell; }
    int GetAmount() const { return m_amount; }
    void SetAmount(int amount) { m_amount = amount; }
    void SetObjectName(const std::string& name) { m_objectName = name; }
    // The building a construction makes; empty when none.
    std::string GetObjectName() const { return m_objectName; }
    void SetCooldown(int ticks) { m_cooldown = ticks; }
    int GetCooldown() const { return m_cooldown; }
    // One tick less, never below 0.
    void TickCooldown();
    int GetGroundKind() const { return m_groundKind; }
    void SetGroundKind(int kind) { m_groundKind = kind; }
    std::string GetStatus() const { return m_statusText; }
    void SetStatus(const std::string& text) { m_statusText = text; }
    int GetReservedCount() const { return static_cast<int>(m_reservedMaterials.size()); }
    int GetRequiredCount() const { return static_cast<int>(m_requiredMaterials.size()); }
    void AddRequiredMaterial(const ObjInfo& material) { m_requiredMaterials.push_back(material); }
    // The scout goals' target tribe; 0 for none.
    int GetTargetTribe() const { return m_missionTarget; }

    // The task object is reserved for this task while set. An earlier one is freed first if it
    // still carries this task's id, so no object stays reserved for work that forgot it.
    void SetTaskObjectID(int id, GOM& gom);
    // Gives the task object's reservation back; the id stays.
    void UnreserveTaskObject(GOM& gom);
    void ClearTaskObject(GOM& gom);
    void AddMaterial(int id, GOM& gom);
    bool HasMaterial(int id) const
    {
        return std::find(m_reservedMaterials.begin(), m_reservedMaterials.end(), id) !=
               m_reservedMaterials.end();
    }
    // Drops the id from the materials and frees that object, listed or not.
    void RemoveMaterial(int id, GOM& gom);
    void ReleaseMaterials(GOM& gom);
    // As many reserved materials lie within one step of the cell (a contained one at its
    // container's cell) as the work requires.
    bool AreMaterialsAtSite(GOM& gom) const;

    // The duplicate test: same cell, type, occupied building and task object.
    bool operator==(const Task& other) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    // What the cell queries read of every task comes first, so a scan touches one cache line
    // of each.
    TaskState::State m_taskType = TaskState::eStartFire;
    sf::Vector2i m_cell;
    int taskObjectID = -1;
    std::vector<int> m_reservedMaterials;
    int m_id = -1;
    std::vector<ObjInfo> m_requiredMaterials;
    int m_siteObjectID = -1;
    std::string m_iconImage;
    sf::Vector2i m_iconCell;
    std::string m_objectName;
    int m_assignee = -1;
    std::atomic<int> m_amount{1};
    int m_groundKind = 0;
    std::atomic<int> m_taskProgress{0};
    std::string m_ability;
    int m_missionTarget = 0;
    int m_missionParam = 0;
    std::atomic<int> m_cooldown{0};
    std::string m_statusText;
    std::vector<ObjInfo> m_makeList;
    bool m_deleted = false;
};

// A new task of the type: id -1, cells (-1, -1), amount 1, no cooldown. The task manager numbers
// it.
boost::shared_ptr<Task> MakeTask(TaskState::State type);

bool IsCraftTaskType(int type);
bool IsHaulTaskType(int type);
// The work cannot start before its materials are reserved.
bool IsMaterialTaskType(int type);
