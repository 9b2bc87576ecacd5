// GameInput's designations: what a drag or a click on the map does in each mouse mode.

#include "shell/GameInput.h"

#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "objects/buildings/Building.h"
#include "objects/core/ObjInitParams.h"
#include "objects/manager/GOM.h"
#include "shell/Clicker.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

namespace {

// Used both to add and to take away a meeting point's influence; the two must stay equal, or
// moving the point would leave a ring behind or take too much.
const int kMeetingRadius = 8;

// Converts the type table's enum values to the plain ints that DesignateStockpile takes.
std::vector<int> CarriableCategories(const GOM& gom)
{
    std::vector<int> categories;
    for (ObjType::Type type : gom.GetCatalogue().GetTypeTable().GetCarriableTypes())
        categories.push_back(type);
    return categories;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Painting

void GameInput::PaintDesignation()
{
    UI* ui = m_enginePtrs.m_ui;
    const int mode = ui->GetMouseMode();
    // In this mode a held button belongs to the map menu and nothing is painted.
    if (mode == 11) {
        if (ui->m_mapMenu)
            ui->m_mapMenu->Update(m_clicker);
        return;
    }
    const sf::Vector2i cell = CursorCell();
    // Events within the cell painted last are dropped, so holding the mouse still doesn't repeat
    // the action or its refusal.
    if (!ui->IsDesignationMode() || !InMap(cell) || cell == m_lastPainted)
        return;
    // The first cell on the map settles the polarity for the whole stroke. If it already has the
    // mode's task, the stroke removes, and cells without one are not given one on the way.
    if (!InMap(m_dragAnchor)) {
        m_dragAnchor = cell;
        m_paintAdds = DecidePolarity(mode, cell);
    }
    // A quick stroke skips cells between two events: the line between them is painted, each
    // cell once, the one the last event painted excepted.
    const std::vector<sf::Vector2i> stroke =
        InMap(m_lastPainted) ? HexLine(m_lastPainted, cell) : std::vector<sf::Vector2i>{cell};
    for (const sf::Vector2i& step : stroke) {
        if (step != m_lastPainted && InMap(step))
            PaintCell(mode, step);
    }
    // Events off the map or over the HUD don't get this far, so the last cell is kept, and a
    // stroke that returns is joined by a line to the place where it left.
    m_lastPainted = cell;
}

// True means the stroke adds: the first cell doesn't yet have what the mode paints. The task types
// tested here must match those PaintCell removes for the same mode, or a stroke could decide to
// remove and find nothing to take.
bool GameInput::DecidePolarity(int mode, sf::Vector2i cell) const
{
    const TaskManager* tasks = m_enginePtrs.m_taskManager;
    const auto hasTask = [&](int type) { return tasks->HasTasksAt(cell.x, cell.y, type, 1); };
    switch (mode) {
    case 2:
        return !hasTask(1);
    case 3:
        // Either of the two task types makes the stroke a removal, and PaintCell then removes
        // both.
        return !hasTask(3) && !hasTask(4);
    case 4:
        return !hasTask(7);
    case 6:
        return !hasTask(9);
    case 8:
        return !hasTask(5);
    case 15:
        return !Tribe()->IsWaterSupplyCell(cell.x, cell.y);
    case 16:
        return !m_enginePtrs.m_pathM->IsMovementForbidden(cell.x, cell.y);
    case 19:
        return !Tribe()->IsStockpileCell(cell.x, cell.y);
    case 26:
        return !hasTask(14);
    // Modes 22 and 25 end here: they can't remove, and PaintCell doesn't look at the polarity for
    // them.
    default:
        return true;
    }
}

void GameInput::PaintCell(int mode, sf::Vector2i cell)
{
    UserTribe* tribe = Tribe();
    const int c = cell.x;
    const int r = cell.y;
    // The polarity isn't checked again per cell, so an adding stroke also calls the designation on
    // cells that already have the task, and that call has to deal with it.
    switch (mode) {
    case 2:
        m_paintAdds ? DesignateBurn(c, r) : RemoveTasksAt(cell, {1});
        break;
    case 3:
        m_paintAdds ? DesignateExtract(c, r) : RemoveTasksAt(cell, {3, 4});
        break;
    case 4:
        m_paintAdds ? DesignateButcher(c, r) : RemoveTasksAt(cell, {7});
        break;
    case 6:
        m_paintAdds ? PaintBuild(cell) : RemoveTasksAt(cell, {9});
        break;
    case 8:
        m_paintAdds ? DesignateGather(c, r) : RemoveTasksAt(cell, {5});
        break;
    case 25:
        DesignateStockpile(c, r, CarriableCategories(*m_enginePtrs.m_gom));
        break;
    case 26:
        m_paintAdds ? DesignateResetTrap(c, r) : RemoveTasksAt(cell, {14});
        break;
    case 15:
        if (m_paintAdds)
            tribe->AddWaterSupplyCell(cell.x, cell.y);
        else
            tribe->RemoveWaterSupplyCell(cell.x, cell.y);
        break;
    case 16:
        // The movement bits are relaxed atomics: painting them takes no lock.
        m_enginePtrs.m_pathM->SetMovementForbidden(cell.x, cell.y, m_paintAdds);
        break;
    case 19:
        PaintStockpileCell(cell);
        break;
    case 22:
        ExpandInfluence(cell);
        break;
    default:
        break;
    }
}

void GameInput::PaintStockpileCell(sf::Vector2i cell)
{
    UserTribe* tribe = Tribe();
    const int stockpile = tribe->GetSelectedStockpile();
    // Stockpile numbers start at 1; anything lower means none is selected. The refusal is silent,
    // with an empty sound name.
    if (stockpile < 1) {
        Refuse("No stockpile selected. Choose a stockpile before assigning hexes.", "");
        return;
    }
    if (m_paintAdds)
        tribe->AddStockpileCell(cell.x, cell.y, stockpile);
    else
        tribe->RemoveStockpileCell(cell.x, cell.y, stockpile);
}

void GameInput::ExpandInfluence(sf::Vector2i cell)
{
    UserTribe* tribe = Tribe();
    // Tested again for each painted cell, so a stroke that uses up the influence halfway is
    // refused from there on.
    if (tribe->GetAvailableInfluence() < 1) {
        Refuse("Prosperity too low, cannot expand influence", "sfxError");
        return;
    }
    tribe->ExpandInfluence(cell.x, cell.y, 1, true);
    // Refreshed after the expansion, so that the summary reflects what was just spent.
    m_enginePtrs.m_ui->m_panelSummary.UpdateProsperity();
}

// ---------------------------------------------------------------------------------------------
// Clicks

void GameInput::ApplyDesignation()
{
    const sf::Vector2i cell = m_clicker->m_clickTile;
    const int mode = m_enginePtrs.m_ui->GetMouseMode();
    // Handles the modes that act once per press. Painting modes fall to the default and are served
    // by PaintDesignation, which HandleLeftClick calls next.
    switch (mode) {
    case 5:
        Log("ALERT: Haven't chosen a data yet");
        break;
    case 9:
        PlaceMeetingPoint(cell);
        break;
    case 10:
        CancelTasksAt(cell);
        break;
    case 12:
    case 13:
        // Mode 12 forbids the objects on the cell, mode 13 allows them again.
        SetObjectsForbidden(cell, mode == 12);
        break;
    case 14:
        Log("ALERT: Haven't chosen a designation yet");
        break;
    case 18:
        ToggleWorkArea(cell);
        break;
    default:
        break;
    }
}

void GameInput::SetObjectsForbidden(sf::Vector2i cell, bool forbidden)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    // The map pointer, cell and flag are captured by value because the request runs after this
    // call has ended.
    m_enginePtrs.m_gom->QueueRequest(
        [map, cell, forbidden] { map->SetCellObjectsForbidden(cell.x, cell.y, forbidden); });
}

void GameInput::ToggleWorkArea(sf::Vector2i cell)
{
    // The area's sign is an object: the toggle runs on the logic thread, and decides there, so
    // that two clicks before a tick toggle twice.
    GOM* gom = m_enginePtrs.m_gom;
    gom->QueueRequest([gom, cell] {
        // The tribe is looked up when the request runs, not at the click, so a tribe that has gone
        // by then is simply skipped.
        UserTribe* tribe = gom->m_tribeM.m_userTribe.get();
        if (tribe == nullptr)
            return;
        if (tribe->IsWorkArea(cell.x, cell.y))
            tribe->RemoveWorkArea(cell.x, cell.y);
        else
            tribe->AddWorkArea(cell);
    });
}

namespace {

// The meeting building on the cell, if it still stands there.
boost::shared_ptr<VGO> MeetingBuildingAt(const LocalMap& map, sf::Vector2i cell)
{
    // Must come before the cell is indexed, as the array access itself has no range check here.
    if (!map.IsInMap(cell.x, cell.y))
        return nullptr;
    boost::shared_ptr<VGO> building = map.m_cells[cell.x][cell.y].GetBuilding();
    // A building of another kind counts as none, so the caller puts up a new meeting building
    // instead of moving the wrong one.
    return building && building->m_category == ObjType::eMeeting ? building : nullptr;
}

// Takes the old meeting point's area and fire away and stands the meeting building on the new
// cell: the old one moved, or a new one when an extraction has taken the old one down.
void MoveMeetingPoint(const EnginePtrs& ptrs, UserTribe& tribe, sf::Vector2i from, sf::Vector2i to)
{
    LocalMap* map = ptrs.m_localMap;
    const boost::shared_ptr<VGO> building = MeetingBuildingAt(*map, from);
    if (building)
        map->m_cells[from.x][from.y].RemoveBuilding();
    // The old area goes before the new one is added. In the other order, a short move could strip
    // influence from cells that the two areas share.
    tribe.RemoveInfluenceRadius(from.x, from.y, kMeetingRadius, true);
    map->RemoveFireAt(from.x, from.y);
    if (building) {
        // The cell position, the screen position and the new cell's building id are three separate
        // records of where the building stands; missing one would leave them in disagreement.
        building->SetObjPos(to.x, to.y);
        building->SetScreenPos(TileToPixel(to.x, to.y));
        map->m_cells[to.x][to.y].SetBuilding(building->m_id);
    } else {
        Building::Create(ObjInitParams(to.x, to.y, "Meeting", "Main", ptrs));
    }
    tribe.ExpandInfluence(to.x, to.y, kMeetingRadius, false);
    tribe.SetMeetingPoint(to.x, to.y);
}

void MakeFirstMeetingPoint(const EnginePtrs& ptrs, UserTribe& tribe, sf::Vector2i cell)
{
    Log("BUGTRACKER: New meeting pt", cell.x, cell.y);
    Building::Create(ObjInitParams(cell.x, cell.y, "Meeting", "Main", ptrs));
    Log("BUGTRACKER: New meeting about to add influence");
    tribe.ExpandInfluence(cell.x, cell.y, kMeetingRadius, false);
    Log("BUGTRACKER: New meeting about to set point");
    tribe.SetMeetingPoint(cell.x, cell.y);
}

} // namespace

void GameInput::PlaceMeetingPoint(sf::Vector2i cell)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    // Tested at the click, so that the player gets the refusal at once and not at a later tick.
    if (!map->IsPassable(cell.x, cell.y)) {
        Refuse("Hex not passable, can't place Meeting Point", "sfxError");
        return;
    }
    if (map->IsCellReserved(cell.x, cell.y)) {
        Refuse("Hex blocked by object, can't place Meeting Point", "sfxError");
        return;
    }
    // The building, its influence and the point change together on the logic thread, which
    // runs the request also while the game is paused.
    const EnginePtrs ptrs = m_enginePtrs;
    // The bundle is captured as a local copy; naming m_enginePtrs in the lambda would capture this
    // object instead.
    ptrs.m_gom->QueueRequest([ptrs, cell] {
        // Keep this order, worldMutex before worldMutex2: taking them the other way round
        // elsewhere could deadlock.
        LockGuard world(worldMutex);
        LockGuard world2(worldMutex2);
        UserTribe* tribe = ptrs.m_gom->m_tribeM.m_userTribe.get();
        if (tribe == nullptr)
            return;
        // Read inside the request, so that of two clicks before a tick the second moves the point
        // from where the first put it.
        const sf::Vector2i from = tribe->GetMeetingPoint();
        // A stored point outside the map means that none has been placed yet.
        if (ptrs.m_localMap->IsInMap(from.x, from.y))
            MoveMeetingPoint(ptrs, *tribe, from, cell);
        else
            MakeFirstMeetingPoint(ptrs, *tribe, cell);
    });
}
