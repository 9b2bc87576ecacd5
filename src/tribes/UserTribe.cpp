#include "tribes/UserTribe.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "objects/manager/GOM.h"

#include <stdexcept>

void UserTribe::ResizeInfluence(int width, int height)
{
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_influence.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    m_workGrid.resize(m_influence.size(), 0);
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

void UserTribe::SetWorkGrid(int column, int row, int value)
{
    if (column >= 0 && row >= 0 && column < m_width && row < m_height &&
        m_workGrid.size() == m_influence.size()) {
        m_workGrid[column + row * m_width] = value;
    }
}

bool UserTribe::IsInWorkGrid(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_width || row >= m_height ||
        m_workGrid.size() != m_influence.size())
        return false;
    return m_workGrid[column + row * m_width] > 0;
}

bool UserTribe::HasMeetingPoint() const
{
    return GetMeetingPoint() != sf::Vector2i(-1, -1);
}

void UserTribe::SetMeetingPoint(int column, int row)
{
    m_meetingPoint.store(sf::Vector2i(column, row), std::memory_order_relaxed);
    Log("Setting meeting pt", column, row);
}

const OpenStockpile* UserTribe::GetStockpileAt(int column, int row) const
{
    for (const auto& [number, stockpile] : m_stockpiles) {
        if (stockpile.HasCell(column, row))
            return &stockpile;
    }
    return nullptr;
}

void UserTribe::CreateDefaultStockpile(const GOM& gom)
{
    const int id = ++m_lastStockpileID;
    OpenStockpile& stockpile = m_stockpiles[id];
    stockpile.InitFilter(gom);
    stockpile.m_name = "Food Pile";
    m_defaultStockpile = id;
}

int UserTribe::GetStockpileIdAt(int column, int row) const
{
    for (const auto& [number, stockpile] : m_stockpiles) {
        if (stockpile.HasCell(column, row))
            return number;
    }
    return 0;
}

OpenStockpile* UserTribe::GetStockpile(int id)
{
    auto found = m_stockpiles.find(id);
    if (found == m_stockpiles.end()) {
        Log("ALERT: Openstockpile not found", id);
        return nullptr;
    }
    return &found->second;
}

void UserTribe::AddStockpileCell(int column, int row, int id)
{
    if (OpenStockpile* stockpile = GetStockpile(id))
        stockpile->AddCell(sf::Vector2i(column, row));
}

void UserTribe::RemoveStockpileCell(int column, int row, int id)
{
    if (OpenStockpile* stockpile = GetStockpile(id))
        stockpile->RemoveCell(column, row);
}

template <class Archive> void UserTribe::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 3, this);
    sf::Vector2i meetingPoint = GetMeetingPoint();
    ar& meetingPoint;
    m_meetingPoint.store(meetingPoint, std::memory_order_relaxed);
    ar& m_width& m_height& m_influence;
    if (format >= 1)
        ar& m_name; // added in format 1
    if (format >= 2)
        ar& m_stockpiles; // added in format 2
    if (format >= 3)
        ar& m_lastStockpileID& m_defaultStockpile; // added in format 3
    // A damaged save must fail its load rather than be indexed out of bounds later.
    if (Archive::is_loading::value &&
        (m_width < 0 || m_height < 0 ||
         m_influence.size() !=
             static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))) {
        throw std::runtime_error("UserTribe: influence grid does not match its size");
    }
    if (Archive::is_loading::value)
        m_workGrid.assign(m_influence.size(), 0);
}

template void UserTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void UserTribe::serialize(boost::archive::text_iarchive&, unsigned);
