#include "objects/manager/GOM.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/stockpiles/StorageSearch.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace {

// Ids are never reused within a run, so a second game continues where the first stopped.
int lastObjectID = 0;

// The lookup lock. Re-entrant, because code holding it may look up again.
std::recursive_mutex gomMutex;

} // namespace

void GOM::InitPtrs(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    m_messenger.InitPtrs(ptrs);
    m_combatSelection.InitPtrs(ptrs);
    m_spawner.InitPtrs(ptrs);
}

void GOM::AddObject(const boost::shared_ptr<VGO>& object)
{
    LockGuard world(worldMutex);
    LockGuard world2(worldMutex2);
    LockGuard lock(gomMutex);
    const int id = ++lastObjectID;
    m_gameObjects.emplace(id, object);
    object->m_id = id;
    if (id % 10000 == 0) {
        Log("Object Count", id);
    }
}

boost::shared_ptr<VGO> GOM::GetObject(int id)
{
    LockGuard lock(gomMutex);
    auto it = m_gameObjects.find(id);
    return it != m_gameObjects.end() ? it->second : boost::shared_ptr<VGO>();
}

void GOM::RemoveMessagesFor(int id)
{
    m_messenger.RemoveFor(id);
}

void GOM::UpdateLabelPositions()
{
}

void GOM::RemoveObject(int id)
{
    if (std::find(m_removeQueue.begin(), m_removeQueue.end(), id) == m_removeQueue.end()) {
        m_removeQueue.push_back(id);
    }
}

void GOM::AddBuilding(const boost::shared_ptr<VGO>& building)
{
    if (building)
        m_buildingIDs.push_back(building->m_id);
}

std::vector<boost::shared_ptr<VGO>> GOM::GetBuildings()
{
    std::vector<boost::shared_ptr<VGO>> buildings;
    for (int id : m_buildingIDs) {
        if (boost::shared_ptr<VGO> building = GetObject(id))
            buildings.push_back(building);
    }
    return buildings;
}

void GOM::BuildCatalogue()
{
    if (m_enginePtrs.m_xmlStore != nullptr)
        m_catalogue.Build(*m_enginePtrs.m_xmlStore);
}

void GOM::InitTribes(const TribeData& tribeData)
{
    m_tribeData = tribeData;
    if (m_enginePtrs.m_xmlStore != nullptr)
        m_itemInfos = ListSheetEntries(m_enginePtrs.m_xmlStore->m_itemSheet);
    m_tribeM.CreateTribes(tribeData);
    if (m_enginePtrs.m_xmlStore != nullptr)
        m_weaponInfos = ListEntriesOfCategory(m_enginePtrs.m_xmlStore->m_itemSheet, "Weapon");
}

boost::shared_ptr<VGO> GOM::FindStorageBuilding(int x, int y, const ObjInfo& kind)
{
    const UserTribe* tribe = m_tribeM.m_userTribe.get();
    return FindStorageAmong(
        GetBuildings(),
        [tribe](int column, int row) {
            return tribe ? tribe->GetStockpileAt(column, row) : nullptr;
        },
        x, y, kind);
}

void GOM::InitGraphics()
{
    m_spawner.Init();
}

void GOM::InitAfterLoad()
{
    for (const auto& entry : m_gameObjects) {
        entry.second->InitPtrs(m_enginePtrs);
    }
}

void GOM::UpdateObjects()
{
    // In id order, from copies taken under the lock, since an update may add or queue objects.
    // An object made during the walk has a larger id than all before it, so a further copy of
    // the ids past the last one updated brings it into the same walk. Removal requests only
    // queue ids, so a queued object is still updated until the end-of-tick removal. For the same
    // reason no object can end during the walk, and plain pointers spare a reference count per
    // object and tick.
    int lastUpdated = 0;
    std::vector<VGO*> objects;
    for (;;) {
        objects.clear();
        {
            LockGuard lock(gomMutex);
            objects.reserve(m_gameObjects.size());
            for (auto it = m_gameObjects.upper_bound(lastUpdated); it != m_gameObjects.end(); ++it)
                objects.push_back(it->second.get());
        }
        if (objects.empty())
            break;
        for (VGO* object : objects)
            object->Update();
        lastUpdated = objects.back()->m_id;
    }
    m_tribeM.Update();
    const Counter* clock = m_enginePtrs.m_counter;
    if (clock != nullptr && clock->IsDayFractionTick(24))
        m_spawner.UpdateResourcePatches(1.f / 24.f);
    m_spawner.Update();
}

void GOM::UpdateRegion(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    sf::Vector2i size(0, 0);
    if (m_enginePtrs.m_localMap != nullptr) {
        size = m_enginePtrs.m_localMap->m_mapData.m_size;
    }
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    lastColumn = std::min(lastColumn, size.x - 1);
    lastRow = std::min(lastRow, size.y - 1);
    m_activeRegion = sf::IntRect(firstColumn, firstRow, std::max(0, lastColumn - firstColumn + 1),
                                 std::max(0, lastRow - firstRow + 1));
}

void GOM::ProcessRemovals()
{
    LockGuard world(worldMutex);
    LockGuard world2(worldMutex2);
    for (int id : m_removeQueue) {
        {
            LockGuard lock(gomMutex);
            m_gameObjects.erase(id);
        }
        m_buildingIDs.remove(id);
        RemoveMessagesFor(id);
    }
    m_removeQueue.clear();
}

int GOM::GetObjectCount()
{
    LockGuard lock(gomMutex);
    return static_cast<int>(m_gameObjects.size());
}

template <class Archive> void GOM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_gameObjects;
    Log("GOM: Num of objects", static_cast<int>(m_gameObjects.size()));
    ar& m_tribeM.m_userTribe;
    if (!m_tribeM.m_userTribe) {
        throw std::runtime_error("GOM: no player's tribe in the save");
    }
    ar& m_buildingIDs;
    ar& m_messenger;
}

template void GOM::serialize(boost::archive::text_oarchive&, unsigned);
template void GOM::serialize(boost::archive::text_iarchive&, unsigned);
