// The tutorial's steps in the shipped UI data: every step the game names, and every step the
// code asks for, stands under "Tutorial" with a title and a short text, the steps that set an
// objective have its line, and nothing else stands there (every child becomes a step).

#include "tools/AssetTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>

namespace {

// The steps of the game's tutorial; true for those that set an objective.
const std::pair<const char*, bool> kSteps[] = {
    {"TutMeeting", true},
    {"TutStart", false},
    {"TutMeeting2", false},
    {"TutGameSpeed", false},
    {"TutWater", true},
    {"TutToolTips", false},
    {"TutHarvest", true},
    {"TutBuild", true},
    {"TutStockpile", true},
    {"TutWood", true},
    {"TutFire", true},
    {"TutTools", false},
    {"TutStokeFire", false},
    {"TutEnterCombat", true},
    {"TutCombatAttack", true},
    {"TutExitCombat", true},
    {"TutStoreObjs", true},
    {"TutButcher", true},
    {"TutStone1", true},
    {"TutOnlyNearbyObjs", false},
    {"TutStone2", true},
    {"TutCraft", true},
    {"TutTasks", false},
    {"TutProsperity", true},
    {"TutClothing", true},
    {"TutInfluence", true},
    {"TutAdvBuilding", true},
    {"TutTaskMapMenu", true},
    {"TutTaskQuery", false},
    {"TutForeigners", true},
    {"TutDiplomacyPanel", false},
    {"TutStockPanel", false},
    {"TutCreateWoodPile", false},
    {"TutTaskPanel", false},
    {"TutTribeRequests", false},
    {"TutChild", false},
    {"TutDecay", false},
    {"TutDisease", false},
    {"TutEnd", false},
};

// A null parent, a missing child and a child without text all give the empty string, so callers
// can pass the result of a lookup straight in and test only for empty.
std::string TextOf(const tinyxml2::XMLElement* parent, const char* name)
{
    const tinyxml2::XMLElement* e = parent != nullptr ? parent->FirstChildElement(name) : nullptr;
    return e != nullptr && e->GetText() != nullptr ? e->GetText() : "";
}

// The element pointer leads into the document held beside it, so it must not outlive the sheet. A
// failed load is not reported here: the document then has no root, the pointer stays null, and the
// first assertion of each test stops there.
struct Sheet {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* tutorial = nullptr;
    Sheet()
    {
        doc.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/UI.xml").c_str());
        if (doc.RootElement() != nullptr)
            tutorial = doc.RootElement()->FirstChildElement("Tutorial");
    }
};

} // namespace

TEST(TutorialData, EveryStepHasItsTexts)
{
    Sheet sheet;
    ASSERT_NE(sheet.tutorial, nullptr);
    for (const auto& [key, objective] : kSteps) {
        SCOPED_TRACE(key);
        const tinyxml2::XMLElement* step = sheet.tutorial->FirstChildElement(key);
        ASSERT_NE(step, nullptr);
        EXPECT_FALSE(TextOf(step, "title").empty());
        const std::string text = TextOf(step, "mainText");
        EXPECT_FALSE(text.empty());
        // The length is counted in bytes, not characters, so 499 bytes is the longest text that
        // passes.
        EXPECT_LT(text.size(), 500u);
        const std::string line = TextOf(step, "objectiveDesc");
        // The check works both ways: a step marked true fails without a line, and a step marked
        // false fails if it has one.
        EXPECT_EQ(!line.empty(), objective) << line;
        // The objective list appends " (progress/target)" itself.
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return std::isdigit(c); }))
            << line;
    }
    // The brackets are part of the search, so the bare word in the text would not do.
    EXPECT_NE(TextOf(sheet.tutorial->FirstChildElement("TutStart"), "mainText").find("[tribeName]"),
              std::string::npos);
    const tinyxml2::XMLElement* win =
        sheet.doc.RootElement()->FirstChildElement("Mission")->FirstChildElement("FirstToWin");
    ASSERT_NE(win, nullptr);
    EXPECT_NE(TextOf(win, "mainText").find("[amount]"), std::string::npos);
}

TEST(TutorialData, OnlyStepsStandUnderTheSectionAndTheCodeAsksForNoOther)
{
    Sheet sheet;
    ASSERT_NE(sheet.tutorial, nullptr);
    std::set<std::string> known;
    for (const auto& step : kSteps)
        known.insert(step.first);
    // This direction finds children that the table lacks. The test above covers the other one,
    // table entries without a child.
    for (const tinyxml2::XMLElement* child = sheet.tutorial->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        EXPECT_EQ(known.count(child->Name()), 1u) << child->Name();

    // Only a key written as a literal first argument is caught. The whitespace may include a line
    // break, so a wrapped call still matches. The backslash before the last quote keeps a bracket
    // and quote from standing side by side, which would end the raw string early.
    const std::regex call(
        R"((?:MakeTutorialEvent|GetLateTutorialEvent|IsTutorialStepPending)\(\s*"([^"]+)\")");
    int found = 0;
    for (const asset_test::SourceFile& file : asset_test::ReadSources()) {
        for (std::sregex_iterator m(file.text.begin(), file.text.end(), call), end; m != end; ++m) {
            ++found;
            EXPECT_EQ(known.count((*m)[1].str()), 1u) << file.path << ": " << (*m)[1].str();
        }
    }
    // Without this, a pattern that no longer matches any call would let the loop pass with nothing
    // checked.
    EXPECT_GT(found, 0);
}
