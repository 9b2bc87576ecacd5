#pragma once

// A headless world of the shipped sheets for the benchmarks: the data store, seeded generators,
// a clock, a task manager, a map of the "Default" ground and the object manager, wired as a
// game wires them, in a working folder of the run's own.

#include "BenchFolder.h"

#include "core/Counter.h"
#include "core/RandGen.h"
#include "core/XMLStore.h"
#include "objects/manager/GOM.h"
#include "shell/EnginePtrs.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"
#include "world/map/MapData.h"

#include <memory>

namespace bench {

// One working folder for the whole run, so that the log lines land there; removed at exit.
inline void EnterScratchFolder()
{
    static BenchFolder folder;
}

class ShippedWorld {
public:
    explicit ShippedWorld(sf::Vector2i size = sf::Vector2i(40, 40), int seed = 777)
    {
        m_rand.Seed(seed);
        m_ptrs.m_xmlStore = m_store.get();
        m_ptrs.m_randGen = &m_rand;
        m_ptrs.m_counter = &m_counter;
        m_ptrs.m_taskManager = &m_tasks;
        m_ptrs.m_localMap = &m_map;
        m_ptrs.m_gom = &m_gom;
        m_gom.InitPtrs(m_ptrs);
        MapData settings;
        settings.m_size = size;
        settings.m_biome = "Default";
        m_map.InitPtrs(m_ptrs);
        m_map.SetMapData(settings);
        m_map.Init();
        m_gom.BuildCatalogue();
    }

    GOM& Gom() { return m_gom; }
    Counter& Clock() { return m_counter; }
    const XMLStore& Store() const { return *m_store; }
    const EnginePtrs& Ptrs() const { return m_ptrs; }

private:
    std::unique_ptr<XMLStore> m_store = (EnterScratchFolder(), std::make_unique<XMLStore>());
    RandGen m_rand;
    Counter m_counter;
    TaskManager m_tasks;
    LocalMap m_map;
    GOM m_gom; // after the map: its end removes every object, which leaves the map's cells
    EnginePtrs m_ptrs;
};

} // namespace bench
