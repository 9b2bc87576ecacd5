// A tribe member's queue of combat orders: orders and arrows in step, the target taken with the
// last order, the arrows following the member and the target, and the queue across a save.

#include "CreatureKit.h"

#include "core/HexGeometry.h"
#include "core/LoadRelease.h"

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace creatures_test;

namespace {

// Green marks a move and red an attack. The alpha of 63 out of 255 leaves the arrows about a
// quarter opaque, and it is part of the comparison.
const sf::Color kGreen(0, 255, 33, 63);
const sf::Color kRed(255, 0, 0, 63);

// Gives the colours from the front of the queue to its end, so that one comparison checks their
// number, order and kind.
std::vector<sf::Color> Colours(const DCombatMod& orders)
{
    std::vector<sf::Color> colours;
    for (const MapArrow& arrow : orders.GetArrows())
        colours.push_back(arrow.GetFillColor());
    return colours;
}

// The base class is built before these members, so their initialisers can already call Member and
// Make. The two stand on different cells, which gives every arrow a length.
struct OrdersKit : CreatureKit {
    boost::shared_ptr<Human> member = Member(2, 2);
    boost::shared_ptr<Mammal> bear = Make("Bear", "Brown", 8, 5);
    DCombatMod& Orders() { return member->m_dCombatMod; }
};

} // namespace

TEST(CombatOrders, ArrowsRunFromTheMemberThroughEveryOrderAndTheLastAttacks)
{
    OrdersKit kit;
    DCombatMod& orders = kit.Orders();
    orders.AddMoveOrder(4, 2);
    orders.AddMoveOrder(5, 3);
    // The attack is queued as the cell its target stands on, (8, 5), and the arrow made for it is
    // also returned to the caller.
    const MapArrow attack = orders.AddAttackOrder(kit.bear);
    EXPECT_EQ(attack.GetFillColor(), kRed);
    EXPECT_EQ(orders.GetOrders(), (std::list<sf::Vector2i>{{4, 2}, {5, 3}, {8, 5}}));
    const std::list<MapArrow> arrows = orders.GetArrows();
    ASSERT_EQ(arrows.size(), 3u);
    // The arrows form a chain: the first starts where the member is drawn, and each later one
    // starts at the cell where the one before it ends.
    const std::vector<std::pair<sf::Vector2f, sf::Vector2f>> expected = {
        {kit.member->GetAnimate().GetDrawPos(), TileToPixel(4, 2)},
        {TileToPixel(4, 2), TileToPixel(5, 3)},
        {TileToPixel(5, 3), TileToPixel(8, 5)},
    };
    auto arrow = arrows.begin();
    for (const auto& [from, to] : expected) {
        EXPECT_EQ(arrow->GetOrigin(), from);
        EXPECT_EQ(arrow->GetTarget(), to);
        ++arrow;
    }
    EXPECT_EQ(Colours(orders), (std::vector<sf::Color>{kGreen, kGreen, kRed}));
    EXPECT_EQ(orders.GetTargetID(), kit.bear->m_id);
    // The answer depends on the order in front, not on whether a target is set. With two moves
    // ahead of the attack, it takes two completions before it becomes true.
    EXPECT_FALSE(orders.IsOnAttackOrder());
    orders.CompleteOrder();
    EXPECT_FALSE(orders.IsOnAttackOrder());
    orders.CompleteOrder();
    EXPECT_TRUE(orders.IsOnAttackOrder());
    EXPECT_EQ(orders.GetNextOrderPos(), sf::Vector2i(8, 5));
}

TEST(CombatOrders, TakingBackAndCompletingFollowTheirRules)
{
    using Steps = std::function<void(OrdersKit&)>;
    // One row: the steps to run on a new queue and the state they must leave. The number of arrows
    // is not listed, as it has to equal the number of orders.
    struct Case {
        const char* what;
        Steps steps;
        std::list<sf::Vector2i> orders;
        bool target; // the bear is still the queue's target
        std::vector<sf::Color> colours;
    };
    const Case cases[] = {
        {"an attack taken back clears the target",
         [](OrdersKit& k) {
             k.Orders().AddMoveOrder(4, 2);
             k.Orders().AddAttackOrder(k.bear);
             k.Orders().RemoveLastOrder();
         },
         {{4, 2}},
         false,
         {kGreen}},
        {"a move taken back after an attack clears it too, the red arrow stays",
         [](OrdersKit& k) {
             k.Orders().AddAttackOrder(k.bear);
             k.Orders().AddMoveOrder(4, 2);
             // Taking back the last order clears the target whatever kind of order it was. What
             // remains is the order to cell (8, 5), with its arrow but without a target.
             k.Orders().RemoveLastOrder();
         },
         {{8, 5}},
         false,
         {kRed}},
        {"a move after an attack keeps the target",
         [](OrdersKit& k) {
             k.Orders().AddAttackOrder(k.bear);
             k.Orders().AddMoveOrder(4, 2);
         },
         {{8, 5}, {4, 2}},
         true,
         {kRed, kGreen}},
        {"completing the last order empties the queue and clears the target",
         [](OrdersKit& k) {
             k.Orders().AddAttackOrder(k.bear);
             // The attack is the only order here, so completing it empties the queue and the
             // target goes with it. In the test above, completing moves ahead of the attack left
             // the attack in place.
             k.Orders().CompleteOrder();
         },
         {},
         false,
         {}},
        {"clearing takes every order back",
         [](OrdersKit& k) {
             k.Orders().AddMoveOrder(4, 2);
             k.Orders().AddAttackOrder(k.bear);
             k.Orders().ClearOrders();
         },
         {},
         false,
         {}},
        {"an empty queue: nothing to take back, complete, clear or assign",
         [](OrdersKit& k) {
             // None of these calls may fail on an empty queue, and the checks below expect it
             // unchanged.
             k.Orders().RemoveLastOrder();
             k.Orders().CompleteOrder();
             k.Orders().ClearOrders();
             k.Orders().AssignTarget();
         },
         {},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new kit for each row, so that no order, target or engagement carries over from the row
        // before.
        OrdersKit kit;
        c.steps(kit);
        DCombatMod& orders = kit.Orders();
        EXPECT_EQ(orders.GetOrders(), c.orders);
        EXPECT_EQ(orders.GetArrows().size(), c.orders.size());
        // 0 stands for no target here, unlike the fight's ordered target, which uses -1.
        EXPECT_EQ(orders.GetTargetID(), c.target ? kit.bear->m_id : 0);
        EXPECT_EQ(Colours(orders), c.colours);
        EXPECT_EQ(orders.HasOrders(), !c.orders.empty());
        // An empty queue answers with (-1, -1), which is no cell of the map.
        EXPECT_EQ(orders.GetNextOrderPos(),
                  c.orders.empty() ? sf::Vector2i(-1, -1) : c.orders.front());
        // Queuing an attack does not start the fight. That is left to AssignTarget, and the one
        // row that calls it has no order to act on.
        EXPECT_FALSE(kit.member->m_fight.HasTarget());
    }
}

TEST(CombatOrders, TheAttackOrderEngagesItsTargetAndFollowsItWhileItIsThere)
{
    OrdersKit kit;
    DCombatMod& orders = kit.Orders();
    orders.AddMoveOrder(4, 2);
    orders.AddAttackOrder(kit.bear);
    orders.AssignTarget(); // a move in front: no engagement yet
    // The front arrow has its flag set even though its order is only a move.
    EXPECT_TRUE(orders.GetArrows().front().GetFlag());
    EXPECT_FALSE(kit.member->m_fight.HasTarget());

    // The member and its target move: the front arrow starts at the member, the last order and
    // its arrow follow the target.
    kit.member->SetObjPos(3, 3);
    // The bear goes from (8, 5) to (9, 6) without the queue being told; the next UpdateArrows has
    // to find out through the target.
    kit.bear->SetObjPos(9, 6);
    orders.UpdateArrows();
    EXPECT_EQ(orders.GetArrows().front().GetOrigin(), kit.member->GetAnimate().GetDrawPos());
    EXPECT_EQ(orders.GetOrders().back(), sf::Vector2i(9, 6));
    EXPECT_EQ(orders.GetArrows().back().GetTarget(), kit.bear->GetAnimate().GetDrawPos());

    // With the move completed the attack is in front, so the same AssignTarget call that did
    // nothing before now engages, and the bear lists the member as an attacker.
    orders.CompleteOrder();
    orders.AssignTarget();
    EXPECT_EQ(kit.member->m_fight.GetTargetID(), kit.bear->m_id);
    EXPECT_EQ(kit.member->m_fight.GetOrderedTarget(), kit.bear->m_id);
    EXPECT_EQ(kit.bear->m_fight.GetAttackers(), std::list<int>{kit.member->m_id});

    // A target that has gone is neither engaged nor followed; its order stays.
    kit.member->m_fight.Disengage();
    kit.Gom().RemoveObject(kit.bear->m_id);
    kit.Gom().ProcessRemovals();
    // The member was disengaged above, so a target seen after this call could only have come from
    // it. The order keeps (9, 6), the last cell the bear was followed to.
    orders.AssignTarget();
    orders.UpdateArrows();
    EXPECT_FALSE(kit.member->m_fight.HasTarget());
    EXPECT_EQ(orders.GetOrders(), (std::list<sf::Vector2i>{{9, 6}}));
}

TEST(CombatOrders, OrdersAndTargetLoadBackWithGreenArrowsAndTheMemberLetsGo)
{
    OrdersKit kit;
    const int id = kit.member->m_id;
    kit.Orders().AddMoveOrder(4, 2);
    kit.Orders().AddMoveOrder(5, 3);
    kit.Orders().AddAttackOrder(kit.bear);
    kit.Orders().AssignTarget();
    // A copy of the list, since the member it came from is let go and replaced by the reload.
    const std::list<MapArrow> saved = kit.Orders().GetArrows();
    kit.member.reset();
    // Emptied here so that the count of alerts below covers the reload alone.
    kit.ClearLog();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));

    auto back = boost::dynamic_pointer_cast<Human>(kit.Gom().GetObject(id));
    ASSERT_TRUE(back);
    const DCombatMod& orders = back->m_dCombatMod;
    EXPECT_EQ(orders.GetOrders(), (std::list<sf::Vector2i>{{4, 2}, {5, 3}, {8, 5}}));
    EXPECT_EQ(orders.GetTargetID(), kit.bear->m_id);
    // The red of the attack arrow does not survive the save, while the target's id does. The arrow
    // colours therefore cannot tell a loaded attack from a move.
    EXPECT_EQ(Colours(orders), (std::vector<sf::Color>{kGreen, kGreen, kGreen}));
    const std::list<MapArrow> loaded = orders.GetArrows();
    auto before = saved.begin();
    for (const MapArrow& arrow : loaded) {
        EXPECT_EQ(arrow.GetOrigin(), before->GetOrigin());
        EXPECT_EQ(arrow.GetTarget(), before->GetTarget());
        EXPECT_EQ(arrow.GetFlag(), before->GetFlag());
        ++before;
    }
    EXPECT_EQ(CountLines(kit.Log(), "ALERT"), 0) << kit.Log();

    // The member holds itself through its orders: its removal lets go.
    boost::weak_ptr<Human> ended = back;
    // Once the test's pointer is gone, only the orders could still keep the member alive. Such a
    // circle of shared pointers never frees itself, so the removal has to break it.
    back.reset();
    kit.Gom().RemoveObject(id);
    kit.Gom().ProcessRemovals();
    EXPECT_TRUE(ended.expired());
}

TEST(CombatOrders, DamagedOrdersLoadTrimmedAndOnTheMap)
{
    OrdersKit kit;
    const int id = kit.member->m_id;
    kit.Orders().AddMoveOrder(4, 2);
    // The queue takes this cell without complaint; it is the load that drops it.
    kit.Orders().AddMoveOrder(40, 3); // the 16 x 8 map ends at column 15
    kit.Orders().AddMoveOrder(6, 2);
    kit.member.reset();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    auto back = boost::dynamic_pointer_cast<Human>(kit.Gom().GetObject(id));
    ASSERT_TRUE(back);
    // The bad order is cut from the middle together with its arrow, and the orders on both sides
    // of it keep their sequence.
    EXPECT_EQ(back->m_dCombatMod.GetOrders(), (std::list<sf::Vector2i>{{4, 2}, {6, 2}}));
    EXPECT_EQ(back->m_dCombatMod.GetArrows().size(), 2u);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Combat order off the map dropped: 40 3"), 1);

    // Lists of different lengths: the member's record with one arrow fewer than orders.
    DCombatMod orders;
    orders.AddMoveOrder(4, 2);
    orders.AddMoveOrder(5, 2);
    DCombatMod shorter;
    shorter.AddMoveOrder(4, 2);
    std::string text = testing_support::SaveToText(orders);
    const std::string arrows = testing_support::SaveToText(shorter);
    // Both records' arrow lists start after their order lists, which end with the cells.
    const std::size_t cut = text.find("5 2 ") + 4;
    const std::size_t cutShort = arrows.find("4 2 ") + 4;
    // The head keeps both orders, (4, 2) and (5, 2), and the tail brings the arrow list of the
    // one-order queue: two orders and one arrow. The 4 added to each position skips the four
    // characters searched for.
    text = text.substr(0, cut) + arrows.substr(cutShort);
    DCombatMod loaded;
    {
        ReleaseOnRefusal scope;
        testing_support::LoadFromText(text, loaded);
        // Reached only if the load returned normally; one that throws leaves the scope without
        // being accepted.
        scope.Accept();
    }
    kit.ClearLog();
    // This queue belongs to no member, so the fix-up is called directly with the map's 16 columns
    // and 8 rows. Both lists are cut to the shorter length, 1, which drops the later order (5, 2).
    loaded.FixUpAfterLoad(16, 8);
    EXPECT_EQ(loaded.GetOrders(), (std::list<sf::Vector2i>{{4, 2}}));
    EXPECT_EQ(loaded.GetArrows().size(), 1u);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Combat orders and arrows differ, trimmed: 0"), 1);
}
