#include "world/paths/PathM.h"

#include "core/Archive.h"
#include "world/map/LocalMap.h"

void PathM::ResizeGrids()
{
    sf::Vector2i size(0, 0);
    if (m_enginePtrs.m_localMap != nullptr) {
        size = m_enginePtrs.m_localMap->m_mapData.m_size;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_movementForbidden.Resize(std::max(0, size.x), std::max(0, size.y));
}

bool PathM::IsOnGrid(int column, int row) const
{
    return column >= 0 && row >= 0 && column < m_movementForbidden.GetWidth() &&
           row < m_movementForbidden.GetHeight();
}

bool PathM::IsMovementForbidden(int column, int row) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return IsOnGrid(column, row) && m_movementForbidden.Get(column, row) != 0;
}

void PathM::SetMovementForbidden(int column, int row, bool forbidden)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (IsOnGrid(column, row)) {
        m_movementForbidden.Set(column, row, forbidden ? 1 : 0);
    }
}

template <class Archive> void PathM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_movementForbidden;
}

template void PathM::serialize(boost::archive::text_oarchive&, unsigned);
template void PathM::serialize(boost::archive::text_iarchive&, unsigned);
