// Every world event the code posts by name has its title and text in the UI data, or the player
// would read an empty notification.

#include "tools/AssetTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

TEST(EventTexts, EveryEventTheCodeMakesHasATitleAndAText)
{
    tinyxml2::XMLDocument ui;
    ASSERT_EQ(ui.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/UI.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* events = ui.RootElement()->FirstChildElement("Events");
    // The scouts' outcomes name their events to the report that makes them.
    const std::regex call(R"((?:MakeEvent|ReportOutcome)\(\s*"([^"]+)\")");
    int found = 0;
    for (const asset_test::SourceFile& file : asset_test::ReadSources()) {
        const std::string& text = file.text;
        for (std::sregex_iterator m(text.begin(), text.end(), call), mEnd; m != mEnd; ++m) {
            const std::string key = (*m)[1].str();
            SCOPED_TRACE(file.path + ": " + key);
            ++found;
            const tinyxml2::XMLElement* event =
                events != nullptr ? events->FirstChildElement(key.c_str()) : nullptr;
            ASSERT_NE(event, nullptr);
            for (const char* part : {"title", "mainText"}) {
                const tinyxml2::XMLElement* e = event->FirstChildElement(part);
                EXPECT_TRUE(e != nullptr && e->GetText() != nullptr) << part;
            }
        }
    }
    EXPECT_GT(found, 0);
}

namespace {

const tinyxml2::XMLElement* Child(const tinyxml2::XMLElement* parent, const std::string& name)
{
    return parent != nullptr ? parent->FirstChildElement(name.c_str()) : nullptr;
}

std::string TextOf(const tinyxml2::XMLElement* element)
{
    return element != nullptr && element->GetText() != nullptr ? element->GetText() : "";
}

struct UIData {
    tinyxml2::XMLDocument doc;
    UIData() { doc.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/UI.xml").c_str()); }
    const tinyxml2::XMLElement* Root() const { return doc.RootElement(); }
};

} // namespace

// Each mission's event holds the tags its offer fills in, each in square brackets (only those
// are replaced), and a line for the objectives list where the objective has no description.
TEST(EventTexts, EveryMissionHasItsTextsAndTags)
{
    UIData ui;
    ASSERT_NE(ui.Root(), nullptr);
    const tinyxml2::XMLElement* missions = Child(ui.Root(), "Mission");
    ASSERT_NE(missions, nullptr);
    struct Case {
        const char* key;
        std::vector<std::string> mainTags;
        std::vector<std::string> subTags;
        bool needsObjectiveDesc;
    };
    const std::vector<Case> cases = {
        {"MissionFoodSecurity", {"name"}, {"amount"}, true},
        {"MissionBurnCarcass", {"name", "HeShe"}, {"amount"}, false},
        {"MissionAntiNature", {"name", "HeShe"}, {"amount"}, false},
        {"MissionExpandInfluence", {}, {"hexes"}, true},
        {"MissionBuildHut", {}, {"num"}, false},
        {"MissionGreatHunt", {}, {"num"}, true},
        {"MissionCollectTrinkets", {"name", "HeShe"}, {"amount"}, false},
        {"MissionForeignGifts", {"tribe"}, {"tribe", "value"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const tinyxml2::XMLElement* entry = Child(missions, c.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(TextOf(Child(entry, "title")).empty());
        const std::string main = TextOf(Child(entry, "mainText"));
        const std::string sub = TextOf(Child(entry, "subText1"));
        for (const std::string& tag : c.mainTags)
            EXPECT_NE(main.find("[" + tag + "]"), std::string::npos) << tag;
        for (const std::string& tag : c.subTags)
            EXPECT_NE(sub.find("[" + tag + "]"), std::string::npos) << tag;
        EXPECT_EQ(!TextOf(Child(entry, "objectiveDesc")).empty(), c.needsObjectiveDesc);
    }
    // Every mission key the code names is among them. The debug panel's command "MissionHut" is
    // only a button's text: it offers "MissionBuildHut".
    const std::regex literal(R"re("(Mission[A-Z]\w*)")re");
    for (const asset_test::SourceFile& file : asset_test::ReadSources()) {
        for (std::sregex_iterator m(file.text.begin(), file.text.end(), literal), end; m != end;
             ++m) {
            if ((*m)[1].str() != "MissionHut") {
                EXPECT_NE(Child(missions, (*m)[1].str()), nullptr) << file.path << ": " << (*m)[1];
            }
        }
    }
}

// A leaf directly under a category would become every entry's default ("unique" there would
// make every event unique).
TEST(EventTexts, NoCategoryHoldsALeafOfItsOwn)
{
    UIData ui;
    for (const char* category : {"Events", "Mission", "Tutorial"}) {
        const tinyxml2::XMLElement* group = Child(ui.Root(), category);
        ASSERT_NE(group, nullptr) << category;
        for (const tinyxml2::XMLElement* e = group->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement())
            EXPECT_NE(e->FirstChildElement(), nullptr) << category << "/" << e->Name();
    }
}

// Every reward names a type its consumers ask for, and a mission (tier 1) has a choice of three.
TEST(EventTexts, RewardsNameKnownTypesAndOfferAChoice)
{
    UIData ui;
    const std::vector<std::string> types = {"HungerMod",   "ThirstMod", "SleepMod", "HarvestMod",
                                            "ExtractMod",  "CraftMod",  "BuildMod", "RelationsMod",
                                            "StrengthMod", "MoveMod",   "RainMod"};
    const tinyxml2::XMLElement* good = Child(Child(ui.Root(), "Rewards"), "Good");
    ASSERT_NE(good, nullptr);
    int tierOne = 0;
    for (const tinyxml2::XMLElement* e = good->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        SCOPED_TRACE(e->Name());
        const std::string type = TextOf(Child(e, "type"));
        EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
        EXPECT_GT(std::atof(TextOf(Child(e, "duration")).c_str()), 0.0);
        tierOne += std::atoi(TextOf(Child(e, "tier")).c_str()) == 1;
    }
    EXPECT_GE(tierOne, 3);
}
