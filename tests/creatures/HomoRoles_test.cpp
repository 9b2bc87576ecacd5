/*
 * Tests of Homo members of a foreign tribe: what the role decides, when a family wants to migrate,
 * how a removal changes the tribe, and what survives a save. HomoKit adds to the common kit the
 * first foreign tribe and a factory that creates a Homo through the game's own Create. The tests
 * change fields such as the stay count, then read the wish to migrate, the population or the
 * member list. Both RemoveObject and ProcessRemovals run before the outcome of a removal is read.
 */
#include "CreatureKit.h"

#include "core/Counter.h"
#include "tribes/HomoTribe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace creatures_test;

namespace {

struct HomoKit : CreatureKit {
    // Needs at least one foreign tribe in the kit's world, since front() of an empty container is
    // undefined.
    HomoKit() { tribe = Gom().m_tribeM.m_foreignTribes.front(); }
    boost::shared_ptr<Homo> Make(int role, FamilyUnit* family = nullptr, int x = 3, int y = 3,
                                 int tribeID = -2)
    {
        // The default -2 is replaced by the id of the kit's tribe. Other values go through as they
        // are, which is how a test asks for a tribe id that does not exist.
        return Homo::Create(ObjInitParams(x, y, "Homo", "Nomad", Ptrs()),
                            FamilyParams{family, 20, true},
                            {tribeID == -2 ? tribe->GetID() : tribeID, role});
    }
    bool Listed(int id) const
    {
        // Held in a local so that begin and end belong to the same list, even if GetMembers
        // returns a new one at each call.
        const std::list<int> members = tribe->GetMembers();
        return std::find(members.begin(), members.end(), id) != members.end();
    }
    boost::shared_ptr<HomoTribe> tribe;
};

} // namespace

TEST(HomoRoles, RolesDecideWarriorsAndTheStay)
{
    HomoKit kit;
    const int year = kit.Clock().GetTicksPerYear();
    const struct {
        int role;
        bool warrior;
        int stay;
    } rows[] = {
        {0, false, year}, {1, true, year}, {2, false, 1200}, {3, false, year}, {7, false, year}};
    // Of these roles just 1 makes a warrior and just 2 shortens the stay, to 1200 ticks; the
    // others get a full year of the clock.
    for (const auto& row : rows) {
        const boost::shared_ptr<Homo> homo = kit.Make(row.role);
        ASSERT_TRUE(homo);
        EXPECT_EQ(homo->m_category, ObjType::eHomo);
        EXPECT_EQ(homo->IsWarrior(), row.warrior) << row.role;
        EXPECT_EQ(homo->m_stayTicks, row.stay) << row.role;
    }
}

// The family's first member decides by its role; its followers go when it goes, or when they
// already do.
TEST(HomoRoles, TheLeaderDecidesToMigrateAndTheOthersFollow)
{
    const int migrating = 50;
    const struct {
        int role;
        int stayTicks;
        int idle;      // before anyone migrates
        int onTheMove; // the leader pursues migration
    } rows[] = {{0, 100, migrating, migrating},
                {1, 100, -1, migrating},
                {2, 1, -1, -1},
                {2, 0, 30, 30},
                {2, -5, 30, 30},
                {3, 100, -1, migrating},
                {9, 100, -1, migrating}};
    for (const auto& row : rows) {
        SCOPED_TRACE("role " + std::to_string(row.role) + " stay " + std::to_string(row.stayTicks));
        HomoKit kit;
        const boost::shared_ptr<Homo> leader = kit.Make(row.role);
        // The leader has to be made first and the follower put into its family, because the front
        // of the member list is the one that decides.
        const boost::shared_ptr<Homo> follower = kit.Make(row.role, leader->m_family, 4, 3);
        leader->m_stayTicks = row.stayTicks;
        ASSERT_EQ(leader->m_family->m_members.front(), leader->m_id);
        EXPECT_EQ(leader->GetMigrateDesirability(), row.idle);
        // The follower stays at -1 even in the rows where the leader already reads 50 or 30: a
        // leader's wish does not move it, a leader's goal does.
        EXPECT_EQ(follower->GetMigrateDesirability(), -1);
        leader->GetBrain()->AddGoalMigrate();
        // Roles 0, 1, 3 and 9 read 50 once the goal is set. Role 2 goes by its stay count alone: 1
        // tick left still gives -1, while 0 or -5 gives 30.
        EXPECT_EQ(leader->GetMigrateDesirability(), row.onTheMove);
        EXPECT_EQ(follower->GetMigrateDesirability(), migrating);
    }
    // A follower on its own way goes on; without a family first member nobody goes.
    HomoKit kit;
    const boost::shared_ptr<Homo> leader = kit.Make(1);
    const boost::shared_ptr<Homo> follower = kit.Make(1, leader->m_family, 4, 3);
    follower->GetBrain()->AddGoalMigrate();
    EXPECT_EQ(follower->GetMigrateDesirability(), migrating);
    // Following works one way: a follower's goal does not pull the leader along.
    EXPECT_EQ(leader->GetMigrateDesirability(), -1);
    // The follower still has its migrate goal from above, so the -1 shows that the missing family
    // outweighs it.
    follower->m_family = nullptr;
    EXPECT_EQ(follower->GetMigrateDesirability(), -1);
}

// A role-2 leader wants to stay for its 1200 ticks on the map and then to leave.
TEST(HomoRoles, AShortStayCountsDownOnlyOnTheMap)
{
    HomoKit kit;
    const boost::shared_ptr<Homo> homo = kit.Make(2);
    homo->m_needs.m_food = homo->m_needs.m_water = homo->m_needs.m_sleep = 100.f;
    // 1200 - 1199 leaves 1, which still means stay; the next tick brings 0 and the wish of 30.
    kit.Run(1199);
    EXPECT_EQ(homo->m_stayTicks, 1);
    EXPECT_EQ(homo->GetMigrateDesirability(), -1);
    kit.Run(1);
    EXPECT_EQ(homo->GetMigrateDesirability(), 30);

    // Away: the brain steps, nothing else does.
    homo->SetInBuilding(true);
    // Food and age are read after the move into the building, so that the comparison covers the
    // time away and nothing before it.
    const float food = homo->m_needs.m_food;
    const float age = homo->m_age.GetAge();
    kit.Run(600);
    EXPECT_EQ(homo->m_stayTicks, 0);
    EXPECT_FLOAT_EQ(homo->m_needs.m_food, food);
    EXPECT_FLOAT_EQ(homo->m_age.GetAge(), age);
}

// A Homo's tribe gives its tint and tattoo; without one it keeps the default tint and shows no
// tattoo, and its removal changes no tribe.
TEST(HomoRoles, LooksComeFromTheTribeAndATribelessHomoStillGoes)
{
    HomoKit kit;
    const boost::shared_ptr<Homo> member = kit.Make(0);
    // With no tattoo on the tribe, the texture check below would also pass for a member that was
    // given none.
    ASSERT_FALSE(kit.tribe->GetTattoo().empty());
    EXPECT_EQ(member->m_sprite.GetColor(), kit.tribe->GetColour());
    EXPECT_EQ(kit.Gom().m_bodyVertex.GetBodyPartTexture(member->m_id, BodyPart::eTattoo),
              kit.tribe->GetTattoo());

    const sf::Color plain = Homo().m_sprite.GetColor();
    const boost::shared_ptr<Homo> lost = kit.Make(0, nullptr, 5, 3, 999);
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->GetTribe());
    EXPECT_EQ(lost->m_sprite.GetColor(), plain);
    EXPECT_EQ(kit.Gom().m_bodyVertex.GetBodyPartTexture(lost->m_id, BodyPart::eTattoo), "");
    const int population = kit.tribe->GetPopulation();
    kit.Gom().RemoveObject(lost->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_EQ(kit.tribe->GetPopulation(), population);
}

TEST(HomoRoles, RemovalTakesAPersonOnlyFromTheMapAndAlwaysLeavesTheList)
{
    for (const bool away : {false, true}) {
        HomoKit kit;
        const boost::shared_ptr<Homo> homo = kit.Make(0);
        ASSERT_TRUE(kit.Listed(homo->m_id));
        if (away)
            homo->SetInBuilding(true);
        kit.tribe->AddPopulation(10); // people enough to lose one
        // Read after the 10 people are added, so the difference below comes from the removal
        // alone.
        const int population = kit.tribe->GetPopulation();
        kit.Gom().RemoveObject(homo->m_id);
        kit.Gom().ProcessRemovals();
        EXPECT_EQ(kit.tribe->GetPopulation(), population - (away ? 0 : 1)) << away;
        EXPECT_FALSE(kit.Listed(homo->m_id)) << away;
        // The test's own pointer keeps the Homo alive after the removal, so its brain can be seen
        // to be gone.
        EXPECT_FALSE(homo->GetBrain());
    }
}

TEST(HomoRoles, TheRecordKeepsRoleStayAndTribe)
{
    HomoKit kit;
    boost::shared_ptr<Homo> homo = kit.Make(2);
    homo->m_stayTicks = 17;
    const int id = homo->m_id;
    // The test lets go of its pointer before the reload and finds the loaded Homo by the id kept
    // above.
    homo.reset();
    GOM* loaded = kit.ReloadObjects(&kit.Gom());
    ASSERT_TRUE(loaded);
    const auto back = boost::dynamic_pointer_cast<Homo>(loaded->GetObject(id));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_role, 2);
    EXPECT_EQ(back->m_stayTicks, 17);
    ASSERT_TRUE(back->m_tribe);
    // Compares pointers: the loaded Homo must share the tribe object of the loaded manager, not
    // hold a second copy of it.
    EXPECT_EQ(back->m_tribe, loaded->m_tribeM.m_foreignTribes.front());
    EXPECT_EQ(back->m_sprite.GetColor(), back->m_tribe->GetColour());
}
