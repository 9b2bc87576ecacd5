// The HUD's map panels: a full rebuild of the minimap's image. No texture is uploaded (the world
// has no art), so it runs without a display too.

#include "core/ObjType.h"
#include "panels/hud/MiniMap.h"
#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace {

// The shipped data on a 160 x 80 map with 500 marked creatures, and the HUD's 384 x 192 image.
void BM_MiniMapRefresh(benchmark::State& state)
{
    testing_support::TestWorld world(testing_support::TestWorld::ShippedStart(160, 80, 7, false));
    const MapData settings = world.Map().m_mapData;
    world.Generate(settings);
    MiniMap map;
    map.InitPtrs(world.Ptrs());
    map.Init(160, 80, 384, 192);
    for (int k = 0; k < 500; ++k) {
        const auto object = world.Place(k % 3 == 0 ? ObjType::eHuman : ObjType::eMammal,
                                        (k * 37) % 160, (k * 11) % 80);
        map.AddMarker(object->m_id);
    }
    for (auto _ : state) {
        map.Refresh(); // rebuilds: the ten skipped calls after it cost nothing
        for (int skip = 0; skip < 10; ++skip)
            map.Refresh();
        benchmark::DoNotOptimize(map.GetImage().getPixelsPtr());
    }
}
BENCHMARK(BM_MiniMapRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
