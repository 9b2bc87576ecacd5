// Every picture, sound and font that the front end names must be in the staged runtime folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(FrontEndContent, NamedImagesSoundsAndFontsExist)
{
    const std::string runtime = DOZ_RUNTIME_DIR;
    const std::string uiSheet = ReadAll(runtime + "/art/UI.css");
    for (const char* image :
         {"MainMenuBack", "Logo", "IntroNewGame", "IntroResume", "IntroQuit", "Cursor", "Black"}) {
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
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos);
    const std::string font3 = options.substr(start + 7, end - start - 7);
    EXPECT_TRUE(std::filesystem::exists(runtime + "/" + font3)) << font3;
}
