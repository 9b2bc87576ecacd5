/*
 * Holds the cells of a stockpile and a filter of goods, and counts matching objects lying on those
 * cells. InitFilter has to run before SetAllowed, which changes existing entries but adds none; a
 * kind without an entry stays refused.
 */
#include "objects/stockpiles/OpenStockpile.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "objects/manager/ObjectCatalogue.h"
#include "world/map/LocalMap.h"

#include <algorithm>

void OpenStockpile::InitFilter(const ObjectCatalogue& catalogue)
{
    for (const ObjInfo& info : catalogue.GetAllInfos()) {
        if (IsCarriableType(catalogue.GetCategory(info)))
            m_filter.emplace_back(info, false);
    }
}

void OpenStockpile::InitFilter(const GOM& gom)
{
    InitFilter(gom.GetCatalogue());
}

// Goes on after a match, so repeated entries of a kind stay equal and IsAllowed, which reads the
// first, gives the value set here.
void OpenStockpile::SetAllowed(const ObjInfo& info, bool allowed)
{
    for (auto& [kind, value] : m_filter) {
        if (kind == info)
            value = allowed;
    }
}

bool OpenStockpile::IsAllowed(const ObjInfo& info) const
{
    for (const auto& [kind, value] : m_filter) {
        if (kind == info)
            return value;
    }
    return false;
}

int OpenStockpile::CountAllowed() const
{
    return static_cast<int>(std::count_if(m_filter.begin(), m_filter.end(),
                                          [](const auto& entry) { return entry.second; }));
}

int OpenStockpile::CountStock(const LocalMap& map, const ObjInfo& info) const
{
    GOM* gom = map.m_enginePtrs.m_gom;
    int count = 0;
    for (const sf::Vector2i& cell : m_cells) {
        // A damaged save can hold cells of another map size.
        if (!map.IsInMap(cell.x, cell.y)) {
            // The range test has to come before the map's cell array is indexed; the bad cell is
            // logged and the rest still count.
            Log("ALERT: Stockpile cell outside the map, " + m_name, cell);
            continue;
        }
        const std::vector<int> ids = map.m_cells[cell.x][cell.y].GetObjectIDs();
        for (int id : ids) {
            if (VGO::MatchesInfo(info.m_type, info.m_name, gom->GetObject(id)))
                ++count;
        }
    }
    return count;
}

bool OpenStockpile::HasCell(int x, int y) const
{
    return std::find(m_cells.begin(), m_cells.end(), sf::Vector2i(x, y)) != m_cells.end();
}

void OpenStockpile::AddCell(const sf::Vector2i& cell)
{
    if (!HasCell(cell.x, cell.y))
        m_cells.push_back(cell);
}

void OpenStockpile::RemoveCell(int x, int y)
{
    // The other cells keep their order, and a cell that is not listed changes nothing.
    m_cells.erase(std::remove(m_cells.begin(), m_cells.end(), sf::Vector2i(x, y)), m_cells.end());
}

template <class Archive> void OpenStockpile::serialize(Archive& ar, unsigned)
{
    // One function both saves and loads, so the order of these fields is the layout of the save.
    SaveFormat(ar, 0, this);
    ar& m_cells;
    ar& m_name;
    ar& m_filter;
}

// The template body lives in this source file, so each archive type needs an instantiation here or
// linking fails.
template void OpenStockpile::serialize(boost::archive::text_oarchive&, unsigned);
template void OpenStockpile::serialize(SaveIn&, unsigned);
