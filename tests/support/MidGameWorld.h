#pragma once

// The mid-game world of the whole-game benchmarks and the map view's window tests, made the way
// a player gets one: a headless game of the engine (which owns the one world record) set up
// from the new-game values of the largest map, its flora and starting families spawned, its
// colony founded through the mouse (the meeting point near drinking water, that water marked,
// the fire lit, the bushes marked for gathering, food laid out), topped up with goods to 10,000
// objects away from the camp, and a game day played through the engine's own logic pass. The
// crowded world has 25 starting families and about 200 animals of the herds the map spawns. It
// lives in its own temporary working folder, where the log and the saves go.
//
//     std::unique_ptr<midgame::MidGameWorld> world = midgame::MakeMidGameWorld();
//     world->Engine().LogicPass();
//
// A benchmark that draws gives the window's services (art, camera, audio) to NewGame; link the
// runtime folders they read into `dir` first.

#include "core/Counter.h"
#include "core/XMLStore.h"
#include "creatures/Mammal.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/OptionsFile.h"
#include "shell/TileEngine.h"
#include "support/CampSite.h"
#include "support/HudPass.h"
#include "support/PlayerHand.h"
#include "support/TempWorkDir.h"
#include "support/TestWorld.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "world/map/MapData.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace midgame {

// The new-game values: the largest map, river and coast.
inline MapData NewGameSettings()
{
    return testing_support::Settings(160, 80, "Default", 20240, true, true);
}

constexpr int kGoods = 10000;
// The crowded world: its starting families and the animals of its herds.
constexpr int kCrowdedFamilies = 25;
constexpr int kCrowdedAnimals = 200;

// The living tribe members and wild animals of a world.
struct Census {
    int members = 0;
    int animals = 0;
};

// The window's services a game may be given; a headless game has none.
struct Services {
    ArtManager* art = nullptr;
    Audio* audio = nullptr;
    Camera* camera = nullptr;
};

class MidGameWorld {
public:
    // The working folder with the staged data linked, the shipped options (no autosave) and key
    // map; no game yet.
    MidGameWorld()
    {
        dir.LinkRuntime("data");
        m_store = std::make_unique<XMLStore>();
        m_options =
            std::make_unique<Options>(MakeOptions(ReadOptionValues(m_store->m_optionsSheet)));
        m_options->autosave = 0;
        m_keys.Load(m_store.get());
    }
    ~MidGameWorld() { EndGame(); }
    MidGameWorld(const MidGameWorld&) = delete;
    MidGameWorld& operator=(const MidGameWorld&) = delete;

    testing_support::TempWorkDir dir;

    // A new game from the new-game values (or others) up to its first tick, as the game starts
    // one (not saved as "GameStart"); any game before it ends first.
    void NewGame(const Services& services = Services(), const MapData& settings = NewGameSettings(),
                 const TribeData& tribe = TribeData())
    {
        Setup(services).Init(false, "", settings, tribe);
        testing_support::FinishEventsPanels(*Ptrs().m_ui); // the first win step's panel
    }

    // The crowded world's new game: 25 starting families, and its herds.
    void NewCrowdedGame(const Services& services = Services())
    {
        TribeData tribe;
        tribe.SetStartMembers(kCrowdedFamilies);
        NewGame(services, NewGameSettings(), tribe);
        SpawnHerds();
    }

    // Herds as the map spawns them at random, at its top or bottom edge, until the world holds
    // about `animals` wild animals: the crowded world's again after its day, in which herds
    // leave the map and predators hunt.
    void SpawnHerds(int animals = kCrowdedAnimals)
    {
        for (int herd = 0; herd < 10 * animals && Count().animals < animals; ++herd)
            Ptrs().m_eventsM->SpawnRandomHerd();
    }

    // Founds the colony, tops the game up with goods to `goods` objects and plays `ticks` logic
    // passes (a game day by default).
    void PlayToMidGame(int ticks = -1, int goods = kGoods)
    {
        FoundColony();
        PlaceGoods(goods);
        if (ticks < 0)
            ticks = Ptrs().m_counter->GetTicksPerDay();
        for (int tick = 0; tick < ticks; ++tick)
            Pass();
    }

    // One logic pass and the HUD's share of the frame.
    void Pass()
    {
        m_engine->LogicPass();
        testing_support::HudPass(*Ptrs().m_ui);
    }

    Census Count() const
    {
        Census census;
        GOM& gom = *Ptrs().m_gom;
        for (const auto& member : gom.m_tribeM.m_userTribe->GetMemberObjects())
            census.members += !member->IsDead();
        for (int id : gom.GetAnimalIDs()) {
            const auto animal = boost::dynamic_pointer_cast<Mammal>(gom.GetObject(id));
            census.animals += animal && !animal->IsDead();
        }
        return census;
    }

    sf::Vector2i MeetingPoint() const
    {
        return Ptrs().m_gom->m_tribeM.m_userTribe->GetMeetingPoint();
    }

    // A saved game read back as the game loads one; any game before it ends first.
    void LoadGame(const std::string& name, const Services& services = Services())
    {
        Setup(services).Init(true, name, MapData(), TribeData());
        // A loaded game starts paused; the benchmarks play it on.
        m_engine->SetUserPause(false);
    }

    void EndGame()
    {
        if (m_engine)
            m_engine->DeleteAll();
        m_engine.reset();
    }

    TileEngine& Engine() const { return *m_engine; }
    const EnginePtrs& Ptrs() const { return m_engine->GetPtrs(); }

private:
    // The player's first minutes, through the mouse: the meeting point at the camp nearest the
    // map's middle, the ten drinking-water cells nearest it marked, the fire lit, the bushes of
    // the area marked for gathering; then berries by the fire, four for each member.
    void FoundColony()
    {
        using namespace testing_support;
        const LocalMap& map = *Ptrs().m_localMap;
        GOM& gom = *Ptrs().m_gom;
        const sf::Vector2i size = map.m_mapData.m_size;
        sf::Vector2i camp(-1, -1);
        for (int reach = 8; reach < size.x && !map.IsInMap(camp.x, camp.y); reach *= 2)
            camp = CampCell(map, gom, {sf::Vector2i(size.x / 2, size.y / 2)}, reach);
        PlayerHand hand(*m_engine);
        hand.Click(9, camp);
        Pass();
        if (MeetingPoint() != camp)
            throw std::runtime_error("the meeting point was not placed");
        for (const sf::Vector2i& water : WaterNearest(map, camp, 10))
            hand.Click(15, water);
        hand.Click(2, camp);
        TaskManager& tasks = *Ptrs().m_taskManager;
        for (const sf::Vector2i& cell : gom.m_tribeM.m_userTribe->GetInfluenceCells()) {
            if (tasks.GetGatherableAt(cell.x, cell.y))
                hand.Click(8, cell);
        }
        Pass();
        const std::vector<sf::Vector2i> byFire = CellsWhere(map, [&](sf::Vector2i c) {
            const int d = HexDistance(c.x, c.y, camp.x, camp.y);
            return d >= 1 && d <= 3 && IsFreeDry(map, c.x, c.y);
        });
        for (int i = 0; i < 4 * Count().members && !byFire.empty(); ++i) {
            const sf::Vector2i cell = byFire[static_cast<std::size_t>(i) % byFire.size()];
            gom.CreateObject(ObjInfo("Berries", "Red"), cell.x, cell.y, -1);
        }
    }

    // Goods (twigs, four to a cell) on passable cells away from the camp's area, so that the
    // tribe keeps free ground to sleep on.
    void PlaceGoods(int goods)
    {
        GOM& gom = *Ptrs().m_gom;
        const LocalMap& map = *Ptrs().m_localMap;
        const sf::Vector2i camp = MeetingPoint();
        testing_support::ForEachCell(map, [&](sf::Vector2i cell) {
            if (gom.GetObjectCount() >= goods || !map.IsPassable(cell.x, cell.y) ||
                HexDistance(cell.x, cell.y, camp.x, camp.y) <= 2 * testing_support::kMeetingReach)
                return;
            for (int i = 0; i < 4 && gom.GetObjectCount() < goods; ++i)
                gom.CreateObject(ObjInfo("Wood", "Twig"), cell.x, cell.y, -1);
        });
    }

    TileEngine& Setup(const Services& services)
    {
        EndGame();
        m_engine = std::make_unique<TileEngine>();
        m_engine->Setup(m_store.get(), services.art, services.audio, nullptr, services.camera,
                        &m_cursor, m_options.get(), nullptr, nullptr, &m_keys);
        m_engine->SetUpdateFPSTarget(0); // unlimited: a pass never sleeps
        return *m_engine;
    }

    std::unique_ptr<XMLStore> m_store;
    std::unique_ptr<Options> m_options;
    KeyMap m_keys;
    Clicker m_cursor{nullptr, nullptr, nullptr}; // the player's, moved by hand (PlayerHand)
    std::unique_ptr<TileEngine> m_engine;
};

// The mid-game world: a new game, its colony founded, topped up with goods, a game day played.
inline std::unique_ptr<MidGameWorld> MakeMidGameWorld(const Services& services = Services())
{
    auto world = std::make_unique<MidGameWorld>();
    world->NewGame(services);
    world->PlayToMidGame();
    return world;
}

// The crowded world: the mid-game world of 25 starting families with the map's herds added, at
// the start and again after its day.
inline std::unique_ptr<MidGameWorld> MakeCrowdedWorld(const Services& services = Services())
{
    auto world = std::make_unique<MidGameWorld>();
    world->NewCrowdedGame(services);
    world->PlayToMidGame();
    world->SpawnHerds();
    return world;
}

} // namespace midgame
