/*
 * Drives single map objects through reservations and messages, and checks which altar a burnt
 * object is credited to. The message tests run on MessageKit, a small world whose registered fire
 * acts as sender: a telegram goes straight into the receiver's HandleMessage, and any answer lands
 * in the fire's lists. The achievement objectives then show whether the burning counted as a
 * sacrifice, and the altars' labels show which one took it.
 */
#include "events/AchieveMg.h"
#include "objects/core/AltarSearch.h"
#include "support/TestWorld.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

using testing_support::TestWorld;

TEST(ObjectMessages, SacrificeGoesToTheLastAltarFoundAroundTheCell)
{
    TestWorld world(TestWorld::MapStart(8, 8));
    EXPECT_FALSE(FindSacrificeAltar(world.Map(), {3, 3}));

    auto own = world.AddBuilding(3, 3, ObjType::eStructure);
    own->m_group = "Altar";
    EXPECT_EQ(FindSacrificeAltar(world.Map(), {3, 3}), own);

    // Neighbours come after the cell itself, so a neighbour's altar wins.
    const std::vector<sf::Vector2i> neighbours = world.Map().GetNeighbourCells(3, 3);
    auto first = world.AddBuilding(neighbours[0].x, neighbours[0].y, ObjType::eStructure);
    first->m_group = "Altar";
    auto last = world.AddBuilding(neighbours[4].x, neighbours[4].y, ObjType::eStructure);
    last->m_group = "Altar";
    // The hut comes after both altars in the neighbour order, yet the altar at index 4 is still
    // expected: a later building of another group does not displace one already found.
    auto hut = world.AddBuilding(neighbours[5].x, neighbours[5].y, ObjType::eHome);
    hut->m_group = "Hut";
    EXPECT_EQ(FindSacrificeAltar(world.Map(), {3, 3}), last);

    // Two cells away is too far; off the map there is nothing to find.
    EXPECT_FALSE(FindSacrificeAltar(world.Map(), {7, 7}));
    EXPECT_FALSE(FindSacrificeAltar(world.Map(), {-1, 3}));
}

TEST(ObjectMessages, ReservingTwiceIsLoggedAndTheLastTaskWins)
{
    testing_support::TempWorkDir dir;
    VGO object;
    object.m_id = 31;
    EXPECT_TRUE(object.IsFree());
    object.SetReservedForTaskID(7);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
    object.SetReservedForTaskID(9);
    const std::string log = dir.ReadFile("log.txt");
    // The alert names the new task, 9, and not the displaced 7; the object's own id, 31, is logged
    // as well.
    EXPECT_NE(log.find("ALERT: SetReservedForTaskID called twice in a row: 9"), std::string::npos);
    EXPECT_NE(log.find("Object reserving: 31"), std::string::npos);
    EXPECT_EQ(object.GetReservedTaskID(), 9);
    EXPECT_FALSE(object.IsFree());

    // Emptying the log first means the next check sees only what the release writes: going back to
    // -1 is silent, unlike 7 to 9.
    dir.WriteFile("log.txt", "");
    object.SetReservedForTaskID(-1);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
    EXPECT_TRUE(object.IsFree());
    object.SetLocked(true);
    EXPECT_FALSE(object.IsFree());
    object.SetLocked(false);
    object.SetDead(true);
    EXPECT_FALSE(object.IsFree()); // dead and free of tasks and locks, still not free
}

namespace {

// A fire that notes the answers it gets.
class Listener : public VGO {
public:
    bool HandleMessage(const Telegram& telegram) override
    {
        m_heard.push_back(telegram.m_msg);
        m_from.push_back(telegram.m_senderID);
        return true;
    }
    std::vector<int> m_heard;
    std::vector<int> m_from;
};

struct MessageKit : TestWorld {
    boost::shared_ptr<Listener> fire = boost::make_shared<Listener>();

    MessageKit() : TestWorld(TestWorld::MapStart(8, 8))
    {
        Achievements().SetSteamActive(true); // stats count only with the platform up
        Register(fire, ObjType::eFire, 0.f);
    }

    // The thing lies on cell (3, 3), so an altar built there or on a neighbouring cell is within
    // its reach. The two flags are set last, so the caller's values are in force when a message
    // arrives.
    boost::shared_ptr<VGO> Thing(int flammable, bool indestructible)
    {
        auto object = boost::make_shared<VGO>();
        Register(object, ObjType::eWood, 0.f);
        object->m_ownPtr = object;
        object->InitPtrs(Ptrs());
        object->SetObjPos(3, 3);
        object->m_flammable = flammable;
        object->m_indestructible = indestructible;
        return object;
    }

    // Calls the receiver directly, so the result is its own answer to whether it handled the
    // message.
    bool Send(const boost::shared_ptr<VGO>& to, int msg)
    {
        return to->HandleMessage(Telegram(fire->m_id, to->m_id, msg, -1));
    }
};

} // namespace

TEST(ObjectMessages, DestroyAndBurn)
{
    MessageKit kit;
    struct Case {
        int msg;
        int flammable;
        bool indestructible;
        bool handled;
        bool dies;
    };
    // Handled and dead are separate results: message 0 to an indestructible thing is handled but
    // leaves it alive, while message 4 is refused when flammable is 0.
    const Case cases[] = {
        {0, 0, false, true, true},  {0, 0, true, true, false},    {4, 0, false, false, false},
        {4, 10, false, true, true}, {7, 10, false, false, false},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<VGO> thing = kit.Thing(c.flammable, c.indestructible);
        EXPECT_EQ(kit.Send(thing, c.msg), c.handled) << c.msg;
        EXPECT_EQ(thing->IsDead(), c.dies) << c.msg;
        EXPECT_EQ(thing->m_sprite.IsDying(), c.dies) << c.msg;
    }
    // Only the burnt branch answered the fire, at once, with message 5.
    EXPECT_EQ(kit.fire->m_heard, std::vector<int>{5});
    // No objective asks for a sacrifice: nothing counts.
    EXPECT_EQ(kit.Achievements().GetStat("ach_sacrifice"), 0);
}

TEST(ObjectMessages, ASacrificeOnAnAltarCountsForItsObjective)
{
    MessageKit kit;
    auto own = kit.AddBuilding(3, 3, ObjType::eStructure);
    own->m_group = "Altar";
    // The search keeps the last altar it meets, so one on the last neighbour must beat the one on
    // the thing's own cell.
    const sf::Vector2i neighbour = kit.Map().GetNeighbourCells(3, 3).back();
    auto altar = kit.AddBuilding(neighbour.x, neighbour.y, ObjType::eStructure);
    altar->m_group = "Altar";

    // An objective for another category does not take it.
    Achievement other;
    other.m_type = AchievementType::eSacrificed;
    other.m_category = ObjType::eWeapon;
    kit.Achievements().AddObjective(other, EventGeneric());
    kit.Send(kit.Thing(10, false), 4);
    EXPECT_EQ(altar->m_labelText, "");

    Achievement wanted;
    wanted.m_type = AchievementType::eSacrificed;
    wanted.m_category = ObjType::eWood;
    kit.Achievements().AddObjective(wanted, EventGeneric());
    boost::shared_ptr<VGO> branch = kit.Thing(10, false);
    EXPECT_TRUE(kit.Send(branch, 4));
    EXPECT_EQ(altar->m_labelText, "Sacrifice!");
    EXPECT_EQ(own->m_labelText, "");
    EXPECT_EQ(kit.Achievements().GetObjectives().back().m_achievement.m_progress, 1);
    // Two things burnt but the count is 1, so the first, which matched no objective, added
    // nothing.
    EXPECT_EQ(kit.Achievements().GetStat("ach_sacrifice"), 1);
    EXPECT_EQ(kit.fire->m_from.back(), branch->m_id);
}
