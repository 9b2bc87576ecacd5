#pragma once

// The one headless world of the tests and benchmarks, made by the running game's own record
// (shell/World.h), so every manager is there and ends in the game's order; only the window's
// services are missing (art, camera, audio unless asked for). It lives in its own temporary
// working folder, where "log.txt" goes.

#include "core/Counter.h"
#include "core/EnginePtrs.h"
#include "core/ObjType.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/Audio.h"
#include "shell/World.h"
#include "support/LogLines.h"
#include "support/TempWorkDir.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/map/MapData.h"
#include "world/paths/PathM.h"

#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class ArtManager;
class Camera;
class Options;

namespace testing_support {

// The tests' data fixtures, and the staged game data.
std::string FixtureDir();
std::string GameDataDir();

// Replaces a document of a store with a file of the fixtures, or with XML text.
void LoadFixture(XMLDoc* doc, const std::string& name);
void LoadText(XMLDoc* doc, const std::string& text);

// Settings of a new map.
MapData Settings(int width, int height, const std::string& mapType, int seed, bool river = false,
                 bool coast = false);

class TestWorld {
public:
    // How a world starts. Its store holds the map data and resources sheets of `sheets` (none
    // when empty) over otherwise empty documents, or with `gameData` the whole staged data
    // folder, linked into the working folder. A map with a size is set up at once (SetUpMap).
    struct Start {
        std::string sheets = FixtureDir();
        bool gameData = false;
        MapData map;
        bool catalogue = false; // the object manager's catalogue of the store's sheets
        bool tribes = false;    // the player's tribe with its default stockpile, Steam up
        bool sounds = false;    // audio that records the world's sound requests, and a camera
    };
    // The two map sheets of a folder ("" for none), nothing set up.
    static Start SheetsStart(const std::string& sheetsDir);
    // The map tests' world: the fixtures (or the game's data) and a map of the type.
    static Start MapStart(int width, int height, const std::string& mapType = "Test");
    static Start GameMapStart(int width, int height, const std::string& mapType);
    // The object tests' world: the game's data, a plain map and the catalogue.
    static Start ObjectsStart(int width = 20, int height = 16);
    // The same with the player's tribe.
    static Start TribesStart(int width, int height);
    // The benchmarks' world: the game's data and catalogue on a "Default" map of the seed, with
    // or without the player's tribe.
    static Start ShippedStart(int width, int height, int seed, bool tribes);

    TestWorld();
    explicit TestWorld(const Start& start);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    TempWorkDir dir;

    // A map at the settings' size on the seeded units, with the shaders' light slots; the clock
    // keeps its built-in rates and the path engine has no grids.
    void SetUpMap(const MapData& settings);
    // The running game's order for a new map: the seeded units, the shaders' light slots, the
    // clock, the map set up at the settings' size, the path engine's grids; not yet generated.
    void SetUp(const MapData& settings);
    // A whole new world: set-up, generation, the ground's move-modifier cache, the tile refresh.
    void Generate(const MapData& settings);
    // The new game's weather after generation: the set-up (one map-unit draw), the map type's
    // patterns and the starting climate.
    void SetUpWeather();
    // Replaces one object sheet with XML text and builds the catalogue again.
    void UseSheet(XMLDoc* sheet, std::list<ObjInfo>& entries, const std::string& text);
    // An art manager that knows exactly these image names on its terrain and objects sheets (it
    // makes no texture, so it needs no graphics context).
    void UseArt(const std::vector<std::string>& names);
    void UseArt(const std::vector<std::string>& terrain, const std::vector<std::string>& objects);
    // Gives the world an art manager, and every manager the view again.
    void SetArt(ArtManager* art);
    // The same with the player's options (none by default).
    void SetOptions(Options* options);

    const EnginePtrs& Ptrs() const { return m_world->Ptrs(); }
    XMLStore& Store() const { return *m_store; }
    GOM& Gom() const { return *Ptrs().m_gom; }
    LocalMap& Map() const { return *Ptrs().m_localMap; }
    RandGen& Rand() const { return *Ptrs().m_randGen; }
    Counter& Clock() const { return *Ptrs().m_counter; }
    TaskManager& Tasks() const { return *Ptrs().m_taskManager; }
    PathM& Paths() const { return *Ptrs().m_pathM; }
    ShaderM& Shaders() const { return *Ptrs().m_shaderM; }
    EventsM& Events() const { return *Ptrs().m_eventsM; }
    AchieveMg& Achievements() const { return *Ptrs().m_achieveMg; }
    UI& Hud() const { return *Ptrs().m_ui; }
    // The camera of a world started with sounds.
    Camera& View() const { return *m_camera; }
    UserTribe& Tribe() const { return *Gom().m_tribeM.m_userTribe; }

    std::string Log() const { return dir.ReadFile("log.txt"); }
    // Forgets the log so far.
    void ClearLog() const { dir.WriteFile("log.txt", ""); }

    int Width() const { return Map().m_mapData.m_size.x; }
    int Height() const { return Map().m_mapData.m_size.y; }
    MapCell& Cell(int x, int y) const { return Map().m_cells[x][y]; }
    std::vector<int> IdsOn(int x, int y) const { return Cell(x, y).GetObjectIDs(); }
    // A stack of levels, bottom first, on a cell.
    void Stack(int x, int y, const std::vector<int>& bottomFirst);
    // Every cell of the map on one level of the ground.
    void Floor(int groundID);

    // An object of the sheets, as the object manager creates one.
    boost::shared_ptr<VGO> Create(const std::string& type, const std::string& name, int x, int y,
                                  int container = -1);
    // A bare task of the type targeting the cell, filed open without the duplicate test.
    boost::shared_ptr<Task> FileTask(TaskState::State type, int x, int y);
    // A registered object of the category standing on the cell.
    boost::shared_ptr<VGO> AddObject(int x, int y, ObjType::Type category, float volume = 0.f);
    // A registered building covering the cell (not listed on the cell's objects).
    boost::shared_ptr<Building> AddBuilding(int x, int y, ObjType::Type category,
                                            float volume = 0.f);
    // Registers the object with a category, a volume and the names "Group" and "Thing".
    void Register(const boost::shared_ptr<VGO>& object, ObjType::Type category, float volume);
    // A bare registered object of the category on the cell, holding itself, for the kinds whose
    // classes a test does not need.
    template <class T = VGO>
    boost::shared_ptr<T> Place(ObjType::Type category, int x, int y, float weight = 0.f)
    {
        auto object = boost::make_shared<T>();
        Gom().AddObject(object);
        object->m_ownPtr = object;
        object->InitPtrs(Ptrs());
        object->m_category = category;
        object->m_weight = weight;
        object->m_pos = sf::Vector2i(x, y);
        Cell(x, y).AddObject(object->m_id);
        return object;
    }

    // The object manager written as a save holds it and read back into this world, which takes
    // it over, followed by the passes a loaded game runs before it plays on; null when nothing
    // loaded.
    GOM* ReloadObjects(GOM* saved);
    // The same from a saved text, as a damaged save hands it in.
    GOM* ReloadObjects(const std::string& savedText);

    // Ends the object manager ahead of the world, which then has none.
    void EndObjects();

    // One world tick's object updates and the removal pass, then the clock.
    void Tick();
    // Runs the HUD's pending requests, as the main thread's UI update does first.
    void RunHudRequests() const { Hud().Update(0.f); }
    // The news panel's popups once the HUD has run its pending requests.
    std::list<News> Popups() const
    {
        RunHudRequests();
        return Hud().m_newsPanel.GetPopups();
    }
    // The event texts posted so far, oldest first.
    std::vector<std::string> EventTexts() const;
    // The world sound requests since the last call (a world started with sounds).
    std::vector<Audio::WorldCall> Sounds();
    // The interface sounds asked for since the last call (a world started with sounds).
    std::vector<std::string> UISounds() { return m_audio->TakeUISounds(); }

    // A reward of the type and amount in force, as the player picks one: its definition is
    // added to the UI data under a name of its own, read again and picked.
    void GiveReward(const std::string& type, float amount, int hours = 24);

    // The world's clock reads this time, which stands still until a test moves it (from any
    // thread).
    void AdvanceTime(float seconds) { m_nowUs += sf::seconds(seconds).asMicroseconds(); }

    // Draws of the random units so far.
    struct Counts {
        int base, map, water, extra;
        bool operator==(const Counts& o) const
        {
            return base == o.base && map == o.map && water == o.water && extra == o.extra;
        }
    };
    Counts Draws() const;

    // One number for everything generation leaves behind: stacks, heights, fertility,
    // extraction, water, ice, saturation, seepage directions and the river and coast ends.
    std::uint64_t Hash() const;

private:
    // The player's tribe with its default stockpile, Steam up (the achievements count).
    void UseTribes();

    std::unique_ptr<XMLStore> m_store;
    std::unique_ptr<ArtManager> m_art;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<Camera> m_camera;
    EnginePtrs m_services;
    std::atomic<sf::Int64> m_nowUs{0}; // what the world's clock reads, in microseconds
    std::unique_ptr<World> m_world;    // after the services and the time: it ends first
    int m_givenRewards = 0;
};

} // namespace testing_support
