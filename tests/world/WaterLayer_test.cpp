/*
 * Drives the water layer through single passes on a small 6 x 4 map and checks where each unit of
 * water ends up: on the surface, in the soil or as ice. A test usually shapes flat ground, places
 * water by hand, sets the clock to a tick at which the wanted pass is due, and runs it. The water
 * random generator's call count shows which passes ran, so expected draws are exact. Later tests
 * cover tile alpha, saving and loading, and the staged game data.
 */
#include "WaterKit.h"
#include "core/XMLRecordReaders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

using namespace water_test;

namespace {

// The six neighbours of (2, 1), an even column.
const sf::Vector2i kCentre(2, 1);
// All six lie inside the 6 x 4 map, so no draw around the centre can hit an edge. Side neighbours
// of an even column sit in rows y - 1 and y; an odd column has them lower, as in the seepage test
// where (1, 1) reaches (2, 2).
const sf::Vector2i kRing[] = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 2}, {1, 1}};

// Summing the ring lets a test check the amount moved without knowing which neighbour the random
// draw picked.
int RingWater(LayerWater& water)
{
    int sum = 0;
    for (const sf::Vector2i& cell : kRing)
        sum += water.GetWater(cell.x, cell.y);
    return sum;
}

// Same idea for water held in the soil, which the surface sum does not include.
int RingSaturation(LayerWater& water)
{
    int sum = 0;
    for (const sf::Vector2i& cell : kRing)
        sum += water.GetSaturation(cell.x, cell.y);
    return sum;
}

// The body runs in a callback, so a failing ASSERT inside it leaves only that cell's call and the
// remaining cells are still checked.
void ForEachCell(WaterKit& kit, const std::function<void(int, int)>& body)
{
    for (int x = 0; x < kit.Width(); ++x) {
        for (int y = 0; y < kit.Height(); ++y)
            body(x, y);
    }
}

} // namespace

TEST(WaterLayer, AFlowMovesAShareByTheDropOrSoaksOneUnitIn)
{
    // The centre holds 10 units and every neighbour 10 - g on the same ground, so whichever
    // neighbour the draw picks lies g levels lower.
    const struct {
        // The expected shares follow max(1, g / 2) in whole numbers: a drop of 1 still moves 1
        // unit, 5 moves 2 and 7 moves 3.
        int g, share;
    } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.g);
        WaterKit kit;
        kit.Flat(6, 4, kTurf, 1);
        LayerWater& water = kit.Water();
        kit.SetWater(kCentre.x, kCentre.y, 10);
        for (const sf::Vector2i& cell : kRing)
            kit.SetWater(cell.x, cell.y, 10 - c.g);
        const int draws = kit.WaterDraws();
        water.FlowCell(kCentre.x, kCentre.y);
        EXPECT_EQ(kit.WaterDraws(), draws + 1);
        EXPECT_EQ(water.GetWater(kCentre.x, kCentre.y), 10 - c.share);
        // Nothing is lost on the way: for g = 4 the ring goes from 36 to 38 while the centre goes
        // from 10 to 8.
        EXPECT_EQ(RingWater(water), 6 * (10 - c.g) + c.share);
    }

    // Ground that can still absorb takes exactly one unit into the soil instead, however steep.
    WaterKit kit;
    kit.Flat(6, 4, kLoam, 1);
    LayerWater& water = kit.Water();
    kit.SetWater(kCentre.x, kCentre.y, 10);
    for (const sf::Vector2i& cell : kRing)
        kit.SetWater(cell.x, cell.y, 5);
    water.FlowCell(kCentre.x, kCentre.y);
    EXPECT_EQ(water.GetWater(kCentre.x, kCentre.y), 9);
    // The ring's surface water stays at 6 x 5 = 30 because the unit goes into the soil of the
    // chosen neighbour, not onto it. On turf the same drop of 5 would have moved 2 units.
    EXPECT_EQ(RingWater(water), 30);
    EXPECT_EQ(RingSaturation(water), 1);

    // Water never runs uphill or onto a level cell.
    kit.SetWater(kCentre.x, kCentre.y, 5);
    // The ring still holds 5 per cell, so all surfaces are level. The loam has room left, yet the
    // centre must keep its water: soaking into a neighbour needs a drop as well.
    water.FlowCell(kCentre.x, kCentre.y);
    EXPECT_EQ(water.GetWater(kCentre.x, kCentre.y), 5);
}

TEST(WaterLayer, TheFlowPassVisitsEveryCellOnceAndSingleUnitsOnlySoak)
{
    // On ground that absorbs nothing, single units never move: the pass draws its start and
    // directions (four draws) and nothing else.
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    ForEachCell(kit, [&](int x, int y) { kit.SetWater(x, y, 1); });
    kit.ClockTo(2); // the pass runs when (tick + 2) is a multiple of the frequency, 4
    int draws = kit.WaterDraws();
    kit.Water().UpdateWater();
    EXPECT_EQ(kit.WaterDraws(), draws + 4);
    ForEachCell(kit, [&](int x, int y) { EXPECT_EQ(kit.Water().GetWater(x, y), 1); });

    // On ground that absorbs, every single unit soaks into its own cell, each cell once.
    WaterKit soak;
    soak.Flat(6, 4, kLoam, 1);
    ForEachCell(soak, [&](int x, int y) { soak.SetWater(x, y, 1); });
    soak.ClockTo(2);
    // The count is read again from the second kit, since each kit has its own generator.
    draws = soak.WaterDraws();
    soak.Water().UpdateWater();
    EXPECT_EQ(soak.WaterDraws(), draws + 4);
    ForEachCell(soak, [&](int x, int y) {
        EXPECT_EQ(soak.Water().GetWater(x, y), 0);
        EXPECT_EQ(soak.Water().GetSaturation(x, y), 1);
    });

    // Off its phase the pass does not run at all.
    soak.ClockTo(3);
    // Five units beside dry cells give a pass something to move, and even an idle pass takes four
    // draws. An unchanged count therefore means that it did not start: (3 + 2) is not a multiple
    // of 4.
    soak.SetWater(0, 0, 5);
    draws = soak.WaterDraws();
    soak.Water().UpdateWater();
    EXPECT_EQ(soak.WaterDraws(), draws);
}

TEST(WaterLayer, TheWaterTableAndEvaporationRunEveryNinetyTicks)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1); // ground level 4, below the table's 2 x 4 = 8
    LayerWater& water = kit.Water();
    // With a zero chance the evaporation draws are still taken but none wins, so the water added
    // by the table stays and can be counted.
    water.m_dryChance = 0.f;
    const int cells = 24;

    kit.ClockTo(74); // the flow pass only: four draws
    int draws = kit.WaterDraws();
    water.UpdateWater();
    EXPECT_EQ(kit.WaterDraws(), draws + 4);
    EXPECT_EQ(water.GetWater(3, 3), 0);

    // Neither tick is a flow tick, as 77 and 167 are not multiples of 4, so the four flow draws do
    // not blur the count of 24.
    for (int phase : {75, 165}) {
        kit.ClockTo(phase);
        draws = kit.WaterDraws();
        water.UpdateWater();
        EXPECT_EQ(kit.WaterDraws(), draws + cells); // one evaporation draw per cell, dry or not
    }
    // Two runs of the table pass add one unit each to a cell whose surface is still below 8.
    ForEachCell(kit, [&](int x, int y) { EXPECT_EQ(water.GetWater(x, y), 2); });

    // At the table's level nothing is added; with every draw winning, single units all dry up.
    WaterKit dry;
    // Two ground levels give a ground height of 2 x 4 = 8, exactly the table's level.
    dry.Flat(6, 4, kTurf, 2);
    ForEachCell(dry, [&](int x, int y) { dry.SetWater(x, y, 1); });
    dry.Water().m_dryChance = 25.f;
    dry.ClockTo(75);
    dry.Water().UpdateWater();
    ForEachCell(dry, [&](int x, int y) { EXPECT_EQ(dry.Water().GetWater(x, y), 0); });
}

TEST(WaterLayer, SaturationComputesFillsAndMovesInThreePhases)
{
    // Columns fall from 6 levels at the left to 1 at the right.
    WaterKit kit;
    kit.Flat(6, 4, kLoam, 1);
    for (int x = 0; x < 6; ++x) {
        // Column x ends with 1 + (5 - x) levels, so every cell except those in column 5 has a
        // lower neighbour to the right.
        for (int y = 0; y < 4; ++y)
            kit.Raise(x, y, kLoam, 5 - x);
    }
    LayerWater& water = kit.Water();
    LayerGround& ground = kit.Ground();
    water.m_dryChance = 0.f;

    // The phases are due 60 ticks apart and build on each other: tick 60 picks directions, 120
    // replaces the remaining 9s, and 180 moves water along them. The order matters, because moving
    // relies on the directions stored before.
    kit.ClockTo(60);
    int draws = kit.WaterDraws();
    water.UpdateSaturation();
    EXPECT_EQ(kit.WaterDraws(), draws + 24);
    ForEachCell(kit, [&](int x, int y) {
        const int d = water.GetSaturateDirection(x, y);
        if (x == 5) {
            EXPECT_EQ(d, 9); // no lower neighbour
            return;
        }
        ASSERT_TRUE(d >= 0 && d <= 5);
        const sf::Vector2i lower = Neighbour({x, y}, d);
        EXPECT_LT(ground.GetHeight(lower.x, lower.y), ground.GetHeight(x, y));
    });

    kit.ClockTo(120);
    water.UpdateSaturation();
    ForEachCell(kit, [&](int x, int y) { EXPECT_NE(water.GetSaturateDirection(x, y), 9); });

    kit.Water().AddSaturation(1, 1, 3);
    kit.ClockTo(180);
    water.UpdateSaturation();
    // One unit leaves per pass, however much the cell holds. The total of 3 below shows that it
    // went into another cell's soil.
    EXPECT_EQ(water.GetSaturation(1, 1), 2);
    int total = 0;
    ForEachCell(kit, [&](int x, int y) { total += water.GetSaturation(x, y); });
    EXPECT_EQ(total, 3);
}

TEST(WaterLayer, SeepageIntoGroundThatCannotAbsorbBecomesASpring)
{
    // (1, 1) seeps south-east into (2, 2), which absorbs nothing.
    struct Case {
        const char* name;
        int targetLevels, targetWater;
        float targetVolume;
        // The cell that seeps has ground at 2 x 4 = 8. A one-level target stands at 4, so 4 units
        // of water raise its surface to 8 and leave no drop.
        bool spring;
    } cases[] = {{"lower and empty", 1, 0, 0.f, true},
                 {"lower but full of water", 1, 4, 0.f, false},
                 {"lower but no room", 1, 0, 5.f, false},
                 {"level with the cell", 2, 0, 0.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterKit kit;
        kit.Shaped(6, 4, [&](int x, int y) {
            return x == 2 && y == 2 ? std::make_pair(kTurf, c.targetLevels)
                                    : std::make_pair(kLoam, 2);
        });
        kit.SetWater(2, 2, c.targetWater);
        kit.Map().m_cells[2][2].AddVolume(c.targetVolume);
        LayerWater& water = kit.Water();
        water.m_dryChance = 0.f;
        // Directions are set by hand because computing them draws at random. Filling with 9 first
        // keeps every other cell still, and index x + y * width = 1 + 1 * 6 = 7 belongs to (1, 1).
        std::fill(water.m_saturateDirections.begin(), water.m_saturateDirections.end(), 9);
        water.m_saturateDirections[1 + 1 * 6] = 3;
        water.AddSaturation(1, 1, 3);

        water.MoveSaturation();
        // Only the spring case costs the cell a unit, and it reappears as surface water. In the
        // refused cases the unit stays where it was, and the target's soil stays empty in all
        // four.
        EXPECT_EQ(water.GetSaturation(1, 1), c.spring ? 2 : 3);
        EXPECT_EQ(water.GetWater(2, 2), c.targetWater + (c.spring ? 1 : 0));
        EXPECT_EQ(water.GetSaturation(2, 2), 0);
    }
}

TEST(WaterLayer, FreezeAndThawMoveWaterToIceWithTheIceEffect)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    LayerWater& water = kit.Water();
    Weather& weather = kit.Map().m_weather;
    EffectVertex& effects = kit.Map().m_groundEffects;
    kit.SetWater(2, 2, 3);

    water.Freeze(2, 2);
    EXPECT_EQ(water.GetIce(2, 2), 3);
    EXPECT_EQ(water.GetWater(2, 2), 0);
    EXPECT_TRUE(weather.HasIceEffect(2, 2));
    // The layer of effect ids is indexed by x + y * width, here 14, and holds the id of the first
    // effect created.
    EXPECT_EQ(weather.m_iceEffects[2 + 2 * 6], 1);
    EXPECT_EQ(kit.Log(), "");

    // Already iced, and dry without ice: the alert, and no second effect.
    water.Freeze(2, 2);
    water.Freeze(4, 3);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Trying to freeze no water"), 2);
    EXPECT_EQ(effects.GetEffectCount(), 1);
    EXPECT_FALSE(weather.HasIceEffect(4, 3));

    water.Thaw(2, 2);
    EXPECT_EQ(water.GetWater(2, 2), 3);
    EXPECT_EQ(water.GetIce(2, 2), 0);
    EXPECT_FALSE(weather.HasIceEffect(2, 2));
    EXPECT_EQ(effects.GetEffectCount(), 1); // the ice sliding away, id 2
    EXPECT_EQ(effects.GetEffectCounter(), 2);

    // ThawSome: one draw per icy cell while it is cold; a second only when it is warm enough.
    for (int x : {0, 1, 2}) {
        // The earlier ice at (2, 2) has thawed, so these three are the only icy cells and the draw
        // counts below depend on them alone.
        kit.SetWater(x, 0, 2);
        water.Freeze(x, 0);
    }
    int draws = kit.WaterDraws();
    water.ThawSome();
    EXPECT_EQ(kit.WaterDraws(), draws + 3);
    for (int x : {0, 1, 2})
        weather.SetTemperature(x, 0, 25.f);
    draws = kit.WaterDraws();
    water.ThawSome();
    // Three cells with two draws each. This also shows that the cold call thawed nothing, since a
    // cell without ice would take no draw.
    EXPECT_EQ(kit.WaterDraws(), draws + 6);
    for (int x : {0, 1, 2}) {
        // Which cells thaw is left to chance, so either result is accepted, but water, ice and
        // effect must agree with each other.
        const bool thawed = water.GetIce(x, 0) == 0;
        EXPECT_EQ(water.GetWater(x, 0), thawed ? 2 : 0);
        EXPECT_EQ(weather.HasIceEffect(x, 0), !thawed);
    }
}

TEST(WaterLayer, WaterNeverGoesBelowZero)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    LayerWater& water = kit.Water();
    water.AddWater(1, 1, -2);
    EXPECT_EQ(water.GetWater(1, 1), 0);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: No water in cell: 1 1"), 1);

    kit.SetWater(3, 2, 2);
    kit.ClearLog();
    // Taking more than the cell holds stops at zero without a log entry; the error above is for a
    // cell that was already dry.
    water.AddWater(3, 2, -5);
    EXPECT_EQ(water.GetWater(3, 2), 0);
    EXPECT_EQ(kit.Log(), "");
    water.Freeze(3, 2);
    EXPECT_EQ(water.GetIce(3, 2), 0);
    EXPECT_EQ(water.GetSurfaceLevel(3, 2), water.GetGroundLevel(3, 2));

    // A dry corner cell, with some neighbours off the map.
    water.ClearWaterAround(0, 0);
    EXPECT_EQ(water.GetWater(0, 0), 0);
}

TEST(WaterLayer, WaterTilesShowDryShallowAndDeepCells)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1); // drowning threshold 3; not a whole number of tile chunks
    LocalMap& map = kit.Map();
    // Three units equal the threshold and still show as shallow (alpha 63), while four exceed it
    // and show as deep (127).
    kit.SetWater(1, 1, 3);
    kit.SetWater(5, 3, 4);
    EXPECT_EQ(map.m_waterTiles.GetTile(0, 0, 6).alpha, 255);
    EXPECT_EQ(map.m_waterTiles.GetTile(1, 1, 6).alpha, 63);
    EXPECT_EQ(map.m_waterTiles.GetTile(5, 3, 6).alpha, 127);
    // A full refresh must give the same tile as the update made when the water changed.
    map.RefreshAllTiles();
    EXPECT_EQ(map.m_waterTiles.GetTile(5, 3, 6).alpha, 127);
}

TEST(WaterLayer, ASavedLayerLoadsWithTheCurrentDataValues)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    LayerWater& water = kit.Water();
    kit.SetWater(1, 2, 5);
    // Ice is written directly, as Freeze would need water in the cell first.
    water.m_ice.Set(4, 1, 2);
    water.AddSaturation(0, 3, 1);
    water.m_saturateDirections[7] = 4;
    water.m_river.SetEnds({{0, 1}, {0, 2}}, {{5, 1}});
    water.m_coast.SetEnds({{5, 3}}, {{5, 3}});
    water.m_saturateDirections.resize(30, 2); // a save from a larger map: the surplus goes

    // The sheet changes after the kit was set up, so the loaded layer can only get 6 and 5 by
    // reading the data again, not from the save.
    tinyxml2::XMLElement* root = kit.Store().m_localMapSheet->RootElement();
    root->FirstChildElement("maxNumWater")->SetText(6);
    root->FirstChildElement("drownWaterThreshold")->SetText(5);
    root->DeleteChild(root->FirstChildElement("waterMoveCost"));

    LayerWater loaded;
    SaveAndLoad(water, loaded);
    // Clearing here leaves only messages from LoadXML to be counted.
    kit.ClearLog();
    loaded.LoadXML(kit.Ptrs());
    EXPECT_EQ(loaded.GetWater(1, 2), 5);
    EXPECT_EQ(loaded.GetIce(4, 1), 2);
    EXPECT_EQ(loaded.GetSaturation(0, 3), 1);
    // Entry 7 is cell (1, 1) at width 6. It survives the cut from 30 entries to 6 x 4 = 24, which
    // drops the end of the list.
    EXPECT_EQ(loaded.GetSaturateDirection(1, 1), 4);
    EXPECT_EQ(loaded.m_saturateDirections.size(), 24u);
    EXPECT_EQ(loaded.m_river.GetSources(), (std::vector<sf::Vector2i>{{0, 1}, {0, 2}}));
    EXPECT_EQ(loaded.m_river.GetSinks(), (std::vector<sf::Vector2i>{{5, 1}}));
    EXPECT_EQ(loaded.m_coast.GetSinks(), (std::vector<sf::Vector2i>{{5, 3}}));
    EXPECT_EQ(loaded.GetMaxWater(), 6);
    EXPECT_EQ(loaded.m_drownWaterThreshold, 5);
    // A missing key reads as 0 with one warning, and the second count below shows that no other
    // key was missing.
    EXPECT_EQ(loaded.m_waterMoveCost, 0);
    EXPECT_EQ(loaded.GetWaterTableHeight(), 2);
    EXPECT_FLOAT_EQ(loaded.GetDryChance(), 1.f);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: waterMoveCost missing in data/localmap.xml"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING:"), 1);
}

TEST(WaterLayer, TheGameDataHasEveryWaterKeyAndNameTheCodeUses)
{
    for (const char* mapType : {"Default", "Highlands", "Wetland"}) {
        SCOPED_TRACE(mapType);
        WaterKit kit(GameDataDir());
        kit.SetUp(Settings(64, 32, mapType, 1, true, true));
        // Set-up reads the sheets, so a key missing for this map type shows up in this log.
        const std::string log = kit.Log();
        EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
        EXPECT_EQ(log.find("ALERT"), std::string::npos) << log;
        EXPECT_EQ(log.find("ERROR: ValidateFloatText"), std::string::npos) << log;
        LayerWater& water = kit.Water();
        EXPECT_GT(water.GetMaxWater(), 0);
        EXPECT_GT(water.m_drownWaterThreshold, 0);
        EXPECT_GT(water.GetWaterTableHeight(), 0);
        EXPECT_GT(water.GetDryChance(), 0.f);
        EXPECT_GT(water.m_river.m_level.m_base, 0.f);
        EXPECT_GT(water.m_coast.m_level.m_base, 0.f);
        const XMLDoc* doc = kit.Store().m_localMapSheet;
        EXPECT_GT(ReadCCCCFloat(doc, "gen", mapType, "weatherLayer", "initWaterLevel"), 0.f);
        for (const char* body : {"river", "coastLine"}) {
            EXPECT_EQ(ReadCCCCFloatSeries(doc, "gen", mapType, body, "hourlyMN").size(), 24u);
            EXPECT_EQ(ReadCCCCFloatSeries(doc, "gen", mapType, body, "dayMN").size(), 12u);
        }
    }

    std::set<std::string> tiles;
    // If the manifest cannot be opened, the loop never runs, the set stays empty and every name
    // below fails, so a wrong path cannot pass unnoticed.
    std::ifstream manifest(std::string(DOZ_SOURCE_DIR) + "/tools/assetgen/manifest.txt");
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream words(line);
        std::string kind, sheet, name;
        // Lines with fewer than three words fail the extraction and are skipped.
        if (words >> kind >> sheet >> name && kind == "sprite" && sheet == "terrain")
            tiles.insert(name);
    }
    for (const char* name :
         {"Water", "Empty", "Ice", "Snow100", "Snow80", "Snow60", "Snow40", "Snow20"}) {
        EXPECT_EQ(tiles.count(name), 1u) << name;
    }
}
