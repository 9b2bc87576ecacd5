#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Game kinds without a rotation draw, standing anywhere.
boost::shared_ptr<VGO> Leather(TestWorld& kit, int x, int y, int container = -1)
{
    return kit.Create("Hide", "Leather", x, y, container);
}

} // namespace

TEST(VgoPosition, StepsBetweenCells)
{
    TestWorld kit(TestWorld::ObjectsStart());
    struct Case {
        sf::Vector2i from, to;
        int steps;
    };
    const Case cases[] = {
        {{2, 2}, {2, 5}, 3}, {{1, 3}, {4, 3}, 3}, {{0, 0}, {1, 0}, 1},
        {{0, 0}, {1, 1}, 2}, {{1, 0}, {2, 1}, 1}, {{2, 5}, {2, 2}, 3},
        {{4, 3}, {1, 3}, 3}, {{5, 5}, {2, 2}, 5}, {{2, 2}, {5, 5}, 5},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<VGO> a = Leather(kit, c.from.x, c.from.y);
        boost::shared_ptr<VGO> b = Leather(kit, c.to.x, c.to.y);
        EXPECT_EQ(a->StepsTo(b->m_id), c.steps)
            << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y << ")";
    }

    kit.ClearLog();
    boost::shared_ptr<VGO> a = Leather(kit, 3, 3);
    EXPECT_EQ(a->StepsTo(999999), 10000) << "a vanished target is never near";
    EXPECT_EQ(kit.Log(), "\nALERT: Steps to NULL obj");
}

TEST(VgoPosition, MapEdgeAndOffMapCells)
{
    TestWorld kit(TestWorld::ObjectsStart(50, 40));
    const std::pair<sf::Vector2i, bool> cases[] = {
        {{0, 10}, true}, {{49, 10}, true}, {{10, 0}, true}, {{10, 39}, true}, {{1, 1}, false},
    };
    for (const auto& [cell, edge] : cases)
        EXPECT_EQ(Leather(kit, cell.x, cell.y)->IsOnMapEdge(), edge) << cell.x << "," << cell.y;

    // Off the map: logged, kept, and listed on no cell.
    kit.ClearLog();
    boost::shared_ptr<VGO> lost = Leather(kit, 60, -2);
    EXPECT_EQ(lost->GetPos(), sf::Vector2i(60, -2));
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: m_pos is not on map in setobjpos: Leather Hide"), 1);
    boost::shared_ptr<VGO> moved = Leather(kit, 5, 5);
    kit.ClearLog();
    moved->SetObjPos(50, 3);
    EXPECT_EQ(kit.Log(), "\nALERT: m_pos is not on map in setobjpos: Leather Hide");
    kit.Gom().RemoveObject(lost->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(lost->m_id));
}

TEST(VgoPosition, MatchingRules)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> leather = Leather(kit, 1, 1);
    boost::shared_ptr<VGO> fur = kit.Create("Hide", "Fur", 1, 1);
    boost::shared_ptr<VGO> hat = kit.Create("Hat", "Fur", 1, 1);
    struct Case {
        const char* type;
        const char* name;
        bool leather, fur, hat;
    };
    const Case cases[] = {
        {"Hide", "", true, true, false},     // an empty name: the whole group
        {"Hide", "Fur", false, true, false}, // both: that entry of that group
        {"", "Fur", false, true, true},      // an empty type: the entry in any group
        {"", "", false, false, false},       // both empty: nothing named
        {"Hat", "Leather", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VGO::MatchesInfo(c.type, c.name, leather), c.leather) << c.type << "/" << c.name;
        EXPECT_EQ(VGO::MatchesInfo(c.type, c.name, fur), c.fur) << c.type << "/" << c.name;
        EXPECT_EQ(VGO::MatchesObjInfo(ObjInfo(c.type, c.name), hat), c.hat)
            << c.type << "/" << c.name;
    }
    EXPECT_FALSE(VGO::MatchesInfo("Hide", "", nullptr));
}

TEST(VgoPosition, NearestByKind)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> seeker = Leather(kit, 5, 5);
    Leather(kit, 8, 5); // three steps away
    boost::shared_ptr<VGO> west = Leather(kit, 4, 5);
    boost::shared_ptr<VGO> east = Leather(kit, 6, 5);
    kit.Create("Hide", "Fur", 5, 4);

    EXPECT_FALSE(seeker->FindNearestByInfo(ObjInfo("Hide", "Leather"), 0));
    // West and east are both one step away: the later in the area's order wins.
    EXPECT_EQ(seeker->FindNearestByInfo(ObjInfo("Hide", "Leather"), 3), east);
    // Never itself, even when it is the only match on its own cell.
    boost::shared_ptr<VGO> alone = kit.Create("Trinket", "Bead", 15, 10);
    EXPECT_FALSE(alone->FindNearestByInfo(ObjInfo("Trinket", "Bead"), 2));
    EXPECT_EQ(seeker->FindNearestByInfo(ObjInfo("", "Fur"), 1)->m_group, "Hide");
    (void)west;
}

TEST(VgoPosition, ContainersNestAndHandTheirCellOn)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> basket = kit.Create("Bag", "Basket", 4, 7);
    boost::shared_ptr<VGO> skin = kit.Create("Bag", "Waterskin", 9, 9, basket->m_id);
    boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", 12, 2, skin->m_id);
    EXPECT_EQ(bead->m_pos, sf::Vector2i(12, 2));
    EXPECT_EQ(bead->GetPos(), sf::Vector2i(4, 7));
    EXPECT_EQ(bead->GetPixelPos(), basket->GetPixelPos());

    // An object taken off its cell into a container shows the "Empty" quad, and its own image
    // again once it is out.
    boost::shared_ptr<VGO> shell = kit.Create("Trinket", "Shell", 6, 6);
    kit.Cell(6, 6).UnaddObject(shell->m_id);
    basket->AddContent(shell->m_id);
    EXPECT_EQ(shell->GetPos(), sf::Vector2i(4, 7));
    EXPECT_EQ(kit.Gom().m_objVertex.GetQuadImage(shell->m_id), "Empty");
    basket->RemoveContent(shell->m_id);
    shell->DropContentAt(6, 6);
    EXPECT_EQ(kit.Gom().m_objVertex.GetQuadImage(shell->m_id), "TrinketShell");
    EXPECT_EQ(kit.IdsOn(6, 6), std::vector<int>{shell->m_id});

    // One id twice is listed twice, and one removal takes the first.
    boost::shared_ptr<VGO> box = Leather(kit, 2, 2);
    box->AddContent(bead->m_id);
    box->AddContent(bead->m_id);
    box->AddContent(skin->m_id);
    EXPECT_EQ(box->m_contents, (std::vector<int>{bead->m_id, bead->m_id, skin->m_id}));
    box->RemoveContent(bead->m_id);
    EXPECT_EQ(box->m_contents, (std::vector<int>{bead->m_id, skin->m_id}));
    box->RemoveContent(777777); // not held: nothing changes
    EXPECT_EQ(box->m_contents.size(), 2u);
    EXPECT_FLOAT_EQ(box->GetContentsWeight(), bead->m_weight + skin->m_weight);
    EXPECT_EQ(box->GetContentByInfo(ObjInfo("Bag", "")), skin);
    EXPECT_EQ(box->GetContentByCategory(ObjType::eTrinket), bead);
    EXPECT_FALSE(box->GetContent(basket->m_id));
}

TEST(VgoPosition, RemovingAStorageLeavesItsContentsOnItsCell)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> basket = kit.Create("Bag", "Basket", 4, 7);
    std::vector<boost::shared_ptr<VGO>> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(kit.Create("Trinket", "Shell", 0, 0, basket->m_id));
    // A held id that is no longer registered must not stop the removal.
    basket->m_contents.insert(basket->m_contents.begin(), 999999);

    kit.Gom().RemoveObject(basket->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(basket->m_id));
    std::vector<int> expected;
    for (const auto& item : held) {
        EXPECT_EQ(item->m_containerID, -1);
        EXPECT_EQ(item->GetPos(), sf::Vector2i(4, 7));
        expected.push_back(item->m_id);
    }
    EXPECT_EQ(kit.IdsOn(4, 7), expected);
    EXPECT_TRUE(basket->m_contents.empty());
}

TEST(VgoPosition, BrokenContainerChainsEnd)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> a = Leather(kit, 1, 1);
    boost::shared_ptr<VGO> b = Leather(kit, 2, 2);
    // A cycle, as a damaged save could hold one.
    a->m_containerID = b->m_id;
    b->m_containerID = a->m_id;
    kit.ClearLog();
    EXPECT_EQ(a->GetPos(), sf::Vector2i(1, 1));
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: "), 1);
    a->GetAnimate();
    a->GetDrawRect();

    // A container that is gone: the object's own cell, with one line.
    boost::shared_ptr<VGO> c = Leather(kit, 3, 3);
    c->m_containerID = 999999;
    kit.ClearLog();
    EXPECT_EQ(c->GetPos(), sf::Vector2i(3, 3));
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: "), 1);
    EXPECT_EQ(c->GetAnimate().m_pixelPos, TileToPixel(3, 3));
}
