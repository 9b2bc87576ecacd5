/*
 * Answers questions about cells, picks random cells, finds objects near a cell and works out
 * growth chances. The random pickers share two helpers, one for neighbours and one for a radius,
 * which take the condition as a test and fall back to the cell they were given. The object
 * searches go through the id lists of the cells and ask the object manager for each object, except
 * the building search, which walks the manager's own list. Both growth chances rely on CanGrow
 * first and end in InfluenceAndFloor.
 */
#include "world/map/LocalMap.h"

#include "core/Conversions.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"

#include <cmath>

namespace {
const int kConstructBuildingTask = 9;
const int kWinter = 3;
const int kRadiusTries = 32;
const int kEdgeRetries = 100;
} // namespace

// ---------------------------------------------------------------------------------------------
// Cell tests

bool LocalMap::IsEdgeCell(int x, int y) const
{
    // The cell is not checked against the map: x = 0 answers true whatever y is.
    return x == 0 || y == 0 || x == Width() - 1 || y == Height() - 1;
}

bool LocalMap::IsCellReserved(int x, int y) const
{
    if (!IsInMap(x, y))
        return false;
    const MapCell& cell = m_cells[x][y];
    return cell.HasBuilding() || cell.HasPlantOrResource();
}

// ---------------------------------------------------------------------------------------------
// Neighbours and edges

std::vector<sf::Vector2i> LocalMap::GetNeighbourCells(int x, int y) const
{
    return GetNeighbourCellsIn(x, y, Width(), Height());
}

std::vector<sf::Vector2i> LocalMap::GetNeighbourCellsIn(int x, int y, int width, int height)
{
    std::vector<sf::Vector2i> cells;
    ForEachNeighbour({x, y}, width, height,
                     [&cells](const sf::Vector2i& cell, int) { cells.push_back(cell); });
    return cells;
}

std::vector<sf::Vector2i> LocalMap::GetEdgeNeighbours(int x, int y, bool passableOnly) const
{
    std::vector<sf::Vector2i> cells;
    for (const sf::Vector2i& cell : GetNeighbourCells(x, y)) {
        if (IsEdgeCell(cell.x, cell.y) && (!passableOnly || IsPassable(cell.x, cell.y))) {
            cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<sf::Vector2i> LocalMap::GetEdgeCells(int side) const
{
    // A corner belongs to two sides and is listed for both. An unknown side gives an empty list.
    std::vector<sf::Vector2i> cells;
    switch (side) {
    case MapSide::eTop:
        for (int i = 0; i < Width(); ++i)
            cells.emplace_back(i, 0);
        break;
    case MapSide::eRight:
        for (int i = 0; i < Height(); ++i)
            cells.emplace_back(Width() - 1, i);
        break;
    case MapSide::eBottom:
        for (int i = 0; i < Width(); ++i)
            cells.emplace_back(i, Height() - 1);
        break;
    case MapSide::eLeft:
        for (int i = 0; i < Height(); ++i)
            cells.emplace_back(0, i);
        break;
    default:
        break;
    }
    return cells;
}

template <class Test> sf::Vector2i LocalMap::RandomNeighbourWhere(int x, int y, Test test)
{
    // One draw is made whether or not a neighbour passes, so the generator's count does not depend
    // on the map's state.
    const int r = NextMapRandom();
    for (int i = 0; i < 6; ++i) {
        // The draw sets the first direction and the others follow in turn: r = 16 starts at 4 and
        // tries 4, 5, 0, 1, 2, 3. The map check must precede the test, which indexes the cell
        // unchecked.
        const sf::Vector2i cell = Neighbour({x, y}, (r % 6 + i) % 6);
        if (IsInMap(cell.x, cell.y) && test(cell.x, cell.y))
            return cell;
    }
    // The starting cell is returned untested, so a caller has to compare the result with (x, y) to
    // learn that nothing was found.
    return sf::Vector2i(x, y);
}

sf::Vector2i LocalMap::GetWaterNeighbour(int x, int y)
{
    return RandomNeighbourWhere(
        x, y, [this](int nx, int ny) { return m_waterLayer.GetWater(nx, ny) > 0; });
}

sf::Vector2i LocalMap::RandomPassableNeighbour(int x, int y)
{
    return RandomNeighbourWhere(x, y, [this](int nx, int ny) { return IsPassable(nx, ny); });
}

sf::Vector2i LocalMap::RandomFreeNeighbour(int x, int y)
{
    // Free means passable and without animals; the fallback to the own cell promises neither.
    return RandomNeighbourWhere(x, y, [this](int nx, int ny) {
        return IsPassable(nx, ny) && m_cells[nx][ny].CountAnimals() == 0;
    });
}

// ---------------------------------------------------------------------------------------------
// Random cells

int LocalMap::NextBaseRandom()
{
    return m_enginePtrs.m_randGen->m_baseRand.Next();
}

int LocalMap::NextMapRandom()
{
    return m_enginePtrs.m_randGen->m_mapRand.Next();
}

namespace {
// r mod n for a size that a damaged or unset map could leave at 0.
int ModOrZero(int r, int n)
{
    return n > 0 ? r % n : 0;
}
} // namespace

sf::Vector2i LocalMap::RandomCell()
{
    // Two statements keep the order of the draws fixed; as arguments of one constructor call they
    // could be evaluated in either order.
    const int r1 = NextMapRandom();
    const int r2 = NextMapRandom();
    return sf::Vector2i(ModOrZero(r1, Width() - 1), ModOrZero(r2, Height() - 1));
}

sf::Vector2i LocalMap::RandomEdgeCell(bool passable, bool retry)
{
    // Each attempt takes three draws: the pair of sides, the side of that pair, the place along
    // it.
    sf::Vector2i cell;
    if (NextMapRandom() % 2 == 1) {
        cell.x = NextMapRandom() % 2 == 1 ? Width() - 1 : 0;
        cell.y = ModOrZero(NextMapRandom(), Height() - 1);
    } else {
        cell.y = NextMapRandom() % 2 == 1 ? Height() - 1 : 0;
        cell.x = ModOrZero(NextMapRandom(), Width() - 1);
    }
    // The inner call passes retry as false, so the recursion is one level deep. After 100 retries
    // the last cell is returned even if it is impassable, so callers cannot rely on passable. A
    // call takes from 3 to 303 draws.
    if (passable && retry) {
        for (int i = 0; i < kEdgeRetries && !IsPassable(cell.x, cell.y); ++i) {
            cell = RandomEdgeCell(true, false);
        }
    }
    return cell;
}

sf::Vector2i LocalMap::RandomOnEdge(int side, bool passable, bool retry)
{
    // Drawn before the side is looked at, so an unknown side uses up a draw as well.
    const int r = NextMapRandom();
    sf::Vector2i cell;
    switch (side) {
    case MapSide::eTop:
        cell = sf::Vector2i(ModOrZero(r, Width()), 0);
        break;
    case MapSide::eRight:
        cell = sf::Vector2i(Width() - 1, ModOrZero(r, Height()));
        break;
    case MapSide::eBottom:
        cell = sf::Vector2i(ModOrZero(r, Width()), Height() - 1);
        break;
    case MapSide::eLeft:
        cell = sf::Vector2i(0, ModOrZero(r, Height()));
        break;
    default:
        Log("ALERT: RandomOnEdge not set");
        cell = sf::Vector2i(0, 0);
        break;
    }
    // Retries stay on the same side at one draw each, and the last cell is returned when all of
    // them fail.
    if (passable && retry) {
        for (int i = 0; i < kEdgeRetries && !IsPassable(cell.x, cell.y); ++i) {
            cell = RandomOnEdge(side, true, false);
        }
    }
    return cell;
}

sf::Vector2i LocalMap::RandomOnTopOrBottomEdge()
{
    const int r = m_enginePtrs.m_randGen->m_extraRand.Next();
    // The remainder 0 or 1 is doubled to 0 or 2, which are eTop and eBottom; the side numbers must
    // keep these values. The side comes from the extra generator, the place along it from the map
    // generator.
    return RandomOnEdge((r % 2) * 2, true, true);
}

template <class Test>
sf::Vector2i LocalMap::RandomCellInRadiusWhere(int x, int y, int radius, Test test)
{
    const std::vector<sf::Vector2i> cells = TilesInRange(x, y, radius, Width(), Height());
    // Returning here uses no draw and keeps the remainder below from dividing by zero.
    if (cells.empty())
        return sf::Vector2i(x, y);
    // Cells are drawn with repetition, so a rare fitting cell can be missed in 32 tries. The start
    // cell then comes back untested, and the number of draws used depends on the state of the map.
    for (int i = 0; i < kRadiusTries; ++i) {
        const sf::Vector2i& cell = cells[NextMapRandom() % int(cells.size())];
        if (IsInMap(cell.x, cell.y) && IsPassable(cell.x, cell.y) && test(cell))
            return cell;
    }
    return sf::Vector2i(x, y);
}

sf::Vector2i LocalMap::RandomCellInRadius(int x, int y, int radius, bool roomy)
{
    // Cells at drowning depth are refused in either case. With roomy set, a cell filled exactly to
    // capacity is refused too, which agrees with CanGrow.
    return RandomCellInRadiusWhere(x, y, radius, [this, roomy](const sf::Vector2i& cell) {
        return !m_waterLayer.IsAtDrownDepth(cell.x, cell.y) &&
               (!roomy || m_cellCapacity > m_cells[cell.x][cell.y].GetVolumeUsed());
    });
}

sf::Vector2i LocalMap::RandomWaterCellInRadius(int x, int y, int radius)
{
    // The shared helper also demands a passable cell, so impassable water is never chosen.
    return RandomCellInRadiusWhere(x, y, radius, [this](const sf::Vector2i& cell) {
        return m_waterLayer.GetWater(cell.x, cell.y) > 0;
    });
}

// ---------------------------------------------------------------------------------------------
// Objects near cells

std::vector<int> LocalMap::GetObjectIDsInArea(int x, int y, int radius) const
{
    std::vector<int> ids;
    for (const sf::Vector2i& cell : TilesInRange(x, y, radius, Width(), Height())) {
        // Kept in a local so that both iterators of the insert belong to the same list.
        const std::vector<int> cellIds = m_cells[cell.x][cell.y].GetObjectIDs();
        ids.insert(ids.end(), cellIds.begin(), cellIds.end());
    }
    return ids;
}

bool LocalMap::IsVGOAdj(const boost::shared_ptr<VGO>& object, int x, int y, bool freeOnly) const
{
    if (!object) {
        Log("ERROR: isvgoadj given null obj");
        return false;
    }
    // The object's own cell counts as adjacent, and here freeOnly is not asked.
    if (object->GetPos() == sf::Vector2i(x, y))
        return true;
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return false;
    // The search goes by the cells' lists, not by the object's position, so an object listed on a
    // neighbour is found even when its own position is further off.
    for (const sf::Vector2i& cell : GetNeighbourCells(x, y)) {
        for (int id : m_cells[cell.x][cell.y].GetObjectIDs()) {
            boost::shared_ptr<VGO> found = gom->GetObject(id);
            if (found && found->m_id == object->m_id && (!freeOnly || found->IsFree())) {
                return true;
            }
        }
    }
    return false;
}

std::vector<int> LocalMap::GetAnimalsNear(int x, int y, int reach)
{
    return m_segments.GetAnimalsNear(x, y, reach);
}

boost::shared_ptr<VGO> LocalMap::FindClosestFreeBuilding(int x, int y, const ObjInfo& info,
                                                         float minFreeVolume) const
{
    boost::shared_ptr<VGO> best;
    // Also the limit of the search: a building further away than this is not found, and the result
    // is then null.
    int bestDistance = 10000;
    for (const boost::shared_ptr<VGO>& object : m_enginePtrs.m_gom->GetBuildings()) {
        const auto* building = dynamic_cast<const Building*>(object.get());
        if (building == nullptr)
            continue;
        const sf::Vector2i pos = object->GetPos();
        const int dx = x - pos.x;
        const int dy = y - pos.y;
        // Straight-line distance in cell coordinates, not hex steps, cut to a whole number:
        // offsets (1, 0) and (1, 1) both give 1 and count as equal.
        const int distance = static_cast<int>(std::sqrt(double(dy * dy + dx * dx)));
        // Equal distances go to the later building of the list.
        if (distance <= bestDistance && VGO::MatchesInfo(info.m_type, info.m_name, object) &&
            !building->IsOccupied() && building->GetFreeVolume() >= minFreeVolume) {
            best = object;
            bestDistance = distance;
        }
    }
    return best;
}

sf::Vector2i LocalMap::FindObjectCell(int id) const
{
    // Walks the whole map in the worst case. An id listed on several cells gives the one with the
    // smallest x, then the smallest y.
    for (int x = 0; x < int(m_cells.size()); ++x) {
        for (int y = 0; y < int(m_cells[x].size()); ++y) {
            const std::vector<int> ids = m_cells[x][y].GetObjectIDs();
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                return sf::Vector2i(x, y);
        }
    }
    return sf::Vector2i(-1, -1);
}

// ---------------------------------------------------------------------------------------------
// Growth chances

bool LocalMap::CanGrow(int x, int y) const
{
    // The map check must stand first, because IsPassable indexes the passage array unchecked.
    if (!IsInMap(x, y) || !IsPassable(x, y))
        return false;
    // The fraction is dropped, so a fertility of 0.9 counts as none.
    const int fertility = TruncToInt(m_groundLayer.GetGroundDataAt(x, y).GetFertility());
    if (fertility == 0)
        return false;
    // The cheap tests first: the cell's objects and the task list are walked last.
    if (m_waterLayer.GetWater(x, y) + m_waterLayer.GetIce(x, y) > 1)
        return false;
    if (m_cells[x][y].GetVolumeUsed() >= m_cellCapacity)
        return false;
    if (IsCellReserved(x, y))
        return false;
    return !m_enginePtrs.m_taskManager->HasTaskOfTypeAt(kConstructBuildingTask, x, y);
}

float LocalMap::InfluenceAndFloor(int x, int y, float chance) const
{
    const boost::shared_ptr<UserTribe>& tribe = m_enginePtrs.m_gom->m_tribeM.m_userTribe;
    // The user tribe's influence cuts the chance to a quarter. There is no upper limit: a chance
    // may exceed 1.
    if (tribe && tribe->IsInInfluence(x, y))
        chance = chance * 0.25f;
    return chance < 0.f ? 0.f : chance;
}

float LocalMap::GetTreeGrowChance(int x, int y, bool canGrow) const
{
    // Returning before any layer is read makes false a valid answer for a cell off the map; true
    // must come from CanGrow for this same cell.
    if (!canGrow)
        return 0.f;
    const int f = TruncToInt(m_groundLayer.GetGroundDataAt(x, y).GetFertility());
    const int g = m_groundLayer.GetFertility(x, y);
    const int s = m_waterLayer.GetSaturation(x, y);
    // Whole-number mean, squared below: f = 10 and g = 20 give a = 15 and 15 * 15 * 2 / 100.0 =
    // 4.5. With a tree chance of 0, a saturation of 30 makes it 4.8, winter 4.44, and the tribe's
    // influence 1.11.
    const int a = (f + g) / 2;
    float chance = static_cast<float>(a * a * 2 / 100.0 + m_groundLayer.GetTreeChance());
    chance = static_cast<float>(chance + s * 0.01);
    // Winter lowers the chance of trees only, and can take it below 0, which the floor at the end
    // catches.
    if (m_weather.m_season == kWinter)
        chance = static_cast<float>(chance - 0.36);
    return InfluenceAndFloor(x, y, chance);
}

float LocalMap::GetBushGrowChance(int x, int y, bool canGrow) const
{
    if (!canGrow)
        return 0.f;
    const int g = m_groundLayer.GetFertility(x, y);
    const int s = m_waterLayer.GetSaturation(x, y);
    // Linear in the cell's fertility, unlike the trees: g = 20 and s = 30 give 1.0 + 1.5 = 2.5 on
    // top of the bush chance. The top ground's fertility counts only through CanGrow.
    float chance = static_cast<float>(g * 0.05 + m_groundLayer.GetBushChance());
    chance = static_cast<float>(chance + s * 0.05);
    return InfluenceAndFloor(x, y, chance);
}
