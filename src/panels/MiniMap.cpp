/*
 * Keeps the marked ids in a set, so adding one twice or removing an unknown one changes nothing.
 */
#include "panels/MiniMap.h"

void MiniMap::AddMarker(int id)
{
    m_markers.insert(id);
}

void MiniMap::RemoveMarker(int id)
{
    m_markers.erase(id);
}

bool MiniMap::HasMarker(int id) const
{
    return m_markers.count(id) != 0;
}

int MiniMap::GetMarkerCount() const
{
    return static_cast<int>(m_markers.size());
}
