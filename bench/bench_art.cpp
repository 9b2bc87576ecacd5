// Start-up cost of the art: reading a sheet's sprite file and laying out its tile atlases, on the
// generated terrain and objects sheets and on a synthetic sheet of 1,000 sprites of 80 x 80.
// Images only, so no window is needed. Targets: under 10 ms for the generated sheets, under
// 100 ms for the 1,000 sprites (sprite file and small-tile atlas).

#include "shell/ArtManager.h"
#include "support/TempWorkDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// What the art manager's constructor does with one sheet: its rectangles, then the small-tile
// atlas and, for the objects sheet, the large-tile one.
void ParseAndLayout(const fs::path& css, const sf::Image& sheet, bool small, bool large)
{
    ArtManager::SpriteRects rects = ArtManager::ParseSpriteCss(css.string(), sheet, 16);
    sf::Image atlas, largeAtlas;
    ArtManager::AtlasIndex index, largeIndex;
    if (small)
        ArtManager::BuildAtlas(sheet, rects, atlas, index, false);
    if (large)
        ArtManager::BuildAtlas(sheet, rects, largeAtlas, largeIndex, true);
    benchmark::DoNotOptimize(index.size() + largeIndex.size());
}

void BM_GeneratedSheets(benchmark::State& state)
{
    const fs::path art = fs::path(DOZ_RUNTIME_DIR) / "art";
    sf::Image terrain, objects;
    if (!terrain.loadFromFile((art / "terrain.dat").string()) ||
        !objects.loadFromFile((art / "objects.dat").string())) {
        state.SkipWithError("no generated art; build the assets target first");
        return;
    }
    for (auto _ : state) {
        ParseAndLayout(art / "terrain.css", terrain, true, false);
        ParseAndLayout(art / "objects.css", objects, true, true);
    }
}
BENCHMARK(BM_GeneratedSheets)->Unit(benchmark::kMillisecond);

// A sheet of 1,000 sprites of 80 x 80 in rows of 40, and its sprite file.
struct Synthetic {
    Synthetic()
    {
        const int count = 1000, columns = 40;
        std::ostringstream out;
        for (int i = 0; i < count; ++i)
            out << ".sprite-objects-Tile" << i << " {\n  background-position: -"
                << (i % columns) * 80 << "px -" << (i / columns) * 80 << "px;\n  width: 80px;\n"
                << "  height: 80px;\n}\n";
        dir.WriteFile("sheet.css", out.str());
        sheet.create(columns * 80, (count / columns) * 80, sf::Color(90, 120, 60));
    }
    testing_support::TempWorkDir dir;
    fs::path css = fs::path(dir.Path()) / "sheet.css";
    sf::Image sheet;
};

void BM_ThousandSprites(benchmark::State& state)
{
    Synthetic s;
    for (auto _ : state)
        ParseAndLayout(s.css, s.sheet, true, false);
}
BENCHMARK(BM_ThousandSprites)->Unit(benchmark::kMillisecond);

// The large-tile atlas is sized by every sprite of the sheet, of whatever size: for 1,000 small
// sprites it is 3696 x 9984 pixels of black with no tile in it.
void BM_ThousandSpritesLargeAtlas(benchmark::State& state)
{
    Synthetic s;
    for (auto _ : state)
        ParseAndLayout(s.css, s.sheet, false, true);
}
BENCHMARK(BM_ThousandSpritesLargeAtlas)->Unit(benchmark::kMillisecond);

} // namespace
