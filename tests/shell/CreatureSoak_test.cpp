#include "EngineKit.h"

#include "core/HexGeometry.h"
#include "core/XMLReaders.h"
#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "objects/remains/Remains.h"
#include "support/CampSite.h"
#include "support/LogLines.h"
#include "support/QuickStart.h"
#include "tribes/HomoTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace engine_test;

// A new game of the quick start, with herds, a visiting group and the tribe's water marked by its
// camp, lives a whole game day: no error, every creature a day older with changed needs, every
// death explained and remembered, no member dead of a need, and every tribe listing exactly its
// living people.
namespace {

const int kDay = 7200; // ticks

MapData QuickStartWorld()
{
    MapData map = QuickStartMap();
    map.m_seed = 20261216;
    return map;
}

// A dry, passable cell with dry neighbours, searched from (x, y) along its row and down.
sf::Vector2i Mainland(const LocalMap& map, int x, int y)
{
    const sf::Vector2i size = map.m_mapData.m_size;
    for (int row = y; row < size.y; ++row) {
        for (int column = x; column < size.x; ++column) {
            bool dry = map.IsPassable(column, row) && map.m_waterLayer.GetWater(column, row) == 0;
            for (const sf::Vector2i& next : map.GetNeighbourCells(column, row))
                dry = dry && map.m_waterLayer.GetWater(next.x, next.y) == 0;
            if (dry)
                return sf::Vector2i(column, row);
        }
    }
    return sf::Vector2i(x, y);
}

int Stat(const EngineKit& kit, const std::string& group, const std::string& key)
{
    return static_cast<int>(ReadCCCFloat(kit.store->m_animalSheet, group, "stats", key));
}

struct Before {
    float age;
    float sleep, food, water;
    sf::Vector2i cell;
    bool moved = false;
};

struct SoakRun {
    EngineKit kit;
    std::map<int, boost::shared_ptr<Animal>> creatures; // everyone who lived, by id
    std::map<int, Before> before;

    SoakRun()
    {
        GOM::SetLastObjectID(0);
        kit.NewGame(QuickStartWorld(), QuickStartTribe());
        kit.engine->SetUpdateFPSTarget(0);
        GOM& gom = *kit.Ptrs().m_gom;
        // A tribe without a meeting point holds the game paused. Placing one gives the tribe
        // its area, where the members idle and sleep; a player places it a few steps from
        // water, the nearest such cell to the founders, and marks that water for the tribe.
        const LocalMap& map = *kit.Ptrs().m_localMap;
        const std::vector<sf::Vector2i> water = DrinkableCells(map);
        const sf::Vector2i point =
            Camp(map, water, gom.GetObject(kit.Tribe().GetMembers().front())->GetPos());
        kit.Tribe().ExpandInfluence(point.x, point.y, 8, false);
        kit.Tribe().SetMeetingPoint(point.x, point.y);
        MarkWaterSupply(water, point);
        Spawner& spawner = gom.GetSpawner();
        const struct {
            const char* group;
            const char* name;
            int x, y;
        } herds[] = {
            {"Deer", "WhiteTailed", 30, 20}, {"Boar", "Wild", 70, 30}, {"Rabbit", "Hare", 100, 40}};
        for (const auto& herd : herds) {
            const sf::Vector2i cell = Mainland(map, herd.x, herd.y);
            spawner.SpawnHerd(ObjInfo(herd.group, herd.name), cell.x, cell.y,
                              Stat(kit, herd.group, "herdMin"), Stat(kit, herd.group, "herdMax"));
        }
        HomoSpawn visit{0, 0};
        const sf::Vector2i edge = Mainland(map, 60, 0);
        spawner.SpawnAttack(ObjInfo("Homo", "Nomad"), visit, edge.x, 0, 2, 4);
        kit.ClearLog();
        for (int id : gom.GetAnimalIDs()) {
            if (auto creature = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id))) {
                creatures[id] = creature;
                before[id] =
                    Before{creature->m_age.GetAge(), creature->m_needs.m_sleep,
                           creature->m_needs.m_food, creature->m_needs.m_water, creature->GetPos()};
            }
        }
    }

    static std::vector<sf::Vector2i> DrinkableCells(const LocalMap& map)
    {
        std::vector<sf::Vector2i> cells;
        const sf::Vector2i size = map.m_mapData.m_size;
        for (int column = 0; column < size.x; ++column) {
            for (int row = 0; row < size.y; ++row) {
                if (map.m_waterLayer.GetWater(column, row) >= testing_support::kDrinkable)
                    cells.emplace_back(column, row);
            }
        }
        return cells;
    }

    // The dry passable cell nearest the founders that lies 2 to 6 steps from drinking water.
    static sf::Vector2i Camp(const LocalMap& map, const std::vector<sf::Vector2i>& water,
                             sf::Vector2i founders)
    {
        sf::Vector2i camp = founders;
        int nearest = 1 << 30;
        const sf::Vector2i size = map.m_mapData.m_size;
        for (int column = 0; column < size.x; ++column) {
            for (int row = 0; row < size.y; ++row) {
                const int d = HexDistance(founders.x, founders.y, column, row);
                if (d >= nearest || !map.IsPassable(column, row) ||
                    map.m_waterLayer.GetWater(column, row) > 0)
                    continue;
                const int steps = testing_support::Nearest(sf::Vector2i(column, row), water);
                if (steps >= 2 && steps <= 6) {
                    camp = sf::Vector2i(column, row);
                    nearest = d;
                }
            }
        }
        return camp;
    }

    // Members drink only where the player marks the tribe's water: the ten drinkable cells
    // nearest the camp.
    void MarkWaterSupply(const std::vector<sf::Vector2i>& water, sf::Vector2i camp)
    {
        std::multimap<int, sf::Vector2i> byDistance;
        for (const sf::Vector2i& cell : water)
            byDistance.emplace(HexDistance(camp.x, camp.y, cell.x, cell.y), cell);
        auto cell = byDistance.begin();
        for (int n = 0; n < 10 && cell != byDistance.end(); ++n, ++cell)
            kit.Tribe().AddWaterSupplyCell(cell->second.x, cell->second.y);
        ASSERT_EQ(kit.Tribe().GetWaterSupplyCells().size(), 10u);
    }

    void Run()
    {
        GOM& gom = *kit.Ptrs().m_gom;
        for (int tick = 0; tick < kDay; ++tick) {
            ASSERT_TRUE(kit.Pass());
            for (int id : gom.GetAnimalIDs()) {
                auto found = creatures.find(id);
                if (found == creatures.end()) {
                    // Born during the run: counted for the lists and deaths, not the day.
                    if (auto creature = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id)))
                        creatures[id] = creature;
                    continue;
                }
                auto was = before.find(id);
                if (was != before.end() && found->second->GetPos() != was->second.cell)
                    was->second.moved = true;
            }
        }
    }

    bool Alive(const Animal& creature) const
    {
        return kit.Ptrs().m_gom->GetObject(creature.m_id) && !creature.IsDead() &&
               creature.m_ownPtr;
    }
};

bool KnownCause(const std::string& cause)
{
    static const std::set<std::string> causes = {"Bleeding", "Gradual drowning",  "Out of water",
                                                 "Old Age",  "Killed in action",  "Starvation",
                                                 "Thirst",   "Sleep deprivation", "Frozen to death",
                                                 "Unknown"};
    return causes.count(cause) > 0 || cause.rfind("Killed by ", 0) == 0;
}

} // namespace

TEST(CreatureSoak, AQuickStartWorldLivesADayWithEveryDeathExplained)
{
    SoakRun soak;
    ASSERT_GT(soak.before.size(), 10u);
    soak.Run();
    EngineKit& kit = soak.kit;
    GOM& gom = *kit.Ptrs().m_gom;
    const std::string log = kit.Log();
    EXPECT_EQ(testing_support::CountLines(log, "ERROR: "), 0) << log.substr(0, 4000);

    // A day older, with needs that changed.
    for (const auto& [id, was] : soak.before) {
        const Animal& creature = *soak.creatures.at(id);
        if (!soak.Alive(creature) || creature.IsInBuilding())
            continue;
        SCOPED_TRACE(creature.m_group + " " + creature.m_name + " " + std::to_string(id));
        EXPECT_FLOAT_EQ(creature.m_age.GetAge(), was.age + 1.f);
        // A foreign visitor's needs do not decay on the map.
        if (creature.m_category != ObjType::eHomo) {
            EXPECT_TRUE(creature.m_needs.m_sleep != was.sleep ||
                        creature.m_needs.m_food != was.food ||
                        creature.m_needs.m_water != was.water);
        }
    }

    // Every death explained and left remains; a member's also told and in the history.
    std::vector<std::string> remains;
    for (int id = 1; id <= GOM::GetLastObjectID(); ++id) {
        if (auto body = boost::dynamic_pointer_cast<Remains>(gom.GetObject(id)))
            remains.push_back(body->GetDeceasedName() + "|" + body->m_causeOfDeath);
    }
    int memberDeaths = 0;
    const LocalMap& map = *kit.Ptrs().m_localMap;
    for (const auto& [id, creature] : soak.creatures) {
        if (soak.Alive(*creature))
            continue;
        // Walked off the map's edge and removed: gone, not dead.
        const sf::Vector2i at = creature->GetPos();
        if (!creature->IsDead() && creature->IsInBuilding() && map.IsEdgeCell(at.x, at.y))
            continue;
        SCOPED_TRACE(creature->GetName() + " " + std::to_string(id));
        EXPECT_TRUE(KnownCause(creature->GetCauseOfDeath())) << creature->GetCauseOfDeath();
        const std::string left = creature->GetName() + "|" + creature->GetCauseOfDeath();
        EXPECT_NE(std::find(remains.begin(), remains.end(), left), remains.end());
        memberDeaths += creature->m_category == ObjType::eHuman;
        // With water marked by the camp and a day's food in them, no member dies of a need.
        if (creature->m_category == ObjType::eHuman) {
            EXPECT_NE(std::set<std::string>({"Starvation", "Thirst", "Sleep deprivation"})
                          .count(creature->GetCauseOfDeath()),
                      1u)
                << "member died of a need: " << creature->GetCauseOfDeath();
        }
    }
    int deathNews = 0;
    for (const EventGeneric& event : kit.Ptrs().m_eventsM->GetEvents())
        deathNews += event.m_mainText.find(" has died: ") != std::string::npos;
    int deathLines = 0;
    for (const TimelineEvent& line : kit.Ptrs().m_eventsM->m_timeline.GetEvents())
        deathLines += line.m_kind == 1;
    EXPECT_EQ(deathNews, memberDeaths);
    EXPECT_EQ(deathLines, memberDeaths);

    // Each tribe lists exactly its living people.
    std::map<const GenTribe*, std::multiset<int>> living;
    for (const auto& [id, creature] : soak.creatures) {
        const auto* biped = dynamic_cast<const Bipedal*>(creature.get());
        if (biped != nullptr && soak.Alive(*creature) && biped->GetTribe())
            living[biped->GetTribe().get()].insert(id);
    }
    std::vector<boost::shared_ptr<GenTribe>> tribes{gom.m_tribeM.m_userTribe};
    tribes.insert(tribes.end(), gom.m_tribeM.m_foreignTribes.begin(),
                  gom.m_tribeM.m_foreignTribes.end());
    for (const auto& tribe : tribes) {
        const std::list<int> members = tribe->GetMembers();
        EXPECT_EQ(std::multiset<int>(members.begin(), members.end()), living[tribe.get()])
            << tribe->GetName();
    }
    EXPECT_FALSE(living[gom.m_tribeM.m_userTribe.get()].empty());
}

// Every herd animal and tribe member that lives on free of traps and comas walks somewhere
// during the day. A visiting group is left out: it walks only as it migrates.
TEST(CreatureSoak, EveryFreeHerdAnimalAndMemberMovesDuringTheDay)
{
    SoakRun soak;
    soak.Run();
    int members = 0;
    for (const auto& [id, was] : soak.before) {
        const Animal& creature = *soak.creatures.at(id);
        if (creature.m_category == ObjType::eHomo || !soak.Alive(creature) ||
            creature.IsInBuilding() || creature.IsInComa() || creature.m_motor.IsHeld())
            continue;
        members += creature.m_category == ObjType::eHuman;
        EXPECT_TRUE(was.moved) << creature.m_group << " " << creature.m_name << " " << id;
    }
    EXPECT_GT(members, 0);
}
