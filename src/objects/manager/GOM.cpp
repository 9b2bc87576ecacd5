#include "objects/manager/GOM.h"

#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "objects/core/VGO.h"

#include <algorithm>
#include <mutex>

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
