#include "panels/MiniMap.h"

#include "core/GlobalLocks.h"

void MiniMap::AddMarker(int id)
{
    LockGuard lock(uiMutex);
    m_markers.insert(id);
}

void MiniMap::RemoveMarker(int id)
{
    LockGuard lock(uiMutex);
    m_markers.erase(id);
}

bool MiniMap::HasMarker(int id) const
{
    LockGuard lock(uiMutex);
    return m_markers.count(id) != 0;
}

int MiniMap::GetMarkerCount() const
{
    LockGuard lock(uiMutex);
    return static_cast<int>(m_markers.size());
}
