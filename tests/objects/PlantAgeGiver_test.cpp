/*
 * Checks how a plant ages and what its age decides: its image, flammability, gather chance and
 * chance of death, along with the fertility it takes from its cell. PlantKit starts a world on a
 * small flora sheet, so the expected numbers can be worked out from the adult age 6 and the death
 * age 60 given there. Grow makes a plant at a chosen age, and RunDays drives its update together
 * with the clock. The last two tests save and load, first one plant alone and then a whole world
 * of objects.
 */
#include "ObjectRoundTrip.h"
#include "support/TestWorld.h"

#include "core/DebugSwitches.h"
#include "core/UIRequests.h"
#include "creatures/Human.h"
#include "objects/core/ObjectFactory.h"
#include "objects/flora/Plant.h"
#include "objects/remains/Remains.h"
#include "ui/hud/UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <sstream>

using namespace objects_test;
using namespace testing_support;

namespace {

// A tree of adult age 6 and death age 60 with a sapling image, one whose two images are the
// same, one living less than a day and one without a death age.
const char* const kFlora = R"(<flora>
  <Tree type="obj">
    <category>Plant</category>
    <stats><flammable>60</flammable><ageAdult>6</ageAdult><ageDeath>60</ageDeath></stats>
    <gather><base>30.7</base></gather>
    <animate><death>1</death></animate>
    <Oak type="obj"><image><cm>Sapling</cm><m>Oak</m><default>Oak</default></image></Oak>
    <Plain type="obj"><image><default>Oak</default></image></Plain>
    <Brief type="obj"><stats><ageDeath>0.5</ageDeath></stats><image><default>Oak</default></image></Brief>
    <Ageless type="obj"><stats><ageDeath>0</ageDeath></stats><image><default>Oak</default></image></Ageless>
  </Tree>
</flora>)";

struct PlantKit : TestWorld {
    PlantKit() : TestWorld(TestWorld::ObjectsStart())
    {
        // The sheet goes in before any plant is made, as plants find their ages, images and gather
        // base there under Tree and their own name.
        UseSheet(Store().m_floraSheet, Store().m_floraEntries, kFlora);
        // Large enough that three days take a gather base from 90 to its cap of 100, or from 30
        // down to 0.
        Map().m_mapData.m_gatherRegrowth = 20;
    }

    // A negative age, the default, keeps the age 0 of a new sapling. UpdateImage follows SetAge so
    // that the sprite shows the image of the new age. The gather base is left alone, so a test
    // that needs one sets it.
    boost::shared_ptr<Plant> Grow(const std::string& name, int x, int y, float age = -1.f)
    {
        boost::shared_ptr<Plant> plant =
            Plant::Create(ObjInitParams(x, y, "Tree", name, Ptrs()), false);
        if (age >= 0.f) {
            plant->m_age.SetAge(age);
            plant->m_age.UpdateImage();
        }
        return plant;
    }

    int Fertility(int x, int y) const { return Map().m_groundLayer.GetFertility(x, y); }

    // Runs the plant's update for whole game days of ticks.
    void RunDays(VGO& object, int days)
    {
        // The object is updated before the clock moves on, so it meets the current tick first and
        // each tick of the day once per day. Nothing but the given object is updated here.
        for (int i = 0; i < days * Clock().GetTicksPerDay(); ++i) {
            object.Update();
            Clock().Tick();
        }
    }
};

} // namespace

TEST(AgeGiver, MultiplierAndLifeFractionThroughALife)
{
    PlantKit kit;
    boost::shared_ptr<Plant> oak = kit.Grow("Oak", 2, 2);
    struct Case {
        float age;
        float multiplier;
    };
    // Sapling from a quarter, adult at full strength to 0.8 of its life, then down to a half.
    const Case cases[] = {{0.f, 0.25f},  {3.f, 0.625f}, {6.f, 1.f},  {48.f, 1.f},
                          {54.f, 0.75f}, {60.f, 0.5f},  {90.f, 0.5f}};
    // Up to age 6 the multiplier is 0.25 + 0.75 x age / 6, so age 3 gives 0.625. From 0.8 of the
    // life, day 48, it falls evenly to 0.5 at day 60; day 54 is halfway, hence 0.75. Day 90 shows
    // that it stays at 0.5 after that.
    for (const Case& c : cases) {
        oak->m_age.SetAge(c.age);
        EXPECT_FLOAT_EQ(oak->m_age.GetAgeMultiplier(), c.multiplier) << c.age;
    }
    EXPECT_TRUE(oak->m_age.IsPastDeathAge());

    // With a death age of 0 there is no life to take a fraction of, so the plant counts as being
    // at its end: fraction 1 and therefore multiplier 0.5. The log is cleared after Grow so that
    // only the calls below are counted.
    boost::shared_ptr<Plant> ageless = kit.Grow("Ageless", 3, 3, 10.f);
    kit.ClearLog();
    EXPECT_FLOAT_EQ(ageless->m_age.GetLifeFraction(), 1.f);
    EXPECT_FLOAT_EQ(ageless->m_age.GetAgeMultiplier(), 0.5f);
    EXPECT_GE(CountLines(kit.Log(), "ERROR: Death age is <= 0"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "AgeMultiplier is weird"), 0);
}

TEST(AgeGiver, RandomAgeIsBelowTheDeathAgeAndGuardsShortLives)
{
    PlantKit kit;
    boost::shared_ptr<Plant> oak = kit.Grow("Oak", 2, 2);
    for (int i = 0; i < 200; ++i) {
        // Exactly one draw per call keeps the random stream in step: whatever draws next gets the
        // same number, whichever way the age was settled.
        const int draws = kit.Rand().m_objRand.GetCalls();
        oak->m_age.RandomizeAge();
        const float age = oak->m_age.GetAge();
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws + 1);
        EXPECT_GE(age, 0.f);
        EXPECT_LT(age, 60.f);
        // Eight times a multiple of 0.125 is a whole number, so rounding it must change nothing.
        EXPECT_FLOAT_EQ(age * 8.f, std::round(age * 8.f)) << "eighths of a day";
    }

    struct Case {
        const char* name;
        const char* log;
        float below; // the random age is below this
    };
    // Ageless has its death age of 0 taken as 1, so its random age stays below 1. Brief dies at
    // 0.5 and gets age 0, the only eighth below 0.125. Both are grown at age 5, so a call that
    // left the age alone would fail.
    const Case cases[] = {
        {"Ageless", "ALERT: Death age is zero, setting to 1", 1.f},
        {"Brief", "ALERT: Death age below one day, age set to 0", 0.125f},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<Plant> plant = kit.Grow(c.name, 4, 4, 5.f);
        kit.ClearLog();
        const int draws = kit.Rand().m_objRand.GetCalls();
        plant->m_age.RandomizeAge();
        EXPECT_LT(plant->m_age.GetAge(), c.below) << c.name;
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws + 1) << c.name;
        EXPECT_EQ(CountLines(kit.Log(), c.log), 1) << c.name << kit.Log();
    }
}

TEST(AgeGiver, GrowingUpAnimatesOnceAndAnnouncesTribeMembers)
{
    PlantKit kit;
    // 5.9 + 0.125 passes the adult age of 6 in one update. The queue is emptied first so that only
    // the frames of growing up are counted.
    boost::shared_ptr<Plant> oak = kit.Grow("Oak", 2, 2, 5.9f);
    oak->ClearAnimateQueue();
    oak->m_age.Update(0.125f);
    const std::list<Animate> queue = oak->GetAnimateQueue();
    // The inset is 38 at index 19 and 40 at index 20, the middle of the 41 frames, where the adult
    // image is put in. This is an assertion because stepping 20 places into a shorter list would
    // be undefined.
    ASSERT_EQ(queue.size(), 41u);
    const Animate middle = *std::next(queue.begin(), 20);
    EXPECT_TRUE(middle.m_setImage);
    EXPECT_EQ(middle.m_image, "Oak");
    EXPECT_EQ(middle.m_inset, sf::Vector2f(40.f, 40.f));
    EXPECT_EQ(std::next(queue.begin(), 19)->m_inset, sf::Vector2f(38.f, 38.f));
    oak->m_age.Update(0.125f); // already adult: no second animation
    EXPECT_EQ(oak->GetAnimateQueue().size(), 41u);

    boost::shared_ptr<Plant> plain = kit.Grow("Plain", 3, 2, 5.9f);
    plain->ClearAnimateQueue();
    plain->m_age.Update(0.125f);
    EXPECT_TRUE(plain->GetAnimateQueue().empty()) << "one image for both ages";
    EXPECT_TRUE(kit.Popups().empty()) << "plants never announce";

    // A tribe member half a day before adulthood, with the lifespan trait.
    boost::shared_ptr<Human> member =
        RegisterNewObject<Human>(ObjInitParams(5, 5, "", "", kit.Ptrs()));
    // Borrowing the flora sheet and the names Tree and Oak gives the member the oak's ages: adult
    // at 6, dead at 60.
    member->m_sheet = kit.Store().m_floraSheet;
    member->m_group = "Tree";
    member->m_name = "Oak";
    member->SetObjPos(5, 5);
    // A free-standing giver, tied to the member by hand; ReleaseOwner at the end of the test
    // undoes the tie.
    AgeGiver age;
    age.SetOwner(member);
    age.Init(5, false);
    age.SetAge(5.375f);
    // 5.375 + 0.125 is exactly 5.5, since eighths have no rounding error in a float.
    age.Update(0.125f);
    const std::list<News> popups = kit.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front().m_name, std::to_string(member->m_id) + "Grownup");
    EXPECT_EQ(popups.front().GetText(), member->GetName() + " becomes an adult soon");
    EXPECT_FLOAT_EQ(age.GetDeathAge(), 60.f);
    // The trait lengthens the life by its share, 60 x (1 + 0.5) = 90. It takes effect without
    // another Init, so the death age is worked out when asked for.
    kit.Gom().m_tribeData.AddTrait("TRAITLIFESPAN", 0.5f);
    EXPECT_FLOAT_EQ(age.GetDeathAge(), 90.f);
    EXPECT_FLOAT_EQ(oak->m_age.GetDeathAge(), 60.f) << "the trait is the tribe's alone";
    age.ReleaseOwner();
}

TEST(AgeGiver, RandomBetweenTable)
{
    // Equal bounds give 0, not the bound itself. Otherwise the third number is wrapped into the
    // span: 45 mod 22 is 1, and 18 + 1 = 19, so the upper bound is not reached.
    EXPECT_EQ(RandomBetween(18, 18, 7), 0);
    EXPECT_EQ(RandomBetween(18, 40, 45), 19);
    EXPECT_EQ(RandomBetween(0, 5, 120000), 0);
}

TEST(Plant, SetUpFertilityImagesAndGatherChance)
{
    PlantKit kit;
    const int before = kit.Fertility(4, 4);
    boost::shared_ptr<Plant> oak = kit.Grow("Oak", 4, 4);
    // Planting costs the cell one unit of fertility, and the end of this test follows what becomes
    // of that unit.
    EXPECT_EQ(kit.Fertility(4, 4), before - 1);
    EXPECT_EQ(kit.IdsOn(4, 4), std::vector<int>{oak->m_id});
    EXPECT_TRUE(oak->IsAnimateQueueEmpty()) << "a new world's flora is simply there";
    boost::shared_ptr<Plant> grown =
        Plant::Create(ObjInitParams(6, 6, "Tree", "Oak", kit.Ptrs()), true);
    EXPECT_EQ(grown->GetAnimateQueue().size(), 40u) << "a plant growing in play appears";
    EXPECT_FLOAT_EQ(oak->GetGatherBase(), 0.f) << "a new sapling carries nothing to gather";
    EXPECT_EQ(oak->m_sprite.GetImage(), "Sapling");
    EXPECT_TRUE(oak->GetVariant() == 0 || oak->GetVariant() == 2);
    // Flammable scaled by age: a quarter of 60 at age 0, whole in mid-life.
    EXPECT_EQ(oak->GetFlammable(), 15);
    // Age 30 lies between adulthood and 0.8 of the life, where the multiplier is 1.
    oak->m_age.SetAge(30.f);
    EXPECT_EQ(oak->GetFlammable(), 60);

    // A random age: adults get the gather base (truncated), saplings none.
    for (int i = 0; i < 40; ++i) {
        // Cleared in each round, so that a sapling cannot pass or fail on the 30 left by an adult
        // round before it.
        oak->m_gatherBase = 0.f;
        oak->RandomizeAge();
        const bool adult = oak->m_age.IsAdult();
        EXPECT_FLOAT_EQ(oak->GetGatherBase(), adult ? 30.f : 0.f) << oak->m_age.GetAge();
        EXPECT_EQ(oak->m_sprite.GetImage(), adult ? "Oak" : "Sapling");
    }

    // Removal gives the unit back, unless extraction used the plant up.
    oak->Remove();
    EXPECT_EQ(kit.Fertility(4, 4), before);
    boost::shared_ptr<Plant> used = kit.Grow("Oak", 4, 4);
    // Taking the one unit left brings the amount to 0, which kills the plant and also turns off
    // the return of fertility. Remove then leaves the cell one unit poorer.
    used->m_extractAvailable = 1;
    used->ChangeExtractAvailable(-1);
    EXPECT_FALSE(used->GetReturnFertility());
    EXPECT_TRUE(used->IsDead());
    used->Remove();
    EXPECT_EQ(kit.Fertility(4, 4), before - 1);
}

TEST(Plant, DeathChanceByAgeSeasonAndWaterSource)
{
    PlantKit kit;
    kit.Map().m_waterLayer.AddWater(6, 6, 1);
    // The cell becomes a water source through the river, so its ends are set and it is rebuilt
    // before the assertion; the rows with x 6 depend on it.
    kit.Map().m_waterLayer.m_river.SetEnds({sf::Vector2i(6, 6)}, {});
    kit.Map().m_waterLayer.m_river.Rebuild();
    ASSERT_TRUE(kit.Map().m_waterLayer.IsWaterSource(6, 6));
    struct Case {
        float age;
        int season;
        int x;
        float chance;
    };
    // The chance adds three parts: half of what the age multiplier lacks to 1, 0.1 in winter and
    // 0.5 on a water source. Age 0 gives (1 - 0.25) / 2 = 0.375, and age 60 in winter on the
    // source gives 0.25 + 0.1 + 0.5 = 0.85.
    const Case cases[] = {
        {0.f, 0, 2, 0.375f}, {30.f, 1, 2, 0.f},   {30.f, 3, 2, 0.1f},
        {30.f, 2, 6, 0.5f},  {60.f, 3, 6, 0.85f},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<Plant> oak = kit.Grow("Oak", c.x, 6, c.age);
        kit.Map().m_weather.m_season = c.season;
        EXPECT_FLOAT_EQ(oak->GetDeathChance(), c.chance) << c.age << " " << c.season << " " << c.x;
    }
}

TEST(Plant, DaysAgeItAndSeasonsMoveItsGatherChance)
{
    struct Case {
        int season;
        float start;
        float end; // after three days: spring and summer up to 100, autumn and winter down to 0
    };
    const Case cases[] = {{0, 95.f, 100.f}, {1, 90.f, 100.f}, {2, 30.f, 0.f}, {3, 30.f, 0.f}};
    for (const Case& c : cases) {
        PlantKit kit;
        kit.Map().m_weather.m_season = c.season;
        boost::shared_ptr<Plant> oak = kit.Grow("Oak", 5, 5, 20.f); // mid-life
        oak->m_gatherBase = c.start;
        kit.RunDays(*oak, 3);
        EXPECT_FLOAT_EQ(oak->m_age.GetAge(), 23.f) << c.season;
        EXPECT_FLOAT_EQ(oak->GetGatherBase(), c.end) << c.season;
        // Winter adds 0.1 to the chance of death even in mid-life, so that row does not say
        // whether the oak survives.
        if (c.season != 3) {
            EXPECT_FALSE(oak->IsDead()) << "no death outside winter in mid-life";
        }
    }

    PlantKit kit;
    // With this switch one day ages the plant by 64. The age runs past the death age of 60 and is
    // not held there.
    kit.Hud().m_debugPanel.SetFasterPlants(true);
    boost::shared_ptr<Plant> oak = kit.Grow("Oak", 5, 5, 0.f);
    kit.RunDays(*oak, 1);
    EXPECT_FLOAT_EQ(oak->m_age.GetAge(), 64.f);
}

TEST(Plant, UnhandledMessagesAreLogged)
{
    PlantKit kit;
    boost::shared_ptr<Plant> oak = kit.Grow("Oak", 2, 2);
    kit.ClearLog();
    EXPECT_FALSE(oak->HandleMessage(Telegram(1, oak->m_id, 7, -1)));
    EXPECT_EQ(CountLines(kit.Log(), "Message Not Handled Flora"), 1);
}

TEST(Plant, SavedPlantKeepsItsAgeAndFertilityFlag)
{
    PlantKit kit;
    boost::shared_ptr<Plant> oak = kit.Grow("Oak", 2, 3, 12.5f);
    oak->SetReturnFertility(false);
    boost::shared_ptr<VGO> loaded = SaveAndLoad(oak);
    auto plant = boost::dynamic_pointer_cast<Plant>(loaded);
    ASSERT_TRUE(plant);
    // The loaded copy gets its pointers to the world before it is asked for the death age, which
    // can depend on the tribe's traits.
    plant->InitPtrs(kit.Ptrs());
    EXPECT_FLOAT_EQ(plant->m_age.GetAge(), 12.5f);
    EXPECT_TRUE(plant->m_age.IsAdult());
    EXPECT_FLOAT_EQ(plant->m_age.GetDeathAge(), 60.f);
    EXPECT_FALSE(plant->GetReturnFertility());
    EXPECT_EQ(plant->m_pos, sf::Vector2i(2, 3));
    // This copy is not taken out through RemoveObject, so the test itself lets go of the owner
    // references and m_ownPtr.
    plant->m_age.ReleaseOwner();
    plant->m_sprite.ReleaseOwner();
    plant->m_ownPtr.reset();
}

TEST(Plant, PlantsAndBodiesComeBackWithASavedWorld)
{
    PlantKit saved;
    boost::shared_ptr<Plant> oak = saved.Grow("Oak", 2, 3, 12.5f);
    boost::shared_ptr<Plant> sapling = saved.Grow("Oak", 4, 4, 1.f);
    boost::shared_ptr<Remains> body =
        Remains::Create(ObjInitParams(5, 5, "Carcass", "Deer", saved.Ptrs()), "Young");
    body->SetDeceasedName("Ada");
    PlantKit kit;
    // Ids survive the save, so the loaded objects are looked up by the ids of the first world.
    GOM* root = kit.ReloadObjects(&saved.Gom());
    ASSERT_NE(root, nullptr);

    auto loadedOak = boost::dynamic_pointer_cast<Plant>(root->GetObject(oak->m_id));
    auto loadedSapling = boost::dynamic_pointer_cast<Plant>(root->GetObject(sapling->m_id));
    auto loadedBody = boost::dynamic_pointer_cast<Remains>(root->GetObject(body->m_id));
    ASSERT_TRUE(loadedOak && loadedSapling && loadedBody);
    EXPECT_EQ(kit.IdsOn(2, 3), std::vector<int>{oak->m_id});
    EXPECT_EQ(kit.IdsOn(5, 5), std::vector<int>{body->m_id});
    EXPECT_FLOAT_EQ(loadedOak->m_age.GetAge(), 12.5f);
    EXPECT_EQ(loadedOak->m_sprite.GetImage(), "Oak");
    EXPECT_EQ(loadedSapling->m_sprite.GetImage(), "Sapling");
    // The product is 22.5, and the flammability is cut to a whole number.
    EXPECT_EQ(loadedSapling->GetFlammable(), 22) << "60 x (0.25 + 0.75 / 6)";
    EXPECT_EQ(loadedBody->GetDeceasedName(), "Ada");
    EXPECT_EQ(loadedBody->m_ageClass, "Young");
    // The world goes on: the loaded plant grows and is removed like a new one.
    kit.RunDays(*loadedOak, 1);
    EXPECT_FLOAT_EQ(loadedOak->m_age.GetAge(), 13.5f);
    // ProcessRemovals completes what RemoveObject asks for, so the cell is looked at only after
    // both.
    root->RemoveObject(loadedOak->m_id);
    root->ProcessRemovals();
    EXPECT_TRUE(kit.IdsOn(2, 3).empty());
}
