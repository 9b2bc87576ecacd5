/*
 * Picks the nearest storage building for a kind of goods by first filtering the buildings by
 * category, class, stockpile and free space, then measuring distance among those left.
 */
#include "objects/stockpiles/StorageSearch.h"

#include "core/ContainerHelpers.h"
#include "core/ObjType.h"
#include "objects/buildings/Building.h"
#include "objects/stockpiles/OpenStockpile.h"

boost::shared_ptr<VGO> FindStorageAmong(const std::vector<boost::shared_ptr<VGO>>& buildings,
                                        const StockpileAt& stockpileAt, int x, int y,
                                        const ObjInfo& kind)
{
    std::vector<boost::shared_ptr<VGO>> candidates;
    for (const auto& object : buildings) {
        if (!object || !IsHomeType(object->m_category))
            continue;
        // A damaged save or the creation fallback can pair a home category with another class.
        auto building = boost::dynamic_pointer_cast<Building>(object);
        if (!building)
            continue;
        const sf::Vector2i cell = building->GetPos();
        // An empty function counts as no stockpile anywhere; calling it would throw.
        const boost::shared_ptr<const OpenStockpile> stockpile =
            stockpileAt ? stockpileAt(cell.x, cell.y) : nullptr;
        if (stockpile && stockpile->IsAllowed(kind) && building->GetFreeVolume() > 0.f)
            candidates.push_back(object);
    }
    // The result is the object as listed, not the cast pointer, and the distance search never gets
    // an empty list.
    if (candidates.empty())
        return nullptr;
    return FindClosestObject(x, y, candidates);
}
