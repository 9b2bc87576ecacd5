/*
 * Writes a map to a Boost text archive, reads it back and checks what survives, what is rebuilt
 * and what is refused. SaveMap and LoadMap are a matching pair around one file name, and
 * SetUpLoaded then connects a loaded map to the kit's engine, which the checks on rebuilt state
 * need. The kit's own map stays alive beside the loaded one and serves as the reference. Further
 * tests cover object order within a cell, settings records of older formats, and files whose
 * contents are damaged or cut short.
 */
#include "support/TestWorld.h"

#include "core/Archive.h"
#include "support/ArchiveText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace testing_support;

namespace {

// The map goes out through a pointer because LoadMap reads into one: the library stores a pointer
// differently from a plain object, so both sides must agree. The archive is declared after the
// stream and so is destroyed before it, and the file is complete when this returns.
void SaveMap(const LocalMap& map, const std::string& path)
{
    std::ofstream out = OpenArchiveOut(path);
    boost::archive::text_oarchive archive(out);
    const LocalMap* root = &map;
    archive << root;
}

// Gives the caller ownership of the map the archive created. The map has no engine pointers yet;
// callers that need it working pass it to SetUpLoaded.
std::unique_ptr<LocalMap> LoadMap(const std::string& path)
{
    const std::unique_ptr<ArchiveIn> in = OpenArchiveIn(path);
    SaveIn archive(*in);
    // Starts as null so that the delete below does nothing when loading fails before a map was
    // made.
    LocalMap* root = nullptr;
    try {
        archive >> root;
    } catch (...) {
        delete root; // the library hands the object out before it is filled
        throw;
    }
    return std::unique_ptr<LocalMap>(root);
}

// The loaded map set up as a loaded game does it.
void SetUpLoaded(TestWorld& kit, LocalMap& loaded)
{
    // A copy of the kit's pointers in which only the map is swapped, so the loaded map works with
    // the same managers while the kit keeps its own map. The pointers must be in place before Init
    // runs.
    EnginePtrs ptrs = kit.Ptrs();
    ptrs.m_localMap = &loaded;
    loaded.InitPtrs(ptrs);
    loaded.Init();
}

// Only the x position, image and countdown vary between frames; the fixed offset, rotation and
// inset are what the round trip looks for afterwards.
Animate Frame(float x, const std::string& image, int countdown)
{
    Animate frame(sf::Vector2f(x, 2.f), sf::Vector2f(3.f, -4.f), 45.f, sf::Vector2f(5.f, 6.f));
    frame.m_image = image;
    frame.m_setImage = true;
    frame.m_countdown = countdown;
    return frame;
}

} // namespace

// Gives fields recognisable values, saves, loads and compares. A field added to the save needs a
// value in the first half and a check in the second, or its loss would go unnoticed.
TEST(MapSave, RoundTripKeepsEverySavedField)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    MapData& data = map.m_mapData;
    data.m_isRiver = data.m_isCoast = data.m_isLightning = true;
    data.m_isScenarioStart = data.m_isTutorial = true;
    data.m_seed = 77;
    data.m_maxAggression = 40;
    data.m_spawnRate = 3;
    data.m_gatherRegrowth = 20;

    // The two overlays differ in name, flag and number, so a mix-up between the entries or their
    // parts shows in the comparison.
    kit.Cell(3, 4).AddOverlay("TaskA", true, 2);
    kit.Cell(3, 4).AddOverlay("TaskB", false, 0);
    kit.Cell(5, 6).SetBuildDesignation("Hut", true, 1);
    kit.Cell(2, 2).SetPassable(false);
    kit.Cell(2, 3).SetPathCost(3.5f);
    // Puts an id on the cell so that the empty list expected after loading shows that object ids
    // are not restored with the cells.
    kit.AddObject(9, 9, ObjType::eWood, 1.f);

    kit.Floor(2);
    kit.Stack(4, 4, {1, 3});
    map.m_groundLayer.SetFertility(4, 4, -1);
    map.m_groundLayer.SetExtractable(4, 4, 3);
    map.m_waterLayer.AddWater(1, 1, 3);
    map.m_waterLayer.m_ice.Set(1, 2, 2);
    map.m_waterLayer.AddSaturation(1, 3, 5);
    map.m_weather.m_season = 2;
    map.m_weather.SetTemperature(2, 2, 17.5f);
    map.m_weather.m_coldEffects[7] = 9;
    map.m_growthStrip = sf::Vector2i(8, 12);
    map.m_objectEffects.AddEffect({Frame(1.f, "RainDrop4", 3), Frame(2.f, "RainDrop5", 0)});
    map.m_groundEffects.AddEffect({Frame(7.f, "Snow20", 10000000)});
    map.m_groundEffects.AddEffect({Frame(8.f, "Ice", 4)});
    // Two effects were added and one is removed, which leaves a counter of 2 and a count of 1.
    // Both must survive: a counter worked out again from the effects left would come back as 1.
    map.m_groundEffects.RemoveEffect(1);
    ResourceData patch(ObjInfo("Rock", "Boulder"), 0.25f, "cluster", 3, 0.5f, {"Loam", "Turf"},
                       1.5f);
    patch.SetTempRange(sf::Vector2f(-5.f, 30.f));
    patch.SetHumidRange(sf::Vector2f(10.f, 90.f));
    patch.SetWaterRange(sf::Vector2i(1, 4));
    patch.SetSaturateRange(sf::Vector2i(2, 7));
    patch.SetRequiresWaterFlow(true);
    patch.SetDespawnChance(0.125f);
    map.PlaceResourcePatch(6, 7, patch);

    SaveMap(map, "mapfile.txt");
    std::unique_ptr<LocalMap> loaded = LoadMap("mapfile.txt");
    ASSERT_NE(loaded, nullptr);
    SetUpLoaded(kit, *loaded);

    const MapData& got = loaded->m_mapData;
    EXPECT_EQ(got.m_size, sf::Vector2i(32, 16));
    EXPECT_EQ(got.m_biome, "Test");
    EXPECT_TRUE(got.m_isRiver && got.m_isCoast && got.m_isLightning);
    EXPECT_TRUE(got.m_isScenarioStart && got.m_isTutorial);
    EXPECT_EQ(got.m_seed, 77);
    EXPECT_EQ(got.m_maxAggression, 40);
    EXPECT_EQ(got.m_spawnRate, 3);
    EXPECT_EQ(got.m_gatherRegrowth, 20);

    const MapCell& overlays = loaded->m_cells[3][4];
    EXPECT_EQ(overlays.GetOverlays(), kit.Cell(3, 4).GetOverlays());
    EXPECT_EQ(overlays.GetOverlaySpriteCount(), 2); // rebuilt by the set-up
    EXPECT_EQ(loaded->m_cells[5][6].GetDesignation(), CellOverlay("Hut", BuildAssignData(true, 1)));
    EXPECT_EQ(loaded->m_cells[5][6].GetDesignationColour(), sf::Color(255, 255, 255, 63));
    EXPECT_FALSE(loaded->m_cells[2][2].IsPassable());
    EXPECT_FALSE(loaded->IsPassable(2, 2)); // what searches read
    EXPECT_FLOAT_EQ(loaded->m_cells[2][3].GetPathCost(), 3.5f);
    EXPECT_FLOAT_EQ(loaded->GetPathCost(2, 3), 3.5f);
    EXPECT_EQ(loaded->m_cells[7][8].GetPos(), sf::Vector2i(7, 8));
    EXPECT_TRUE(loaded->m_cells[9][9].GetObjectIDs().empty()); // the objects put themselves back

    const LayerGround& ground = loaded->m_groundLayer;
    // Compares each of the 32 by 16 cells with the live map. ASSERT stops at the first difference
    // instead of reporting it for hundreds of cells.
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 16; ++y) {
            ASSERT_EQ(ground.GetStack(x, y), map.m_groundLayer.GetStack(x, y));
            ASSERT_EQ(ground.GetHeight(x, y), map.m_groundLayer.GetHeight(x, y));
        }
    }
    EXPECT_EQ(ground.GetGroundID(4, 4), 3); // ground types read again from the data
    EXPECT_EQ(ground.GetGroundNameAt(4, 4), "Turf");
    EXPECT_EQ(ground.GetFertility(4, 4), -1);
    EXPECT_EQ(ground.GetExtractable(4, 4), 3);

    EXPECT_EQ(loaded->m_waterLayer.GetWater(1, 1), 3);
    EXPECT_EQ(loaded->m_waterLayer.GetIce(1, 2), 2);
    EXPECT_EQ(loaded->m_waterLayer.GetSaturation(1, 3), 5);
    EXPECT_EQ(loaded->m_weather.m_season, 2);
    EXPECT_FLOAT_EQ(loaded->m_weather.GetTemperature(2, 2), 17.5f);
    EXPECT_EQ(loaded->m_weather.m_coldEffects[7], 9);
    EXPECT_EQ(loaded->m_growthStrip, sf::Vector2i(8, 12));

    EXPECT_EQ(loaded->m_objectEffects.GetEffectCounter(), 1);
    EXPECT_EQ(loaded->m_groundEffects.GetEffectCounter(), 2);
    EXPECT_EQ(loaded->m_groundEffects.GetEffectCount(), 1);
    const std::list<Animate> frames = loaded->m_objectEffects.GetFrames(1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.front().m_image, "RainDrop4");
    EXPECT_EQ(frames.front().m_countdown, 3);
    EXPECT_TRUE(frames.front().m_setImage);
    EXPECT_FLOAT_EQ(frames.front().m_rotation, 45.f);
    // The draw position is position plus offset, (1 + 3, 2 - 4), so this one check covers both
    // saved vectors. The inset takes no part in it.
    EXPECT_EQ(frames.front().GetDrawPos(), sf::Vector2f(4.f, -2.f));
    EXPECT_EQ(frames.front().m_inset, sf::Vector2f(5.f, 6.f));

    ASSERT_EQ(loaded->m_resourcePatches.size(), 1u);
    const auto& [cell, resource] = loaded->m_resourcePatches.front();
    EXPECT_EQ(cell, sf::Vector2i(6, 7));
    EXPECT_EQ(resource.m_info, ObjInfo("Rock", "Boulder"));
    EXPECT_FLOAT_EQ(resource.m_spawnChance, 0.25f);
    EXPECT_EQ(resource.m_spawnType, "cluster");
    EXPECT_EQ(resource.m_spawnRadius, 3);
    EXPECT_FLOAT_EQ(resource.m_spawnCoverage, 0.5f);
    EXPECT_EQ(resource.m_spawnRestrict, (std::vector<std::string>{"Loam", "Turf"}));
    EXPECT_FLOAT_EQ(resource.m_spawnRegenRate, 1.5f);
    EXPECT_EQ(resource.m_tempRange, sf::Vector2f(-5.f, 30.f));
    EXPECT_EQ(resource.m_humidRange, sf::Vector2f(10.f, 90.f));
    EXPECT_EQ(resource.m_waterRange, sf::Vector2i(1, 4));
    EXPECT_EQ(resource.m_saturateRange, sf::Vector2i(2, 7));
    // The flow flag is checked by its effect: flowing water satisfies the patch and water without
    // flow does not.
    EXPECT_TRUE(resource.IsFlowSatisfied(true) && !resource.IsFlowSatisfied(false));
    EXPECT_FLOAT_EQ(resource.GetDespawnChance(), 0.125f);
}

// Draws among a cell's objects go by their order, which a save keeps: objects that come and go
// leave it out of id order, while a load lists them again in id order.
TEST(MapSave, CellsTakeBackTheirSavedObjectOrder)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    const int first = kit.AddObject(9, 9, ObjType::eWood)->m_id;
    const int second = kit.AddObject(9, 9, ObjType::eWood)->m_id;
    const int third = kit.AddObject(9, 9, ObjType::eWood)->m_id;
    // Taking an id off and adding it again moves it to the end. From first, second, third the list
    // becomes second, third, first and then third, first, second.
    kit.Cell(9, 9).UnaddObject(first);
    kit.Cell(9, 9).AddObject(first);
    kit.Cell(9, 9).UnaddObject(second);
    kit.Cell(9, 9).AddObject(second);
    const std::vector<int> saved = {third, first, second};
    ASSERT_EQ(kit.IdsOn(9, 9), saved);

    SaveMap(kit.Map(), "mapfile.txt");
    std::unique_ptr<LocalMap> loaded = LoadMap("mapfile.txt");
    SetUpLoaded(kit, *loaded);
    // The objects come back in id order, one the save did not list on the cell among them.
    const int stranger = kit.Place(ObjType::eWood, 2, 2)->m_id;
    MapCell& cell = loaded->m_cells[9][9];
    for (int id : {first, second, stranger, third})
        cell.AddObject(id);
    // Runs after the objects are back on the cell, since it sorts what is listed there. Ids the
    // save knew take their saved places, and the stranger, unknown to it, goes last.
    loaded->RestoreCellOrders();
    EXPECT_EQ(cell.GetObjectIDs(), (std::vector<int>{third, first, second, stranger}));
}

namespace {

// The settings record as older games wrote it.
struct OldMapData {
    // Written first because it tells the reader which of the later fields are present.
    int format = 0;
    sf::Vector2i size{64, 32};
    std::string biome = "Wetland";
    bool river = true, coast = false, scenario = false, tutorial = true;
    int aggression = 15, regrowth = 20, seed = 99;
    bool lightning = true;
    int spawnRate = 2;

    // The archive holds values without names, so the order here is the record's layout and must
    // not change. Format 0 ends with the seed, format 1 adds lightning, and format 2 adds
    // lightning and the spawn rate.
    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        ar& format& size& biome& river& coast& scenario& tutorial& aggression& regrowth;
        ar& seed;
        if (format >= 1)
            ar& lightning;
        if (format >= 2)
            ar& spawnRate;
    }
};

MapData LoadSettings(int format)
{
    OldMapData old;
    old.format = format;
    MapData data;
    data.m_isLightning = true; // what a field the record lacks must not keep
    data.m_spawnRate = 3;
    // Chunk sizes are not in the record. These odd values show that loading sets them to 32 by 16
    // instead of leaving what was there.
    data.m_chunkWidth = 64;
    data.m_chunkHeight = 8;
    // Writes one type and reads another: the old record goes out and the present MapData has to
    // make sense of it.
    SaveAndLoad(old, data);
    return data;
}

} // namespace

TEST(MapSave, MapDataFormats)
{
    struct Case {
        int format;
        bool lightning;
        int spawnRate;
    };
    // In format 0 both late fields are missing, so the preset true and 3 must become false and 1.
    // Format 1 takes lightning from the record but still falls back to a spawn rate of 1, and
    // format 2 reads both.
    for (const Case c : {Case{0, false, 1}, Case{1, true, 1}, Case{2, true, 2}}) {
        SCOPED_TRACE(c.format);
        const MapData data = LoadSettings(c.format);
        EXPECT_EQ(data.m_size, sf::Vector2i(64, 32));
        EXPECT_EQ(data.m_biome, "Wetland");
        EXPECT_TRUE(data.m_isRiver);
        EXPECT_TRUE(data.m_isTutorial);
        EXPECT_EQ(data.m_maxAggression, 15);
        EXPECT_EQ(data.m_gatherRegrowth, 20);
        EXPECT_EQ(data.m_seed, 99);
        EXPECT_EQ(data.m_isLightning, c.lightning);
        EXPECT_EQ(data.m_spawnRate, c.spawnRate);
        EXPECT_EQ(data.m_chunkWidth, 32);
        EXPECT_EQ(data.m_chunkHeight, 16);
    }
    testing_support::TempWorkDir dir;
    // A format above the highest one covered by the cases must be refused.
    EXPECT_THROW(LoadSettings(3), boost::archive::archive_exception);
}

TEST(MapSave, DamagedSavesFailOrAreCleaned)
{
    struct Case {
        const char* name;
        int width, height;
        // Changes the live map before it is saved, so the file is a well-formed archive whose
        // parts disagree. Empty when the map's own dimensions are already the fault.
        std::function<void(LocalMap&)> damage;
    };
    // Each case is built to break a single rule. A size of 64 by 32 is whole chunks of 32 by 16
    // but more than the cells present, while a width of 40 matches its cells but is no multiple of
    // 32.
    const std::vector<Case> cases = {
        {"size larger than the cells", 32, 16,
         [](LocalMap& map) { map.m_mapData.m_size = sf::Vector2i(64, 32); }},
        {"size not whole chunks", 40, 16, nullptr},
        {"ground smaller than the cells", 32, 16,
         [](LocalMap& map) {
             // Size and cells both become 32 by 32, which is whole chunks, so only the ground
             // layer, still 16 rows high, disagrees.
             map.m_mapData.m_size = sf::Vector2i(32, 32);
             for (auto& column : map.m_cells)
                 column.resize(32);
         }},
        {"no cells", 32, 16,
         [](LocalMap& map) {
             // Size and cells agree at nothing, so an empty map has to be refused for being empty.
             map.m_cells.clear();
             map.m_mapData.m_size = sf::Vector2i(0, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld kit(TestWorld::MapStart(c.width, c.height));
        if (c.damage)
            c.damage(kit.Map());
        SaveMap(kit.Map(), "mapfile.txt");
        kit.ClearLog();
        EXPECT_THROW(LoadMap("mapfile.txt"), std::runtime_error);
        EXPECT_EQ(CountLines(kit.Log(), "ERROR: Map save does not match its size"), 1);
    }

    TestWorld kit(TestWorld::MapStart(32, 16));
    // Unlike a wrong size, these faults are mended: the patches at x 40 and y -1 are dropped with
    // an alert each, the one at (5, 5) stays, and the load succeeds.
    kit.Map().PlaceResourcePatch(40, 3, ResourceData());
    kit.Map().PlaceResourcePatch(5, 5, ResourceData());
    kit.Map().PlaceResourcePatch(3, -1, ResourceData());
    // The strip ends at 36 on a map 32 wide, so it is expected back as (0, 0).
    kit.Map().m_growthStrip = sf::Vector2i(28, 36);
    SaveMap(kit.Map(), "mapfile.txt");
    kit.ClearLog();
    std::unique_ptr<LocalMap> loaded = LoadMap("mapfile.txt");
    ASSERT_EQ(loaded->m_resourcePatches.size(), 1u);
    EXPECT_EQ(loaded->m_resourcePatches.front().first, sf::Vector2i(5, 5));
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Resource patch off map"), 2);
    EXPECT_EQ(loaded->m_growthStrip, sf::Vector2i(0, 0));

    // A file cut short, or not an archive at all, fails with the library's error.
    const std::string whole = kit.dir.ReadFile("mapfile.txt");
    kit.dir.WriteFile("mapfile.txt", whole.substr(0, whole.size() / 2));
    EXPECT_ANY_THROW(LoadMap("mapfile.txt"));
    // Begins like a real text archive, so the failure isn't just a missing signature.
    kit.dir.WriteFile("mapfile.txt", "22 serialization::archive 19 0 0 0 nonsense");
    EXPECT_ANY_THROW(LoadMap("mapfile.txt"));
}
