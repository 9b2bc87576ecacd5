/*
 * Builds tasks and keeps the two sides of a reservation in step: the object id held by the task
 * and the task id stored on the object. Taking an object marks it with m_id, so a task has to be
 * numbered before it takes one; MakeTask itself leaves the id at -1. Clearing, removing and
 * releasing set the object's mark back to -1. Objects are looked up by id in the GOM passed in,
 * and an id that finds none is passed over. No function here takes a lock.
 */
#include "tribes/Task.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"

#include <algorithm>

boost::shared_ptr<Task> MakeTask(TaskState::State type)
{
    auto task = boost::shared_ptr<Task>(new Task());
    task->m_cell = {-1, -1};
    task->m_iconCell = {-1, -1};
    task->m_taskType = type;
    return task;
}

bool IsCraftTaskType(int type)
{
    return type == TaskState::eCraft;
}

bool IsHaulTaskType(int type)
{
    return type == TaskState::eExtract || type == TaskState::eGather || type == TaskState::eStore;
}

bool IsMaterialTaskType(int type)
{
    return type == TaskState::eCraft || type == TaskState::eConstruct ||
           type == TaskState::eStartFire;
}

void Task::SetIcon(const std::string& image, int column, int row)
{
    m_iconImage = image;
    m_iconCell = {column, row};
}

void Task::TickCooldown()
{
    int ticks = m_cooldown.load();
    // A failed exchange reloads ticks, so a value set meanwhile is respected: with 5 read and 0
    // stored by another thread, the retry sees 0 and stops instead of writing 4.
    while (ticks > 0 && !m_cooldown.compare_exchange_weak(ticks, ticks - 1)) {
    }
}

void Task::SetTaskObjectID(int id, GOM& gom)
{
    if (taskObjectID != -1) {
        Log("ERROR: taskObjectID already set", taskObjectID);
        const auto earlier = gom.GetObject(taskObjectID);
        if (earlier && earlier->GetReservedTaskID() == m_id)
            earlier->SetReservedForTaskID(-1);
    }
    taskObjectID = id;
    if (id == -1) {
        Log("ERROR: Setting bad taskobjectID");
        return;
    }
    if (const auto object = gom.GetObject(id))
        object->SetReservedForTaskID(m_id);
}

void Task::UnreserveTaskObject(GOM& gom)
{
    if (const auto object = gom.GetObject(taskObjectID))
        object->SetReservedForTaskID(-1);
}

void Task::ClearTaskObject(GOM& gom)
{
    // The object is looked up through taskObjectID, so the reservation goes back before the id is
    // wiped.
    UnreserveTaskObject(gom);
    taskObjectID = -1;
}

void Task::AddMaterial(int id, GOM& gom)
{
    const auto object = gom.GetObject(id);
    if (!object) {
        Log("ERROR: Adding SNULL obj to task material");
        return;
    }
    // A listed material that has lost its mark is marked again but not listed twice, which would
    // raise GetReservedCount.
    if (HasMaterial(id)) {
        Log("WARNING: Material already reserved", id);
        if (object->IsReserved())
            return;
        Log("WARNING: Material already in vector but not reserved, reserving now");
    } else {
        m_reservedMaterials.push_back(id);
    }
    object->SetReservedForTaskID(m_id);
}

void Task::RemoveMaterial(int id, GOM& gom)
{
    m_reservedMaterials.erase(
        std::remove(m_reservedMaterials.begin(), m_reservedMaterials.end(), id),
        m_reservedMaterials.end());
    if (id == -1)
        return;
    if (const auto object = gom.GetObject(id))
        object->SetReservedForTaskID(-1);
}

void Task::ReleaseMaterials(GOM& gom)
{
    for (const int id : m_reservedMaterials) {
        if (const auto object = gom.GetObject(id))
            object->SetReservedForTaskID(-1);
    }
    m_reservedMaterials.clear();
}

bool Task::AreMaterialsAtSite(GOM& gom) const
{
    int atSite = 0;
    for (const int id : m_reservedMaterials) {
        const auto object = gom.GetObject(id);
        if (!object)
            continue;
        const sf::Vector2i cell = object->GetPos();
        // With two materials required, one a step away and one three steps away give 1, not 2, so
        // the answer is false. With none required and none reserved it is true.
        if (HexDistance(cell.x, cell.y, m_cell.x, m_cell.y) <= 1)
            ++atSite;
    }
    return atSite == GetRequiredCount();
}

bool Task::operator==(const Task& other) const
{
    return m_cell == other.m_cell && m_taskType == other.m_taskType &&
           m_siteObjectID == other.m_siteObjectID && taskObjectID == other.taskObjectID;
}

namespace {
// The three fields panels read while the goal writes them are saved as plain ints.
template <class Archive> void SerializeAtomic(Archive& ar, std::atomic<int>& value)
{
    int plain = value;
    ar& plain;
    value = plain;
}
} // namespace

template <class Archive> void Task::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // The enum travels as an int: saving writes this copy, loading overwrites it, and the last
    // line puts it back into m_taskType.
    int type = m_taskType;
    ar& m_cell& m_assignee& m_siteObjectID& taskObjectID& m_makeList& type& m_deleted;
    ar& m_iconImage& m_iconCell& m_id& m_reservedMaterials& m_requiredMaterials& m_missionTarget;
    ar& m_ability;
    SerializeAtomic(ar, m_taskProgress);
    SerializeAtomic(ar, m_amount);
    ar& m_groundKind& m_missionTarget& m_objectName& m_missionParam;
    SerializeAtomic(ar, m_cooldown);
    ar& m_statusText;
    m_taskType = static_cast<TaskState::State>(type);
}

template void Task::serialize(boost::archive::text_oarchive&, unsigned);
template void Task::serialize(SaveIn&, unsigned);
