#pragma once

// A small headless world for the map tests: a temporary working folder (for "log.txt"), the
// data store with the test fixtures (or the staged game data), no art manager (its textures need
// a graphics context), seeded generators, the object manager, a task manager, the shader set's
// light slots and a map set up at the given size.

#include "core/ObjType.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/EnginePtrs.h"
#include "support/LogLines.h"
#include "support/TempWorkDir.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace world_test {

inline std::string FixturePath(const std::string& name)
{
    return std::string(DOZ_SOURCE_DIR) + "/tests/data/" + name;
}

// Replaces a document of the store with a fixture file, or with XML text.
inline void LoadFixture(XMLDoc* doc, const std::string& name)
{
    doc->LoadFile(FixturePath(name).c_str());
    PrimeForSharedReads(doc);
}
inline void LoadText(XMLDoc* doc, const std::string& text)
{
    doc->Parse(text.c_str());
    PrimeForSharedReads(doc);
}

using testing_support::CountLines;

struct WorldKit {
    // The game's own data from the staged runtime folder instead of the fixtures.
    struct GameData {};

    testing_support::TempWorkDir dir;
    std::unique_ptr<XMLStore> store;
    RandGen rand;
    TaskManager tasks;
    ShaderM shaders;
    std::unique_ptr<LocalMap> map;
    GOM gom; // after the map: its end removes every object, which leaves the map's cells
    EnginePtrs ptrs;

    WorldKit(int width, int height, const std::string& mapType = "Test")
    {
        store = std::make_unique<XMLStore>();
        LoadFixture(store->m_localMapSheet, "localmap.xml");
        LoadFixture(store->m_resourcesSheet, "resources.xml");
        Build(width, height, mapType);
    }

    WorldKit(GameData, int width, int height, const std::string& mapType)
    {
        dir.LinkRuntime("data");
        store = std::make_unique<XMLStore>();
        Build(width, height, mapType);
    }

    void Build(int width, int height, const std::string& mapType)
    {
        rand.Seed(1234);
        map = std::make_unique<LocalMap>();
        ptrs.m_taskManager = &tasks;
        ptrs.m_gom = &gom;
        ptrs.m_localMap = map.get();
        ptrs.m_randGen = &rand;
        ptrs.m_xmlStore = store.get();
        ptrs.m_shaderM = &shaders;
        gom.InitPtrs(ptrs);
        shaders.Load();
        MapData data;
        data.m_size = sf::Vector2i(width, height);
        data.m_biome = mapType;
        map->InitPtrs(ptrs);
        map->SetMapData(data);
        map->Init();
    }

    std::string Log() const { return dir.ReadFile("log.txt"); }
    // Forgets the log so far.
    void ClearLog() const { dir.WriteFile("log.txt", ""); }

    MapCell& Cell(int x, int y) { return map->m_cells[x][y]; }

    // A registered object of the category standing on the cell.
    boost::shared_ptr<VGO> AddObject(int x, int y, ObjType::Type category, float volume = 0.f)
    {
        auto object = boost::make_shared<VGO>();
        Register(object, category, volume);
        object->SetObjPos(x, y);
        map->m_cells[x][y].AddObject(object->m_id);
        return object;
    }

    // A registered building covering the cell (not listed on the cell's objects).
    boost::shared_ptr<Building> AddBuilding(int x, int y, ObjType::Type category,
                                            float volume = 0.f)
    {
        auto building = boost::make_shared<Building>();
        Register(building, category, volume);
        building->SetObjPos(x, y);
        gom.AddBuilding(building);
        map->m_cells[x][y].SetBuilding(building->m_id);
        return building;
    }

    void Register(const boost::shared_ptr<VGO>& object, ObjType::Type category, float volume)
    {
        gom.AddObject(object);
        object->InitPtrs(ptrs);
        object->m_category = category;
        object->m_volume = volume;
        object->m_group = "Group";
        object->m_name = "Thing";
    }

    // A stack of levels, bottom first, on a cell.
    void Stack(int x, int y, const std::vector<int>& bottomFirst)
    {
        for (int id : bottomFirst)
            map->m_groundLayer.AddHeightLevel(x, y, id);
    }
    // Every cell of the map on one level of the ground.
    void Floor(int groundID)
    {
        for (int x = 0; x < map->m_mapData.m_size.x; ++x) {
            for (int y = 0; y < map->m_mapData.m_size.y; ++y) {
                map->m_groundLayer.AddHeightLevel(x, y, groundID);
            }
        }
    }

    struct Counts {
        int base, map, water, extra;
        bool operator==(const Counts& o) const
        {
            return base == o.base && map == o.map && water == o.water && extra == o.extra;
        }
    };
    Counts Draws() const
    {
        return {rand.m_baseRand.GetCalls(), rand.m_mapRand.GetCalls(), rand.m_waterRand.GetCalls(),
                rand.m_extraRand.GetCalls()};
    }
};

} // namespace world_test
