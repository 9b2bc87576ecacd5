// Every world event the code posts by name has its title and text in the UI data, or the player
// would read an empty notification.

#include "tools/AssetTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <regex>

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
