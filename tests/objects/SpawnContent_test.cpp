// The shipped spawn content: every kind a biome's spawn lists name exists in its sheet, the
// animals' young pictures, remains and life numbers exist, and the trees and the bushes grow at
// every fertility a new world has.

#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "shell/ArtManager.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Parses the sprite rectangles of one art sheet from its style file and image. A failed load is
// reported with EXPECT because ASSERT returns without a value and cannot be used in a function
// that returns one.
ArtManager::SpriteRects Sprites(const std::string& sheet)
{
    // The art is read straight from the runtime folder given at build time; the fixture's work
    // folder links only "data".
    const std::string base = std::string(DOZ_RUNTIME_DIR) + "/art/" + sheet;
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(base + ".dat")) << base;
    return ArtManager::ParseSpriteCss(base + ".css", image, 16);
}

bool Holds(const std::list<ObjInfo>& entries, const ObjInfo& kind)
{
    return std::find(entries.begin(), entries.end(), kind) != entries.end();
}

// Each test makes its XMLStore in its own body, which runs after this constructor. The order
// matters: the data folder must be linked before a store looks for its sheets.
class SpawnContent : public testing::Test {
protected:
    SpawnContent() { dir.LinkRuntime("data"); }

    testing_support::TempWorkDir dir;
};

} // namespace

TEST_F(SpawnContent, EveryBiomeListsKindsThatExist)
{
    XMLStore store;
    const std::list<std::string> names =
        ReadCCValuesGivenAtt(store.m_localMapSheet, "gen", "group", "biome");
    // Guards the loops below: with an empty list of names they would run zero times and the test
    // would pass without checking a single kind.
    ASSERT_TRUE(std::find(names.begin(), names.end(), "Default") != names.end());
    // Pairs each spawn list with the sheet entries that must hold its kinds. Trees and bushes
    // share the flora sheet, so both point to the same entries.
    const std::pair<const char*, const std::list<ObjInfo>*> sections[] = {
        {"trees", &store.m_floraEntries},
        {"bushes", &store.m_floraEntries},
        {"animals", &store.m_animalEntries},
        {"resources", &store.m_resourcesEntries},
    };
    for (const std::string& biome : names) {
        for (const auto& [section, entries] : sections) {
            const std::vector<ObjInfoCount> kinds =
                ReadObjInfoList(store.m_localMapSheet, "gen", biome, section, "info");
            // An empty list would also slip through the loop over its kinds, so it is a failure of
            // its own.
            EXPECT_FALSE(kinds.empty()) << biome << " " << section;
            for (const auto& [kind, amount] : kinds)
                EXPECT_TRUE(Holds(*entries, kind)) << biome << " " << kind.GetDesc();
        }
        // Each list grows at every fertility from barren ground up.
        for (const char* section : {"trees", "bushes"}) {
            const std::vector<ObjInfoCount> kinds =
                ReadObjInfoList(store.m_localMapSheet, "gen", biome, section, "info");
            // Both ends are included, which makes 101 values for each list. Windows of 0 to 40 and
            // 42 to 100 would fail at 41 only, and the message names that fertility.
            for (int fertility = 0; fertility <= 100; ++fertility) {
                EXPECT_TRUE(
                    std::any_of(kinds.begin(), kinds.end(),
                                [&](const ObjInfoCount& counted) {
                                    const ObjInfo& kind = counted.first;
                                    const XMLDoc* flora = store.m_floraSheet;
                                    // Cut to a whole number as the spawner's reader does, so 12.9
                                    // opens the window at 12. Comparing the raw number would
                                    // report a gap at 12 that the game does not have.
                                    const int lo = static_cast<int>(ReadCCCCFloat(
                                        flora, kind.m_type, kind.m_name, "stats", "fertilityMin"));
                                    int hi = static_cast<int>(ReadCCCCFloat(
                                        flora, kind.m_type, kind.m_name, "stats", "fertilityMax"));
                                    // An upper bound of 0 stands for no bound and becomes 100.
                                    // Without this line such a kind would fit fertility 0 at most.
                                    hi = hi == 0 ? 100 : hi;
                                    return lo <= fertility && fertility <= hi;
                                }))
                    << biome << " " << section << " at fertility " << fertility;
            }
        }
    }
    // The lowland has no herd checks of its own: it takes the shared base.
    EXPECT_EQ(ReadCCCCFloat(store.m_localMapSheet, "gen", "Default", "base", "animalSpawnTimes"),
              ReadCCCFloat(store.m_localMapSheet, "gen", "base", "animalSpawnTimes"));
    // The comparison above would also hold if both reads gave 0, so the shared value has to be a
    // real one.
    EXPECT_GT(ReadCCCFloat(store.m_localMapSheet, "gen", "base", "animalSpawnTimes"), 0.f);
    // The readers report bad or missing data in the log, so this also covers problems that the
    // checks above do not look at.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(SpawnContent, EachMapTypeHasItsOwnLists)
{
    // Kinds and weights of one list, in order.
    XMLStore store;
    // Gives a list as pairs of kind and weight in sheet order. Two map types that name the same
    // kinds therefore still count as different when a weight or the order differs.
    auto list = [&store](const std::string& biome, const std::string& section) {
        std::vector<std::pair<std::string, float>> kinds;
        for (const auto& [kind, amount] :
             ReadObjInfoList(store.m_localMapSheet, "gen", biome, section, "info")) {
            kinds.emplace_back(kind.GetDesc(),
                               ReadCCCCFloatGivenInfo(store.m_localMapSheet, "gen", biome, section,
                                                      "info", kind, "spawnChance"));
        }
        return kinds;
    };
    const char* const biomes[] = {"Default", "Highlands", "Wetland"};
    for (const char* section : {"trees", "bushes", "animals", "resources"}) {
        // Starting b after a compares each pair once: 0 with 1, 0 with 2 and 1 with 2, for each of
        // the four sections.
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                EXPECT_NE(list(biomes[a], section), list(biomes[b], section))
                    << biomes[a] << " and " << biomes[b] << " share their " << section;
            }
        }
    }
}

TEST_F(SpawnContent, CreaturesHaveYoungPicturesRemainsAndHerdSizes)
{
    XMLStore store;
    // The young picture is looked up in both sheets, so a picture added to only one of them fails.
    const ArtManager::SpriteRects objects = Sprites("objects");
    const ArtManager::SpriteRects terrain = Sprites("terrain");
    for (const ObjInfo& entry : store.m_animalEntries) {
        const XMLDoc* sheet = store.m_animalSheet;
        // Both keys must name the same picture, built from type, name and "Young": type Deer with
        // name WhiteTailed needs DeerWhiteTailedYoung.
        for (const char* key : {"cm", "cf"}) {
            const std::string image =
                ReadCCCCString(sheet, entry.m_type, entry.m_name, "image", key);
            EXPECT_EQ(image, entry.m_type + entry.m_name + "Young") << entry.GetDesc();
            EXPECT_TRUE(objects.count(image) && terrain.count(image)) << image;
        }
        // The remains: the first of the entry's own corpse list, a kind of the remains sheet.
        const std::vector<ObjInfoCount> corpse =
            ReadObjInfoList(sheet, entry.m_type, entry.m_name, "corpse", "material");
        // An ASSERT because front() of an empty list is undefined. It ends the whole test, so the
        // entries after a failing one are not looked at.
        ASSERT_FALSE(corpse.empty()) << entry.GetDesc();
        const ObjInfo& remains = corpse.front().first;
        EXPECT_EQ(remains.m_type, "Carcass") << entry.GetDesc();
        EXPECT_TRUE(Holds(store.m_remainsEntries, remains)) << remains.GetDesc();
        for (const char* stat : {"herdMin", "herdMax", "ageAdult", "ageDeath", "weight", "health"})
            EXPECT_GT(ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", stat), 0.f)
                << entry.GetDesc() << " " << stat;
        // A creature lives at least a day and grows up before it dies of age.
        const float adult = ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", "ageAdult");
        const float death = ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", "ageDeath");
        EXPECT_GE(death, 1.f) << entry.GetDesc();
        EXPECT_LT(adult, death) << entry.GetDesc();
        // A creature without health dies at once, one without a cooldown is warned of at every
        // load, and one without a speed never moves.
        EXPECT_GT(ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "combat", "coolDown"), 0.f)
            << entry.GetDesc();
        // The two speeds are added so that one of them may be 0: a pure land animal passes with no
        // water speed, and the other way round.
        EXPECT_GT(ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", "landSpeed") +
                      ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", "waterSpeed"),
                  0.f)
            << entry.GetDesc();
        EXPECT_FALSE(ReadCCCString(sheet, entry.m_type, entry.m_name, "animalSound").empty())
            << entry.GetDesc();
        // Equal bounds are allowed and give herds of one fixed size; only a minimum above the
        // maximum fails.
        EXPECT_LE(ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", "herdMin"),
                  ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", "herdMax"))
            << entry.GetDesc();
    }
}
