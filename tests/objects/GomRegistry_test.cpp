#include "ObjectRoundTrip.h"
#include "support/TestWorld.h"

#include "core/Archive.h"
#include "objects/items/Item.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

using namespace objects_test;
using namespace testing_support;

namespace {

// An item that counts its removals and may queue other ids while it is removed, as a creature
// removed inside a building queues what it wore.
class Probe : public Item {
public:
    void Remove() override
    {
        ++m_removes;
        for (int id : m_queueOnRemove)
            GetGOM()->RemoveObject(id);
        Item::Remove();
    }

    int m_removes = 0;
    std::vector<int> m_queueOnRemove;
};

boost::shared_ptr<Probe> MakeProbe(TestWorld& kit, int x, int y)
{
    ObjInitParams params(x, y, "Hide", "Leather", kit.Ptrs());
    boost::shared_ptr<Probe> probe = RegisterNewObject<Probe>(params);
    probe->LoadItem(params, "");
    probe->Load();
    return probe;
}

} // namespace

TEST(GomRegistry, FirstIdOfARunIsOne)
{
    // In a fresh process, whatever ran before in this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GOM gom;
            auto object = boost::make_shared<VGO>();
            gom.AddObject(object);
            std::exit(object->m_id == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(GomRegistry, IdsContinueAndFollowTheCounter)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> first = kit.Create("Hide", "Leather", 1, 1);
    {
        // A second game in the same run continues the ids.
        GOM next;
        auto other = boost::make_shared<VGO>();
        next.AddObject(other);
        EXPECT_EQ(other->m_id, first->m_id + 1);
    }
    EXPECT_FALSE(kit.Gom().GetObject(0));
    EXPECT_FALSE(kit.Gom().GetObject(-1));

    GOM::SetLastObjectID(500);
    EXPECT_EQ(kit.Create("Hide", "Leather", 1, 1)->m_id, 501);

    kit.ClearLog();
    GOM::SetLastObjectID(9999);
    EXPECT_EQ(kit.Create("Hide", "Leather", 1, 1)->m_id, 10000);
    EXPECT_EQ(CountLines(kit.Log(), "Object Count: 10000"), 1);

    // A counter behind a registered id (a damaged save) never hands that id out again.
    kit.ClearLog();
    GOM::SetLastObjectID(500);
    boost::shared_ptr<VGO> next = kit.Create("Hide", "Leather", 1, 1);
    EXPECT_EQ(next->m_id, 502);
    EXPECT_EQ(kit.Gom().GetObject(501)->m_id, 501);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Object id already registered, taking the next: 501"),
              1);
}

TEST(GomRegistry, RemovalPass)
{
    TestWorld kit(TestWorld::ObjectsStart());
    GOM& gom = kit.Gom();

    // Twice asked, once removed.
    boost::shared_ptr<Probe> twice = MakeProbe(kit, 2, 2);
    gom.RemoveObject(twice->m_id);
    gom.RemoveObject(twice->m_id);
    gom.ProcessRemovals();
    EXPECT_EQ(twice->m_removes, 1);
    EXPECT_FALSE(gom.GetObject(twice->m_id));
    EXPECT_TRUE(gom.m_removeQueue.empty());

    // A stale id at the front stops the pass; the ids behind it go next tick.
    boost::shared_ptr<VGO> a = kit.Create("Hide", "Leather", 3, 3);
    boost::shared_ptr<VGO> b = kit.Create("Hide", "Fur", 3, 3);
    kit.ClearLog();
    gom.RemoveObject(twice->m_id);
    gom.RemoveObject(a->m_id);
    gom.RemoveObject(b->m_id);
    gom.ProcessRemovals();
    EXPECT_EQ(kit.Log(),
              "\nALERT: Removing from list, but already removed!: " + std::to_string(twice->m_id));
    EXPECT_TRUE(gom.GetObject(a->m_id));
    EXPECT_TRUE(gom.GetObject(b->m_id));
    EXPECT_EQ(gom.GetObjects({b->m_id, twice->m_id, a->m_id}),
              (std::vector<boost::shared_ptr<VGO>>{b, a}));
    gom.ProcessRemovals();
    EXPECT_FALSE(gom.GetObject(a->m_id));
    EXPECT_FALSE(gom.GetObject(b->m_id));
    EXPECT_TRUE(gom.GetObjects({a->m_id, b->m_id}).empty());
    EXPECT_FALSE(gom.ContainsObject(a));

    // Ids that a removal queues go in the same pass, and so does a second request for the one
    // being removed (it is ignored).
    boost::shared_ptr<Probe> wearer = MakeProbe(kit, 4, 4);
    boost::shared_ptr<Probe> worn = MakeProbe(kit, 4, 4);
    wearer->m_queueOnRemove = {worn->m_id, wearer->m_id};
    gom.RemoveObject(wearer->m_id);
    gom.ProcessRemovals();
    EXPECT_EQ(wearer->m_removes, 1);
    EXPECT_EQ(worn->m_removes, 1);
    EXPECT_FALSE(gom.GetObject(worn->m_id));
    EXPECT_TRUE(kit.IdsOn(4, 4).empty());
}

TEST(GomRegistry, ObjectsEndWhenTheLastHolderLetsGo)
{
    TestWorld kit(TestWorld::ObjectsStart());
    GOM& gom = kit.Gom();
    boost::weak_ptr<VGO> dropped = kit.Create("Hide", "Leather", 1, 1);
    boost::shared_ptr<VGO> held = kit.Create("Hide", "Fur", 1, 1);
    boost::weak_ptr<VGO> heldWeak = held;
    ASSERT_FALSE(dropped.expired()) << "the registry and the object itself hold it";

    // Held by the registry, itself, its sprite and this test: reported while its own pointer
    // is set.
    kit.ClearLog();
    held->CheckOwnPtr();
    EXPECT_EQ(kit.Log(),
              "\nALERT 101: Fur Hide ownPtr in more than GOM gameObjects and calling function: 4");

    gom.RemoveObject(dropped.lock()->m_id);
    gom.RemoveObject(held->m_id);
    kit.ClearLog();
    gom.ProcessRemovals();
    EXPECT_EQ(kit.Log(), "") << "no report once the object has let go of itself";
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(heldWeak.expired());
    EXPECT_FALSE(held->m_ownPtr);
    held.reset();
    EXPECT_TRUE(heldWeak.expired());

    // The manager's end removes the rest, and they end with it.
    boost::shared_ptr<VGO> basket = kit.Create("Bag", "Basket", 2, 2);
    std::vector<boost::weak_ptr<VGO>> rest = {basket,
                                              kit.Create("Trinket", "Bead", 2, 2, basket->m_id),
                                              kit.Create("Hide", "Leather", 3, 3)};
    basket.reset();
    kit.ClearLog();
    kit.EndObjects();
    EXPECT_EQ(CountLines(kit.Log(), "GOM: Finished destroying"), 1);
    for (const auto& object : rest)
        EXPECT_TRUE(object.expired());
}

TEST(GomRegistry, ADamagedSaveStillLoads)
{
    // A saved world with what a damaged "gomfile.txt" can hold: a counter behind the ids, a
    // contained id that names nothing, two objects holding each other, one off the map.
    TestWorld saved(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> basket = saved.Create("Bag", "Basket", 3, 3);
    saved.Create("Trinket", "Bead", 3, 3, basket->m_id);
    basket->m_contents.push_back(999999);
    boost::shared_ptr<VGO> a = saved.Create("Hide", "Leather", 4, 4);
    boost::shared_ptr<VGO> b = saved.Create("Hide", "Fur", 4, 4);
    a->m_containerID = b->m_id;
    b->m_containerID = a->m_id;
    boost::shared_ptr<VGO> lost = saved.Create("Trinket", "Shell", 6, 6);
    lost->m_pos = sf::Vector2i(70, -5);
    const int largest = lost->m_id;
    GOM::SetLastObjectID(1);
    TestWorld kit(TestWorld::ObjectsStart());
    GOM* root = kit.ReloadObjects(&saved.Gom());
    ASSERT_NE(root, nullptr);
    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "ALERT: Saved object counter below the largest id, raised: 1 " +
                                  std::to_string(largest)),
              1)
        << log;
    EXPECT_EQ(CountLines(log, "ALERT: Loaded object off map: " + std::to_string(lost->m_id)), 1)
        << log;
    EXPECT_EQ(GOM::GetLastObjectID(), largest);

    boost::shared_ptr<VGO> loadedBasket = root->GetObject(basket->m_id);
    ASSERT_TRUE(loadedBasket);
    EXPECT_EQ(kit.IdsOn(3, 3), std::vector<int>{basket->m_id});
    EXPECT_EQ(root->GetObject(a->m_id)->GetPos(), sf::Vector2i(4, 4)); // the cycle ends
    // The lost one stands on the nearest map cell.
    EXPECT_EQ(root->GetObject(lost->m_id)->GetPos(), sf::Vector2i(19, 0));
    const std::vector<int> corner = kit.IdsOn(19, 0);
    EXPECT_EQ(std::count(corner.begin(), corner.end(), lost->m_id), 1);

    // The world goes on: new ids follow the largest, and the basket empties onto its cell.
    EXPECT_EQ(kit.Create("Hide", "Leather", 1, 1)->m_id, largest + 1);
    root->RemoveObject(basket->m_id);
    root->ProcessRemovals();
    EXPECT_EQ(kit.IdsOn(3, 3).size(), 1u);
}
