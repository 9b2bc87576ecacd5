/*
 * Feeds small sprite sheet rules to ArtManager::ParseSpriteCss and compares the rectangles it
 * returns and the lines it logs. Each case is written to a file in a temporary folder, parsed
 * against the same 200 x 100 sheet and checked for its whole result. A malformed rule costs one
 * error line and its own sprite, while good rules around it still count.
 */
#include "shell/ArtManager.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

namespace {

// Builds a rule of five lines. The values bring their own blank, unit and semicolon, so a case can
// break just one of them, as "8;" does for a width without "px".
std::string Rule(const std::string& fullName, const std::string& position, const std::string& w,
                 const std::string& h)
{
    return fullName + " {\n  background-position:" + position + "\n  width: " + w +
           "\n  height: " + h + "\n}\n";
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct Expect {
    const char* name;
    sf::IntRect rect;
};

struct Case {
    const char* what;
    std::string css;
    // Characters before the sprite's own name: 11 for ".sprite-UI-", 16 for ".sprite-terrain-".
    int prefix;
    std::vector<Expect> sprites; // the whole result
    std::size_t errors;          // "ERROR: " lines
    const char* logged;          // a text the log must hold, or ""
};

} // namespace

TEST(SpriteCss, RulesToRectangles)
{
    // A sprite wholly off the sheet keeps its entry with this empty rectangle and no error,
    // whereas a rule that itself gives a zero size is dropped with one.
    const sf::IntRect none(0, 0, 0, 0);
    // CSS shifts the sheet under the element, so the position is the negated corner: -10px -20px
    // means left 10, top 20.
    const std::string cursor = Rule(".sprite-UI-Cursor", " -10px -20px;", "32px;", "32px;");
    const std::string origin = Rule(".sprite-UI-Origin", " 0 0;", "8px;", "8px;");
    const std::string mixed = Rule(".sprite-UI-Mixed", " -100px 0;", "4px;", "6px;");
    // Skipping is not always an error: a rule named "sprite", an image line or a missing position
    // adds no error line, and the rule after "@media screen" is left out.
    const Case cases[] = {
        {"offsets are negated", cursor, 11, {{"Cursor", {10, 20, 32, 32}}}, 0, ""},
        {"blank-separated zeros", origin, 11, {{"Origin", {0, 0, 8, 8}}}, 0, ""},
        {"px then a bare zero", mixed, 11, {{"Mixed", {100, 0, 4, 6}}}, 0, ""},
        {"terrain prefix",
         Rule(".sprite-terrain-Grass", " -80px -0px;", "80px;", "80px;"),
         16,
         {{"Grass", {80, 0, 80, 80}}},
         0,
         ""},
        {"first rule of a name wins",
         cursor + Rule(".sprite-UI-Cursor", " 0 0;", "16px;", "16px;"),
         11,
         {{"Cursor", {10, 20, 32, 32}}},
         0,
         ""},
        {"a rule named sprite",
         Rule(".sprite-UI-sprite", " 0 0;", "8px;", "8px;") + origin,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         0,
         ""},
        {"background-image on line 2",
         ".sprite-UI-Sheet {\n  background-image: url(UI.png);\n}\n" + origin,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         0,
         ""},
        {"line 2 without a position",
         ".sprite-UI-Odd {\n  color: red;\n}\n" + origin,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         0,
         ""},
        {"nothing after @media screen",
         origin + "@media screen and (dpi: 2) {\n" + cursor,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         0,
         "Breaking, end of file"},
        {"a comment at index 3 is skipped, brace or not",
         "   /* { */\n" + cursor,
         11,
         {{"Cursor", {10, 20, 32, 32}}},
         0,
         ""},
        {"a brace at index 0 starts nothing",
         "{\n" + origin,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         0,
         ""},
        {"clipped to the sheet",
         Rule(".sprite-UI-Edge", " -190px -90px;", "32px;", "32px;"),
         11,
         {{"Edge", {190, 90, 10, 10}}},
         0,
         ""},
        {"wholly outside the sheet",
         Rule(".sprite-UI-Far", " -500px 0;", "8px;", "8px;"),
         11,
         {{"Far", none}},
         0,
         ""},
        // Malformed rules: one line each, and the rules around them still count.
        {"no .sprite-",
         "body {\n  margin: 0;\n}\n" + origin,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         1,
         ":1: no sprite name"},
        {"no px; on the width line",
         Rule(".sprite-UI-Bad", " 0 0;", "8;", "8px;") + origin,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         1,
         ":1: no width or height"},
        {"no terminator after y",
         ".sprite-UI-Bad {\n  background-position: -1px -2\n  width: "
         "8px;\n  height: 8px;\n}\n" +
             cursor,
         11,
         {{"Cursor", {10, 20, 32, 32}}},
         1,
         ":1: no position"},
        {"a number without digits",
         Rule(".sprite-UI-Bad", " -xpx 0;", "8px;", "8px;") + origin,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         1,
         "no position"},
        {"zero size",
         Rule(".sprite-UI-Bad", " 0 0;", "0px;", "8px;") + origin,
         11,
         {{"Origin", {0, 0, 8, 8}}},
         1,
         "empty rectangle"},
        {"the file ends inside a rule",
         origin + ".sprite-UI-Cut {\n  background-position: 0 0;\n",
         11,
         {{"Origin", {0, 0, 8, 8}}},
         1,
         ":6: the file ends inside the rule"},
    };

    // The size decides the clipping cases: a 32 x 32 sprite at 190, 90 keeps 200 - 190 = 10 by 100
    // - 90 = 10.
    sf::Image sheet;
    sheet.create(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps one case's log lines out of the next one's count.
        testing_support::TempWorkDir dir;
        dir.WriteFile("art/test.css", c.css);
        const ArtManager::SpriteRects rects =
            ArtManager::ParseSpriteCss("art/test.css", sheet, c.prefix);
        // With the sizes equal, finding each expected name below also proves that no extra sprite
        // came back.
        ASSERT_EQ(rects.size(), c.sprites.size());
        for (const Expect& e : c.sprites) {
            ASSERT_EQ(rects.count(e.name), 1u) << e.name;
            EXPECT_EQ(rects.at(e.name), e.rect) << e.name;
        }
        const std::string log = dir.ReadFile("log.txt");
        EXPECT_EQ(Count(log, "ERROR: "), c.errors) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // The number after the path is the line where the rule opens: the cut rule follows the
        // five lines of the origin rule, hence ":6:".
        if (c.errors) {
            EXPECT_NE(log.find("ERROR: Bad sprite rule skipped: art/test.css:"), std::string::npos)
                << log;
        }
    }
}

TEST(SpriteCss, UnreadableFileGivesOneLine)
{
    testing_support::TempWorkDir dir;
    sf::Image sheet;
    // A sheet without pixels is enough, since no rule is ever read to be clipped against it.
    EXPECT_TRUE(ArtManager::ParseSpriteCss("art/none.css", sheet, 11).empty());
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nERROR: Cannot open sprite file: art/none.css");
}
