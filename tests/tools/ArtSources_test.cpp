// The drawn art: every source of the manifest is well-formed SVG that draws something, and the
// ground tiles on the sheet the game loads fill exactly the cell's hexagon, so the map's
// overlapping 80 x 80 quads tile without gaps or overlaps.

#include "shell/ArtManager.h"

#include "Manifest.h"
#include "SvgRender.h"
#include "SvgSource.h"

#include "support/TempWorkDir.h"
#include "tools/AssetTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

namespace {

// Pixels at least this opaque count as drawn: the faintest sprites (the last snow step, the
// last splash ring) sit at about a fifth.
const int kDrawn = 40;

int DrawnPixels(const sf::Image& image)
{
    int n = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            n += image.getPixel(x, y).a >= kDrawn ? 1 : 0;
    return n;
}

// Signed distance from a point to the cell's hexagon (16,0) (48,0) (64,32) (48,64) (16,64)
// (0,32): positive inside, the least distance to the six edge lines.
double HexDepth(double x, double y)
{
    const double corners[6][2] = {{16, 0}, {48, 0}, {64, 32}, {48, 64}, {16, 64}, {0, 32}};
    double depth = 1e9;
    for (int i = 0; i < 6; ++i) {
        const double* a = corners[i];
        const double* b = corners[(i + 1) % 6];
        const double dx = b[0] - a[0], dy = b[1] - a[1];
        const double length = std::hypot(dx, dy);
        // Clockwise corners on a y-down screen: the inside lies to the right of each edge.
        depth = std::min(depth, ((x - a[0]) * dy - (y - a[1]) * dx) / -length);
    }
    return depth;
}

// The names the map draws as cell tiles: the ground images of the map data, the water tile
// and the covers laid over a cell.
std::set<std::string> TileNames()
{
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/localmap.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    std::set<std::string> names = {"Water",  "Ice",    "Snow100", "Snow98", "Snow95", "Snow90",
                                   "Snow85", "Snow80", "Snow70",  "Snow60", "Snow40", "Snow20"};
    std::function<void(const tinyxml2::XMLElement*)> walk = [&](const tinyxml2::XMLElement* e) {
        for (; e; e = e->NextSiblingElement()) {
            const std::string tag = e->Name();
            if ((tag == "groundImage" || tag == "altGroundImage") && e->GetText())
                names.insert(e->GetText());
            walk(e->FirstChildElement());
        }
    };
    walk(doc.RootElement());
    return names;
}

} // namespace

TEST(ArtSources, PlaceholdersTakeTheLineDefaultsStepsAndSums)
{
    testing_support::TempWorkDir dir;
    std::filesystem::create_directories(dir.Path() + "/art/shared");
    dir.WriteFile("art/shared/part.svg", "[{{c}}]");
    dir.WriteFile("art/s.svg", "{{c}} {{c|darker}} {{c|dark}} {{c|light}} {{c|lighter}} "
                               "{{n}} {{n*2}} {{n+0.5}} {{m=7}} {{m/2=7}} {{W}}x{{H}} "
                               "{{include:part.svg}}");
    ManifestEntry e;
    e.style = "s.svg";
    e.width = 12;
    e.height = 34;
    e.params = {{"c", "#808080"}, {"n", "3"}};
    // 128 x (1 - 0.55), 128 x (1 - 0.3); 128 + 127 x 0.3, 128 + 127 x 0.55.
    EXPECT_EQ(ExpandSource(e, dir.Path() + "/art"),
              "#808080 #3a3a3a #5a5a5a #a6a6a6 #c6c6c6 3 6 3.5 7 3.5 12x34 [#808080]");
    e.params["m"] = "10";
    EXPECT_NE(ExpandSource(e, dir.Path() + "/art").find(" 10 5 "), std::string::npos);
}

TEST(ArtSources, EverySourceParsesAndDrawsSomething)
{
    const std::vector<ManifestEntry> entries = ReadManifest(asset_test::ManifestPath());
    std::set<std::string> done; // a picture on two sheets is checked once
    for (const ManifestEntry& e : entries) {
        if (e.kind != "sprite" || !done.insert(e.name + "|" + e.style).second)
            continue;
        SCOPED_TRACE(e.Where() + " " + e.name);
        std::string svg;
        ASSERT_NO_THROW(svg = ExpandSource(e, asset_test::ArtPath()));
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.Parse(svg.c_str(), svg.size()), tinyxml2::XML_SUCCESS) << doc.ErrorStr();
        EXPECT_STREQ(doc.RootElement()->Name(), "svg");
        sf::Image image;
        ASSERT_NO_THROW(image = RenderSvg(svg, e.width, e.height));
        ASSERT_EQ(image.getSize(), sf::Vector2u(e.width, e.height));
        if (e.name == "Empty")
            EXPECT_EQ(DrawnPixels(image), 0);
        else
            EXPECT_GE(DrawnPixels(image), 10);
    }
}

TEST(ArtSources, TerrainTilesFillExactlyTheCellHexagon)
{
    testing_support::TempWorkDir dir; // ParseSpriteCss logs
    const std::string base = std::string(DOZ_RUNTIME_DIR) + "/art/terrain";
    sf::Image sheet;
    ASSERT_TRUE(sheet.loadFromFile(base + ".dat"));
    const ArtManager::SpriteRects rects = ArtManager::ParseSpriteCss(base + ".css", sheet, 16);
    const std::set<std::string> names = TileNames();
    EXPECT_GE(names.size(), 19u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(rects.count(name), 1u);
        const sf::IntRect r = rects.at(name);
        ASSERT_EQ(r.width, 80);
        ASSERT_EQ(r.height, 80);
        // A cover is laid thinly over the ground; ground and water are the ground itself.
        const bool solid = name.rfind("Ground", 0) == 0 || name == "Water";
        int wrongInside = 0, wrongOutside = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const double depth = HexDepth(x + 0.5, y + 0.5);
                const int alpha = sheet.getPixel(r.left + x, r.top + y).a;
                if (depth > 1.0 && (solid ? alpha != 255 : alpha == 0))
                    ++wrongInside;
                if (depth < -1.0 && alpha != 0)
                    ++wrongOutside;
            }
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(wrongOutside, 0);
    }
}
