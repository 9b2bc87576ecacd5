// The win chain's texts in the shipped UI data, and the platform achievements the code names:
// each chain event stands under "Mission" with the tag its text is filled in with and the line of
// its objective, and every achievement name in the code is one the platform knows.

#include "platform/SteamAchievements.h"
#include "tools/AssetTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <regex>
#include <set>
#include <string>

namespace {

std::string TextOf(const tinyxml2::XMLElement* parent, const char* name)
{
    const tinyxml2::XMLElement* e = parent != nullptr ? parent->FirstChildElement(name) : nullptr;
    return e != nullptr && e->GetText() != nullptr ? e->GetText() : "";
}

} // namespace

TEST(WinChainData, TheChainEventsStandUnderMissionWithTheirTags)
{
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/UI.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* missions = doc.RootElement()->FirstChildElement("Mission");
    ASSERT_NE(missions, nullptr);
    const struct {
        const char* key;
        const char* tag; // in the main text, or none
        const char* objective;
    } entries[] = {
        {"FirstToWin", "[amount]", "Reach 1000 prosperity"},
        {"SecondToWin", nullptr, "Discover every nearby tribe"},
        {"FinalToWin", "[playerTribe]", "Become the most prosperous tribe"},
        {"WinCondition", "[playerTribe]", ""},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        const tinyxml2::XMLElement* entry = missions->FirstChildElement(e.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(TextOf(entry, "title").empty());
        const std::string text = TextOf(entry, "mainText");
        EXPECT_FALSE(text.empty());
        if (e.tag != nullptr)
            EXPECT_NE(text.find(e.tag), std::string::npos) << text;
        else
            EXPECT_EQ(text.find('['), std::string::npos) << text;
        EXPECT_EQ(TextOf(entry, "objectiveDesc"), e.objective);
    }
}

TEST(WinChainData, EveryAchievementTheCodeNamesIsOneThePlatformKnows)
{
    const std::regex name(R"re("(ach_[A-Za-z_]+)")re");
    std::set<std::string> named;
    for (const asset_test::SourceFile& file : asset_test::ReadSources()) {
        if (file.path == "platform/SteamAchievements.h")
            continue; // the table itself
        for (std::sregex_iterator m(file.text.begin(), file.text.end(), name), end; m != end; ++m) {
            named.insert((*m)[1].str());
            EXPECT_TRUE(IsSteamAchievementName((*m)[1].str())) << file.path << ": " << (*m)[1];
        }
    }
    // And each of them is unlocked somewhere.
    EXPECT_EQ(named.size(), kSteamAchievementNames.size());
}
