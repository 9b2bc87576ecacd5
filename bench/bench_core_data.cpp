// The data readers run on the per-frame hover text and TilesInRange in per-tick searches.
#include "core/HexGeometry.h"
#include "core/ObjInfo.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "support/TempWorkDir.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

namespace {

// The number follows the prefix directly, so Name("G", 29) gives "G29".
std::string Name(const char* prefix, int i)
{
    return prefix + std::to_string(i);
}

// groups x entries, each group with a default weight, no entry with its own.
std::string SheetXml(const char* root, const char* groupPrefix, int groups, int entries)
{
    std::string xml = std::string("<") + root + ">";
    for (int g = 0; g < groups; ++g) {
        const std::string group = Name(groupPrefix, g);
        xml += "<" + group +
               " type=\"obj\"><category>Wood</category><stats><weight>5</weight>"
               "</stats>";
        // Entry names start again at E0 in each group, so an entry is identified only together
        // with its group.
        for (int e = 0; e < entries; ++e) {
            const std::string entry = Name("E", e);
            xml +=
                "<" + entry + " type=\"obj\"><image><default>x</default></image></" + entry + ">";
        }
        xml += "</" + group + ">";
    }
    return xml + "</" + root + ">";
}

void BM_ReadCCCCFloatGroupFallback(benchmark::State& state)
{
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    doc.Parse(SheetXml("items", "G", 30, 20).c_str());
    PrimeForSharedReads(&doc);
    // Numbering starts at 0, so these are the last of the 30 groups and the last of its 20
    // entries. The strings are built before the loop to keep their construction out of the figure.
    const std::string group = "G29", entry = "E19", stats = "stats", weight = "weight";
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCCCCFloat(&doc, group, entry, stats, weight));
}
BENCHMARK(BM_ReadCCCCFloatGroupFallback);

// 500 entries in all, the kind sought in the building list, which is searched last.
void BM_GetSheetForInfoLastList(benchmark::State& state)
{
    // The store is constructed in the return expression, before dir is destroyed, so the sheets
    // still exist while it is being built.
    auto store = [] {
        testing_support::TempWorkDir dir;
        // The group counts add up to 30, the divisor in the entry count below; change them
        // together. Each group gets 500 / 30 + 1 = 17 entries, so 510 are written.
        const std::pair<const char*, int> sheets[] = {{"item", 10},   {"resources", 4},
                                                      {"animal", 4},  {"flora", 4},
                                                      {"remains", 3}, {"building", 5}};
        for (const auto& [file, groups] : sheets)
            dir.WriteFile("data/" + std::string(file) + ".xml",
                          SheetXml("root", file, groups, 500 / 30 + 1));
        return std::make_unique<XMLStore>();
    }();

    std::size_t total = store->m_itemEntries.size() + store->m_resourcesEntries.size() +
                        store->m_animalEntries.size() + store->m_floraEntries.size() +
                        store->m_remainsEntries.size() + store->m_buildingEntries.size();
    // back() needs a non-empty list, so the building sheet must have yielded entries.
    const ObjInfo info = store->m_buildingEntries.back();
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetSheetForInfo(info));
    state.counters["entries"] = static_cast<double>(total);
}
BENCHMARK(BM_GetSheetForInfoLastList);

void BM_PixelToTile(benchmark::State& state)
{
    // x climbs in steps of 7.25 to 4799.5; the next step, 4806.75, passes the limit and restarts
    // it at 0, so 663 positions repeat.
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PixelToTile(x, 1234.5f));
        x += 7.25f;
        if (x > 4800)
            x = 0;
    }
}
BENCHMARK(BM_PixelToTile);

void BM_TilesInRangeRadius8(benchmark::State& state)
{
    // A range of 8 around 50, 50 stays well inside 100 x 100, so no map edge shortens the work.
    for (auto _ : state)
        benchmark::DoNotOptimize(TilesInRange(50, 50, 8, 100, 100));
}
BENCHMARK(BM_TilesInRangeRadius8);

} // namespace
