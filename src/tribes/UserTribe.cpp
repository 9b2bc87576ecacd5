#include "tribes/UserTribe.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/UIRequests.h"
#include "creatures/Human.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Audio.h"
#include "world/map/LocalMap.h"

#include <algorithm>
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

sf::Vector2i UserTribe::GetNearestInfluenceCell(int column, int row, bool skipWet,
                                                bool skipOccupied) const
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    int best = 10000;
    sf::Vector2i result(-1, -1);
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (m_influence[x + y * m_width] <= 0 || !map.IsInMap(x, y))
                continue;
            if (skipWet &&
                (map.m_waterLayer.GetWater(x, y) > 0 || map.m_waterLayer.GetIce(x, y) > 0))
                continue;
            if (skipOccupied && !map.m_cells[x][y].GetObjectIDs().empty())
                continue;
            const int d = HexDistance(column, row, x, y);
            if (d <= best) {
                best = d;
                result = sf::Vector2i(x, y);
            }
        }
    }
    return result;
}

sf::Vector2i UserTribe::GetRandomInfluenceCell() const
{
    std::vector<sf::Vector2i> cells;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            if (m_influence[x + y * m_width] > 0)
                cells.emplace_back(x, y);
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    if (cells.empty())
        return sf::Vector2i(0, 0);
    return cells[static_cast<std::size_t>(draw) % cells.size()];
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

void UserTribe::Prepare()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return;
    const sf::Vector2i size = map->m_mapData.m_size;
    if (size.x != m_width || size.y != m_height)
        ResizeInfluence(size.x, size.y);
}

void UserTribe::ExpandInfluence(int column, int row, int radius, bool mustConnect)
{
    const std::vector<sf::Vector2i> range = TilesInRange(column, row, radius, m_width, m_height);
    if (mustConnect) {
        const bool connected = std::any_of(range.begin(), range.end(), [this](sf::Vector2i t) {
            if (IsInInfluence(t.x, t.y))
                return false;
            for (const sf::Vector2i& n : LocalMap::GetNeighbourCellsIn(t.x, t.y, m_width, m_height))
                if (IsInInfluence(n.x, n.y))
                    return true;
            return false;
        });
        if (!connected) {
            if (UIRequests* requests = m_enginePtrs.m_uiRequests)
                requests->Post([](UIRequestTarget& hud) {
                    hud.SetToolTipText("Cannot expand, not connected to current influence or "
                                       "already under influence");
                });
            if (m_enginePtrs.m_audio != nullptr)
                m_enginePtrs.m_audio->PlayUISound("sfxError");
            RebuildWorkGrid();
            return;
        }
    }
    for (const sf::Vector2i& t : range) {
        if (IsInInfluence(t.x, t.y))
            continue;
        SetInfluence(t.x, t.y, 1);
        SetInfluenceCell(t.x, t.y);
        for (const sf::Vector2i& n : LocalMap::GetNeighbourCellsIn(t.x, t.y, m_width, m_height))
            if (IsInInfluence(n.x, n.y))
                SetInfluenceCell(n.x, n.y);
    }
    RebuildWorkGrid();
}

void UserTribe::SetInfluenceCell(int column, int row)
{
    int cost = 1;
    for (const sf::Vector2i& n : LocalMap::GetNeighbourCellsIn(column, row, m_width, m_height))
        if (!IsInInfluence(n.x, n.y))
            ++cost;
    SetInfluence(column, row, cost);
}

void UserTribe::RebuildWorkGrid()
{
    for (int row = 0; row < m_height; ++row)
        for (int column = 0; column < m_width; ++column)
            SetWorkGrid(column, row, IsInInfluence(column, row) ? 1 : 0);
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            // A cell that pays for outside neighbours lies on the border.
            if (m_influence[column + row * m_width] <= 1)
                continue;
            for (const sf::Vector2i& c : TilesInRange(column, row, 3, m_width, m_height))
                SetWorkGrid(c.x, c.y, 1);
        }
    }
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

bool UserTribe::IsWaterSupplyCell(int column, int row) const
{
    const sf::Vector2i cell(column, row);
    return std::find(m_waterSupplyCells.begin(), m_waterSupplyCells.end(), cell) !=
           m_waterSupplyCells.end();
}

void UserTribe::AddWaterSupplyCell(int column, int row)
{
    if (!IsWaterSupplyCell(column, row))
        m_waterSupplyCells.emplace_back(column, row);
}

void UserTribe::RemoveWaterSupplyCell(int column, int row)
{
    m_waterSupplyCells.remove(sf::Vector2i(column, row));
}

std::vector<ObjInfo> UserTribe::GetClothingChoices() const
{
    std::vector<ObjInfo> choices;
    for (BodyPart::Part part : BodyPart::DefaultPartList()) {
        const std::vector<ObjInfo> kinds = m_enginePtrs.m_gom->GetWearablesForBodyPart(part);
        choices.insert(choices.end(), kinds.begin(), kinds.end());
    }
    return choices;
}

bool UserTribe::AnyMemberHasProfession() const
{
    for (int id : m_members) {
        const auto member = boost::dynamic_pointer_cast<Human>(m_enginePtrs.m_gom->GetObject(id));
        if (member && !member->IsDead() && member->m_career.HasProfession(Profession::eShaman))
            return true;
    }
    return false;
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

std::vector<boost::shared_ptr<VGO>> UserTribe::GetMemberObjects() const
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return {};
    const std::list<int> members = GetMembers();
    std::vector<boost::shared_ptr<VGO>> objects =
        gom->GetObjects(std::vector<int>(members.begin(), members.end()));
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const boost::shared_ptr<VGO>& object) {
                                     return object->m_category != ObjType::eHuman;
                                 }),
                  objects.end());
    return objects;
}

template <class Archive> void UserTribe::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 6, this);
    if (format >= 2)
        ar& boost::serialization::base_object<GenTribe>(*this); // added in format 2: id, members
    sf::Vector2i meetingPoint = GetMeetingPoint();
    ar& meetingPoint;
    m_meetingPoint.store(meetingPoint, std::memory_order_relaxed);
    ar& m_width& m_height& m_influence;
    if (format == 1)
        ar& m_name; // format 1 kept the name here; the base part holds it from format 2 on
    if (format >= 3)
        ar& m_stockpiles& m_lastStockpileID& m_defaultStockpile; // added in format 3
    if (format >= 4)
        ar& m_tracker; // added in format 4
    if (format >= 5)
        ar& m_nomadModifier& m_procreateModifier; // added in format 5
    if (format >= 6)
        ar& m_waterSupplyCells; // added in format 6
    // A damaged save must fail its load rather than be indexed out of bounds later.
    if (Archive::is_loading::value &&
        (m_width < 0 || m_height < 0 ||
         m_influence.size() !=
             static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))) {
        throw std::runtime_error("UserTribe: influence grid does not match its size");
    }
    if (Archive::is_loading::value) {
        m_workGrid.assign(m_influence.size(), 0);
        RebuildWorkGrid();
    }
}

template void UserTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void UserTribe::serialize(boost::archive::text_iarchive&, unsigned);
