#pragma once

// A small headless world for the object tests: a temporary working folder (for "log.txt"), the
// data store (the game's staged sheets, or a fixture sheet in place of one), a seeded random
// generator, a clock, a task manager, a map and the object manager, in the order a game builds
// them; the object manager goes first at the end, as in a running game, because removing its
// objects leaves the map's cells. The art manager is optional: one built from sprite files
// alone knows the image names and makes no texture, so it needs no graphics context.

#include "core/Counter.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/EnginePtrs.h"
#include "support/LogLines.h"
#include "support/TempWorkDir.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <tinyxml2.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace objects_test {

using testing_support::CountLines;

// An object that keeps the types of the telegrams it gets, in order, and handles them all.
class Receiver : public VGO {
public:
    bool HandleMessage(const Telegram& telegram) override
    {
        m_msgs.push_back(telegram.m_msg);
        m_senders.push_back(telegram.m_senderID);
        return true;
    }
    std::vector<int> m_msgs;
    std::vector<int> m_senders;
};

struct ObjectsKit {
    testing_support::TempWorkDir dir;
    std::unique_ptr<XMLStore> store;
    std::unique_ptr<ArtManager> art;
    RandGen rand;
    Counter counter;
    TaskManager tasks;
    std::unique_ptr<LocalMap> map;
    std::unique_ptr<GOM> gom;
    EnginePtrs ptrs;

    explicit ObjectsKit(int width = 20, int height = 16)
    {
        dir.LinkRuntime("data");
        store = std::make_unique<XMLStore>();
        rand.Seed(4321);
        map = std::make_unique<LocalMap>();
        gom = std::make_unique<GOM>();
        ptrs.m_xmlStore = store.get();
        ptrs.m_randGen = &rand;
        ptrs.m_counter = &counter;
        ptrs.m_taskManager = &tasks;
        ptrs.m_localMap = map.get();
        ptrs.m_gom = gom.get();
        gom->InitPtrs(ptrs);
        MapData data;
        data.m_size = sf::Vector2i(width, height);
        map->InitPtrs(ptrs);
        map->SetMapData(data);
        map->Init();
        gom->BuildCatalogue();
        ClearLog();
    }

    // Replaces one object sheet with XML text and builds the category table again.
    void UseSheet(XMLDoc* sheet, std::list<ObjInfo>& entries, const std::string& text)
    {
        sheet->Parse(text.c_str());
        PrimeForSharedReads(sheet);
        entries = ListSheetEntries(sheet);
        gom->BuildCatalogue();
    }

    // An art manager that knows exactly these image names on its terrain and objects sheets.
    void UseArt(const std::vector<std::string>& names)
    {
        std::string terrain, objects;
        for (const std::string& name : names) {
            const std::string rule =
                " {\n  background-position: 0 0;\n  width: 80px;\n  height: 80px;\n}\n";
            terrain += ".sprite-terrain-" + name + rule;
            objects += ".sprite-objects-" + name + rule;
        }
        dir.WriteFile("art/terrain.css", terrain);
        dir.WriteFile("art/objects.css", objects);
        dir.WriteFile("art/UI.css", "");
        art = std::make_unique<ArtManager>();
        ptrs.m_artManager = art.get();
        gom->InitPtrs(ptrs);
        ClearLog();
    }

    std::string Log() const { return dir.ReadFile("log.txt"); }
    void ClearLog() const { dir.WriteFile("log.txt", ""); }

    MapCell& Cell(int x, int y) { return map->m_cells[x][y]; }
    std::vector<int> IdsOn(int x, int y) { return map->m_cells[x][y].GetObjectIDs(); }

    boost::shared_ptr<VGO> Create(const std::string& type, const std::string& name, int x, int y,
                                  int container = -1)
    {
        return gom->CreateObject(ObjInfo(type, name), x, y, container);
    }
};

} // namespace objects_test
