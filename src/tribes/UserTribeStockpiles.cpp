// The player's tribe's stockpiles and the storage questions of the goals and tasks.

#include "tribes/UserTribe.h"

#include "core/Log.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "tribes/TribeM.h"
#include "world/map/LocalMap.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// The pointer is tested first, so an empty one is simply no storage building.
bool IsStorageBuilding(const boost::shared_ptr<VGO>& building)
{
    return building &&
           (building->m_category == ObjType::eHome || building->m_category == ObjType::ePit);
}

// The kind's "stats"/"volume" from its entry, else its group; 0 when neither has it.
float KindVolume(const XMLStore* store, const ObjInfo& kind)
{
    if (store == nullptr)
        return 0.f;
    const XMLDoc* sheet = store->GetSheetForInfo(kind);
    if (sheet == nullptr)
        return 0.f;
    // The entry is asked for first because its volume takes precedence over the group's.
    if (HasCCCC(sheet, kind.m_type, kind.m_name, "stats", "volume"))
        return ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "stats", "volume");
    return ReadCCCFloat(sheet, kind.m_type, "stats", "volume");
}

} // namespace

// The filter is set up before the lock, while no one else can reach the new stockpile; it becomes
// visible with emplace_back.
int UserTribe::CreateStockpile()
{
    auto stockpile = boost::make_shared<OpenStockpile>();
    if (const GOM* gom = m_enginePtrs.m_gom)
        stockpile->InitFilter(*gom);
    TribeM::Guard lock(TribeM::GetMutex());
    // DeleteStockpile does not lower the counter, so a removed stockpile's id is not handed out
    // again here.
    const int id = ++m_lastStockpileID;
    stockpile->m_name = "Stockpile " + std::to_string(id);
    m_stockpiles.emplace_back(id, stockpile);
    return id;
}

void UserTribe::DeleteStockpile(int id)
{
    {
        TribeM::Guard lock(TribeM::GetMutex());
        if (id != m_defaultStockpile) {
            // A holder of the shared pointer keeps its stockpile until it lets go.
            m_stockpiles.remove_if([id](const auto& entry) { return entry.first == id; });
            // Clears the selection whichever stockpile was selected, even if the id matched none.
            m_selectedStockpile = 0;
            return;
        }
    }
    // Reached only for the default stockpile, and after the block has released the mutex.
    ShowTooltip("Cannot delete default stockpile");
}

void UserTribe::RenameStockpile(int id, const std::string& name)
{
    TribeM::Guard lock(TribeM::GetMutex());
    if (const boost::shared_ptr<OpenStockpile> stockpile = GetStockpile(id))
        stockpile->m_name = name;
}

// An unknown id is logged and gives an empty pointer, which the callers here test before use. The
// pointer shares ownership, so it stays usable after the entry is removed.
boost::shared_ptr<OpenStockpile> UserTribe::GetStockpile(int id) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    for (const auto& entry : m_stockpiles)
        if (entry.first == id)
            return entry.second;
    Log("ALERT: Openstockpile not found", id);
    return {};
}

std::list<int> UserTribe::GetStockpileIds() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    std::list<int> ids;
    for (const auto& entry : m_stockpiles)
        ids.push_back(entry.first);
    return ids;
}

int UserTribe::GetDefaultStockpile() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_defaultStockpile;
}

int UserTribe::GetSelectedStockpile() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_selectedStockpile;
}

// The id is stored unchecked, so it may name no stockpile.
void UserTribe::SetSelectedStockpile(int id)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_selectedStockpile = id;
}

void UserTribe::AddStockpileCell(int column, int row, int id)
{
    TribeM::Guard lock(TribeM::GetMutex());
    if (const boost::shared_ptr<OpenStockpile> stockpile = GetStockpile(id))
        stockpile->AddCell(sf::Vector2i(column, row));
    // Runs even when the id was not found. The 1 sets this apart from the influence border, which
    // AfterAreaChange rebuilds with 0.
    RebuildBorder(1);
}

void UserTribe::RemoveStockpileCell(int column, int row, int id)
{
    TribeM::Guard lock(TribeM::GetMutex());
    if (const boost::shared_ptr<OpenStockpile> stockpile = GetStockpile(id))
        stockpile->RemoveCell(column, row);
    RebuildBorder(1);
}

bool UserTribe::IsStockpileCell(int column, int row) const
{
    return GetStockpileIdAt(column, row) != 0;
}

// If two stockpiles hold the cell, the first in list order answers. 0 stands for none, and
// IsStockpileCell relies on no stockpile having that id.
int UserTribe::GetStockpileIdAt(int column, int row) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    for (const auto& entry : m_stockpiles)
        if (entry.second->HasCell(column, row))
            return entry.first;
    return 0;
}

boost::shared_ptr<OpenStockpile> UserTribe::GetStockpileAt(int column, int row) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    for (const auto& entry : m_stockpiles)
        if (entry.second->HasCell(column, row))
            return entry.second;
    return {};
}

// A stockpile that holds the cell but refuses the kind does not end the search, so a later one on
// the same cell can still accept it.
bool UserTribe::GetStockpileAcceptingAt(int column, int row, const ObjInfo& kind) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    for (const auto& entry : m_stockpiles)
        if (entry.second->HasCell(column, row) && entry.second->IsAllowed(kind))
            return true;
    return false;
}

void UserTribe::AllowStockType(int id, int category, bool allow)
{
    TribeM::Guard lock(TribeM::GetMutex());
    const boost::shared_ptr<OpenStockpile> stockpile = GetStockpile(id);
    if (!stockpile) {
        Log("WARNING: Pile could not be found for allowstocktype");
        return;
    }
    // The switch is applied to each kind of the category in turn, so it overrides choices made
    // earlier for single kinds.
    if (const GOM* gom = m_enginePtrs.m_gom)
        for (const ObjInfo& kind : gom->GetInfosOfCategory(ObjType::Type(category)))
            stockpile->SetAllowed(kind, allow);
}

std::vector<sf::Vector2i> UserTribe::GetStockpileCells() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    std::vector<sf::Vector2i> cells;
    for (const auto& entry : m_stockpiles)
        cells.insert(cells.end(), entry.second->m_cells.begin(), entry.second->m_cells.end());
    return cells;
}

// Counts the cells of the stockpiles that allow the kind, whether or not there is still room on
// them. A cell shared by two such stockpiles counts twice.
int UserTribe::CountStockpileCellsFor(const ObjInfo& kind) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    int cells = 0;
    for (const auto& entry : m_stockpiles)
        if (entry.second->IsAllowed(kind))
            cells += static_cast<int>(entry.second->m_cells.size());
    return cells;
}

// Picks the nearest cell of an allowing stockpile that can still fit the kind's volume, or (-1,
// -1) when there is none. Without a map no cell qualifies.
sf::Vector2i UserTribe::GetStoreCell(int column, int row, const ObjInfo& kind) const
{
    const float volume = KindVolume(m_enginePtrs.m_xmlStore, kind);
    const LocalMap* map = m_enginePtrs.m_localMap;
    TribeM::Guard lock(TribeM::GetMutex());
    int best = 10000;
    sf::Vector2i result(-1, -1);
    for (const auto& entry : m_stockpiles) {
        if (!entry.second->IsAllowed(kind))
            continue;
        for (const sf::Vector2i& p : entry.second->m_cells) {
            if (map == nullptr || !map->IsInMap(p.x, p.y) ||
                !map->m_cells[p.x][p.y].CanFitVolume(volume))
                continue;
            const float dx = float(p.x - column);
            const float dy = float(p.y - row);
            // Straight-line distance over columns and rows, not hex steps, cut to a whole number:
            // offsets (1, 1) and (0, 1) give 1.41 and 1, both counted as 1. On such a tie the
            // later cell wins.
            const int d = static_cast<int>(std::sqrt(dy * dy + dx * dx));
            if (d <= best) {
                best = d;
                result = p;
            }
        }
    }
    return result;
}

// Adds matching items in storage buildings to the stock on the stockpiles' cells. Without an
// object manager the result is 0 for both parts; without a map only the stockpiles drop out.
int UserTribe::CountInContainers(const ObjInfo& kind) const
{
    GOM* gom = m_enginePtrs.m_gom;
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (gom == nullptr)
        return 0;
    TribeM::Guard lock(TribeM::GetMutex());
    int n = 0;
    for (int id : GetContainerItems())
        n += VGO::MatchesObjInfo(kind, gom->GetObject(id)) ? 1 : 0;
    for (const auto& entry : m_stockpiles)
        n += map != nullptr ? entry.second->CountStock(*map, kind) : 0;
    return n;
}

// Goes through the buildings the object manager lists, not just those in the influence area, and
// keeps the contents of homes and pits. The ids are neither sorted nor rid of duplicates, unlike
// those of OwnedIds.
std::vector<int> UserTribe::GetContainerItems() const
{
    GOM* gom = m_enginePtrs.m_gom;
    std::vector<int> ids;
    if (gom == nullptr)
        return ids;
    for (const boost::shared_ptr<VGO>& building : gom->GetBuildings()) {
        if (!IsStorageBuilding(building))
            continue;
        const std::vector<int> contents = building->GetContents();
        ids.insert(ids.end(), contents.begin(), contents.end());
    }
    return ids;
}
