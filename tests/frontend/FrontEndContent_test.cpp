// Every picture, sound and font that the front end names must be in the staged runtime folder.
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::ReadAll;

// The hyphen before the name and the brace after it pin both ends, so "Slider" is not found in
// "-SliderBar152x32 {". The match is exact text: the rule needs one space before its brace.
bool OnSheet(const std::string& css, const std::string& image)
{
    return css.find("-" + image + " {") != std::string::npos;
}

// The texts of every <tag> element inside the first <section> element of the XML text.
std::vector<std::string> Texts(const std::string& xml, const std::string& section,
                               const std::string& tag)
{
    // Plain text search, not an XML parser: the tags must be written without attributes. A section
    // that is missing or never closed gives an empty list, so callers check the count themselves.
    const std::size_t from = xml.find("<" + section + ">");
    const std::size_t to = xml.find("</" + section + ">");
    std::vector<std::string> texts;
    if (from == std::string::npos || to == std::string::npos) {
        return texts;
    }
    const std::string inner = xml.substr(from, to - from);
    // Group 1 stops at the next "<", so an element with children is skipped, while an empty one
    // yields an empty string. The iterator refers to both the regex and the text, so both must be
    // named locals that outlive the loop.
    const std::regex element("<" + tag + ">([^<]*)</" + tag + ">");
    for (std::sregex_iterator it(inner.begin(), inner.end(), element), end; it != end; ++it) {
        texts.push_back((*it)[1].str());
    }
    return texts;
}

} // namespace

TEST(FrontEndContent, NamedImagesSoundsAndFontsExist)
{
    const std::string runtime = DOZ_RUNTIME_DIR;
    const std::string uiSheet = ReadAll(runtime + "/art/UI.css");
    for (const char* image :
         {"MainMenuBack", "Logo", "IntroNewGame", "IntroResume", "IntroQuit", "Cursor", "Black"}) {
        // EXPECT lets the loop go on, so one run reports every missing name.
        EXPECT_NE(uiSheet.find(std::string("-") + image + " {"), std::string::npos) << image;
    }
    const std::string terrainSheet = ReadAll(runtime + "/art/terrain.css");
    for (const char* image : {"MouseHover", "Selection"}) {
        EXPECT_NE(terrainSheet.find(std::string("-") + image + " {"), std::string::npos) << image;
    }
    EXPECT_TRUE(std::filesystem::exists(runtime + "/sound/effects/leftclick.wav"));
    EXPECT_TRUE(std::filesystem::exists(runtime + "/sound/music/musicMainTheme.ogg"));

    // FONT3, the tooltip's font, is the third font file named in the options.
    const std::string options = ReadAll(runtime + "/data/options.xml");
    const size_t start = options.find("<font3>");
    const size_t end = options.find("</font3>");
    // Must stop the test here: with no opening tag, npos + 7 wraps round to 6 and the cut below
    // would take unrelated text as the path.
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos);
    // 7 is the length of "<font3>": with start 100 and end 120 the path is the 13 characters from
    // 107. Nothing is trimmed, so spaces inside the element would count as part of the file name.
    const std::string font3 = options.substr(start + 7, end - start - 7);
    EXPECT_TRUE(std::filesystem::exists(runtime + "/" + font3)) << font3;
}

TEST(FrontEndContent, TheScreensFindEveryNameTheyRead)
{
    const std::string runtime = DOZ_RUNTIME_DIR;
    const std::string ui = ReadAll(runtime + "/art/UI.css");
    for (const char* image :
         {"WindowBox",     "IntroLoad",     "IntroSave",    "IntroOptions", "IntroCredits",
          "Bird00",        "Bird01",        "Bird10",       "Bird11",       "Hue",
          "Button276x36",  "Button192x48",  "Button192x36", "Button128x32", "Button32x32",
          "TextBox152x32", "TextBox276x32", "ButtonCheck0", "ButtonCheck1", "SliderBar152x32",
          "Slider",        "ButtonUp",      "ButtonDown",   "PanelEvent"}) {
        EXPECT_TRUE(OnSheet(ui, image)) << image;
    }
    const std::string terrain = ReadAll(runtime + "/art/terrain.css");
    const std::string objects = ReadAll(runtime + "/art/objects.css");
    for (const char* image :
         {"HumanM", "HumanF", "HumanMCover", "HumanFCover", "HumanMHair", "HumanFHair"}) {
        EXPECT_TRUE(OnSheet(terrain, image)) << image;
    }
    // The new-game screen shows tattoos from the terrain sheet and borders from the objects
    // sheet; the game's own drawing takes them from the other one.
    const std::string tribes = ReadAll(runtime + "/data/tribes.xml");
    const std::string map = ReadAll(runtime + "/data/localmap.xml");
    const std::vector<std::string> tattoos = Texts(tribes, "tattoos", "body");
    const std::vector<std::string> borders = Texts(map, "border", "image");
    // These minimums keep the loop below from passing on empty lists.
    EXPECT_GE(tattoos.size(), 1u);
    EXPECT_GE(borders.size(), 3u);
    EXPECT_GE(Texts(map, "hair", "r").size(), 1u);
    // Pointers, so that the braced list does not copy the vectors.
    for (const std::vector<std::string>* names : {&tattoos, &borders}) {
        for (const std::string& image : *names) {
            EXPECT_TRUE(OnSheet(terrain, image)) << image;
            EXPECT_TRUE(OnSheet(objects, image)) << image;
        }
    }
    // Only the element's presence is checked; its value may be anything, even empty.
    EXPECT_FALSE(Texts(ReadAll(runtime + "/data/options.xml"), "tileEngine", "isTutorial").empty());
}
