#include "tribes/UserTribe.h"

void UserTribe::ResizeInfluence(int width, int height)
{
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_influence.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
}

void UserTribe::SetInfluence(int column, int row, int value)
{
    if (column >= 0 && row >= 0 && column < m_width && row < m_height) {
        m_influence[column + row * m_width] = value;
    }
}

bool UserTribe::IsInInfluence(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_width || row >= m_height)
        return false;
    return m_influence[column + row * m_width] > 0;
}
