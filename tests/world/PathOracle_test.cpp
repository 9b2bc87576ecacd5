#include "PathKit.h"

#include "core/Conversions.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

using namespace path_test;

namespace {

// The search written out as its rules read, step by step and with nothing cached: plain grids
// zero-filled per search, two heaps with the stated sifting rules, every neighbour weighed anew.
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

    // The mover may be null (then the map's passability decides). `furthest` counts 100
    // expansions instead of testing the target.
    Result Run(Animal* mover, sf::Vector2i from, sf::Vector2i to, int limit,
               const std::string& cost, int startDirection, bool furthest)
    {
        const std::size_t cells = static_cast<std::size_t>(m_width * m_height);
        m_open.assign(cells, 0);
        m_closed.assign(cells, 0);
        m_pathMap.assign(cells, 0);
        m_heaps[0].clear();
        m_heaps[1].clear();
        m_current = 0;

        Result result;
        Push(m_heaps[0], {from.x, from.y, 0, 0});
        int expansions = 0;
        while (!m_heaps[m_current].empty()) {
            const Node node = Pop(m_heaps[m_current]);
            m_open[Index(node.x, node.y)] = 0;
            m_closed[Index(node.x, node.y)] = 1;
            ++result.pops;
            result.last = {node.x, node.y};
            if (furthest ? expansions++ == 100 : result.last == to) {
                result.found = true;
                break;
            }
            Expand(mover, node, from, limit, cost, startDirection, furthest);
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

    int TypeCost(const Node& p, sf::Vector2i n, const std::string& cost)
    {
        const LocalMap& map = m_kit.Map();
        if (cost == "Radiru") {
            int typeCost = TruncToInt(map.GetPathCost(n.x, n.y));
            if (map.m_waterLayer.IsDeepWater(n.x, n.y))
                typeCost += 30;
            else if (map.m_waterLayer.GetWater(n.x, n.y) > 0)
                typeCost += 10;
            return typeCost;
        }
        if (cost == "Wild") {
            const UserTribe* tribe = m_kit.Gom().m_tribeM.m_userTribe.get();
            return tribe != nullptr && tribe->IsInWorkGrid(n.x, n.y) ? 20 : 0;
        }
        if (cost == "River")
            return (map.m_groundLayer.GetHeight(p.x, p.y) - map.m_groundLayer.GetHeight(n.x, n.y)) *
                   1200;
        return 0;
    }

    void Expand(Animal* mover, const Node& p, sf::Vector2i reference, int limit,
                const std::string& cost, int startDirection, bool furthest)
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
            Node node{n.x, n.y, p.f, p.g};
            node.g = TruncToInt(static_cast<float>(node.g) + 5.f * map.GetMoveCost(n.x, n.y) +
                                static_cast<float>(TypeCost(p, n, cost)));
            const double dx = n.x - reference.x;
            const double dy = n.y - reference.y;
            const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
            node.f = furthest ? node.g / 5 - distance : node.g + distance;
            int& open = m_open[Index(n.x, n.y)];
            if (node.f > limit) {
                m_closed[Index(n.x, n.y)] = 1;
            } else if (open == 0) {
                open = node.f;
                Push(m_heaps[m_current], node);
                m_pathMap[Index(n.x, n.y)] = d;
            } else if (node.f < open) {
                open = node.f;
                m_pathMap[Index(n.x, n.y)] = d;
                Replace(node);
            }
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
    std::vector<int> m_open, m_closed, m_pathMap;
    std::vector<Node> m_heaps[2];
    int m_current = 0;
};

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
        const LiteralSearch::Result expected = literal.Run(
            mover.get(), route.from, route.to, route.limit, cost, StartDirection(seed), false);
        EXPECT_EQ(ok, expected.found);
        EXPECT_EQ(kit.Paths().GetLastPops(), expected.pops);
        if (expected.found) {
            EXPECT_EQ(mover->m_pathfinder.GetPath(), expected.path);
        }
        found += ok ? 1 : 0;
    }
    EXPECT_GE(found, 7);

    {
        SCOPED_TRACE("flight");
        const sf::Vector2i from = standable(80, 40);
        kit.Rand().m_objRand.Seed(++seed);
        const sf::Vector2i cell = kit.Paths().FindFurthestPos(deer, from.x, from.y, 0, 0, 500);
        const LiteralSearch::Result expected =
            literal.Run(deer.get(), from, {-1, -1}, 500, "Wild", StartDirection(seed), true);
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
            literal.Run(nullptr, from, to, 10000, "River", StartDirection(seed), false);
        EXPECT_EQ(course, literal.Course(from, expected.last));
        EXPECT_EQ(kit.Paths().GetLastPops(), expected.pops);
        EXPECT_GT(course.size(), 100u);
    }
}
