// GameInput's task designations: each asks the task manager about the cell, then creates the
// task and counts it, or refuses with a tooltip and the error sound.

#include "shell/GameInput.h"

#include "core/ObjType.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Clicker.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

#include <boost/shared_ptr.hpp>

void GameInput::DesignateBurn(int column, int row)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    // The cell's fire value decides, not the presence of a fire place: zero or less is refused
    // before any task or count exists.
    if (tasks->GetFireValueAt(column, row) <= 0) {
        Refuse("Nothing to burn", "sfxError");
        return;
    }
    PlaySound("leftclick");
    // The fire place lookup is passed on as it comes, with or without a result, since the value
    // test above does not depend on one.
    tasks->CreateStartFireTask(column, row, tasks->GetFireAt(column, row));
    tasks->AddDesignationCount(1, 1);
}

void GameInput::DesignateExtract(int column, int row)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    if (const boost::shared_ptr<VGO> object = tasks->GetExtractableAt(column, row)) {
        PlaySound("leftclick");
        tasks->CreateExtractTask(object, column, row);
        // Object and ground extraction are counted under different numbers, 3 here and 4 below, so
        // the two branches cannot share one call.
        tasks->AddDesignationCount(3, 1);
    } else if (tasks->CanExtractGround(column, row)) {
        PlaySound("leftclick");
        tasks->CreateGroundExtractTask(column, row);
        tasks->AddDesignationCount(4, 1);
    } else {
        Refuse("Nothing to extract", "sfxError");
    }
}

void GameInput::DesignateGather(int column, int row)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    const boost::shared_ptr<VGO> object = tasks->GetGatherableAt(column, row);
    // The return matters: without it a refused click would go on to create a task for a null
    // object and raise the count.
    if (!object) {
        Refuse("Nothing to gather", "sfxError");
        return;
    }
    PlaySound("leftclick");
    tasks->CreateGatherTask(column, row, object);
    tasks->AddDesignationCount(5, 1);
}

void GameInput::DesignateButcher(int column, int row)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    const boost::shared_ptr<VGO> carcass = tasks->GetButcherableAt(column, row);
    if (!carcass) {
        Refuse("Nothing to butcher", "sfxError");
        return;
    }
    PlaySound("leftclick");
    // The carcass alone identifies the job; unlike the gather and extract tasks, no cell is handed
    // over.
    tasks->CreateButcherTask(carcass);
    tasks->AddDesignationCount(7, 1);
}

void GameInput::DesignateResetTrap(int column, int row)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    const auto trap = tasks->GetTrapAt(column, row);
    if (!trap) {
        Refuse("Nothing to reset", "sfxError");
        return;
    }
    PlaySound("leftclick");
    tasks->CreateResetTrapTask(trap);
    tasks->AddDesignationCount(14, 1);
}

void GameInput::DesignateStockpile(int column, int row, const std::vector<int>& categories)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    // The test covers every object id the task manager reports for the cell and ignores the
    // categories, which are only passed on to the task creation below.
    if (tasks->GetObjectIdsAt(column, row).empty()) {
        Refuse("Nothing to stockpile or task already assigned", "sfxError");
        return;
    }
    PlaySound("leftclick");
    tasks->CreateStoreTasksAt(column, row, categories);
    // One designation is counted for the cell, however many objects lie on it.
    tasks->AddDesignationCount(10, 1);
}

// Tells whether a construction task already claims the cell or a neighbour is too close. Two
// ordinary buildings may stand side by side, but an oversize one needs its neighbours free,
// whichever of the two was designated first.
bool GameInput::IsSiteReserved(int column, int row, bool oversize) const
{
    const TaskManager* tasks = m_enginePtrs.m_taskManager;
    if (tasks->HasTasksAt(column, row, 9, 1))
        return true;
    for (const sf::Vector2i& n : m_enginePtrs.m_localMap->GetNeighbourCells(column, row)) {
        // The first test applies when the new building is oversize and any neighbour has a
        // construction task; the second when the neighbour's own construction is oversize,
        // whatever the size of the new one.
        if ((oversize && tasks->HasTasksAt(n.x, n.y, 9, 1)) ||
            tasks->HasOversizeConstructAt(n.x, n.y))
            return true;
    }
    return false;
}

void GameInput::DesignateBuild(int column, int row, const std::string& type,
                               const std::string& name, bool oversize)
{
    // A kind the building sheet lacks (a damaged or edited data file) could never be built:
    // the store logs its alert and nothing is designated.
    const ObjInfo kind(type, name);
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    // The sheets are compared by address, so a kind found in some other sheet is turned away as
    // well. Without a store the check is skipped.
    if (store != nullptr && store->GetSheetForInfo(kind) != store->m_buildingSheet)
        return;
    // Reservations are tested before the terrain, so a reserved cell gets its message even when it
    // is also impassable. An impassable cell that is not reserved is passed over silently.
    if (IsSiteReserved(column, row, oversize)) {
        Refuse("Cannot construct building here, position reserved", "");
        return;
    }
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!map->IsPassable(column, row))
        return;
    if (map->m_cells[column][row].HasBuilding()) {
        Refuse("Cannot build, hex occupied", "sfxError");
        return;
    }
    PlaySound("leftclick");
    if (m_enginePtrs.m_ui->m_debugPanel.IsShown()) {
        // Placed at once, with no task: the object is made on the logic thread.
        GOM* gom = m_enginePtrs.m_gom;
        const std::string image = m_clicker->GetCursorImage();
        // Everything is captured by value because the request can run after this call has
        // returned; the cursor image is read beforehand, so a later change of cursor does not
        // affect the object.
        gom->QueueRequest([gom, kind, column, row, image] {
            gom->CreateObjectWithImage(kind, column, row, -1, image);
        });
        // Leaving here skips the construction task and its count, since nothing is left for a
        // worker to do.
        return;
    }
    m_enginePtrs.m_taskManager->CreateConstructTask(column, row, kind, oversize);
    m_enginePtrs.m_taskManager->AddDesignationCount(9, 1);
}

void GameInput::PaintBuild(sf::Vector2i cell)
{
    // With no building chosen there is nothing to build.
    const SideSubMenu* menu = m_enginePtrs.m_ui->m_uiState.GetSubMenu();
    if (menu == nullptr || !menu->HasBuilding())
        return;
    const ButtonConfig& choice = menu->GetBuildChoice();
    // The same checks apply to each painted cell as to a single designation, so painting over a
    // reserved or occupied cell is refused there.
    DesignateBuild(cell.x, cell.y, choice.type, choice.name, choice.overSize);
}

void GameInput::RemoveTasksAt(sf::Vector2i cell, std::vector<int> types)
{
    // Releasing a worker moves what it carries: the removal runs on the logic thread.
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    // The list of types is copied into the request, as the parameter is gone once this function
    // returns. The task manager is held by plain pointer and must outlive the queued request.
    m_enginePtrs.m_gom->QueueRequest([tasks, cell, types] {
        for (int type : types)
            tasks->RemoveTasksAt(cell.x, cell.y, type);
    });
}

void GameInput::CancelTasksAt(sf::Vector2i cell)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    m_enginePtrs.m_gom->QueueRequest([tasks, cell] {
        for (const boost::shared_ptr<Task>& task : tasks->GetAllTasks()) {
            // Cells are compared when the request runs, not when it is queued. Tasks already
            // marked deleted are passed over, so they are not removed a second time.
            if (task->GetCell() == cell && !task->m_deleted)
                tasks->RemoveTask(task);
        }
    });
}
