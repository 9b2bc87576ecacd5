#include "PathKit.h"

#include "core/Conversions.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <queue>
#include <string>
#include <utility>
#include <vector>

using namespace path_test;

namespace {

// g after a step from p to its neighbour n: 5 x the move cost of n and the cost type's share,
// added to g in floating point and truncated as a whole.
int StepG(PathKit& kit, int g, sf::Vector2i p, sf::Vector2i n, const std::string& cost)
{
    const LocalMap& map = kit.Map();
    int typeCost = 0;
    if (cost == "Radiru") {
        typeCost = TruncToInt(map.GetPathCost(n.x, n.y));
        if (map.m_waterLayer.IsDeepWater(n.x, n.y))
            typeCost += 30;
        else if (map.m_waterLayer.GetWater(n.x, n.y) > 0)
            typeCost += 10;
    } else if (cost == "Wild") {
        const UserTribe* tribe = kit.Gom().m_tribeM.m_userTribe.get();
        typeCost = tribe != nullptr && tribe->IsInWorkGrid(n.x, n.y) ? 20 : 0;
    } else if (cost == "River") {
        const LayerGround& ground = map.m_groundLayer;
        typeCost = (ground.GetHeight(p.x, p.y) - ground.GetHeight(n.x, n.y)) * 1200;
    }
    return TruncToInt(static_cast<float>(g) + 5.f * map.GetMoveCost(n.x, n.y) +
                      static_cast<float>(typeCost));
}

// The search written out as its rules read, step by step and with nothing cached: plain grids
// zero-filled per search, heaps with the stated sifting rules, every neighbour weighed anew, the
// least step of the map found by a walk over every cell. A path or a flight keeps one heap that
// may hold a cell more than once: a bettered node is passed over when it comes up, and a cell
// whose node has f 0 reads as not open. A river's course digs a bettered node out of two heaps
// and pours them back into one, and closes a cell over the limit.
// The engine may keep whatever it likes between steps, but must pop the same cells and leave the
// same directions.
class LiteralSearch {
public:
    explicit LiteralSearch(PathKit& kit)
        : m_kit(kit), m_width(kit.Map().m_mapData.m_size.x), m_height(kit.Map().m_mapData.m_size.y)
    {
    }

    struct Result {
        bool found = false;
        sf::Vector2i last{-1, -1}; // the cell popped last
        int pops = 0;
        std::list<int> path; // back = first step, as a creature's path holds it
    };

    // A path toward its target, a flight, or a river's course.
    enum class Estimate { eToTarget, eFurthest, eRiver };

    // The mover may be null (then the map's passability decides). Fleeing counts 100
    // expansions instead of testing the target.
    Result Run(Animal* mover, sf::Vector2i from, sf::Vector2i to, int limit,
               const std::string& cost, int startDirection, Estimate estimate)
    {
        const std::size_t cells = static_cast<std::size_t>(m_width * m_height);
        m_open.assign(cells, 0);
        m_closed.assign(cells, 0);
        m_pathMap.assign(cells, 0);
        m_heaps[0].clear();
        m_heaps[1].clear();
        m_current = 0;
        m_estimate = estimate;
        m_reference = estimate == Estimate::eToTarget ? to : from;
        m_leastStep = LeastStep();

        Result result;
        Push(m_heaps[0], {from.x, from.y, Weigh({from.x, from.y}, 0), 0});
        m_open[Index(from.x, from.y)] = m_heaps[0].front().f;
        const bool furthest = estimate == Estimate::eFurthest;
        int expansions = 0;
        while (!m_heaps[m_current].empty()) {
            const Node node = Pop(m_heaps[m_current]);
            if (estimate != Estimate::eRiver && node.f != 0 &&
                node.f != m_open[Index(node.x, node.y)])
                continue;
            m_closed[Index(node.x, node.y)] = 1;
            ++result.pops;
            result.last = {node.x, node.y};
            if (furthest ? expansions++ == 100 : result.last == to) {
                result.found = true;
                break;
            }
            Expand(mover, node, limit, cost, startDirection);
        }
        if (result.found && !furthest) {
            for (sf::Vector2i cell = to; cell != from;) {
                const int d = m_pathMap[Index(cell.x, cell.y)];
                result.path.push_back(d);
                cell = Neighbour(cell, OppositeDirection(d));
            }
        }
        return result;
    }

    // The river's course from the end (or the cell popped last) back toward the start.
    std::vector<sf::Vector2i> Course(sf::Vector2i from, sf::Vector2i last)
    {
        std::vector<sf::Vector2i> course;
        for (sf::Vector2i cell = last; cell != from;) {
            course.push_back(cell);
            cell = Neighbour(cell, OppositeDirection(m_pathMap[Index(cell.x, cell.y)]));
        }
        return course;
    }

private:
    struct Node {
        int x, y, f, g;
    };

    int Index(int x, int y) const { return x + y * m_width; }

    // The least of 5 x the move cost, whole, and any negative path cost over every cell.
    int LeastStep() const
    {
        const LocalMap& map = m_kit.Map();
        double least = 63;
        for (int x = 0; x < m_width; ++x) {
            for (int y = 0; y < m_height; ++y) {
                const float share = 5.f * map.GetMoveCost(x, y);
                least =
                    std::min(least, std::floor(double(share)) +
                                        std::min(0.0, std::trunc(double(map.GetPathCost(x, y)))));
            }
        }
        return least > 0 ? static_cast<int>(least) : 0;
    }

    int Weigh(sf::Vector2i n, int g) const
    {
        if (m_estimate == Estimate::eToTarget)
            return g + m_leastStep * HexDistance(n.x, n.y, m_reference.x, m_reference.y);
        const double dx = n.x - m_reference.x;
        const double dy = n.y - m_reference.y;
        const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        return m_estimate == Estimate::eFurthest ? g / 5 - distance : g + distance;
    }

    static void Push(std::vector<Node>& heap, const Node& node)
    {
        heap.push_back(node);
        for (std::size_t i = heap.size() - 1; i > 0 && heap[(i - 1) / 2].f > heap[i].f;
             i = (i - 1) / 2) {
            std::swap(heap[i], heap[(i - 1) / 2]);
        }
    }

    static Node Pop(std::vector<Node>& heap)
    {
        const Node root = heap.front();
        const Node last = heap.back();
        heap.pop_back();
        if (heap.empty())
            return root;
        std::size_t hole = 0;
        while (2 * hole + 2 < heap.size()) {
            const std::size_t left = 2 * hole + 1;
            const std::size_t child = heap[left + 1].f > heap[left].f ? left : left + 1;
            heap[hole] = heap[child];
            hole = child;
        }
        if (2 * hole + 1 < heap.size()) {
            heap[hole] = heap[2 * hole + 1];
            hole = 2 * hole + 1;
        }
        heap[hole] = last;
        for (; hole > 0 && heap[(hole - 1) / 2].f > heap[hole].f; hole = (hole - 1) / 2)
            std::swap(heap[hole], heap[(hole - 1) / 2]);
        return root;
    }

    void Expand(Animal* mover, const Node& p, int limit, const std::string& cost,
                int startDirection)
    {
        const LocalMap& map = m_kit.Map();
        for (int i = 0; i < 6; ++i) {
            const int d = (startDirection + i) % 6;
            const sf::Vector2i n = Neighbour({p.x, p.y}, d);
            if (!map.IsInMap(n.x, n.y) || m_closed[Index(n.x, n.y)] != 0)
                continue;
            if (mover != nullptr ? !mover->CanMoveTo(p.x, p.y, n.x, n.y)
                                 : !map.IsPassable(n.x, n.y))
                continue;
            Node node{n.x, n.y, 0, StepG(m_kit, p.g, {p.x, p.y}, n, cost)};
            node.f = Weigh(n, node.g);
            const int index = Index(n.x, n.y);
            const bool river = m_estimate == Estimate::eRiver;
            if (node.f > limit) {
                if (river)
                    m_closed[index] = 1;
                continue;
            }
            if (m_open[index] != 0 && node.f >= m_open[index])
                continue;
            const bool bettered = m_open[index] != 0;
            m_open[index] = node.f;
            m_pathMap[index] = d;
            if (river && bettered)
                Replace(node);
            else
                Push(m_heaps[m_current], node);
        }
    }

    void Replace(const Node& node)
    {
        std::vector<Node>* current = &m_heaps[m_current];
        std::vector<Node>* other = &m_heaps[1 - m_current];
        while (!current->empty() &&
               (current->front().x != node.x || current->front().y != node.y)) {
            Push(*other, Pop(*current));
        }
        if (!current->empty())
            Pop(*current);
        if (current->size() > other->size()) {
            m_current = 1 - m_current;
            std::swap(current, other);
        }
        while (!current->empty())
            Push(*other, Pop(*current));
        m_current = 1 - m_current;
        Push(m_heaps[m_current], node);
    }

    PathKit& m_kit;
    int m_width;
    int m_height;
    std::vector<int> m_open, m_closed, m_pathMap; // m_open: the f of the cell's last push
    std::vector<Node> m_heaps[2];
    int m_current = 0;
    Estimate m_estimate = Estimate::eToTarget;
    sf::Vector2i m_reference;
    int m_leastStep = 0;
};

// The least g with which any way leads from one cell to the other, by a plain Dijkstra over the
// same cells, step costs and mover, without a limit; -1 when no way leads there.
int CheapestWay(PathKit& kit, Animal& mover, sf::Vector2i from, sf::Vector2i to,
                const std::string& cost)
{
    const LocalMap& map = kit.Map();
    const int width = map.m_mapData.m_size.x;
    std::vector<int> best(static_cast<std::size_t>(width * map.m_mapData.m_size.y), -1);
    using Entry = std::pair<int, sf::Vector2i>;
    const auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    best[from.x + from.y * width] = 0;
    open.push({0, from});
    while (!open.empty()) {
        const auto [g, cell] = open.top();
        open.pop();
        if (g != best[cell.x + cell.y * width])
            continue;
        if (cell == to)
            return g;
        for (int d = 0; d < 6; ++d) {
            const sf::Vector2i next = Neighbour(cell, d);
            if (!map.IsInMap(next.x, next.y) || !mover.CanMoveTo(cell.x, cell.y, next.x, next.y))
                continue;
            const int nextG = StepG(kit, g, cell, next, cost);
            int& known = best[next.x + next.y * width];
            if (known < 0 || nextG < known) {
                known = nextG;
                open.push({nextG, next});
            }
        }
    }
    return -1;
}

// The g of the mover's path, step by step from the start.
int CostAlong(PathKit& kit, Animal& mover, sf::Vector2i from, const std::string& cost)
{
    int g = 0;
    for (const sf::Vector2i& cell : PathKit::Walk(mover, from)) {
        g = StepG(kit, g, from, cell, cost);
        from = cell;
    }
    return g;
}

// The start direction the engine will draw: the same seed in a unit of the test's own.
int StartDirection(int seed)
{
    RandUnit unit;
    unit.Seed(seed);
    return unit.Next() % 6;
}

struct Route {
    const char* what;
    sf::Vector2i from;
    sf::Vector2i to;
    int limit;
    const char* cost; // "" lets the mover's kind choose
    bool member;
};

} // namespace

// On a generated map with river, coast, walls, forbidden cells and the tribe's work grounds, each
// route's search pops the cells and returns the path that the rules written out literally give,
// for every cost type, a tight limit, an unreachable target, the flight search and a river.
TEST(PathOracle, SearchesFollowTheRulesWrittenOut)
{
    PathKit kit(water_test::GameDataDir());
    kit.Generate(water_test::Settings(160, 80, "Default", 4321, true, true));
    kit.SetUpWeather();
    LocalMap& map = kit.Map();
    UserTribe& tribe = *kit.Gom().m_tribeM.m_userTribe;
    tribe.ResizeInfluence(160, 80);
    for (int x = 70; x < 85; ++x)
        for (int y = 30; y < 45; ++y)
            tribe.SetWorkGrid(x, y, 1);
    for (int y = 20; y < 60; ++y)
        kit.Paths().SetMovementForbidden(100, y, true);
    for (int y = 35; y < 50; ++y) {
        auto wall = kit.Store(60, y, ObjType::eStructure);
        wall->SetImpassable(true);
    }
    for (int x = 40; x < 50; ++x)
        map.m_cells[x][40].AddMoveCostSpeed(2.5f, 0.f);
    for (int x = 40; x < 50; ++x)
        map.m_cells[x][42].SetPathCost(7.f);

    const auto standable = [&map](int x, int y) {
        for (int r = 0; r < 40; ++r) {
            for (const sf::Vector2i& cell : TilesInRange(x, y, r, 160, 80)) {
                if (map.IsPassable(cell.x, cell.y) &&
                    map.m_waterLayer.GetWater(cell.x, cell.y) == 0)
                    return cell;
            }
        }
        return sf::Vector2i(x, y);
    };
    ASSERT_FALSE(map.IsPassable(60, 40));
    const Route routes[] = {
        {"a walk past the wall", standable(50, 42), standable(70, 42), 2000, "", false},
        {"a member's walk past the forbidden cells", standable(90, 40), standable(110, 40), 2000,
         "", true},
        {"across the map", standable(3, 40), standable(156, 40), 2000, "", false},
        {"a member across the dear cells", standable(35, 41), standable(55, 41), 2000, "", true},
        {"through the work grounds", standable(65, 37), standable(90, 37), 2000, "Wild", false},
        {"neutral", standable(20, 10), standable(40, 70), 2000, "Neutral", false},
        {"a limit that closes cells", standable(50, 20), standable(80, 25), 180, "", false},
        {"a raider by the tribe's costs", standable(10, 60), standable(30, 20), 2000, "Radiru",
         false},
        {"into the wall", standable(50, 42), sf::Vector2i(60, 40), 400, "", false},
        {"start on the target", standable(30, 30), standable(30, 30), 2000, "", true},
    };

    auto member = kit.Member(0, 0);
    auto deer = kit.Creature(0, 0);
    LiteralSearch literal(kit);
    int seed = 100;
    int found = 0;
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        const boost::shared_ptr<Animal> mover =
            route.member ? boost::shared_ptr<Animal>(member) : boost::shared_ptr<Animal>(deer);
        const std::string cost = *route.cost != '\0'      ? route.cost
                                 : mover->IsPlayerTribe() ? "Radiru"
                                                          : "Wild";
        kit.Rand().m_objRand.Seed(++seed);
        const bool ok = kit.Paths().CalculatePath(mover, route.from.x, route.from.y, route.to.x,
                                                  route.to.y, 0, route.limit, route.cost);
        const LiteralSearch::Result expected =
            literal.Run(mover.get(), route.from, route.to, route.limit, cost, StartDirection(seed),
                        LiteralSearch::Estimate::eToTarget);
        EXPECT_EQ(ok, expected.found);
        EXPECT_EQ(kit.Paths().GetLastPops(), expected.pops);
        if (expected.found) {
            EXPECT_EQ(mover->m_pathfinder.GetPath(), expected.path);
        }
        found += ok ? 1 : 0;
    }
    EXPECT_GE(found, 7);

    // Flight from the open, from beside the wall and from the coast.
    for (const sf::Vector2i& near : {sf::Vector2i(80, 40), {58, 42}, {3, 40}, {140, 10}}) {
        SCOPED_TRACE(testing::Message() << "flight from near " << near.x << "," << near.y);
        const sf::Vector2i from = standable(near.x, near.y);
        kit.Rand().m_objRand.Seed(++seed);
        const sf::Vector2i cell = kit.Paths().FindFurthestPos(deer, from.x, from.y, 0, 0, 500);
        const LiteralSearch::Result expected =
            literal.Run(deer.get(), from, {-1, -1}, 500, "Wild", StartDirection(seed),
                        LiteralSearch::Estimate::eFurthest);
        EXPECT_EQ(cell, expected.found ? expected.last : sf::Vector2i(-1, -1));
        EXPECT_EQ(kit.Paths().GetLastPops(), expected.pops);
    }
    {
        SCOPED_TRACE("river");
        const sf::Vector2i from(20, 15);
        const sf::Vector2i to(140, 65);
        kit.Rand().m_objRand.Seed(++seed);
        const std::vector<sf::Vector2i> course =
            kit.Paths().GetWanderingRiver(from.x, from.y, to.x, to.y, 10000);
        const LiteralSearch::Result expected =
            literal.Run(nullptr, from, to, 10000, "River", StartDirection(seed),
                        LiteralSearch::Estimate::eRiver);
        EXPECT_EQ(course, literal.Course(from, expected.last));
        EXPECT_EQ(kit.Paths().GetLastPops(), expected.pops);
        EXPECT_GT(course.size(), 100u);
    }
}

// On each shipped map type, generated with river and coast and given dear and cheap cells, the
// tribe's work grounds and forbidden cells: between random pairs of cells, a deer's and a tribe
// member's path costs what a plain Dijkstra finds least. A limit of exactly that cost still
// finds it; one less finds none. Cheap cells (a negative path cost) lower the estimate's unit,
// so the members' paths across them stay cheapest too.
TEST(PathOracle, EveryPathFoundIsACheapestOne)
{
    int found = 0;
    for (const char* type : {"Default", "Highlands", "Wetland"}) {
        SCOPED_TRACE(type);
        PathKit kit(water_test::GameDataDir());
        kit.Generate(water_test::Settings(160, 80, type, 2468, true, true));
        LocalMap& map = kit.Map();
        RandUnit pick;
        pick.Seed(97);
        const auto anyCell = [&pick] { return sf::Vector2i(pick.Next() % 160, pick.Next() % 80); };
        for (int i = 0; i < 300; ++i) {
            const sf::Vector2i dear = anyCell();
            map.m_cells[dear.x][dear.y].AddMoveCostSpeed(float(pick.Next() % 9) * 0.375f, 0.f);
            const sf::Vector2i priced = anyCell();
            map.m_cells[priced.x][priced.y].SetPathCost(float(pick.Next() % 12) - 3.5f);
        }
        UserTribe& tribe = *kit.Gom().m_tribeM.m_userTribe;
        tribe.ResizeInfluence(160, 80);
        for (int x = 60; x < 90; ++x)
            for (int y = 20; y < 50; ++y)
                tribe.SetWorkGrid(x, y, 1);
        for (int y = 10; y < 70; ++y)
            kit.Paths().SetMovementForbidden(110, y, true);

        auto member = kit.Member(0, 0);
        auto deer = kit.Creature(0, 0);
        const auto standable = [&] {
            for (;;) {
                const sf::Vector2i cell = anyCell();
                if (map.IsPassable(cell.x, cell.y) && !map.m_waterLayer.IsDeepWater(cell.x, cell.y))
                    return cell;
            }
        };
        for (int i = 0; i < 24; ++i) {
            const sf::Vector2i from = standable();
            const sf::Vector2i to = standable();
            const boost::shared_ptr<Animal> mover =
                i % 2 == 0 ? boost::shared_ptr<Animal>(member) : boost::shared_ptr<Animal>(deer);
            const std::string cost = i % 2 == 0 ? "Radiru" : "Wild";
            SCOPED_TRACE(testing::Message() << cost << " from " << from.x << "," << from.y << " to "
                                            << to.x << "," << to.y);
            const int least = CheapestWay(kit, *mover, from, to, cost);
            const bool ok =
                kit.Paths().CalculatePath(mover, from.x, from.y, to.x, to.y, 0, 2000, "");
            ASSERT_EQ(ok, least >= 0 && least <= 2000) << least;
            if (!ok)
                continue;
            ++found;
            EXPECT_EQ(CostAlong(kit, *mover, from, cost), least);
            if (i % 4 < 2 && least > 0) {
                EXPECT_TRUE(
                    kit.Paths().CalculatePath(mover, from.x, from.y, to.x, to.y, 0, least, ""));
                EXPECT_EQ(CostAlong(kit, *mover, from, cost), least);
                EXPECT_FALSE(
                    kit.Paths().CalculatePath(mover, from.x, from.y, to.x, to.y, 0, least - 1, ""));
            }
        }
    }
    EXPECT_GE(found, 50);
}
