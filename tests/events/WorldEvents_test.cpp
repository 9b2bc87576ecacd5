// The world events over a simulated year on the test world, stepping only the clock and the
// events manager, with the newcomers recorded instead of made: random herds and their gating,
// the autumn migration, the tutorial's herds, visits, raids and nomads.

#include "events/WorldEventSpawns.h"
#include "support/LogLines.h"
#include "support/TestWorld.h"
#include "tribes/HomoTribe.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Steps the clock and the events manager while a recorder stands in for the maker of newcomers, so
// a test can read back what would have come and when. The fixture's step sets the season, updates
// the events and then ticks the clock, so a recorded herd carries the tick and the migration state
// of the update that sent it. Where chance decides, a test copies the world's random unit
// beforehand and draws the same number from the copy.
struct HerdSeen {
    ObjInfo species;
    sf::Vector2i cell;
    bool migrating;
    int tick;
    int state; // the migration state when it came
};

// Both pointers must be set before the manager gets the recorder, since Herd reads through them
// unchecked.
struct Recorder : WorldEventSpawns {
    const EventsM* events = nullptr;
    const Counter* clock = nullptr;
    std::vector<HerdSeen> herds;
    struct Group {
        HomoSpawn group;
        int min, max;
    };
    std::vector<Group> groups;
    std::vector<std::pair<int, int>> raids; // tribe, count
    std::vector<sf::Vector2i> nomads;
    void Herd(const ObjInfo& species, sf::Vector2i cell, bool migrating) override
    {
        herds.push_back({species, cell, migrating, clock->GetTick(), events->GetMigrationState()});
    }
    void EnteringTribe(const ObjInfo&, int min, int max, const HomoSpawn& group,
                       sf::Vector2i) override
    {
        groups.push_back({group, min, max});
    }
    void Raid(int tribeID, int count) override { raids.emplace_back(tribeID, count); }
    void Nomad(sf::Vector2i cell) override { nomads.push_back(cell); }
};

// The recorder is a member of the derived class and dies before the base world. The destructor
// therefore detaches it first, or the manager would hold a pointer to a dead object while the base
// is torn down.
struct EventsWorld : TestWorld {
    Recorder recorder;
    explicit EventsWorld(int width = 128, int height = 64)
        : TestWorld(ShippedStart(width, height, 4242, true))
    {
        Gom().GetSpawner().Init();
        recorder.events = &Events();
        recorder.clock = &Clock();
        Events().SetSpawns(&recorder);
    }
    ~EventsWorld() { Events().SetSpawns(nullptr); }
    // Integer division, so with S ticks a season tick 2S - 1 gives 1, tick 2S gives 2 and tick 4S
    // is back at 0. In the tests 0 is spring, 2 autumn and 3 winter.
    int Season() const { return Clock().GetTick() / Clock().GetTicksPerSeason() % 4; }
    // One tick of the world as the events see it: the season from the clock, the events, the
    // clock.
    void Step()
    {
        Map().m_weather.m_season = Season();
        Events().Update();
        Clock().Tick();
    }
    void Tutorial()
    {
        // The sheet is filled before LoadTutorial and holds the one step TutEnd, which a test can
        // later fire by name to end the tutorial.
        LoadText(Store().m_uiSheet, "<ui><Tutorial><TutEnd/></Tutorial></ui>");
        Hud().LoadTutorial();
        Hud().SetTutorial(true);
        Map().m_mapData.m_isTutorial = true;
    }
};

} // namespace

// A year against the migration table: it starts in autumn's first hour from the top, runs while
// its hours last and never in winter, does not come back before spring; random herds stay away
// in winter and during it.
TEST(WorldEvents, AYearOfHerdsAndOneMigration)
{
    EventsWorld world;
    const int hour = world.Clock().GetTicksPerHour();
    const int autumn = 2 * world.Clock().GetTicksPerSeason();
    const int year = world.Clock().GetTicksPerYear();
    int starts = 0, ends = 0;
    // Two seasons and an hour beyond the year carry the loop over autumn's first tick twice.
    for (int i = 0; i < year + autumn + hour; ++i) {
        const int tick = world.Clock().GetTick();
        const int before = world.Events().GetMigrationState();
        const int hoursBefore = world.Events().GetRandomEventCountdown();
        const int season = world.Season();
        world.Step();
        const int after = world.Events().GetMigrationState();
        if (before == 0 && after == 2) {
            ++starts;
            EXPECT_EQ(tick % year, autumn) << "starts in autumn's first hour";
            EXPECT_EQ(world.Events().GetEntrySide(), 0);
            EXPECT_TRUE(world.Events().IsMigrationDone());
        }
        if (before == 2 && after == 0) {
            ++ends;
            EXPECT_EQ(tick % hour, 0);
            // The countdown was read before the step and loses one per hour: from 1 it reaches 0
            // and the migration may end, from 5 only winter may end it.
            EXPECT_TRUE(hoursBefore - 1 <= 0 || season == 3);
        }
        // The first spring has nothing to clear; the second, after a migration, shows that the
        // flag is reset.
        if (season == 0) {
            EXPECT_FALSE(world.Events().IsMigrationDone());
        }
    }
    EXPECT_EQ(starts, 2); // this autumn and the next
    // The second migration starts in the last hour of the run and may still be going when the loop
    // stops.
    EXPECT_GE(ends, 1);
    int random = 0, migrating = 0;
    for (const HerdSeen& herd : world.recorder.herds) {
        const int season = herd.tick % year / world.Clock().GetTicksPerSeason();
        if (herd.migrating) {
            ++migrating;
            EXPECT_EQ(herd.state, 2);
            EXPECT_EQ(herd.cell.y, 0) << "enters by the top";
            EXPECT_EQ(herd.tick % 150, 0);
        } else {
            ++random;
            EXPECT_NE(season, 3) << "no herds in winter";
            EXPECT_EQ(herd.state, 0) << "none during a migration";
            EXPECT_TRUE(herd.cell.y == 0 || herd.cell.y == world.Height() - 1);
        }
    }
    EXPECT_GT(random, 0);
    EXPECT_GT(migrating, 0);
    // Migrants leave on the opposite (bottom) side.
    EXPECT_EQ(world.Events().RandomOnOppositeEdge().y, world.Height() - 1);
}

// A herd size from a broken animal sheet is held in range, never converted beyond the int
// range: a huge size brings the largest herd, nan or a huge negative size a single animal.
TEST(WorldEvents, HerdSizesOfABrokenSheetAreHeldInRange)
{
    struct Row {
        const char* size;
        std::size_t herd;
    };
    // Converting nan or a float as far out as 1e30 to int is undefined in C++, so the limits have
    // to be applied before the conversion.
    for (const Row& row : {Row{"1e30", 100}, Row{"nan", 1}, Row{"-1e30", 1}}) {
        SCOPED_TRACE(row.size);
        EventsWorld world(32, 16);
        // With the recorder off, SpawnHerd makes real animals, which the id count can see.
        world.Events().SetSpawns(nullptr);
        tinyxml2::XMLElement* stats = world.Store()
                                          .m_animalSheet->RootElement()
                                          ->FirstChildElement("Deer")
                                          ->FirstChildElement("stats");
        ASSERT_NE(stats, nullptr);
        // Equal bounds leave nothing to chance, so the herd size is exact.
        stats->FirstChildElement("herdMin")->SetText(row.size);
        stats->FirstChildElement("herdMax")->SetText(row.size);
        const std::size_t before = world.Gom().GetAnimalIDs().size();
        world.Events().SpawnHerd(ObjInfo("Deer", "WhiteTailed"), 16, 8, false);
        EXPECT_EQ(world.Gom().GetAnimalIDs().size() - before, row.herd);
    }
}

// Before a migration the entry side is -1 and the exit falls back to the right column, x = 127 on
// this map 128 wide.
TEST(WorldEvents, MigrantsLeaveRightBeforeAnyMigration)
{
    EventsWorld world;
    EXPECT_EQ(world.Events().GetEntrySide(), -1);
    EXPECT_EQ(world.Events().RandomOnOppositeEdge().x, world.Width() - 1);
}

// One in n of the checks passes, n = 65536 / cells + 1: checked against the next map-unit draw.
TEST(WorldEvents, TheMapFactorGatesTheHerdChecks)
{
    struct Row {
        int width, height, factor;
    };
    // Integer division: 128 x 64 is 8192 cells, so 65536 / 8192 + 1 = 9; 32768 cells give 2 + 1 =
    // 3; 90000 cells give 0 + 1 = 1.
    for (const Row& row : std::vector<Row>{{128, 64, 9}, {256, 128, 3}, {300, 300, 1}}) {
        SCOPED_TRACE(row.width);
        EventsWorld world(row.width, row.height);
        const int period = world.Clock().GetTicksPerDay() / world.Gom().GetSpawner().SpawnCount();
        int passed = 0;
        for (int check = 0; check < 12; ++check) {
            // A copy, so the draw leaves the world's unit untouched. It is taken anew for each
            // check, because the steps between may draw too, and it foretells the check as long as
            // that is the step's first draw from the unit.
            RandUnit oracle = world.Rand().m_mapRand;
            const bool passes = oracle.Next() % row.factor == 0;
            world.ClearLog();
            world.Step();
            EXPECT_EQ(CountLines(world.Log(), "Passing check, spawning random herd: " +
                                                  std::to_string(row.factor)),
                      passes ? 1 : 0);
            passed += passes;
            for (int i = 1; i < period; ++i)
                world.Step();
        }
        if (row.factor == 1) {
            EXPECT_EQ(passed, 12);
        }
    }
}

TEST(WorldEvents, TheTutorialHasItsOwnHerdsAndNoNomads)
{
    EventsWorld world;
    world.Tutorial();
    world.Tribe().AddMember(1);
    for (int i = 0; i < world.Clock().GetTicksPerSeason(); ++i)
        world.Step();
    ASSERT_FALSE(world.recorder.herds.empty());
    for (const HerdSeen& herd : world.recorder.herds)
        EXPECT_EQ(herd.species, ObjInfo("Deer", "WhiteTailed"));
    EXPECT_TRUE(world.recorder.nomads.empty());

    // After its end, the migration brings the tutorial's herds and random ones are free.
    world.Hud().MakeTutorialEvent("TutEnd");
    world.recorder.herds.clear();
    for (int i = 0; i < 2 * world.Clock().GetTicksPerSeason(); ++i)
        world.Step();
    bool otherRandom = false;
    for (const HerdSeen& herd : world.recorder.herds) {
        if (herd.migrating) {
            EXPECT_EQ(herd.species, ObjInfo("Deer", "WhiteTailed"));
        } else {
            // A random herd may still happen to be this deer, so one other species among them is
            // enough.
            otherRandom |= !(herd.species == ObjInfo("Deer", "WhiteTailed"));
        }
    }
    EXPECT_TRUE(otherRandom);
}

// The hourly visits and raids, against a literal version of the rule on a copy of the extra
// unit, over knowledge, relation and population.
TEST(WorldEvents, TribesEnterByKnowledgeRelationAndPopulation)
{
    struct Row {
        float knowledge, relation;
        int population;
    };
    // The rows stand on the limits: knowledge counts from 1, so 0.99 brings nobody; -50 still
    // allows a visit and -51 is hostile; 10 people send nobody and 11 are enough.
    const std::vector<Row> rows = {
        {0.99f, -100.f, 30}, {1.f, -50.f, 30},  {1.f, -50.f, 10},
        {1.f, -51.f, 10},    {1.f, -100.f, 30}, {2.f, 40.f, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.knowledge) + " " + std::to_string(row.relation) + " " +
                     std::to_string(row.population));
        EventsWorld world;
        world.Tribe().AddMember(1);
        const auto tribes = world.Gom().m_tribeM.GetForeignTribes();
        ASSERT_FALSE(tribes.empty());
        const int user = world.Tribe().GetID();
        // The other tribes drop to no knowledge so that they neither enter nor draw; a draw of
        // theirs would put the oracle out of step.
        for (const auto& tribe : tribes)
            tribe->AddKnowledge(-tribe->GetKnowledge());
        const boost::shared_ptr<HomoTribe> tribe = tribes.front();
        tribe->AddKnowledge(row.knowledge);
        tribe->ChangeRelation(user, row.relation - tribe->GetRelation(user));
        tribe->AddPopulation(row.population - tribe->GetPopulation());
        int visits = 0, raids = 0;
        for (int hour = 0; hour < 400; ++hour) {
            RandUnit oracle = world.Rand().m_extraRand;
            // Read again each hour, since a raid changes it. From -100, raids lead to -80, -60 and
            // -40; at -40 the tribe is no longer hostile and may visit, so this row can see both
            // kinds.
            const float relation = tribe->GetRelation(user);
            const bool hostile = relation < -50.f;
            bool visit = false, raid = false;
            if (row.knowledge >= 1.f && row.population > 10) {
                // An hour makes at most one draw, for a visit or for a raid. At -100 the raid
                // chance is 100 / 200 / 24, about 0.021, and it shrinks as raids raise the
                // relation.
                if (!hostile)
                    visit = oracle.Chance(0.02f);
                else
                    raid = oracle.Chance(-relation / 200.f / 24.f);
            }
            const float userRelation = world.Tribe().GetRelation(tribe->GetID());
            world.Events().TribeEnters(24);
            // The stat goes by hostility and knowledge but not by population: at -51 with 10
            // people it is 1 although no raid can come.
            EXPECT_EQ(world.Achievements().GetStat("ach_enemies"), hostile && row.knowledge >= 1.f);
            visits += visit;
            raids += raid;
            EXPECT_FLOAT_EQ(tribe->GetRelation(user), relation + (raid ? 20.f : 0.f));
            EXPECT_FLOAT_EQ(world.Tribe().GetRelation(tribe->GetID()),
                            userRelation + (raid ? 20.f : 0.f));
        }
        EXPECT_EQ(static_cast<int>(world.recorder.groups.size()), visits);
        EXPECT_EQ(static_cast<int>(world.recorder.raids.size()), raids);
        for (const Recorder::Group& visit : world.recorder.groups) {
            EXPECT_EQ(visit.group.m_role, 0);
            EXPECT_EQ(visit.min, 2);
            EXPECT_EQ(visit.max, 4);
        }
        for (const auto& [id, count] : world.recorder.raids)
            EXPECT_EQ(count, row.population / 5);
    }
}

TEST(WorldEvents, NomadsAndAttackersComeWithTheirEvents)
{
    EventsWorld world;
    // The tribe has no members yet, which decides the event key; after AddMember the same call
    // announces MorePeople.
    world.Events().SpawnNomads();
    ASSERT_EQ(world.recorder.nomads.size(), 2u);
    EXPECT_EQ(world.Events().GetEvents().back().m_key, "ScavengerPeople");
    EXPECT_EQ(world.Events().GetEvents().back().m_zoomCell, world.recorder.nomads.front());
    world.Tribe().AddMember(1);
    world.Events().SpawnNomads();
    EXPECT_EQ(world.Events().GetEvents().back().m_key, "MorePeople");

    const boost::shared_ptr<HomoTribe> tribe = world.Gom().m_tribeM.GetForeignTribes().front();
    tribe->AddPopulation(11 - tribe->GetPopulation());
    world.Events().LaunchAttackingTribe(tribe->GetID());
    ASSERT_EQ(world.recorder.groups.size(), 1u);
    EXPECT_EQ(world.recorder.groups.back().group.m_role, 1);
    EXPECT_EQ(world.recorder.groups.back().group.m_tribeID, tribe->GetID());
    EXPECT_EQ(world.recorder.groups.back().max, 2); // exactly 2
    tribe->AddPopulation(30 - tribe->GetPopulation());
    world.Events().LaunchAttackingTribe(tribe->GetID());
    EXPECT_EQ(world.recorder.groups.back().min, 2);
    EXPECT_EQ(world.recorder.groups.back().max, 5); // 2 to 4
    const EventGeneric attack = world.Events().GetEvents().back();
    EXPECT_EQ(attack.m_key, "EventAttackingTribe");
    EXPECT_NE(attack.m_mainText.find(tribe->GetName()), std::string::npos);
    world.RunHudRequests();
    EXPECT_TRUE(world.Hud().IsEventsPanelOpen());
    const std::size_t events = world.Events().GetEvents().size();
    world.Events().LaunchAttackingTribe(999);
    EXPECT_EQ(world.Events().GetEvents().size(), events);
}
