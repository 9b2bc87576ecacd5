/*
 * Runs ArtManager::Init in a temporary working folder and checks what it leaves in the textures,
 * atlases, fonts and log. The first two tests share a fixture that puts the art, the fonts and the
 * options file in place; the last builds a folder with no art and a faulty options file. In each
 * test the folder is filled first, then Init gets an XMLStore, and only then are lookups made.
 * Much of the outcome shows only as log lines, so the log is read back as text.
 */
#include "shell/ArtManager.h"

#include "core/XMLStore.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no failure here.
std::string SourceFile(const std::string& relative)
{
    std::ifstream in(std::string(DOZ_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The generated sheets and the staged fonts, with the repository's options file.
class ArtManagerShipped : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so each has its own folder and log, filled
    // before the body calls Init.
    ArtManagerShipped()
    {
        dir.LinkRuntime("art");
        dir.LinkRuntime("fonts");
        dir.WriteFile("data/options.xml", SourceFile("data/options.xml"));
    }
    // Reads the file again at each call, so a text taken earlier can be compared with a later one.
    std::string LogText() const { return dir.ReadFile("log.txt"); }
    testing_support::TempWorkDir dir;
};

} // namespace

TEST_F(ArtManagerShipped, LoadsSheetsAtlasesAndFontsWithoutAlerts)
{
    // Declared before the manager that is handed its address, so it is destroyed after it.
    XMLStore store;
    ArtManager art;
    art.Init(&store);

    // Looks for particular messages instead of an empty log, so harmless lines may still be
    // written.
    EXPECT_EQ(LogText().find("ALERT"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("ERROR: Cannot"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("ERROR: Bad sprite"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("ERROR: Option"), std::string::npos) << LogText();

    const struct {
        const char* name;
        unsigned w, h;
    } ui[] = {{"Error", 64, 64},
              {"Cursor", 32, 32},
              {"Black", 256, 256},
              {"AlertSave", 192, 36},
              {"Button192x36", 192, 36}};
    for (const auto& t : ui) {
        // Asked first because a lookup of an unknown name gives the "Error" texture instead of
        // failing.
        EXPECT_TRUE(art.HasUITexture(t.name)) << t.name;
        EXPECT_EQ(art.GetUITexture(t.name).getSize(), sf::Vector2u(t.w, t.h)) << t.name;
    }
    for (const char* name : {"Error", "MouseHover", "Selection"})
        EXPECT_EQ(art.GetTerrainTexture(name).getSize(), sf::Vector2u(80, 80)) << name;
    EXPECT_TRUE(art.HasObjectTexture("Error"));

    // Tiles are numbered in name order, 48 to a row of the small atlas.
    int expected = 0;
    // Comparing with a running count also shows that no number is skipped or given twice.
    for (const auto& [name, tile] : art.m_terrainAtlasIndex)
        EXPECT_EQ(tile, expected++) << name;
    for (const char* name : {"Error", "MouseHover", "Selection"})
        EXPECT_EQ(art.m_terrainAtlasIndex.count(name), 1u) << name;
    EXPECT_EQ(art.m_objectAtlasIndex.count("Error"), 1u);
    // The hover outline is white and opaque at the middle of the hexagon's top edge.
    const int hover = art.m_terrainAtlasIndex.at("MouseHover");
    // The remainder by 48 is the column and the quotient the row: tile 50 would be read at (2 x 80
    // + 32, 1 x 80) = (192, 80).
    EXPECT_EQ(
        art.m_terrainAtlas.getPixel(unsigned(hover % 48 * 80 + 32), unsigned(hover / 48 * 80)),
        sf::Color::White);

    // The family name comes from inside the font file, so it tells which file was loaded under the
    // key.
    EXPECT_EQ(art.GetFont("FONT1").getInfo().family, "Liberation Sans Narrow");
    EXPECT_EQ(art.GetFont("FONT3").getInfo().family, "DejaVu Sans Mono");
    EXPECT_EQ(art.GetTextSize(), 24);
    EXPECT_EQ(art.GetLargeTextSize(), 34);
    // Glyphs 32 to 254, regular and bold, were rendered at the large size: far more than the
    // first page of a font's glyph texture holds.
    const sf::Vector2u page = art.GetFont("FONT1").getTexture(34).getSize();
    // SFML keeps a separate glyph texture for each character size, so the page must be asked for
    // at 34, the large size checked above.
    EXPECT_GT(page.x * page.y, 256u * 256u);
}

TEST_F(ArtManagerShipped, UnknownNamesAndFontKeys)
{
    XMLStore store;
    ArtManager art;
    art.Init(&store);
    const std::string before = LogText();

    // Comparing addresses demands the very same texture object, not merely one that looks alike.
    EXPECT_EQ(&art.GetUITexture("NoSuchSprite"), &art.GetUITexture("Error"));
    EXPECT_EQ(&art.GetTerrainTexture("NoSuchSprite"), &art.GetTerrainTexture("Error"));
    EXPECT_EQ(&art.GetObjectTexture("NoSuchSprite"), &art.GetObjectTexture("Error"));
    EXPECT_FALSE(art.HasUITexture("NoSuchSprite"));
    EXPECT_EQ(LogText(), before) << "an unknown texture name is not logged";

    // Font keys are case-sensitive. An unknown one falls back to FONT1 but, unlike an unknown
    // texture, is logged.
    EXPECT_EQ(&art.GetFont("font1"), &art.GetFont("FONT1"));
    EXPECT_NE(LogText().find("ALERT: Font not defined"), std::string::npos);
}

TEST(ArtManagerDamaged, MissingArtAndFontsLeaveEmptyTexturesAndBlankText)
{
    testing_support::TempWorkDir dir;
    dir.LinkRuntime("fonts");
    // No art at all; the options name one font that cannot be read and lack the third.
    dir.WriteFile("data/options.xml",
                  "<options><font><font1>fonts/LiberationSansNarrow-Regular.ttf</font1>"
                  "<font2>fonts/missing.ttf</font2></font></options>");
    XMLStore store;
    ArtManager art;
    art.Init(&store);

    for (const char* css : {"art/UI.css", "art/terrain.css", "art/objects.css"})
        EXPECT_NE(
            dir.ReadFile("log.txt").find(std::string("ERROR: Cannot open sprite file: ") + css),
            std::string::npos)
            << css;
    // The "Error" entry exists even without art, which gives the fallback something to return: an
    // empty texture of size 0 x 0.
    EXPECT_TRUE(art.HasUITexture("Error"));
    EXPECT_FALSE(art.HasUITexture("Cursor"));
    EXPECT_EQ(art.GetUITexture("Cursor").getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(art.m_terrainAtlas.getSize(), sf::Vector2u(0, 0));

    const std::string log = dir.ReadFile("log.txt");
    EXPECT_EQ(log.find("ALERT: Cannot load font1"), std::string::npos) << log;
    EXPECT_NE(log.find("ALERT: Cannot load font2"), std::string::npos) << log;
    // The two font faults differ: font2 has a path that cannot be read and raises an alert, while
    // font3 has no option, which is logged as missing before a default path is used.
    EXPECT_NE(log.find("ERROR: Option missing: font/font3"), std::string::npos) << log;
    EXPECT_EQ(log.find("ALERT: Cannot load font3"), std::string::npos) << "the fallback path loads";
    EXPECT_EQ(art.GetFont("FONT3").getInfo().family, "DejaVu Sans Mono");
}
