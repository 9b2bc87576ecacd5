#include "world/paths/PathM.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "creatures/Animal.h"
#include "objects/items/Consumable.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstdlib>

void PathM::ResizeGrids()
{
    const sf::Vector2i size = m_enginePtrs.m_localMap->m_mapData.m_size;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_width = std::max(0, size.x);
    m_height = std::max(0, size.y);
    const std::size_t cells =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);

    if (cells != m_forbidCount || !m_movementForbid) {
        auto bits = std::make_unique<std::atomic<std::uint8_t>[]>(cells);
        for (std::size_t i = 0; i < cells; ++i) {
            const std::uint8_t kept =
                i < m_forbidCount ? m_movementForbid[i].load(std::memory_order_relaxed) : 0;
            bits[i].store(kept, std::memory_order_relaxed);
        }
        m_movementForbid = std::move(bits);
        m_forbidCount = cells;
    }

    if (cells != m_pathMap.size())
        m_clearAll = true;
    m_states.assign(cells, 0);
    m_open.assign(cells, 0);
    m_steps.assign(cells, 0);
    m_searchStamp = 0;
    m_distances.resize(cells);
    for (int dy = 0; dy < m_height; ++dy) {
        for (int dx = 0; dx < m_width; ++dx)
            m_distances[Index(dx, dy)] = PathNode::StraightDistance(dx, dy);
    }
    m_pathMap.resize(cells, 0);
    for (int parity = 0; parity < 2; ++parity) {
        for (int d = 0; d < 6; ++d) {
            m_indexSteps[parity][d] =
                kHexNeighbours.dx[parity][d] + kHexNeighbours.dy[parity][d] * m_width;
        }
    }
}

bool PathM::IsOnGrid(int column, int row) const
{
    return column >= 0 && row >= 0 && column < m_width && row < m_height &&
           static_cast<std::size_t>(column + row * m_width) < m_forbidCount;
}

bool PathM::IsMovementForbidden(int column, int row) const
{
    return IsOnGrid(column, row) &&
           m_movementForbid[Index(column, row)].load(std::memory_order_relaxed) != 0;
}

void PathM::SetMovementForbidden(int column, int row, bool forbidden)
{
    if (IsOnGrid(column, row)) {
        m_movementForbid[Index(column, row)].store(forbidden ? 1 : 0, std::memory_order_relaxed);
    }
}

int PathM::GetClosedNode(int x, int y) const
{
    if (!LocalMap::IsInGrid(x, y, m_width, m_height))
        return 0;
    const std::uint32_t state = m_states[Index(x, y)];
    return state >> kFlagBits == m_searchStamp && (state & kClosed) != 0 ? 1 : 0;
}

int PathM::GetPathMap(int x, int y) const
{
    return LocalMap::IsInGrid(x, y, m_width, m_height) ? m_pathMap[Index(x, y)] : 0;
}

// ---------------------------------------------------------------------------------------------
// The search frame. The steps of the inner loop are inline (this file alone calls them), so that
// the compiler may fold them into the searches.

void PathM::ClearGrids()
{
    if (++m_searchStamp == (1u << (32 - kFlagBits))) {
        // After 268 million searches the stamps start again from a clean grid.
        std::fill(m_states.begin(), m_states.end(), 0);
        m_searchStamp = 1;
    }
    if (m_clearAll) {
        std::fill(m_pathMap.begin(), m_pathMap.end(), 0);
        m_clearAll = false;
    } else {
        for (int index : m_touched)
            m_pathMap[index] = 0;
    }
    m_touched.clear();
}

inline std::uint32_t& PathM::StateOf(int index)
{
    std::uint32_t& state = m_states[index];
    if (state >> kFlagBits != m_searchStamp) {
        state = m_searchStamp << kFlagBits;
        m_open[index] = 0;
    }
    return state;
}

void PathM::SetEstimate(Estimate estimate, const sf::Vector2i& reference)
{
    m_estimate = estimate;
    m_reference = reference;
    m_leastStep = m_enginePtrs.m_localMap->GetStepCounts().Least();
}

inline int PathM::EstimateOf(const sf::Vector2i& cell, int g) const
{
    if (m_estimate == Estimate::eToTarget)
        return g + m_leastStep * HexDistance(cell.x, cell.y, m_reference.x, m_reference.y);
    // PathNode's straight distance, from the table.
    const int distance =
        m_distances[Index(std::abs(cell.x - m_reference.x), std::abs(cell.y - m_reference.y))];
    return m_estimate == Estimate::eFurthest ? g / 5 - distance : g + distance;
}

inline void PathM::PushStartNode(int x, int y)
{
    const PathNode start(x, y, 0, EstimateOf(sf::Vector2i(x, y), 0));
    m_openLists[0].Push(start);
    const int index = Index(x, y);
    StateOf(index);
    m_open[index] = start.m_f;
}

inline bool PathM::PopBestNode()
{
    while (!m_openLists[m_currentHeap].Empty()) {
        const PathNode node = m_openLists[m_currentHeap].Pop();
        const int index = Index(node.m_x, node.m_y);
        // A node bettered since it was pushed no longer holds its cell's f. One of f 0 always
        // counts: such a cell reads as not open, so a later way pushes a second node beside it.
        if (!m_keepsCourse && node.m_f != 0 && node.m_f != m_open[index])
            continue;
        StateOf(index) |= kClosed;
        m_currentNode = node;
        m_currentX = node.m_x;
        m_currentY = node.m_y;
        ++m_pops;
        return true;
    }
    return false;
}

inline PathM::Cost PathM::CostOf(const std::string& costType)
{
    if (costType == "Radiru")
        return Cost::eRadiru;
    if (costType == "Wild")
        return Cost::eWild;
    if (costType == "River")
        return Cost::eRiver;
    if (costType == "Neutral")
        return Cost::eNeutral;
    return Cost::eUnknown;
}

inline int PathM::TypeCost(const sf::Vector2i& from, const sf::Vector2i& to, Cost cost,
                           const std::string& costType) const
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    switch (cost) {
    case Cost::eRadiru: {
        int typeCost = TruncToInt(map.GetPathCost(to.x, to.y));
        if (map.m_waterLayer.IsDeepWater(to.x, to.y))
            typeCost += 30;
        else if (map.m_waterLayer.GetWater(to.x, to.y) > 0)
            typeCost += 10;
        return typeCost;
    }
    case Cost::eWild: {
        // Wild creatures keep away from the tribe's work grounds; without a tribe there are none.
        const UserTribe* tribe = m_enginePtrs.m_gom->m_tribeM.m_userTribe.get();
        return tribe != nullptr && tribe->IsInWorkGrid(to.x, to.y) ? 20 : 0;
    }
    case Cost::eRiver: {
        // Downhill is dear and uphill cheap, so the course wanders along the low ground.
        const LayerGround& ground = map.m_groundLayer;
        return (ground.GetHeight(from.x, from.y) - ground.GetHeight(to.x, to.y)) * 1200;
    }
    case Cost::eNeutral:
        return 0;
    case Cost::eUnknown:
        break;
    }
    Log("WARNING: costype not covered", costType);
    return 0;
}

// The step's cost in whole numbers, where the float sum of PathNode::AddStepCost is exact: a
// cell share of at most three binary places and a type share, both at least 0 and below 2^19,
// added to a g in [0, 2^19), need at most 24 significant bits, so the float sum is the exact
// sum and its truncation g + floor(share) + type share.
namespace {
constexpr float kExactBound = 524288.f; // 2^19
} // namespace

inline void PathM::Weigh(std::uint32_t& state, int index, const sf::Vector2i& from,
                         const sf::Vector2i& to, const std::string& costType)
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    state |= kWeighed;
    const bool enterable =
        m_mover ? m_mover->CanMoveTo(from.x, from.y, to.x, to.y) : map.IsPassable(to.x, to.y);
    if (!enterable)
        return;
    state |= kEnterable;
    // The river's share depends on the step, an unknown type's is logged each time.
    if (m_cost == Cost::eRiver || m_cost == Cost::eUnknown)
        return;
    const float share = 5.f * map.GetMoveCost(to.x, to.y);
    const int typeCost = TypeCost(from, to, m_cost, costType);
    // Below 2^19, eight times the share fits an int: a whole number of eighths converts back
    // unchanged.
    const auto wholeEighths = [](float value) {
        return value * 8.f == static_cast<float>(static_cast<int>(value * 8.f));
    };
    if (share >= 0.f && share < kExactBound && typeCost >= 0 &&
        static_cast<float>(typeCost) < kExactBound && wholeEighths(share)) {
        m_steps[index] = static_cast<int>(share) + typeCost;
        state |= kStepKnown;
    }
}

inline int PathM::StepCost(std::uint32_t state, int index, const sf::Vector2i& from,
                           const sf::Vector2i& to, const std::string& costType) const
{
    const int g = m_currentNode.m_g;
    if ((state & kStepKnown) != 0 && g >= 0 && g < static_cast<int>(kExactBound))
        return g + m_steps[index];
    PathNode node(to.x, to.y, g, m_currentNode.m_f);
    node.AddStepCost(m_enginePtrs.m_localMap->GetMoveCost(to.x, to.y),
                     TypeCost(from, to, m_cost, costType));
    return node.m_g;
}

inline void PathM::Consider(int index, const sf::Vector2i& to, int d, int limit,
                            const std::string& costType)
{
    std::uint32_t& state = StateOf(index);
    if ((state & kClosed) != 0)
        return;
    const sf::Vector2i from(m_currentNode.m_x, m_currentNode.m_y);
    if ((state & kWeighed) == 0)
        Weigh(state, index, from, to, costType);
    if ((state & kEnterable) == 0)
        return;

    const int g = StepCost(state, index, from, to, costType);
    const int f = EstimateOf(to, g);
    // Beyond the limit the node is not pushed; a cheaper way found later may still open the cell.
    if (f > limit) {
        if (m_keepsCourse)
            state |= kClosed;
        return;
    }
    int& open = m_open[index];
    if (open == 0) {
        m_touched.push_back(index);
    } else if (f >= open) {
        return;
    } else if (m_keepsCourse) {
        open = f;
        m_pathMap[index] = d;
        ReplaceOpenNode(PathNode(to.x, to.y, g, f));
        return;
    }
    open = f;
    m_pathMap[index] = d;
    m_openLists[m_currentHeap].Push(PathNode(to.x, to.y, g, f));
}

inline void PathM::ExpandNode(int limit, const std::string& costType)
{
    const sf::Vector2i from(m_currentNode.m_x, m_currentNode.m_y);
    const int parity = from.x & 1;
    const int fromIndex = Index(from.x, from.y);
    // Away from the edges every neighbour is on the map.
    const bool inner =
        from.x > 0 && from.y > 0 && from.x < m_searchWidth - 1 && from.y < m_searchHeight - 1;
    for (int d : m_directions) {
        const sf::Vector2i to(from.x + kHexNeighbours.dx[parity][d],
                              from.y + kHexNeighbours.dy[parity][d]);
        if (inner || LocalMap::IsInGrid(to.x, to.y, m_searchWidth, m_searchHeight))
            Consider(fromIndex + m_indexSteps[parity][d], to, d, limit, costType);
    }
}

void PathM::ReplaceOpenNode(const PathNode& node)
{
    PathHeap* current = &m_openLists[m_currentHeap];
    PathHeap* other = &m_openLists[1 - m_currentHeap];
    while (!current->Empty() &&
           (current->Top().m_x != node.m_x || current->Top().m_y != node.m_y)) {
        other->Push(current->Pop());
    }
    if (!current->Empty()) {
        current->Pop(); // the old node of the cell
    }
    // The smaller heap, or the current one on a tie, is poured into the other.
    if (current->Size() > other->Size()) {
        m_currentHeap = 1 - m_currentHeap;
        std::swap(current, other);
    }
    while (!current->Empty()) {
        other->Push(current->Pop());
    }
    m_currentHeap = 1 - m_currentHeap;
    m_openLists[m_currentHeap].Push(node);
}

void PathM::EndSearch()
{
    m_currentX = -1;
    m_currentY = -1;
    m_mover.reset();
    m_keepsCourse = false;
    m_openLists[0].Clear();
    m_openLists[1].Clear();
}

bool PathM::BeginSearch(const boost::shared_ptr<Animal>& mover, int x, int y, bool mapUnitDraw)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (!LocalMap::IsInGrid(x, y, m_width, m_height) || !map->IsInMap(x, y)) {
        if (LogDue("ERROR: Path search starts off the grid"))
            Log("ERROR: Path search starts off the grid", x, y);
        return false;
    }
    m_mover = mover;
    ClearGrids();
    m_currentHeap = 0;
    SetEstimate(Estimate::eFromStart, sf::Vector2i(x, y));
    m_pops = 0;
    ++m_searches;
    RandGen& rand = *m_enginePtrs.m_randGen;
    const int startDirection = (mapUnitDraw ? rand.m_mapRand.Next() : rand.m_objRand.Next()) % 6;
    for (int i = 0; i < 6; ++i)
        m_directions[i] = (startDirection + i) % 6;
    // The map's cells that the grids hold.
    m_searchWidth = std::min(m_width, map->m_mapData.m_size.x);
    m_searchHeight = std::min(m_height, map->m_mapData.m_size.y);
    return true;
}

template <class Goal>
bool PathM::Run(int x, int y, int limit, const std::string& costType, Goal goal)
{
    m_cost = CostOf(costType);
    PushStartNode(x, y);
    while (PopBestNode()) {
        if (goal(m_currentX, m_currentY))
            return true;
        ExpandNode(limit, costType);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Searches

bool PathM::CalculatePath(const boost::shared_ptr<Animal>& mover, int x, int y, int targetX,
                          int targetY, int dropCount, int limit, const std::string& costType)
{
    if (!mover)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string cost =
        !costType.empty() ? costType : (mover->IsPlayerTribe() ? "Radiru" : "Wild");
    if (!BeginSearch(mover, x, y, false))
        return false;
    SetEstimate(Estimate::eToTarget, sf::Vector2i(targetX, targetY));
    const bool found = Run(x, y, limit, cost, [targetX, targetY](int cx, int cy) {
        return cx == targetX && cy == targetY;
    });
    if (found)
        mover->m_pathfinder.BuildPath(x, y, targetX, targetY, m_pathMap, dropCount);
    EndSearch();
    return found;
}

sf::Vector2i PathM::FindFurthestPos(const boost::shared_ptr<Animal>& mover, int x, int y, int, int,
                                    int limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!BeginSearch(mover, x, y, false))
        return sf::Vector2i(-1, -1);
    SetEstimate(Estimate::eFurthest, sf::Vector2i(x, y));
    // The pop after the 100th expansion gives the answer.
    int expansions = 0;
    const bool found =
        Run(x, y, limit, "Wild", [&expansions](int, int) { return expansions++ == 100; });
    const sf::Vector2i result = found ? sf::Vector2i(m_currentX, m_currentY) : sf::Vector2i(-1, -1);
    EndSearch();
    return result;
}

sf::Vector2i PathM::FindNearestDrinkingWater(const boost::shared_ptr<Animal>& mover, int x, int y,
                                             int limit, int minWater, const std::string& costType,
                                             const std::list<sf::Vector2i>& supplyCells)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!BeginSearch(mover, x, y, false))
        return sf::Vector2i(-1, -1);
    const bool found = MayFindDrinkable(minWater, costType, supplyCells) &&
                       Run(x, y, limit, costType, [&](int cx, int cy) {
                           return IsDrinkableCell(cx, cy, minWater, costType, supplyCells);
                       });
    const sf::Vector2i result = found ? sf::Vector2i(m_currentX, m_currentY) : sf::Vector2i(-1, -1);
    EndSearch();
    return result;
}

sf::Vector2i PathM::FindNearestGroundType(const boost::shared_ptr<Animal>& mover, int x, int y,
                                          int limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!BeginSearch(mover, x, y, false))
        return sf::Vector2i(-1, -1);
    const LayerGround& ground = m_enginePtrs.m_localMap->m_groundLayer;
    const bool found =
        MayFindEdibleGround() &&
        Run(x, y, limit, "Radiru", [&ground](int cx, int cy) { return ground.IsEdibleAt(cx, cy); });
    const sf::Vector2i result = found ? sf::Vector2i(m_currentX, m_currentY) : sf::Vector2i(-1, -1);
    EndSearch();
    return result;
}

int PathM::FindNearestFood(const boost::shared_ptr<Animal>& mover, int x, int y, int limit,
                           bool includeStored, const std::vector<int>& takeableTasks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!BeginSearch(mover, x, y, false))
        return -1;
    const auto onCell = [&](int cx, int cy) {
        return FindFoodOnCell(cx, cy, includeStored, takeableTasks);
    };
    int id = -1;
    if (MayFindWithin(x, y, limit, CellOfFood(includeStored, takeableTasks), onCell)) {
        Run(x, y, limit, "Radiru", [&](int cx, int cy) {
            id = onCell(cx, cy);
            return id >= 0;
        });
    }
    EndSearch();
    return id;
}

int PathM::FindNearestObject(const boost::shared_ptr<Animal>& mover, int x, int y,
                             const ObjInfo& kind, int limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!BeginSearch(mover, x, y, false))
        return -1;
    const auto onCell = [&](int cx, int cy) { return FindObjectOnCell(cx, cy, kind, true); };
    int id = -1;
    if (MayFindWithin(x, y, limit, CellOfObject(kind), onCell)) {
        Run(x, y, limit, "Radiru", [&](int cx, int cy) {
            id = onCell(cx, cy);
            return id >= 0;
        });
    }
    EndSearch();
    return id;
}

sf::Vector2i PathM::FindTemperatureRange(int x, int y, int limit, int minimum, int maximum)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!BeginSearch(nullptr, x, y, true))
        return sf::Vector2i(-1, -1);
    const Weather& weather = m_enginePtrs.m_localMap->m_weather;
    const bool found = Run(x, y, limit, "Radiru", [&](int cx, int cy) {
        const int t = TruncToInt(weather.GetTemperature(cx, cy));
        return minimum <= t && t <= maximum;
    });
    const sf::Vector2i result = found ? sf::Vector2i(m_currentX, m_currentY) : sf::Vector2i(-1, -1);
    EndSearch();
    return result;
}

sf::Vector2i PathM::FindNearestEdge(int x, int y, int limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!BeginSearch(nullptr, x, y, false))
        return sf::Vector2i(-1, -1);
    const LocalMap& map = *m_enginePtrs.m_localMap;
    const bool found =
        Run(x, y, limit, "Radiru", [&map](int cx, int cy) { return map.IsEdgeCell(cx, cy); });
    const sf::Vector2i result = found ? sf::Vector2i(m_currentX, m_currentY) : sf::Vector2i(-1, -1);
    EndSearch();
    return result;
}

std::vector<sf::Vector2i> PathM::GetWanderingRiver(int x, int y, int endX, int endY, int limit)
{
    std::vector<sf::Vector2i> course;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!BeginSearch(nullptr, x, y, false))
        return course;
    m_keepsCourse = true;
    Run(x, y, limit, "River", [endX, endY](int cx, int cy) { return cx == endX && cy == endY; });

    // Back from the end (or the last cell taken) along the entry directions. Every cell's entry
    // was set from a cell closed before it, so the walk reaches the start; the bound only guards
    // against a grid changed under the search.
    const sf::Vector2i start(x, y);
    sf::Vector2i cell(m_currentX, m_currentY);
    const std::size_t maxSteps = m_pathMap.size();
    while (cell != start && course.size() < maxSteps) {
        course.push_back(cell);
        cell = Neighbour(cell, OppositeDirection(m_pathMap[Index(cell.x, cell.y)]));
        if (!LocalMap::IsInGrid(cell.x, cell.y, m_width, m_height))
            break;
    }
    EndSearch();
    return course;
}

// ---------------------------------------------------------------------------------------------
// Cell tests

bool PathM::IsDrinkableCell(int x, int y, int minWater, const std::string& costType,
                            const std::list<sf::Vector2i>& supplyCells) const
{
    if (m_enginePtrs.m_localMap->m_waterLayer.GetWater(x, y) < minWater)
        return false;
    // Tribe members drink only where the tribe fetches its water.
    if (costType != "Radiru")
        return true;
    return std::find(supplyCells.begin(), supplyCells.end(), sf::Vector2i(x, y)) !=
           supplyCells.end();
}

bool PathM::MayFindDrinkable(int minWater, const std::string& costType,
                             const std::list<sf::Vector2i>& supplyCells) const
{
    // The tribe drinks at its few supply cells only; others at any water.
    if (costType == "Radiru") {
        for (const sf::Vector2i& cell : supplyCells) {
            if (IsDrinkableCell(cell.x, cell.y, minWater, costType, supplyCells))
                return true;
        }
        return false;
    }
    return m_enginePtrs.m_localMap->m_waterLayer.MayHoldWater(minWater);
}

bool PathM::MayFindEdibleGround() const
{
    return m_enginePtrs.m_localMap->m_groundLayer.GetEdibleCellCount() > 0;
}

namespace {

// Free, or held only by one of the takeable tasks (ascending ids).
bool IsFood(const VGO& object, const std::vector<int>& takeableTasks)
{
    if (object.m_category != ObjType::eEdible || object.IsDead() || object.IsLocked())
        return false;
    if (object.IsReserved() &&
        !std::binary_search(takeableTasks.begin(), takeableTasks.end(), object.GetReservedTaskID()))
        return false;
    const auto* food = dynamic_cast<const Consumable*>(&object);
    return food != nullptr && food->m_hungerRev > 0;
}

bool IsFood(const boost::shared_ptr<VGO>& object, const std::vector<int>& takeableTasks)
{
    return object && IsFood(*object, takeableTasks);
}

bool IsFreeOfKind(const VGO& object, const ObjInfo& kind)
{
    return object.IsFree() && VGO::MatchesInfo(kind.m_type, kind.m_name, object);
}

// The cell's home or pit, where the tribe stores things.
boost::shared_ptr<VGO> StoreOf(const MapCell& cell)
{
    boost::shared_ptr<VGO> building = cell.GetBuilding();
    if (building &&
        (building->m_category == ObjType::eHome || building->m_category == ObjType::ePit)) {
        return building;
    }
    return nullptr;
}

} // namespace

// Food and loose objects lie on few cells, if any: asking whether any cell offers one costs far
// less than a search that walks the whole reachable map and finds none. Whatever a cell offers
// is a registered object, so the candidates of the object list are asked first, each at its
// cell (its outermost container's): the first that offers one answers at a cost that does not
// grow with the map. Only when candidates exist and none of their cells offers one are all the
// cells asked, so that the answer is always the cells'.
sf::Vector2i PathM::CellOfFood(bool includeStored, const std::vector<int>& takeableTasks) const
{
    return CandidateCellThatGives(
        [&](const VGO& object) { return IsFood(object, takeableTasks); },
        [&](int x, int y) { return FindFoodOnCell(x, y, includeStored, takeableTasks); });
}

sf::Vector2i PathM::CellOfObject(const ObjInfo& kind) const
{
    return CandidateCellThatGives([&kind](const VGO& object) { return IsFreeOfKind(object, kind); },
                                  [&](int x, int y) { return FindObjectOnCell(x, y, kind, true); });
}

sf::Vector2i PathM::CandidateCellThatGives(const std::function<bool(const VGO&)>& isCandidate,
                                           const std::function<int(int, int)>& findOnCell) const
{
    bool candidates = false;
    sf::Vector2i given(-1, -1);
    m_enginePtrs.m_gom->AnyObject([&](const VGO& object) {
        if (!isCandidate(object))
            return false;
        candidates = true;
        const sf::Vector2i cell = object.GetPos();
        if (cell.x >= 0 && cell.x < m_width && cell.y >= 0 && cell.y < m_height &&
            findOnCell(cell.x, cell.y) >= 0)
            given = cell;
        return given.x >= 0;
    });
    return given.x >= 0 || !candidates ? given : CellThatGives(findOnCell);
}

sf::Vector2i PathM::CellThatGives(const std::function<int(int, int)>& findOnCell) const
{
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (findOnCell(x, y) >= 0)
                return sf::Vector2i(x, y);
        }
    }
    return sf::Vector2i(-1, -1);
}

// A search pops only cells whose f is within the limit: the g of a cell, at least the least step
// for each step of its hex distance from the start, plus its straight distance from the start.
bool PathM::IsWithinReach(int x, int y, int limit, const sf::Vector2i& cell) const
{
    if (cell == sf::Vector2i(x, y))
        return true; // the start is tested whatever the limit
    const int dx = std::abs(cell.x - x);
    const int dy = std::abs(cell.y - y);
    return m_leastStep * HexDistance(x, y, cell.x, cell.y) + m_distances[Index(dx, dy)] <= limit;
}

// A material sought for a task may lie only beyond the limit, where the search would pop every
// cell within it and find nothing: then the cells within are asked instead, which costs a small
// part of the search and gives the same answer. Over a wide reach the search is let run: it
// mostly ends on a near cell long before it has popped them all.
bool PathM::MayFindWithin(int x, int y, int limit, const sf::Vector2i& given,
                          const std::function<int(int, int)>& findOnCell) const
{
    constexpr int kMostCellsAsked = 8192;
    if (given.x < 0)
        return false;
    if (limit < 0 || IsWithinReach(x, y, limit, given))
        return true;
    // The columns and the rows between two cells are each at most their hex distance and at
    // most their straight distance.
    const int reach = m_leastStep > 0 ? std::min(limit, limit / m_leastStep) : limit;
    const int firstColumn = std::max(0, x - reach);
    const int firstRow = std::max(0, y - reach);
    const int lastColumn = std::min(m_searchWidth - 1, x + reach);
    const int lastRow = std::min(m_searchHeight - 1, y + reach);
    if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > kMostCellsAsked)
        return true;
    for (int cx = firstColumn; cx <= lastColumn; ++cx) {
        for (int cy = firstRow; cy <= lastRow; ++cy) {
            if (IsWithinReach(x, y, limit, sf::Vector2i(cx, cy)) && findOnCell(cx, cy) >= 0)
                return true;
        }
    }
    return false;
}

int PathM::FindFoodOnCell(int x, int y, bool includeStored,
                          const std::vector<int>& takeableTasks) const
{
    const MapCell& cell = m_enginePtrs.m_localMap->m_cells[x][y];
    cell.CopyObjectIDs(m_cellIDs);
    const int onCell = m_enginePtrs.m_gom->FirstObjectOf(
        m_cellIDs, [&](const VGO& object) { return IsFood(object, takeableTasks); });
    if (onCell >= 0 || !includeStored)
        return onCell;
    if (boost::shared_ptr<VGO> store = StoreOf(cell)) {
        for (const boost::shared_ptr<VGO>& object : store->GetEdibleContents()) {
            if (IsFood(object, takeableTasks))
                return object->m_id;
        }
    }
    return -1;
}

int PathM::FindObjectOnCell(int x, int y, const ObjInfo& kind, bool includeStored) const
{
    GOM* gom = m_enginePtrs.m_gom;
    const auto matches = [&kind](const VGO& object) { return IsFreeOfKind(object, kind); };
    const MapCell& cell = m_enginePtrs.m_localMap->m_cells[x][y];
    cell.CopyObjectIDs(m_cellIDs);
    const int onCell = gom->FirstObjectOf(m_cellIDs, matches);
    if (onCell >= 0 || !includeStored)
        return onCell;
    const boost::shared_ptr<VGO> store = StoreOf(cell);
    return store ? gom->FirstObjectOf(store->GetContents(), matches) : -1;
}

// ---------------------------------------------------------------------------------------------
// Saving

template <class Archive> void PathM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // The archive's collection of bool: the count, then each bit. A loaded count other than the
    // map's is brought to size by ResizeGrids.
    std::vector<bool> bits;
    if (!Archive::is_loading::value) {
        bits.resize(m_forbidCount);
        for (std::size_t i = 0; i < m_forbidCount; ++i)
            bits[i] = m_movementForbid[i].load(std::memory_order_relaxed) != 0;
    }
    ar& bits;
    if (Archive::is_loading::value) {
        m_forbidCount = bits.size();
        m_movementForbid = std::make_unique<std::atomic<std::uint8_t>[]>(m_forbidCount);
        for (std::size_t i = 0; i < m_forbidCount; ++i)
            m_movementForbid[i].store(bits[i] ? 1 : 0, std::memory_order_relaxed);
    }
}

template void PathM::serialize(boost::archive::text_oarchive&, unsigned);
template void PathM::serialize(SaveIn&, unsigned);
