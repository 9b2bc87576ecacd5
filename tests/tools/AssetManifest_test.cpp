/*
 * Checks the asset tool and what it stages: the sheets and sounds in the runtime folder are
 * compared with the manifest's lines, and the tool itself is run as a separate process on whole
 * and on broken manifests. The first two tests only read staged files, so the build has to have
 * filled the runtime folder before they run. The other two go through RunTool, which hands back
 * the status and the error text, and write into a scratch folder. FilesUnder turns an output tree
 * into a map so that two trees can be compared byte for byte.
 */
#include "shell/ArtManager.h"

#include "support/TempWorkDir.h"
#include "tools/AssetTestSupport.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace fs = boost::filesystem;
using asset_test::ManifestLine;

namespace {

const std::map<std::string, int> kPrefix = {{"UI", 11}, {"terrain", 16}, {"objects", 16}};

// Runs the tool; returns its exit status and leaves its error stream in `err`.
int RunTool(const std::string& manifest, const std::string& out, std::string& err,
            const std::string& art = asset_test::ArtPath())
{
    // The error file lies beside the output folder, not in it, so FilesUnder(out) never counts it
    // as something the tool produced.
    const std::string errFile = out + ".err";
    // The paths are quoted because the command goes through a shell, which would split a path at a
    // space.
    const std::string command = "\"" + asset_test::ToolPath() + "\" \"" + manifest + "\" \"" + art +
                                "\" \"" + out + "\" > /dev/null 2> \"" + errFile + "\"";
    // On POSIX this is a wait status rather than the plain exit code, so callers compare it with 0
    // and nothing else.
    const int status = std::system(command.c_str());
    err = asset_test::ReadAll(errFile);
    return status;
}

// Keys are paths relative to the root, so trees below different roots get the same keys.
// Directories get no entry, and an empty one goes unnoticed.
std::map<std::string, std::string> FilesUnder(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it)
        if (fs::is_regular_file(it->path()))
            files[fs::relative(it->path(), root).string()] =
                asset_test::ReadAll(it->path().string());
    return files;
}

} // namespace

// Works in both directions: each manifest line must find its rectangle, and the equal count
// afterwards leaves no room for a rule that the manifest doesn't know.
TEST(AssetManifest, EverySpriteOnceWithItsSizeInsideItsSheet)
{
    testing_support::TempWorkDir dir; // ParseSpriteCss logs
    const std::vector<ManifestLine> manifest = asset_test::ReadManifest();
    for (const auto& [sheetName, prefix] : kPrefix) {
        SCOPED_TRACE(sheetName);
        const std::string base = std::string(DOZ_RUNTIME_DIR) + "/art/" + sheetName;
        sf::Image sheet;
        ASSERT_TRUE(sheet.loadFromFile(base + ".dat"));
        const ArtManager::SpriteRects rects =
            ArtManager::ParseSpriteCss(base + ".css", sheet, prefix);

        std::size_t expected = 0;
        for (const ManifestLine& m : manifest) {
            if (m.kind != "sprite" || m.sheet != sheetName)
                continue;
            ++expected;
            // Has to stop the test on a missing name, since at() below would throw.
            ASSERT_EQ(rects.count(m.name), 1u) << m.name;
            // Clipping to the sheet would have shrunk a rectangle that does not lie inside it.
            EXPECT_EQ(rects.at(m.name).width, m.width) << m.name;
            EXPECT_EQ(rects.at(m.name).height, m.height) << m.name;
        }
        EXPECT_EQ(rects.size(), expected);
        // Starting b just after a visits each pair once. Rectangles that only share an edge do not
        // intersect for SFML, so tightly packed sprites pass.
        for (auto a = rects.begin(); a != rects.end(); ++a)
            for (auto b = std::next(a); b != rects.end(); ++b)
                EXPECT_FALSE(a->second.intersects(b->second)) << a->first << " / " << b->first;

        // Five lines a rule (the four that are read and the closing brace) after one comment.
        const std::string css = asset_test::ReadAll(base + ".css");
        // Three sprites, for example, need 1 + 5 * 3 = 16 newlines, the last closing brace ending
        // in one too.
        EXPECT_EQ(std::size_t(std::count(css.begin(), css.end(), '\n')), 1 + 5 * expected);
    }
    // Read after the last sheet, so a line logged while parsing any of the three fails here.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(AssetManifest, SoundsAndMusicDecodeAtTheirLength)
{
    for (const ManifestLine& m : asset_test::ReadManifest()) {
        if (m.kind == "sprite")
            continue;
        SCOPED_TRACE(m.name);
        // A music name gets its .ogg here, while an effect's name in the manifest already carries
        // its ending.
        const std::string path =
            std::string(DOZ_RUNTIME_DIR) + "/sound/" +
            (m.kind == "music" ? "music/" + m.name + ".ogg" : "effects/" + m.name);
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromFile(path));
        EXPECT_EQ(file.getChannelCount(), 1u);
        const float seconds = file.getDuration().asSeconds();
        if (m.kind == "music") {
            EXPECT_GE(seconds, 30.f); // whole bars, near the asked length
            EXPECT_LE(seconds, 60.f);
            // Holds together with the two bounds above: a track asked at 40 s may last 36 to 44 s,
            // but one asked at 58 s only 54 to 60 s.
            EXPECT_NEAR(seconds, m.seconds, 4.f);
        } else {
            EXPECT_NEAR(seconds, m.seconds, 0.01f);
        }
    }
}

TEST(AssetManifest, TwoRunsGiveIdenticalBytes)
{
    testing_support::TempWorkDir dir;
    std::string err;
    ASSERT_EQ(RunTool(asset_test::ManifestPath(), dir.Path() + "/one", err), 0) << err;
    ASSERT_EQ(RunTool(asset_test::ManifestPath(), dir.Path() + "/two", err), 0) << err;
    const auto one = FilesUnder(dir.Path() + "/one");
    const auto two = FilesUnder(dir.Path() + "/two");
    // Equal counts, plus each name of the first run found in the second, mean that both runs wrote
    // the same set of files.
    ASSERT_EQ(one.size(), two.size());
    EXPECT_GE(one.size(), 6u);
    for (const auto& [name, bytes] : one) {
        ASSERT_EQ(two.count(name), 1u) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not its binary
        // content.
        EXPECT_TRUE(two.at(name) == bytes) << name << " differs between runs";
    }
}

TEST(AssetManifest, ErrorsFailTheRunNamingTheLine)
{
    // Two sources of the scratch art folder: one with a key and a ramp step, one broken.
    const std::string plain = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                              "<rect width='8' height='8' fill='{{colour|dark}}' "
                              "opacity='{{alpha=1}}'/></svg>";
    const struct {
        const char* what;
        std::string manifest;
        const char* message; // after "<manifest>:<line>: "
        // Counted from 1 with comments and blank lines included: the duplicate after the "#
        // comment" line is reported at 3, and the sprite after an empty first line at 2.
        int line;
    } cases[] = {
        {"duplicate name",
         "sprite UI A 8 8 p.svg colour=#ff0000\n# comment\nsprite UI A 8 8 p.svg colour=#ff0000\n",
         "duplicate name UI/A", 3},
        {"duplicate through a second sheet",
         "sprite terrain A 8 8 p.svg colour=#ff0000\nsprite objects,terrain A 8 8 p.svg "
         "colour=#ff0000\n",
         "duplicate name terrain/A", 2},
        {"size against the name", "sprite UI Button192x36 192 30 p.svg colour=#ff0000\n",
         "the name Button192x36 says 192x36 but the size is 192x30", 1},
        {"sheet overflow", "sprite terrain Wide 5000 8 p.svg colour=#ff0000\n", "sheet overflow",
         1},
        {"tall sheet overflow",
         "sprite terrain A 1000 3000 p.svg colour=#ff0000\nsprite terrain B 1000 2000 p.svg "
         "colour=#ff0000\n",
         "sheet overflow", 2},
        {"no source", "sprite UI A 8 8 sparkle\n", "a sprite's source is an .svg file", 1},
        {"source outside the art folder", "sprite UI A 8 8 ../p.svg\n",
         "a source lies below the art folder", 1},
        {"missing source", "sprite UI A 8 8 gone.svg\n", "cannot read the art source", 1},
        {"misspelt key", "sprite UI A 8 8 p.svg colour=#ff0000 alhpa=0.5\n",
         "the source p.svg takes no parameter 'alhpa'", 1},
        {"key the source needs", "\nsprite UI A 8 8 p.svg alpha=0.5\n",
         "the source p.svg needs the parameter 'colour'", 2},
        {"ramp step of no colour", "sprite UI A 8 8 p.svg colour=red\n",
         "'red' is not a colour #rrggbb for |dark", 1},
        {"source that does not parse", "sprite UI A 8 8 broken.svg\n",
         "the source broken.svg does not render", 1},
        {"one effect name twice", "sound effects a.wav 0.1 tone\nsound effects a.ogg 0.1 tone\n",
         "duplicate name effects/a", 2},
        {"sound ending", "sound effects a.mp3 0.1 tone\n", "a sound name ends in .wav or .ogg", 1},
        {"unknown kind", "image UI A 8 8 p.svg\n", "unknown kind 'image'", 1},
    };
    testing_support::TempWorkDir dir;
    fs::create_directories(dir.Path() + "/art");
    dir.WriteFile("art/p.svg", plain);
    dir.WriteFile("art/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect></svg>");
    // Each case overwrites the same manifest file and names the same output folder; only the
    // manifest text differs between runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string manifest = dir.Path() + "/manifest.txt";
        dir.WriteFile("manifest.txt", c.manifest);
        std::string err;
        EXPECT_NE(RunTool(manifest, dir.Path() + "/out", err, dir.Path() + "/art"), 0);
        // For the first case the error stream must contain "<manifest>:3: duplicate name UI/A". A
        // search is used, so other text around the message does no harm.
        EXPECT_NE(err.find(manifest + ":" + std::to_string(c.line) + ": " + c.message),
                  std::string::npos)
            << err;
    }
}
