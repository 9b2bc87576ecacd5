/*
 * Follows objects as they decay, get warm, cold or wet, and are gathered from or used up. The
 * first tests call the rule functions directly with chosen numbers, so that rounding, limits and
 * clamping show without a world. The later ones put sticks, bushes and deer from two small sheets
 * on a map and drive them through Update, Gather and ChangeExtractAvailable. Update takes its
 * conditions from the cell and its timing from the clock and the object's seed, so these tests set
 * the seed, weather and water first and update afterwards.
 */
#include "objects/core/Condition.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

// With bacteria 1 and water 2, a dry object in the open loses 0.25. Being wet costs 1 more
// (-1.25), and shelter gives 0.1 of that back (-1.15). Frost stops the 0.25 but not the loss to
// water, so a frozen wet object still loses 1.
TEST(ObjectLife, DecayTableForBacteriaOneWaterTwo)
{
    struct Case {
        DecayConditions conditions;
        float step;
    };
    DecayConditions wetSheltered;
    wetSheltered.wet = wetSheltered.sheltered = true;
    DecayConditions warmHumid;
    warmHumid.warm = warmHumid.humid = true;
    DecayConditions frozen;
    frozen.frozen = true;
    DecayConditions wet;
    wet.wet = true;
    DecayConditions frozenWet;
    frozenWet.frozen = frozenWet.wet = true;
    const Case cases[] = {
        {DecayConditions{}, -0.25f}, {wet, -1.25f},     {wetSheltered, -1.15f}, {frozen, 0.f},
        {warmHumid, -0.75f},         {frozenWet, -1.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DecayStep(c.conditions, 1.f, 2.f), c.step);
    // Frost never mends: the step stays at 0 even when shelter leaves a positive sum.
    DecayConditions frozenSheltered;
    frozenSheltered.frozen = frozenSheltered.sheltered = true;
    EXPECT_FLOAT_EQ(DecayStep(frozenSheltered, 1.f, 2.f), 0.f);
}

// Temperatures are cut to whole degrees before they are compared. That is why 2.9 counts as 2 and
// is frozen while 3 is not, and why 20.9 counts as 20 and is not yet warm.
TEST(ObjectLife, WarmthFrostAndDrying)
{
    EXPECT_EQ(ThermalAt(25.f), Thermal::eWarm);
    EXPECT_EQ(ThermalAt(20.9f), Thermal::eNeither); // truncated to 20
    EXPECT_EQ(ThermalAt(3.f), Thermal::eNeither);
    EXPECT_EQ(ThermalAt(2.9f), Thermal::eFrozen);
    EXPECT_EQ(ThermalAt(-10.f), Thermal::eFrozen);

    // Certain from 20 degrees whatever the draw; 1 in 5 at 15.
    EXPECT_TRUE(DriesOut(20.f, 7));
    EXPECT_TRUE(DriesOut(35.f, 1));
    EXPECT_TRUE(DriesOut(15.f, 10));
    EXPECT_FALSE(DriesOut(15.f, 11));
    // At 15 degrees the draws that dry are the multiples of 5, as 10 does and 11 does not, which
    // makes exactly 200 of the first 1000.
    int dried = 0;
    for (int draw = 1; draw <= 1000; ++draw)
        dried += DriesOut(15.f, draw) ? 1 : 0;
    EXPECT_EQ(dried, 200);
}

TEST(ObjectLife, GatherSequenceCountsAndClamps)
{
    float base = 40.f;
    base = ClampGatherBase(base + GatherStep(base));
    EXPECT_FLOAT_EQ(base, 25.f);
    for (int i = 0; i < 3; ++i)
        base = ClampGatherBase(base + GatherStep(base));
    EXPECT_FLOAT_EQ(base, 0.f);

    // The start of 40 counts the same four attempts as the sequence above, while a start of 5
    // counts none although it is above zero.
    const std::pair<float, int> attempts[] = {{40.f, 4}, {10.f, 2}, {5.f, 0}, {0.f, 0}};
    for (const auto& [start, count] : attempts)
        EXPECT_EQ(CountGatherAttempts(start), count) << start;

    EXPECT_FLOAT_EQ(ClampGatherBase(20.f + 500.f), 100.f);
    EXPECT_FLOAT_EQ(ClampGatherBase(20.f - 30.f), 0.f);

    // The draw modulo 100 has to lie strictly below the base, so a base of 40 succeeds for the
    // remainders 0 to 39, which is 40 in 100.
    EXPECT_FALSE(GatherSucceeds(0.f, 100));  // r % 100 = 0: 0 never succeeds
    EXPECT_TRUE(GatherSucceeds(100.f, 99));  // 100 always does
    EXPECT_TRUE(GatherSucceeds(40.f, 139));  // 39
    EXPECT_FALSE(GatherSucceeds(40.f, 140)); // 40
}

// ---------------------------------------------------------------------------------------------
// The object's own tick

using testing_support::CountLines;
using testing_support::TestWorld;

namespace {

// A stick that decays fast, a bush to gather from (an adult plant from birth, that never dies
// of age in spring), and a creature kind (a plain item, as the creation fallback makes).
const char* kLifeSheet = R"(<items>
  <Stick type="obj"><category>Wood</category>
    <stats><flammable>5</flammable><durability>0.1</durability></stats>
    <decay><bacteria>1</bacteria><water>2</water></decay>
    <Dry type="obj"/>
  </Stick>
  <Deer type="obj"><category>Mammal</category><Red type="obj"/></Deer>
</items>)";

// Values given on Bush hold for both of its kinds: each has one extraction available. Only Berry
// names a gather material, and that is the Stick/Dry of the item sheet, so the two sheets have to
// be loaded together.
const char* kLifeFlora = R"(<flora>
  <Bush type="obj"><category>Plant</category>
    <stats><ageDeath>100</ageDeath></stats>
    <extract><available>1</available></extract>
    <gather><base>40</base></gather>
    <Berry type="obj"><gather>
      <material><type>Stick</type><name>Dry</name><amount>2</amount></material>
    </gather></Berry>
    <Bare type="obj"/>
  </Bush>
</flora>)";

// Replaces the shipped item and flora sheets with the two small ones above, so the expected
// numbers do not depend on game data.
struct LifeKit : TestWorld {
    LifeKit() : TestWorld(TestWorld::ObjectsStart())
    {
        UseSheet(Store().m_itemSheet, Store().m_itemEntries, kLifeSheet);
        UseSheet(Store().m_floraSheet, Store().m_floraEntries, kLifeFlora);
    }

    // An object whose hour and 56-tick step both fall on tick 0.
    boost::shared_ptr<VGO> Make(const std::string& type, const std::string& name, int x = 3,
                                int y = 3)
    {
        boost::shared_ptr<VGO> object = Create(type, name, x, y);
        object->SetRandSeed(0);
        return object;
    }
};

} // namespace

// The stick starts at a durability of 0.1 and one hourly decay of 0.25 takes it to -0.15. Update
// reports the death by returning false.
TEST(ObjectLife, DeathByDecayEndsTheTickBeforeTheStatuses)
{
    LifeKit kit;
    boost::shared_ptr<VGO> stick = kit.Make("Stick", "Dry");
    // At 25 degrees the hourly statuses would mark a living thing as warm, so the missing status
    // shows that the tick ended at the death.
    kit.Map().m_weather.SetTemperature(3, 3, 25.f);
    EXPECT_FALSE(stick->Update());
    EXPECT_FLOAT_EQ(stick->m_durability, -0.15f);
    EXPECT_FLOAT_EQ(stick->m_lastDecay, -0.25f);
    EXPECT_TRUE(stick->IsDead());
    EXPECT_TRUE(stick->HasStatus(ObjectStatus::eDead));
    EXPECT_TRUE(stick->m_sprite.IsDying());
    EXPECT_FALSE(stick->HasStatus(ObjectStatus::eWarm)); // never reached

    // Dead already: nothing changes.
    const std::size_t statuses = stick->m_status.size();
    // A second death still returns true but must not add another dead status.
    EXPECT_TRUE(stick->Die(1));
    EXPECT_EQ(stick->m_status.size(), statuses);
}

TEST(ObjectLife, HourlyStatusesFollowTheCell)
{
    LifeKit kit;
    struct Case {
        float temperature;
        bool warm;
        bool frozen;
    };
    const Case cases[] = {{25.f, true, false}, {2.f, false, true}, {3.f, false, false}};
    for (const Case& c : cases) {
        // Fresh objects for each temperature, so no status is carried over from the row before.
        boost::shared_ptr<VGO> bush = kit.Make("Bush", "Bare", 5, 5);
        boost::shared_ptr<VGO> deer = kit.Make("Deer", "Red", 5, 5);
        kit.Map().m_weather.SetTemperature(5, 5, c.temperature);
        EXPECT_TRUE(bush->Update());
        EXPECT_TRUE(deer->Update());
        EXPECT_EQ(bush->HasStatus(ObjectStatus::eWarm), c.warm) << c.temperature;
        EXPECT_EQ(bush->HasStatus(ObjectStatus::eFrozen), c.frozen) << c.temperature;
        // The deer gets neither status on the same cell at the same temperatures: creature kinds
        // are left out of this marking.
        EXPECT_FALSE(deer->HasStatus(ObjectStatus::eWarm));
        EXPECT_FALSE(deer->HasStatus(ObjectStatus::eFrozen));
    }

    boost::shared_ptr<VGO> bush = kit.Make("Bush", "Bare", 6, 6);
    // Humidity applies to the whole map and stays at 80 for the rest of the test, which matters
    // for the check between the hours.
    kit.Map().m_weather.m_humidity = 80.f;
    kit.Map().m_waterLayer.AddWater(6, 6, 3);
    kit.Map().m_weather.SetTemperature(6, 6, 10.f);
    bush->Update();
    EXPECT_TRUE(bush->HasStatus(ObjectStatus::eHumid));
    EXPECT_FALSE(bush->HasStatus(ObjectStatus::eSheltered));

    // Water on the cell wets at the 56-tick step, between the hours too.
    boost::shared_ptr<VGO> between = kit.Make("Bush", "Bare", 6, 6);
    // Seed 56 falls on the 56-tick step at tick 0 but not on the hour. The status list must then
    // hold wet alone; a humid entry would mean that the hourly part had run too.
    between->SetRandSeed(56);
    between->Update();
    EXPECT_EQ(between->m_status, std::list<ObjectStatus::Type>{ObjectStatus::eWet});
    // At 20 degrees a wet thing dries for certain at its next hour.
    kit.Map().m_waterLayer.AddWater(6, 6, -3);
    bush->AddStatus(ObjectStatus::eWet);
    kit.Map().m_weather.SetTemperature(6, 6, 20.f);
    // An hour is 300 ticks, so the bush with seed 0 comes to its next hourly step here. The water
    // was taken away first, as it could wet the bush again.
    kit.Clock().Advance(300);
    bush->Update();
    EXPECT_FALSE(bush->HasStatus(ObjectStatus::eWet));
}

TEST(ObjectLife, GatheringMakesTheMaterialsAndLowersTheBase)
{
    LifeKit kit;
    boost::shared_ptr<VGO> bush = kit.Make("Bush", "Berry");
    EXPECT_TRUE(bush->HasGatherMaterials());
    EXPECT_TRUE(bush->IsGatherable());
    EXPECT_EQ(bush->CountGatherAttempts(), 4);
    EXPECT_FALSE(kit.Make("Bush", "Bare")->HasGatherMaterials());

    std::vector<int> made;
    // The base after each of four attempts. It falls whether or not the attempt succeeds, so these
    // values hold for any draws.
    const float bases[] = {25.f, 13.75f, 5.3125f, 0.f};
    for (float base : bases) {
        for (int id : bush->Gather())
            made.push_back(id);
        EXPECT_FLOAT_EQ(bush->GetGatherBase(), base);
    }
    EXPECT_FALSE(bush->IsGatherable());
    EXPECT_TRUE(bush->Gather().empty()); // a chance of 0 never succeeds
    // Every success made two sticks on the bush's cell.
    EXPECT_EQ(made.size() % 2, 0u);
    // How many sticks there are depends on the draws, so only their kind and cell are checked,
    // along with the even count that an amount of 2 brings.
    for (int id : made) {
        boost::shared_ptr<VGO> stick = kit.Gom().GetObject(id);
        ASSERT_TRUE(stick);
        EXPECT_EQ(stick->GetObjInfo().m_type, "Stick");
        EXPECT_EQ(stick->GetPos(), sf::Vector2i(3, 3));
    }

    // Clamped at each change and not just when read: 20 + 500 is stored as 100, so taking 130 away
    // ends at 0 and not at 390.
    bush->AddGatherBase(20.f);
    bush->AddGatherBase(500.f);
    EXPECT_FLOAT_EQ(bush->GetGatherBase(), 100.f);
    bush->AddGatherBase(-130.f);
    EXPECT_FLOAT_EQ(bush->GetGatherBase(), 0.f);

    // The tribe's gather trait raises the chance the hover text shows, not the attempt's.
    kit.Gom().m_tribeData.AddTrait("TRAITGATHER", 0.5f);
    // A trait of 0.5 adds half to the chance shown: 40 * 1.5 = 60.
    bush->AddGatherBase(40.f);
    EXPECT_FLOAT_EQ(bush->GetGatherChance(), 60.f);
}

// The count may drop without harm until it reaches zero, and that last step kills the object at
// once, without waiting for an Update.
TEST(ObjectLife, TheLastExtractionKills)
{
    LifeKit kit;
    boost::shared_ptr<VGO> stick = kit.Make("Stick", "Dry");
    kit.ClearLog();
    stick->m_extractAvailable = 2;
    stick->ChangeExtractAvailable(-1);
    EXPECT_FALSE(stick->IsDead());
    stick->ChangeExtractAvailable(-1);
    EXPECT_TRUE(stick->IsDead());
    EXPECT_TRUE(stick->m_sprite.IsDying());
    // The stick dies without a word, whereas the bush below logs a line about returning fertility
    // with its own cell, 4 7.
    EXPECT_EQ(kit.Log(), "");

    boost::shared_ptr<VGO> bush = kit.Make("Bush", "Bare", 4, 7);
    ASSERT_EQ(bush->m_extractAvailable, 1);
    bush->ChangeExtractAvailable(-1);
    EXPECT_TRUE(bush->IsDead());
    EXPECT_EQ(CountLines(kit.Log(), "Setting return fertility false: 4 7"), 1);
}
