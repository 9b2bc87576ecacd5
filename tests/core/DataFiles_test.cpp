/*
 * Loads the game's real data files and checks the rules that the code relies on but the XML format
 * cannot enforce. Each test builds an XMLStore on the linked data folder, walks its sheets and
 * entry lists through the reader functions, and in several tests then compares log.txt with what a
 * clean read leaves. A failure here therefore points to an edit in the data as readily as to one
 * in the readers.
 */
#include "core/ObjType.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "world/weather/WeatherPattern.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

// The shipped data files, as staged into the runtime folder.
class DataFiles : public testing::Test {
protected:
    // The test framework makes a new fixture for each test, so the data is linked before the test
    // body constructs its store and each test starts with its own log.
    DataFiles() { dir.LinkRuntime("data"); }

    testing_support::TempWorkDir dir;
};

TEST_F(DataFiles, LoadWithoutALogLine)
{
    XMLStore store;
    for (XMLDoc* doc :
         {store.m_animalSheet, store.m_buildingSheet, store.m_itemSheet, store.m_floraSheet,
          store.m_remainsSheet, store.m_resourcesSheet, store.m_uiSheet, store.m_localMapSheet,
          store.m_tribesSheet, store.m_optionsSheet})
        EXPECT_NE(doc->RootElement(), nullptr);
    for (const auto* entries :
         {&store.m_animalEntries, &store.m_buildingEntries, &store.m_itemEntries,
          &store.m_floraEntries, &store.m_remainsEntries, &store.m_resourcesEntries})
        EXPECT_FALSE(entries->empty());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // faults themselves.
    EXPECT_EQ(store.GetDataFaults(), std::vector<std::string>{});
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(DataFiles, EveryEntryHasAKnownCategory)
{
    XMLStore store;
    // The object manager's order.
    const std::pair<XMLDoc*, const std::list<ObjInfo>*> sheets[] = {
        {store.m_animalSheet, &store.m_animalEntries},
        {store.m_buildingSheet, &store.m_buildingEntries},
        {store.m_floraSheet, &store.m_floraEntries},
        {store.m_itemSheet, &store.m_itemEntries},
        {store.m_remainsSheet, &store.m_remainsEntries},
        {store.m_resourcesSheet, &store.m_resourcesEntries},
    };
    // The table is filled from all six sheets before the first lookup, so the checks run against
    // the finished table and not one that is still growing.
    ObjTypeTable table;
    for (const auto& [sheet, entries] : sheets)
        table.AddSheet(sheet, *entries);
    for (const auto& [sheet, entries] : sheets) {
        for (const ObjInfo& entry : *entries) {
            EXPECT_NE(table.InfoToEnum(entry), ObjType::eUndefined) << entry.GetDesc();
            // The lookup has to lead back to the sheet the entry came from; an entry claimed by
            // two sheets would fail for one of them.
            EXPECT_EQ(store.GetSheetForInfo(entry), sheet) << entry.GetDesc();
        }
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

// The map menu shows it as the entry's tooltip: the entry's own, else its group's.
TEST_F(DataFiles, EveryEntryHasATip)
{
    XMLStore store;
    for (const auto* entries :
         {&store.m_animalEntries, &store.m_buildingEntries, &store.m_itemEntries,
          &store.m_floraEntries, &store.m_remainsEntries, &store.m_resourcesEntries}) {
        for (const ObjInfo& entry : *entries)
            EXPECT_NE(ReadCCCString(store.GetSheetForInfo(entry), entry.m_type, entry.m_name,
                                    "tipString"),
                      "")
                << entry.GetDesc();
    }
}

TEST_F(DataFiles, EveryMaterialNamesAnEntry)
{
    XMLStore store;
    for (XMLDoc* sheet : {store.m_animalSheet, store.m_buildingSheet, store.m_itemSheet,
                          store.m_floraSheet, store.m_remainsSheet, store.m_resourcesSheet}) {
        // The entries are listed from the sheet itself here, not taken from the store's ready-made
        // lists.
        for (const ObjInfo& entry : ListSheetEntries(sheet)) {
            for (const char* section : {"extract", "gather", "butcher", "craft"}) {
                // The results of these calls are not used. They are made for the complaints they
                // may write, and the empty log required at the end is the actual check.
                for (const auto& [material, amount] :
                     ReadObjInfoList(sheet, entry.m_type, entry.m_name, section, "material"))
                    store.GetSheetForInfo(material);
                BuildRecipeText(sheet, entry, section, "Check");
            }
            std::vector<std::string> frames;
            ReadAnimateImages(sheet, entry, frames);
        }
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(DataFiles, FirstNamesAreAListWithoutDuplicates)
{
    XMLStore store;
    const std::vector<std::string> names =
        ReadCCCTexts(store.m_tribesSheet, "allNames", "firstNames", "name");
    ASSERT_FALSE(names.empty());
    // A set keeps one copy of equal names, so the two sizes match only when no name is repeated.
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const std::string& name : names)
        EXPECT_TRUE(name.size() >= 3 && name.size() <= 7) << name;
}

TEST_F(DataFiles, WorldRulesTheCodeNames)
{
    XMLStore store;
    const XMLDoc* map = store.m_localMapSheet;
    EXPECT_GT(ReadCInt("temperatureUpdateFrequency", map), 0);
    EXPECT_GT(ReadCInt("waterUpdateFrequency", map), 0);
    EXPECT_TRUE(HasC(store.m_resourcesSheet, "Ground"));

    // The new-game screen starts on "Default", so it must carry both weather patterns whole;
    // every other map type must at least read without an alert.
    const std::list<std::string> biomes = ReadCCValuesGivenAtt(map, "gen", "group", "biome");
    // This stops the test on an empty list, since calling front() on one is undefined.
    ASSERT_FALSE(biomes.empty());
    EXPECT_EQ(biomes.front(), "Default");
    for (const char* name : {"temperature", "convection"}) {
        for (const char* field : {"base", "hourlyMN", "hourlySD", "dayMN", "daySD"})
            EXPECT_TRUE(HasCCCC(map, "gen", "Default", name, field)) << name << "/" << field;
        // A daily curve needs one value for each of the 24 hours, and the yearly one needs 12
        // values.
        EXPECT_EQ(ReadCCCCFloatSeries(map, "gen", "Default", name, "hourlyMN").size(), 24u);
        EXPECT_EQ(ReadCCCCFloatSeries(map, "gen", "Default", name, "dayMN").size(), 12u);
    }
    std::string expectedLog;
    for (const std::string& biome : biomes) {
        for (const char* name : {"temperature", "convection"}) {
            WeatherPattern pattern;
            ReadWeatherPattern(pattern, map, biome, name);
            // Each read is expected to log one Maptype line, so a map type adds two, one for each
            // pattern. The expected text grows in the same order as the reads, and an extra alert
            // anywhere makes the final comparison fail.
            expectedLog += "\nMaptype: " + biome;
            for (const auto& pair : pattern.m_hourly)
                EXPECT_GE(pair.second, 0) << biome << "/" << name;
            for (const auto& pair : pattern.m_seasonal)
                EXPECT_GE(pair.second, 0) << biome << "/" << name;
        }
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), expectedLog);

    // Digging goes at (1 - hardness): every ground must be softer than 1.
    for (const std::string& biome : biomes) {
        const auto* layers =
            map->RootElement()->FirstChildElement("gen")->FirstChildElement(biome.c_str());
        // A map type may have no groundLayer; the pointer then stays null and the loop below runs
        // zero times.
        layers = layers != nullptr ? layers->FirstChildElement("groundLayer") : nullptr;
        for (const auto* g = layers != nullptr ? layers->FirstChildElement() : nullptr;
             g != nullptr; g = g->NextSiblingElement()) {
            // Grounds that give no hardness are passed over, so the limit applies only where a
            // value is written.
            if (const auto* hardness = g->FirstChildElement("hardness")) {
                // At a hardness of exactly 1 the factor 1 - 1 is 0 and digging would make no
                // progress, hence strictly less.
                EXPECT_LT(hardness->FloatText(), 1.f) << biome << " " << g->Name();
            }
        }
    }

    // Only the presence of the sections is checked, so the option values can change without
    // touching this test.
    const XMLDoc* options = store.m_optionsSheet;
    for (const char* section : {"display", "tileEngine", "sound", "font", "controls"})
        EXPECT_TRUE(HasC(options, section)) << section;
    EXPECT_TRUE(HasCC(options, "controls", "keyMap"));
}
