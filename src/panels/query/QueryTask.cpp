/*
 * Shows one task in a query window: its progress, place, worker, materials and target object, with
 * a button to cancel it. The window keeps the task's id and looks the task up again on each pass,
 * so a task that has ended is noticed as a failed lookup. Changes to the game are not made here
 * but queued on the object manager.
 */
#include "panels/query/QueryTask.h"

#include "core/Conversions.h"
#include "events/AchieveMg.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Clicker.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

#include <algorithm>

namespace {

const sf::Color kMissing(204, 51, 51);

} // namespace

void QueryTask::Init(const QuerySelection& selection, const EnginePtrs& ptrs)
{
    QueryPanel::Init(selection, ptrs);
    // -1 stands for no task; the lookups then rely on the manager finding none under that id.
    m_selectedTaskID = selection.task ? selection.task->GetID() : -1;
    TaskManager* tasks = ptrs.m_taskManager;
    if (tasks != nullptr && tasks->GetTask(m_selectedTaskID))
        SetAction("QPCancelTask", "", "ButtonQCancelTask", "Cancel task", true);
    // The objectives are the logic thread's.
    AchieveMg* achievements = ptrs.m_achieveMg;
    if (ptrs.m_gom != nullptr && achievements != nullptr)
        ptrs.m_gom->QueueRequest(
            [achievements] { achievements->CompleteObjectivesOfType(16, "TutTaskMapMenu"); });
}

// Once the task is gone the last title stays.
void QueryTask::UpdateTitle()
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    const auto task = tasks != nullptr ? tasks->GetTask(m_selectedTaskID) : nullptr;
    if (task)
        m_infoLines.SetTitle(tasks->GetTaskDescription(*task));
}

// Without the task or the object manager it returns early, leaving the lines as they were.
void QueryTask::Update()
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    GOM* gom = m_enginePtrs.m_gom;
    const auto task = tasks != nullptr ? tasks->GetTask(m_selectedTaskID) : nullptr;
    if (!task || gom == nullptr)
        return;
    const TaskFields fields = tasks->GetTaskFields(*task);
    AddLine("Num times", task->GetAmount());
    AddLine("Progress", IntToString(task->m_taskProgress.load()) + " %");
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map != nullptr && map->IsInMap(fields.cell.x, fields.cell.y))
        AddLine("Position", PointToString(fields.cell.x, fields.cell.y));
    if (fields.assignee != -1) {
        if (const auto worker = gom->GetObject(fields.assignee))
            AddLine("Assigned", worker->GetName());
    }
    const std::string ability = tasks->GetTaskAbility(*task);
    if (!ability.empty())
        AddLine("Req. Ability", ability);
    AddLine("Materials found", static_cast<int>(fields.reserved.size()));
    AddLine("Materials required", static_cast<int>(fields.required.size()));
    const std::vector<ObjInfo> missing = gom->MatchObjectList(fields.required, fields.reserved);
    for (const ObjInfo& material : fields.required) {
        // Only the copy is renamed to "Any"; the search below must compare the original material
        // with the missing list.
        ObjInfo shown = material;
        if (shown.m_name.empty())
            shown.m_name = "Any";
        const std::string description = shown.GetDesc();
        // All these rows share one label, so the description makes the key unique. Once the
        // material is matched, the same key removes its row.
        const std::string key = "IDMissing" + description;
        if (std::find(missing.begin(), missing.end(), material) != missing.end())
            AddColouredLine("Missing material", description, key, kMissing);
        else
            RemoveLine(key);
    }
    AddLine("Cooldown", task->GetCooldown());
    if (fields.objectID > 0) {
        if (const auto object = gom->GetObject(fields.objectID)) {
            const UI* ui = m_enginePtrs.m_ui;
            if (ui != nullptr && ui->m_debugPanel.IsShown())
                AddLine("ObjID", object->GetPosText());
            else
                AddLine("Object", object->GetName());
        }
    }
}

// The base handles its own widgets first.
void QueryTask::HandleClick(Clicker* clicker)
{
    QueryPanel::HandleClick(clicker);
    const auto clicked = m_actions.List().GetClickedItem(*clicker);
    if (clicked.button != nullptr && clicked.value == "QPCancelTask")
        Cancel();
}

// The lambda copies the manager pointer and the id and never uses this window, which may be
// deleted before the request runs. The window closes even if nothing could be queued.
void QueryTask::Cancel()
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    GOM* gom = m_enginePtrs.m_gom;
    const int id = m_selectedTaskID;
    if (tasks != nullptr && gom != nullptr)
        gom->QueueRequest([tasks, id] { tasks->RemoveTaskByID(id); });
    SetClosed(true);
}
