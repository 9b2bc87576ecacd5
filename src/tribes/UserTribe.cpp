/*
 * Sets up, saves and restores the player's tribe, and answers questions about its meeting point,
 * work areas, water and forbidden cells, default kit and members. Init fills a new tribe or
 * serialize reads a saved one; Prepare must follow either, since it rebuilds what derives from the
 * map and the catalogue. SetMeetingPoint, AddWorkArea and RemoveWorkArea change their state in an
 * inner locked scope and touch the interface, the objects and the borders only after it closes.
 * The questions about members all start from GetMemberObjects and read each Human's career.
 */
#include "tribes/UserTribe.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/UIRequests.h"
#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Audio.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeM.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>

namespace {

// The task kind FindFreeWorkArea asks TaskManager about, to pass over areas where crafting is
// already assigned.
const int kCraftTask = 8;
// AddWorkArea creates this kind and RemoveWorkArea looks for it, so both must use the same
// constant or signs would be left standing.
const ObjInfo kWorkSign("Area", "Work");

// std::remove shifts the kept elements forward and erase cuts off the tail: removing a from {a, b,
// a} leaves {b}. The value must not be a reference into the list itself, because the shifting
// could change it midway.
template <class T> void RemoveAll(T& list, const typename T::value_type& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

template <class T> bool Contains(const T& list, const typename T::value_type& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

UserTribe::UserTribe() = default;

UserTribe::~UserTribe() = default;

void UserTribe::Init(const std::string& name)
{
    GenTribe::Init(name);
    TribeM::Guard lock(TribeM::GetMutex());
    if (const GOM* gom = m_enginePtrs.m_gom) {
        SetColour(gom->m_tribeData.GetColour());
        SetTattooColour(gom->m_tribeData.GetTattooColour());
        SetHairColour(gom->m_tribeData.GetHairColour());
    }
    if (const LocalMap* map = m_enginePtrs.m_localMap)
        ResizeInfluence(map->m_mapData.m_size.x, map->m_mapData.m_size.y);
    SetInfluenceDisplayed(true);
    SetStockpilesDisplayed(true);
    SetWorkAreasDisplayed(true);
    // The stockpile has to exist before the next three calls, which address it by this id.
    m_defaultStockpile = CreateStockpile();
    RenameStockpile(m_defaultStockpile, "Food Pile");
    AllowStockType(m_defaultStockpile, ObjType::eEdible, true);
    AllowStockType(m_defaultStockpile, ObjType::eRawFood, true);
    if (const GOM* gom = m_enginePtrs.m_gom) {
        // A kind listed for two body parts still ends up in the choices once, because
        // SetClothingChoice skips kinds already present. That call locks again, which the
        // recursive mutex allows.
        for (BodyPart::Part part : BodyPart::DefaultPartList())
            for (const ObjInfo& kind : gom->GetWearablesForBodyPart(part))
                SetClothingChoice(kind, true);
    }
    SetEquipmentChoice(ObjInfo("Bag", "Waterskin"), true);
    SetEquipmentChoice(ObjInfo("Knife", "Stone"), true);
}

void UserTribe::Prepare()
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_tracker.SetPointers(m_enginePtrs);
    if (const LocalMap* map = m_enginePtrs.m_localMap) {
        const sf::Vector2i size = map->m_mapData.m_size;
        // Negative sizes are raised to 0 before the cast, since -1 as a size_t would be a huge
        // number. Multiplying as size_t also keeps the product out of int range limits.
        const std::size_t cells =
            std::size_t(std::max(size.x, 0)) * std::size_t(std::max(size.y, 0));
        // An empty grid is simply not sized yet and passes without a log line. A filled one must
        // match: a 100 x 80 map expects 8000 values.
        if (!m_influence.empty() && m_influence.size() != cells)
            Log("ALERT: Influence grid resized to the map", int(m_influence.size()), int(cells));
        ResizeInfluence(size.x, size.y);
    }
    m_objectsValue = 0;
    m_foodSupplyValue = 0;
    // emplace adds only the categories that are missing; a value already in the map stays as it
    // is.
    if (const GOM* gom = m_enginePtrs.m_gom)
        for (ObjType::Type type : gom->GetCatalogue().GetTypeTable().GetAllTypes())
            m_kindValues.emplace(type, 0);
    SetInfluencePreview(false);
    // Without a meeting point the borders and the work grid are not built here; the grid sizes and
    // category entries above are set either way.
    if (!HasMeetingPoint())
        return;
    RebuildBorder(0);
    RebuildBorder(1);
    RebuildBorder(2);
    RebuildWorkGrid();
}

// ---------------------------------------------------------------------------------------------
// Meeting point

bool UserTribe::HasMeetingPoint() const
{
    return GetMeetingPoint() != sf::Vector2i(-1, -1);
}

void UserTribe::SetMeetingPoint(int column, int row)
{
    {
        TribeM::Guard lock(TribeM::GetMutex());
        // The pair is stored as one atomic value, so a lock-free reader sees the old point or the
        // new one, never the column of one with the row of the other.
        m_meetingPoint.store(sf::Vector2i(column, row), std::memory_order_relaxed);
        // Each call counts, so moving the point once after placing it makes the Meeting count 2.
        m_tracker.AddCount(ObjType::eMeeting, 1);
    }
    // The lambda captures nothing, so it stays valid however late the request is run.
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([](UIRequestTarget& hud) {
            hud.EnableAllSideButtons();
            hud.SetSpeedButtonsDisabled(false);
        });
    Log("Setting meeting pt", column, row);
}

// ---------------------------------------------------------------------------------------------
// Work areas, water supply, forbidden cells

bool UserTribe::IsWorkArea(int column, int row) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return Contains(m_workAreas, sf::Vector2i(column, row));
}

void UserTribe::AddWorkArea(const sf::Vector2i& cell)
{
    {
        TribeM::Guard lock(TribeM::GetMutex());
        // The test and the insertion share one hold of the lock, so two callers cannot both add
        // the cell. A repeated cell leaves the method here, before a second sign is created.
        if (Contains(m_workAreas, cell))
            return;
        m_workAreas.push_back(cell);
    }
    if (GOM* gom = m_enginePtrs.m_gom)
        gom->CreateObjectAt(kWorkSign, cell.x, cell.y);
    RebuildBorder(2);
}

void UserTribe::RemoveWorkArea(int column, int row)
{
    const sf::Vector2i cell(column, row);
    {
        TribeM::Guard lock(TribeM::GetMutex());
        // For a cell that is not a work area nothing below runs, so neither signs nor borders are
        // touched.
        if (!Contains(m_workAreas, cell))
            return;
        RemoveAll(m_workAreas, cell);
    }
    GOM* gom = m_enginePtrs.m_gom;
    LocalMap* map = m_enginePtrs.m_localMap;
    // The bounds test must come before m_cells is indexed with the column and row.
    if (gom != nullptr && map != nullptr && map->IsInMap(column, row)) {
        MapCell& mapCell = map->m_cells[column][row];
        // Only the sign goes: a hut built on the work area since outlives the area.
        for (const boost::shared_ptr<VGO>& sign : gom->GetBuildings()) {
            // A dead sign may still be listed among the buildings; skipping it keeps Die from
            // being called on it twice.
            if (sign->GetPos() != cell || !VGO::MatchesObjInfo(kWorkSign, sign) || sign->IsDead())
                continue;
            sign->Die(2);
            // The cell is cleared only if it still refers to this sign, so another building
            // registered there keeps its place.
            if (mapCell.GetBuildingID() == sign->m_id)
                mapCell.RemoveBuilding();
        }
    }
    RebuildBorder(2);
}

std::vector<sf::Vector2i> UserTribe::GetWorkAreas() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_workAreas;
}

sf::Vector2i UserTribe::FindFreeWorkArea(int column, int row) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    const LocalMap* map = m_enginePtrs.m_localMap;
    const TaskManager* tasks = m_enginePtrs.m_taskManager;
    // The starting value is also the search limit: an area whose truncated distance exceeds 10000
    // is never chosen.
    int best = 10000;
    sf::Vector2i result(-1, -1);
    for (const sf::Vector2i& area : m_workAreas) {
        if (map == nullptr || !map->IsInMap(area.x, area.y))
            continue;
        // An empty cell, or an object that is not a Building, gives a null pointer here, so an
        // area without its sign is not offered.
        const auto building =
            boost::dynamic_pointer_cast<Building>(map->m_cells[area.x][area.y].GetBuilding());
        if (!building || building->IsOccupied())
            continue;
        if (tasks != nullptr && tasks->HasTasksAt(area.x, area.y, kCraftTask, 1))
            continue;
        const float dx = float(area.x - column);
        const float dy = float(area.y - row);
        // Truncation makes near distances tie. From (0, 0), the area (3, 4) is at 5 and (5, 1) at
        // 5.09, which also becomes 5; with the <= below, whichever is listed later wins, even if
        // it is slightly farther.
        const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        if (d <= best) {
            best = d;
            result = area;
        }
    }
    return result.x < 0 || result.y < 0 ? sf::Vector2i(-1, -1) : result;
}

void UserTribe::AddWaterSupplyCell(int column, int row)
{
    TribeM::Guard lock(TribeM::GetMutex());
    if (!Contains(m_waterSupplyCells, sf::Vector2i(column, row)))
        m_waterSupplyCells.emplace_back(column, row);
}

void UserTribe::RemoveWaterSupplyCell(int column, int row)
{
    TribeM::Guard lock(TribeM::GetMutex());
    // list::remove does nothing when the cell is absent, so callers need not check first.
    m_waterSupplyCells.remove(sf::Vector2i(column, row));
}

bool UserTribe::IsWaterSupplyCell(int column, int row) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return Contains(m_waterSupplyCells, sf::Vector2i(column, row));
}

std::list<sf::Vector2i> UserTribe::GetWaterSupplyCells() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_waterSupplyCells;
}

int UserTribe::GetWaterSupplyTotal() const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    int total = 0;
    // The loop runs over a copy of the cells, so the tribes lock is already released while the
    // water layer is read. Without a map every cell counts 0.
    for (const sf::Vector2i& cell : GetWaterSupplyCells())
        total += map != nullptr ? map->m_waterLayer.GetWater(cell.x, cell.y) : 0;
    return total;
}

void UserTribe::ForbidCell(int column, int row)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_forbiddenCells.emplace_back(column, row);
}

void UserTribe::AllowCell(int column, int row)
{
    TribeM::Guard lock(TribeM::GetMutex());
    // Every equal entry goes, so a cell forbidden twice is allowed again after one call.
    m_forbiddenCells.remove(std::make_pair(column, row));
}

bool UserTribe::IsForbiddenCell(int column, int row) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return Contains(m_forbiddenCells, std::make_pair(column, row));
}

// ---------------------------------------------------------------------------------------------
// Switches and choices

bool UserTribe::IsInfluenceDisplayed() const
{
    // The preview shows the border even while the player's own switch is off, and ending the
    // preview leaves that switch as it was.
    return m_showInfluence.load(std::memory_order_relaxed) ||
           m_influencePreview.load(std::memory_order_relaxed);
}

bool UserTribe::IsDiplomacyUnlocked() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_diplomacyUnlocked;
}

void UserTribe::SetDiplomacyUnlocked(bool on)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_diplomacyUnlocked = on;
}

std::vector<ObjInfo> UserTribe::GetEquipmentChoices() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_equipmentChoices;
}

std::vector<ObjInfo> UserTribe::GetClothingChoices() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_clothingChoices;
}

bool UserTribe::HasEquipmentChoice(const ObjInfo& kind) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return Contains(m_equipmentChoices, kind);
}

bool UserTribe::HasClothingChoice(const ObjInfo& kind) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return Contains(m_clothingChoices, kind);
}

namespace {

// Works directly on the tribe's vector, so the caller must hold the tribes lock. Switching a kind
// on twice leaves one entry, and switching off an absent kind changes nothing.
void SetChoice(std::vector<ObjInfo>& choices, const ObjInfo& kind, bool on)
{
    if (!on)
        RemoveAll(choices, kind);
    else if (!Contains(choices, kind))
        choices.push_back(kind);
}

} // namespace

void UserTribe::SetEquipmentChoice(const ObjInfo& kind, bool on)
{
    TribeM::Guard lock(TribeM::GetMutex());
    SetChoice(m_equipmentChoices, kind, on);
}

void UserTribe::SetClothingChoice(const ObjInfo& kind, bool on)
{
    TribeM::Guard lock(TribeM::GetMutex());
    SetChoice(m_clothingChoices, kind, on);
}

// ---------------------------------------------------------------------------------------------
// Members

std::vector<boost::shared_ptr<VGO>> UserTribe::GetMemberObjects() const
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return {};
    // The ids are kept in a local so that begin and end below belong to the same list.
    const std::list<int> members = GetMembers();
    std::vector<boost::shared_ptr<VGO>> objects =
        gom->GetObjects(std::vector<int>(members.begin(), members.end()));
    // remove_if keeps the remaining objects in their order, which the callers see as the member
    // order.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const boost::shared_ptr<VGO>& object) {
                                     return object->m_category != ObjType::eHuman;
                                 }),
                  objects.end());
    return objects;
}

namespace {

// The result points into the Human itself, so it is valid only while the caller keeps the member
// alive. An empty pointer or an object that is not a Human gives null.
const Career* CareerOf(const boost::shared_ptr<VGO>& member)
{
    const auto* human = dynamic_cast<const Human*>(member.get());
    return human != nullptr ? &human->m_career : nullptr;
}

} // namespace

// Goes by the career's flag and does not test IsDead, unlike AnyMemberHasProfession, so the two
// can answer differently for the same members.
bool UserTribe::HasShaman() const
{
    for (const boost::shared_ptr<VGO>& member : GetMemberObjects()) {
        const Career* career = CareerOf(member);
        if (career != nullptr && career->GetFlag())
            return true;
    }
    return false;
}

// Despite the general name, only the shaman profession is looked for.
bool UserTribe::AnyMemberHasProfession() const
{
    // Only a living shaman helps the sick.
    for (const boost::shared_ptr<VGO>& member : GetMemberObjects()) {
        const Career* career = CareerOf(member);
        if (career != nullptr && !member->IsDead() && career->HasProfession(Profession::eShaman))
            return true;
    }
    return false;
}

// Dead warriors still on the member list are included, so a caller that needs living ones must
// test IsDead. The shared pointers keep the objects alive while the result is held.
std::vector<boost::shared_ptr<VGO>> UserTribe::GetWarriors() const
{
    std::vector<boost::shared_ptr<VGO>> warriors;
    for (const boost::shared_ptr<VGO>& member : GetMemberObjects()) {
        const Career* career = CareerOf(member);
        if (career != nullptr && career->HasProfession(Profession::eWarrior))
            warriors.push_back(member);
    }
    return warriors;
}

// ---------------------------------------------------------------------------------------------
// After the lock

void UserTribe::ShowTooltip(const std::string& text) const
{
    // The text is captured by value because the caller's string may be gone when the request runs.
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([text](UIRequestTarget& hud) { hud.SetToolTipText(text); });
}

void UserTribe::PlaySound(const std::string& name) const
{
    if (Audio* audio = m_enginePtrs.m_audio)
        audio->PlayUISound(name);
}

// Const because it changes the map's borders and not the tribe. Kind 0 is the influence area and 1
// the stockpiles; any other value rebuilds the work areas.
void UserTribe::RebuildBorder(int kind) const
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return;
    switch (kind) {
    case 0:
        map->m_borders.RebuildInfluence();
        break;
    case 1:
        map->m_borders.RebuildStockpiles();
        break;
    default:
        map->m_borders.RebuildWorkAreas();
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Record

template <class Archive> void UserTribe::serialize(Archive& ar, unsigned)
{
    // A save holds the tribes lock already (World::Save), taken before the file lock.
    const int format = SaveFormat(ar, 5, this);
    // The same statements save and load, so their order is the file layout and must not change for
    // existing formats.
    ar& boost::serialization::base_object<GenTribe>(*this);
    ar& m_waterSupplyCells& m_forbiddenCells& m_workAreas;
    ar& m_stockpiles& m_lastStockpileID& m_influence;
    // An atomic cannot be archived itself, so the value passes through a plain local. When
    // loading, the store below takes over what was read; when saving, it puts back the same value.
    bool showInfluence = m_showInfluence.load();
    ar& showInfluence;
    m_showInfluence.store(showInfluence);
    ar& m_diplomacyUnlocked;
    sf::Vector2i meetingPoint = GetMeetingPoint();
    ar& meetingPoint;
    m_meetingPoint.store(meetingPoint, std::memory_order_relaxed);
    // The grid travels as plain ints for the same reason. On loading, the archive replaces this
    // vector, and its saved length then decides the size of the new grid.
    std::vector<int> workGrid(m_workGrid.size());
    for (std::size_t i = 0; i < workGrid.size(); ++i)
        workGrid[i] = m_workGrid[i].load(std::memory_order_relaxed);
    ar& workGrid;
    ar& m_tracker& m_defaultStockpile;
    // The locals start from the current values, so a save too old to contain a switch leaves it
    // unchanged.
    bool showStockpiles = m_showStockpiles.load();
    bool showWorkAreas = m_showWorkAreas.load();
    // Later fields are read only if the save's format has them: a format 3 save supplies the
    // equipment choices but neither the clothing choices nor the two modifiers. A new field
    // belongs after the last one, behind its own test, with the number given to SaveFormat raised.
    if (format > 0) // added in format 1
        ar& showStockpiles;
    if (format > 1) // added in format 2
        ar& showWorkAreas;
    if (format > 2) // added in format 3
        ar& m_equipmentChoices;
    if (format > 3) // added in format 4
        ar& m_clothingChoices;
    if (format > 4) // added in format 5
        ar& m_nomadModifier& m_procreateModifier;
    if (Archive::is_loading::value) {
        m_showStockpiles.store(showStockpiles);
        m_showWorkAreas.store(showWorkAreas);
        // Atomics can be neither copied nor moved, so the vector cannot be resized in place; a new
        // one of the right length takes over whole.
        m_workGrid = std::vector<std::atomic<std::uint8_t>>(workGrid.size());
        // Anything above 0 becomes 1 and the rest 0, so a saved 7 loads as 1 and a -2 as 0.
        for (std::size_t i = 0; i < workGrid.size(); ++i)
            m_workGrid[i].store(workGrid[i] > 0 ? 1 : 0, std::memory_order_relaxed);
        // Comes last because it needs the stockpiles and their id counter already read.
        FixUpAfterLoad();
    }
}

// Restores the rules the other methods rely on: each stockpile entry holds a stockpile, and the
// counter is not behind any id. With a saved counter of 3 and stockpiles 2 and 5, the counter
// becomes 5.
void UserTribe::FixUpAfterLoad()
{
    // A damaged save may pair an id with no stockpile: the pair is dropped.
    const auto empty = std::remove_if(m_stockpiles.begin(), m_stockpiles.end(),
                                      [](const auto& entry) { return !entry.second; });
    if (empty != m_stockpiles.end()) {
        // The count is taken before the erase, which invalidates the iterator it is measured from.
        Log("ALERT: Stockpile entries without a stockpile dropped",
            int(std::distance(empty, m_stockpiles.end())));
        m_stockpiles.erase(empty, m_stockpiles.end());
    }
    // Ids are never reused: the counter is at least the largest id.
    for (const auto& entry : m_stockpiles)
        m_lastStockpileID = std::max(m_lastStockpileID, entry.first);
    // The grid's shape comes from the map in Prepare; until then the index knows no cells.
    m_width = m_height = 0;
    // The index's keys are column x height + row, so they mean nothing once the height is reset.
    m_areaIndex.clear();
}

// The template's body is in this source file, so code elsewhere can link only to the archive types
// instantiated here.
template void UserTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void UserTribe::serialize(SaveIn&, unsigned);
