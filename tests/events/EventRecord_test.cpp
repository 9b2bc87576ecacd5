// The event record: its defaults, colours by name, tag replacement in the texts, the sub texts
// and its save.

#include "events/EventGeneric.h"
#include "support/ArchiveText.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The grey that a fresh record reports and that an empty colour name brings back.
const sf::Color kGrey(204, 204, 204, 255);

} // namespace

// A fresh record has id -1, is unread and not unique, and holds empty texts. Its display title is
// empty too, because the key that stands in for a missing title is also empty.
TEST(EventRecord, DefaultsAndDisplayTitle)
{
    const EventGeneric event;
    EXPECT_EQ(event.m_id, -1);
    EXPECT_EQ(event.GetColour(), kGrey);
    EXPECT_EQ(event.GetKind(), 0);
    EXPECT_FALSE(event.IsRead());
    EXPECT_FALSE(event.m_unique);
    EXPECT_EQ(event.m_zoomCell, sf::Vector2i(0, 0));
    for (const std::string& text : {event.m_title, event.m_mainText, event.m_subText1,
                                    event.m_subText2, event.m_objectiveDesc, event.m_key})
        EXPECT_EQ(text, "");
    EXPECT_EQ(event.GetDisplayTitle(), "");

    // The display title falls back to the key while the title is empty. A title set later wins
    // over the key, which stays in the record.
    EventGeneric keyed;
    keyed.m_key = "RadiruDeath";
    EXPECT_EQ(keyed.GetDisplayTitle(), "RadiruDeath");
    keyed.SetTitle("A death");
    EXPECT_EQ(keyed.GetDisplayTitle(), "A death");
}

// Each row changes a fresh record (grey, main text and sub texts holding tags) one way.
TEST(EventRecord, ColoursTagsAndSubTexts)
{
    // A row states the colour and all three texts expected after its change, so a change that also
    // touches a field it should leave alone fails too.
    struct Row {
        const char* what;
        std::function<void(EventGeneric&)> change;
        sf::Color colour;
        std::string main, sub1, sub2;
    };
    // The same tag stands here twice beside a different one, so replacing just the first
    // occurrence, or replacing the wrong tag, shows up.
    const std::string main = "[tribeName] meets [tribeName] and [other]";
    // The second bracket never closes. Replacing "amount" by 7 must give "Give 7 to [tribe", with
    // the open tail neither dropped nor taken for a tag.
    const std::string sub1 = "Give [amount] to [tribe";
    const std::string sub2 = "[amount] left";
    const std::vector<Row> rows = {
        {"green", [](EventGeneric& e) { e.SetColour("Green"); }, {102, 255, 102}, main, sub1, sub2},
        {"red", [](EventGeneric& e) { e.SetColour("Red"); }, {204, 0, 0}, main, sub1, sub2},
        {"blue", [](EventGeneric& e) { e.SetColour("Blue"); }, {0, 204, 204}, main, sub1, sub2},
        {"yellow", [](EventGeneric& e) { e.SetColour("Yellow"); }, {204, 204, 0}, main, sub1, sub2},
        {"unknown name keeps the colour",
         [](EventGeneric& e) {
             // Red comes first so that keeping the colour can be told from falling back to grey:
             // after "Purple" the record must still be {204, 0, 0}.
             e.SetColour("Red");
             e.SetColour("Purple");
         },
         {204, 0, 0},
         main,
         sub1,
         sub2},
        {"empty name restores grey",
         [](EventGeneric& e) {
             // The record starts grey, so it is turned blue first; otherwise an empty name that
             // did nothing would pass as well.
             e.SetColour("Blue");
             e.SetColour("");
         },
         kGrey, main, sub1, sub2},
        {"both occurrences, other tags kept",
         [](EventGeneric& e) { e.ReplaceInText("tribeName", "Oak"); }, kGrey,
         "Oak meets Oak and [other]", sub1, sub2},
        {"a value holding its own tag is not expanded again",
         [](EventGeneric& e) { e.ReplaceInText("tribeName", "[tribeName]x"); }, kGrey,
         "[tribeName]x meets [tribeName]x and [other]", sub1, sub2},
        {"a tag absent from the text", [](EventGeneric& e) { e.ReplaceInText("cause", "cold"); },
         kGrey, main, sub1, sub2},
        {"sub text 1, an unclosed bracket kept",
         [](EventGeneric& e) { e.ReplaceInSubText(1, "amount", "7"); }, kGrey, main,
         "Give 7 to [tribe", sub2},
        {"sub text 2", [](EventGeneric& e) { e.ReplaceInSubText(2, "amount", "3"); }, kGrey, main,
         sub1, "3 left"},
        {"sub text 5 changes nothing",
         [](EventGeneric& e) { e.ReplaceInSubText(5, "amount", "3"); }, kGrey, main, sub1, sub2},
        {"set sub text 0 changes nothing", [](EventGeneric& e) { e.SetSubText(0, "x"); }, kGrey,
         main, sub1, sub2},
        {"set sub text 2", [](EventGeneric& e) { e.SetSubText(2, "x"); }, kGrey, main, sub1, "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets its own record, so neither a colour nor a replaced tag carries over to the
        // next row.
        EventGeneric event;
        event.m_mainText = main;
        event.m_subText1 = sub1;
        event.m_subText2 = sub2;
        row.change(event);
        EXPECT_EQ(event.GetColour(), row.colour);
        EXPECT_EQ(event.m_mainText, row.main);
        EXPECT_EQ(event.GetSubText(1), row.sub1);
        EXPECT_EQ(event.GetSubText(2), row.sub2);
        // Only sub texts 1 and 2 exist. Any row may ask for 3 and must get an empty text.
        EXPECT_EQ(event.GetSubText(3), "");
    }
}

// The record is filled with values unlike the defaults, so a field lost on the way through the
// save would come back as its default and fail. A new saved field needs a line in both halves.
TEST(EventRecord, ASaveGivesBackEveryFieldButTheUniqueFlag)
{
    TempWorkDir dir; // the log of the seed's read
    EventGeneric event;
    event.SetTitle("Title");
    event.m_mainText = "Main [x]";
    event.m_subText1 = "One";
    event.m_subText2 = "Two";
    event.SetObjectiveDesc("Line");
    event.m_id = 42;
    event.m_key = "Key";
    event.m_category = "Mission";
    // Set to true on purpose: the loaded record must say false, which shows that the flag does not
    // travel with the save. Whoever loads events has to work it out again.
    event.m_unique = true;
    // A negative coordinate checks that the sign survives the text form.
    event.m_zoomCell = sf::Vector2i(-3, 17);
    event.SetRead(true);
    event.SetColour("Yellow");
    event.SetRanSeed(119999);
    event.SetRewardTier(2);
    event.SetKind(3);

    const EventGeneric loaded = LoadedFromText<EventGeneric>(SaveToText(event));
    EXPECT_EQ(loaded.m_title, "Title");
    EXPECT_EQ(loaded.m_mainText, "Main [x]");
    EXPECT_EQ(loaded.GetSubText(1), "One");
    EXPECT_EQ(loaded.GetSubText(2), "Two");
    EXPECT_EQ(loaded.GetObjectiveDesc(), "Line");
    EXPECT_EQ(loaded.m_id, 42);
    EXPECT_EQ(loaded.m_key, "Key");
    EXPECT_EQ(loaded.m_category, "Mission");
    EXPECT_FALSE(loaded.m_unique);
    EXPECT_EQ(loaded.m_zoomCell, sf::Vector2i(-3, 17));
    EXPECT_TRUE(loaded.IsRead());
    EXPECT_EQ(loaded.GetColour(), sf::Color(204, 204, 0));
    EXPECT_EQ(loaded.GetRanSeed(), 119999);
    EXPECT_EQ(loaded.GetRewardTier(), 2);
    EXPECT_EQ(loaded.GetKind(), 3);
    // The log is looked at last, after the record was loaded and its seed fetched, and must name
    // the same seed, 119999.
    EXPECT_NE(dir.ReadFile("log.txt").find("BUGTRACKER: Getting EventInfo RanSeed: 119999"),
              std::string::npos);
}
