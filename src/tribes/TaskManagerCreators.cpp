/*
 * Turns a designation or order into a Task and hands it to the task lists. The creators share one
 * path: check the cell or object, read what the work yields or needs from an XML sheet, fill in
 * the task, file it, and mark the cell once filing has worked. Tasks bound to an object also take
 * a snapshot of its reservations before they claim it, which goes to FileOrRestore with the task.
 * Fires and buildings list the kinds of material they need and have the search for actual objects
 * queued on the GOM, so filing must come before that request. Stoking looks for its fuel at once
 * and gives up if some is missing.
 */
#include "tribes/TaskManager.h"

#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Clicker.h"
#include "tribes/Task.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <algorithm>

namespace {

// Limit handed to FindNearestObject when fuel is sought for stoking. ReserveMaterials in
// TaskManagerCycle.cpp has its own constant with the same value, so change both if the two
// searches are to reach equally far.
const int kMaterialSearchLimit = 200;

// The fire that gets lit when there is no fire place, or when the sheet of the fire place lists no
// controlled fire.
const ObjInfo kWildFire("Fire", "Wild");

} // namespace

// Flattens kind and amount pairs into one entry per unit, so that later code can count and match
// single objects. Two of A and one of B become A, A, B, and an amount of 0 adds nothing. Amounts
// must not be negative, because the cast to size_t would make a huge count of them.
std::vector<ObjInfo> TaskManager::ReadWorkList(const XMLDoc* sheet, const ObjInfo& kind,
                                               const std::string& section, const std::string& leaf)
{
    std::vector<ObjInfo> list;
    for (const auto& [info, amount] :
         ReadObjInfoList(sheet, kind.m_type, kind.m_name, section, leaf))
        list.insert(list.end(), std::size_t(amount), info);
    return list;
}

std::string TaskManager::IconImage(const std::string& key) const
{
    return ReadCCCString(SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet), "stateToImage", "",
                         key);
}

// Call this after the task has been filed. The overlay is written straight to the map cell, so an
// icon shown for a refused task would stay there with no task behind it.
void TaskManager::ShowIcon(const Task& task) const
{
    if (LocalMap* map = m_enginePtrs.m_localMap) {
        const sf::Vector2i cell = task.GetIconCell();
        map->SetCellOverlay(cell.x, cell.y, task.GetIconImage(), false);
    }
}

// The request carries the id and not the task. If the task is gone by the time the request runs,
// GetTask finds nothing and ReserveMaterials returns false. Materials not found then are tried
// again by ReserveAllMaterials on the task's later turns.
void TaskManager::QueueReserveMaterials(int id)
{
    // The material search draws from the object unit, which only the logic thread may use; the
    // designations come from the main thread.
    if (GOM* gom = m_enginePtrs.m_gom)
        gom->QueueRequest([this, id] { ReserveMaterials(id); });
}

// The two int parameters are unnamed and have no effect: the cell is taken from the object's own
// position.
void TaskManager::CreateExtractTask(const boost::shared_ptr<VGO>& object, int, int)
{
    // An object that is not free is turned down here, before a task is created or a reservation
    // touched.
    if (!object || !object->IsFree())
        return;
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eExtract);
    const ObjInfo kind = object->GetObjInfo();
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const XMLDoc* sheet = store != nullptr ? store->GetSheetForInfo(kind) : nullptr;
    task->m_makeList = ReadWorkList(sheet, kind, "extract", "material");
    task->m_ability = ReadCCCCString(sheet, kind.m_type, kind.m_name, "extract", "ability");
    // Must be read before SetTaskObjectID ties the object to this task. Taken afterwards, it would
    // record the new claim and not the state to go back to if filing fails.
    const auto before = Reservations({object->m_id});
    task->SetTaskObjectID(object->m_id, *m_enginePtrs.m_gom);
    const sf::Vector2i cell = object->GetPos();
    task->SetCell(cell.x, cell.y);
    task->SetIcon(IconImage("taskExtract"), cell.x, cell.y);
    const UserTribe* tribe = Tribe();
    const int amount = tribe != nullptr ? tribe->m_tracker.GetExtractAmount() : 1;
    // Caps the order at what the object still holds: a tracker amount of 5 on an object with 3
    // left gives 3. Without a tribe the order is for 1.
    task->SetAmount(std::min(amount, object->m_extractAvailable));
    if (FileOrRestore(task, true, before))
        ShowIcon(*task);
}

// Ground is a map layer and not an object, so there is nothing to reserve or restore, and the task
// goes to AddTask directly.
void TaskManager::CreateGroundExtractTask(int column, int row)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    // CanExtractGround also rejects cells off the map, which is what allows the ground layer to be
    // read by column and row below.
    if (map == nullptr || !CanExtractGround(column, row))
        return;
    const ObjInfo ground("Ground", map->m_groundLayer.GetGroundNameAt(column, row));
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eExtractGround);
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_resourcesSheet);
    task->m_makeList = ReadWorkList(sheet, ground, "extract", "material");
    task->m_ability = ReadCCCCString(sheet, ground.m_type, ground.m_name, "extract", "ability");
    task->SetCell(column, row);
    task->SetIcon(IconImage("taskExtract"), column, row);
    const UserTribe* tribe = Tribe();
    const int amount = tribe != nullptr ? tribe->m_tracker.GetExtractAmount() : 1;
    task->SetAmount(std::min(amount, map->m_groundLayer.GetExtractable(column, row)));
    // The id is kept on the task so that GetTaskDescription can name the ground later without
    // reading the cell again.
    task->SetGroundKind(map->m_groundLayer.GetGroundID(column, row));
    if (AddTask(task, true))
        ShowIcon(*task);
}

// Gathering reads no sheet and sets no ability here. With an empty ability GetAbilityFactor yields
// 1, so skill does not decide who is chosen, just distance.
void TaskManager::CreateGatherTask(int column, int row, const boost::shared_ptr<VGO>& object)
{
    if (!object || HasTaskAt(column, row, TaskState::eGather))
        return;
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eGather);
    const auto before = Reservations({object->m_id});
    task->SetTaskObjectID(object->m_id, *m_enginePtrs.m_gom);
    task->SetCell(column, row);
    task->SetIcon(IconImage("taskGather"), column, row);
    const UserTribe* tribe = Tribe();
    task->SetAmount(tribe != nullptr ? tribe->m_tracker.GetGatherAmount() : 1);
    if (FileOrRestore(task, true, before))
        ShowIcon(*task);
}

// The materials are worked out first, since a carcass kind without an entry of its own borrows the
// general one.
void TaskManager::CreateButcherTask(const boost::shared_ptr<VGO>& carcass)
{
    if (!carcass)
        return;
    const ObjInfo kind = carcass->GetObjInfo();
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_remainsSheet);
    std::vector<ObjInfo> makeList = ReadWorkList(sheet, kind, "butcher", "material");
    // Falls back to the "Animal" entry of the same type, so a new animal needs its own butcher
    // section just when its yield differs.
    if (makeList.empty())
        makeList = ReadWorkList(sheet, ObjInfo(kind.m_type, "Animal"), "butcher", "material");
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eButcher);
    const sf::Vector2i cell = carcass->GetPos();
    task->SetCell(cell.x, cell.y);
    task->m_makeList = makeList;
    const auto before = Reservations({carcass->m_id});
    task->SetTaskObjectID(carcass->m_id, *m_enginePtrs.m_gom);
    task->SetIcon(IconImage("taskButcher"), cell.x, cell.y);
    task->m_ability = ReadCCCCString(sheet, kind.m_type, kind.m_name, "butcher", "ability");
    if (FileOrRestore(task, true, before))
        ShowIcon(*task);
}

void TaskManager::CreateResetTrapTask(const boost::shared_ptr<VGO>& trap)
{
    if (!trap)
        return;
    // The position is read before anything else because the duplicate check works by cell, not by
    // trap id.
    const sf::Vector2i cell = trap->GetPos();
    if (HasTaskAt(cell.x, cell.y, TaskState::eResetTrap))
        return;
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eResetTrap);
    task->SetCell(cell.x, cell.y);
    const auto before = Reservations({trap->m_id});
    task->SetTaskObjectID(trap->m_id, *m_enginePtrs.m_gom);
    task->SetIcon(IconImage("taskResetTrap"), cell.x, cell.y);
    if (FileOrRestore(task, true, before))
        ShowIcon(*task);
}

// Settles which fire is to be lit, then derives both the product and the needed materials from
// that kind. The materials go in as kinds; actual objects are reserved later through the queue.
void TaskManager::CreateStartFireTask(int column, int row, const boost::shared_ptr<VGO>& firePlace)
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    ObjInfo fire = kWildFire;
    if (firePlace && store != nullptr) {
        const ObjInfo place = firePlace->GetObjInfo();
        const auto controlled =
            ReadWorkList(store->GetSheetForInfo(place), place, "fire", "controlled");
        // When several controlled fires are listed, the first one in the sheet is used.
        if (!controlled.empty())
            fire = controlled.front();
    }
    const XMLDoc* sheet = SheetOf(store, &XMLStore::m_resourcesSheet);
    const std::vector<ObjInfo> required = ReadWorkList(sheet, fire, "craft", "material");
    if (HasTaskAt(column, row, TaskState::eStartFire))
        return;
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eStartFire);
    task->SetCell(column, row);
    task->m_makeList = {fire};
    for (const ObjInfo& material : required)
        task->AddRequiredMaterial(material);
    task->SetIcon(IconImage("taskStartFire"), column, row);
    task->m_ability = ReadCCCCString(sheet, fire.m_type, fire.m_name, "craft", "ability");
    // The task has to be in the lists before the material request is queued, as ReserveMaterials
    // finds it by id. A refused task leaves no icon and no request behind.
    if (!AddTask(task, true))
        return;
    ShowIcon(*task);
    QueueReserveMaterials(task->m_id);
}

// Unlike lighting a fire, stoking claims its fuel objects before the task is filed. It is all or
// nothing: if three units are needed and the third is not found, no task comes about.
void TaskManager::CreateStokeFireTask(int column, int row, const ObjInfo& fireKind)
{
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_resourcesSheet);
    const std::vector<ObjInfo> fuel = ReadWorkList(sheet, fireKind, "craft", "material");
    if (HasTaskAt(column, row, TaskState::eStokeFire))
        return;
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eStokeFire);
    task->SetCell(column, row);
    std::vector<std::pair<int, int>> before;
    for (const ObjInfo& kind : fuel) {
        const int id = m_enginePtrs.m_pathM != nullptr
                           ? m_enginePtrs.m_pathM->FindNearestObject(nullptr, column, row, kind,
                                                                     kMaterialSearchLimit)
                           : -1;
        // Ids from 1 up are real objects; -1 stands in when there is no path manager. Fuel claimed
        // in earlier rounds has to be released here, because the task holding it is about to be
        // dropped.
        if (id < 1) {
            task->ReleaseMaterials(*m_enginePtrs.m_gom);
            return;
        }
        // The snapshot grows one object at a time, each read just before AddMaterial claims it, so
        // that a refused task can have all of its fuel restored.
        const auto reservation = Reservations({id});
        before.insert(before.end(), reservation.begin(), reservation.end());
        task->AddMaterial(id, *m_enginePtrs.m_gom);
    }
    task->m_makeList = {fireKind};
    task->SetIcon(IconImage("taskStartFire"), column, row);
    if (FileOrRestore(task, true, before))
        ShowIcon(*task);
}

// A craft order comes without a cell, so a work place has to be found first: a free work area by
// the meeting point, else a free cell near it.
void TaskManager::CreateCraftTask(const std::vector<ObjInfo>& requiredMaterials,
                                  const std::vector<ObjInfo>& makeList, const std::string& ability)
{
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eCraft);
    for (const ObjInfo& material : requiredMaterials)
        task->AddRequiredMaterial(material);
    const UserTribe* tribe = Tribe();
    const sf::Vector2i meeting = tribe != nullptr ? tribe->GetMeetingPoint() : sf::Vector2i(-1, -1);
    sf::Vector2i cell =
        tribe != nullptr ? tribe->FindFreeWorkArea(meeting.x, meeting.y) : sf::Vector2i(-1, -1);
    const LocalMap* map = m_enginePtrs.m_localMap;
    // The cell (-1, -1) used when there is no tribe fails this test as well, so one check covers
    // both a missing tribe and a work area off the map.
    if (map == nullptr || !map->IsInMap(cell.x, cell.y))
        cell = GetFreeCellNear(meeting.x, meeting.y);
    task->SetCell(cell.x, cell.y);
    task->m_makeList = makeList;
    task->m_ability = ability;
    task->SetIcon(IconImage("taskMake"), cell.x, cell.y);
    AddTask(task, false);
    ReserveMaterials(task->m_id);
    ShowIcon(*task);
}

// The building shows on the map as a build designation in the cell instead of through ShowIcon.
void TaskManager::CreateConstructTask(int column, int row, const ObjInfo& building, bool overSize)
{
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_buildingSheet);
    const std::vector<ObjInfo> required = ReadWorkList(sheet, building, "craft", "material");
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eConstruct);
    task->SetCell(column, row);
    for (const ObjInfo& material : required)
        task->AddRequiredMaterial(material);
    task->m_makeList = {building};
    // The image under the cursor serves three times: as the task's icon, as its object name and as
    // the picture of the designation. It must therefore be read while the cursor still shows the
    // building.
    const std::string image = m_clicker != nullptr ? m_clicker->GetCursorImage() : "";
    task->SetIcon(image, column, row);
    task->SetObjectName(image);
    task->m_ability = ReadCCCCString(sheet, building.m_type, building.m_name, "craft", "ability");
    if (!AddTask(task, true))
        return;
    LocalMap* map = m_enginePtrs.m_localMap;
    // Set after filing, so a refused task leaves no designation on the cell. The bounds check
    // guards the direct index into m_cells.
    if (map != nullptr && map->IsInMap(column, row))
        map->m_cells[column][row].SetBuildDesignation(image, overSize, 0);
    QueueReserveMaterials(task->m_id);
}
