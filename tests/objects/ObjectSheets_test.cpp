// The object sheets as shipped: every name they give the sprite, gathering and clothing code
// must exist, in the data or among the generated art and sound.

#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "<sheet> <name>" for every sprite and "effects <name>" for every sound of the asset manifest.
std::set<std::string> ManifestNames()
{
    std::set<std::string> names;
    std::ifstream in(std::string(DOZ_SOURCE_DIR) + "/tools/assetgen/manifest.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, sheet, name;
        words >> kind >> sheet >> name;
        if (kind == "sprite")
            names.insert(sheet + " " + name);
        else if (kind == "sound")
            names.insert(sheet + " " + name.substr(0, name.find('.')));
    }
    return names;
}

class ObjectSheets : public testing::Test {
protected:
    ObjectSheets() { dir.LinkRuntime("data"); }

    testing_support::TempWorkDir dir;
};

} // namespace

TEST_F(ObjectSheets, NamesOfFramesSoundsMaterialsAndBodyPartsExist)
{
    XMLStore store;
    const std::set<std::string> assets = ManifestNames();
    std::vector<ObjInfo> kinds;
    for (const auto* entries :
         {&store.m_itemEntries, &store.m_resourcesEntries, &store.m_animalEntries,
          &store.m_buildingEntries, &store.m_floraEntries, &store.m_remainsEntries})
        kinds.insert(kinds.end(), entries->begin(), entries->end());
    const std::vector<std::string> partNames = {"Head",       "Torso",    "Right Leg",
                                                "Right Hand", "Left Leg", "Left Hand"};

    for (const ObjInfo& kind : kinds) {
        const XMLDoc* sheet = store.GetSheetForInfo(kind);
        const std::string where = kind.GetDesc();
        for (const ObjInfo& material :
             ReadObjInfoList(sheet, kind.m_type, kind.m_name, "gather", "material"))
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), material), kinds.end())
                << where << " gathers " << material.GetDesc();

        if (HasCCC(sheet, kind.m_type, kind.m_name, "bodyPart") ||
            HasCC(sheet, kind.m_type, "bodyPart")) {
            const std::string part = ReadCCCString(sheet, kind.m_type, kind.m_name, "bodyPart");
            EXPECT_NE(std::find(partNames.begin(), partNames.end(), part), partNames.end())
                << where << " is worn on " << part;
        }

        std::vector<std::string> frames;
        ReadAnimateImages(sheet, kind, frames);
        for (const std::string& frame : frames) {
            if (frame.empty())
                continue;
            // The sprite checks its frames against the terrain sheet; quads draw them from the
            // objects sheet.
            EXPECT_TRUE(assets.count("terrain " + frame)) << where << " frame " << frame;
            EXPECT_TRUE(assets.count("objects " + frame)) << where << " frame " << frame;
        }

        const int death =
            static_cast<int>(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "animate", "death"));
        EXPECT_TRUE(death >= 0 && death <= 2) << where << " dies with " << death;

        const std::string ambient =
            ReadCCCCString(sheet, kind.m_type, kind.m_name, "sound", "ambient");
        if (!ambient.empty()) {
            EXPECT_TRUE(assets.count("effects " + ambient)) << where << " sounds " << ambient;
        }
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(ObjectSheets, FiresAnimateAndCrackleAndThingsFallOrSink)
{
    XMLStore store;
    for (const char* name : {"Camp", "Wild"}) {
        std::vector<std::string> frames;
        ReadAnimateImages(store.m_resourcesSheet, ObjInfo("Fire", name), frames);
        EXPECT_EQ(frames.size(), 4u) << name;
        EXPECT_EQ(ReadCCCCString(store.m_resourcesSheet, "Fire", name, "sound", "ambient"),
                  "fireburning");
        EXPECT_EQ(ReadCCCCFloat(store.m_resourcesSheet, "Fire", name, "animate", "death"), 2.f);
    }
    EXPECT_EQ(ReadCCCCFloat(store.m_floraSheet, "Tree", "Oak", "animate", "death"), 1.f);
    EXPECT_EQ(ReadCCCCFloat(store.m_floraSheet, "Bush", "Berry", "animate", "death"), 2.f);
    for (const ObjInfo& animal : store.m_animalEntries)
        EXPECT_EQ(
            ReadCCCCFloat(store.m_animalSheet, animal.m_type, animal.m_name, "animate", "death"),
            1.f)
            << animal.GetDesc();
    const std::vector<ObjInfo> twigs =
        ReadObjInfoList(store.m_floraSheet, "Tree", "Oak", "gather", "material");
    EXPECT_EQ(twigs, std::vector<ObjInfo>(2, ObjInfo("Wood", "Twig")));
}
