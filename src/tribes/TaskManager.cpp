#include "tribes/TaskManager.h"

#include "core/Archive.h"

void TaskManager::RecordTaskAt(int type, int column, int row)
{
    m_taskCells.emplace_back(type, sf::Vector2i(column, row));
}

bool TaskManager::HasTaskOfTypeAt(int type, int column, int row) const
{
    for (const auto& task : m_taskCells) {
        if (task.first == type && task.second == sf::Vector2i(column, row))
            return true;
    }
    return false;
}

void TaskManager::CreateStokeFireTask(int column, int row, const ObjInfo&)
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    ++m_stokeRequests;
    if (!HasTaskOfTypeAt(2, column, row))
        RecordTaskAt(2, column, row);
}

int TaskManager::GetStokeRequestCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    return m_stokeRequests;
}

void TaskManager::SetPointers(const EnginePtrs& ptrs, Clicker* clicker)
{
    m_enginePtrs = ptrs;
    m_clicker = clicker;
}

void TaskManager::InitPriorities()
{
    const int kLastTaskType = 14;
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    m_nextTaskID = 0;
    for (int type = 1; type <= kLastTaskType; ++type) {
        m_priorities[type] = 1;
    }
}

void TaskManager::Update()
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
}

int TaskManager::GetPriority(int type) const
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    auto it = m_priorities.find(type);
    return it != m_priorities.end() ? it->second : 0;
}

int TaskManager::GetNextTaskID() const
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    return m_nextTaskID;
}

template <class Archive> void TaskManager::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_nextTaskID& m_priorities& m_designationCounts;
}

template void TaskManager::serialize(boost::archive::text_oarchive&, unsigned);
template void TaskManager::serialize(boost::archive::text_iarchive&, unsigned);

void TaskManager::RemoveMaterialEverywhere(const boost::shared_ptr<VGO>&)
{
}
