#pragma once

// The mid-game world of the whole-game benchmarks and the map view's window tests, made the way
// a player gets one: a headless
// game of the engine (which owns the one world record) set up from the new-game values of the
// largest map, its flora and starting families spawned, topped up with goods to 10,000 objects,
// its meeting point set so that it runs, and a game day played through the engine's own logic
// pass. It lives in its own temporary working folder, where the log and the saves go.
//
//     std::unique_ptr<midgame::MidGameWorld> world = midgame::MakeMidGameWorld();
//     world->Engine().LogicPass();
//
// A benchmark that draws gives the window's services (art, camera, audio) to NewGame; link the
// runtime folders they read into `dir` first.

#include "core/Counter.h"
#include "core/XMLStore.h"
#include "objects/manager/GOM.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/OptionsFile.h"
#include "shell/TileEngine.h"
#include "support/HudPass.h"
#include "support/TempWorkDir.h"
#include "support/TestWorld.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "world/map/MapData.h"

#include <memory>
#include <string>

namespace midgame {

// The new-game values: the largest map, river and coast.
inline MapData NewGameSettings()
{
    return testing_support::Settings(160, 80, "Default", 20240, true, true);
}

constexpr int kGoods = 10000;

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
    void NewGame(const Services& services = Services(), const MapData& settings = NewGameSettings())
    {
        Setup(services).Init(false, "", settings, TribeData());
        testing_support::FinishEventsPanels(*Ptrs().m_ui); // the first win step's panel
    }

    // Tops the new game up with goods to `goods` objects, sets its meeting point and plays
    // `ticks` logic passes (a game day by default).
    void PlayToMidGame(int ticks = -1, int goods = kGoods)
    {
        GOM& gom = *Ptrs().m_gom;
        for (int i = 0; gom.GetObjectCount() < goods; ++i)
            gom.CreateObject(ObjInfo("Wood", "Twig"), i % 160, (i / 160) % 80, -1);
        gom.m_tribeM.m_userTribe->SetMeetingPoint(80, 40);
        if (ticks < 0)
            ticks = Ptrs().m_counter->GetTicksPerDay();
        for (int tick = 0; tick < ticks; ++tick) {
            m_engine->LogicPass();
            testing_support::HudPass(*Ptrs().m_ui);
        }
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
    TileEngine& Setup(const Services& services)
    {
        EndGame();
        m_engine = std::make_unique<TileEngine>();
        m_engine->Setup(m_store.get(), services.art, services.audio, nullptr, services.camera,
                        nullptr, m_options.get(), nullptr, nullptr, &m_keys);
        m_engine->SetUpdateFPSTarget(0); // unlimited: a pass never sleeps
        return *m_engine;
    }

    std::unique_ptr<XMLStore> m_store;
    std::unique_ptr<Options> m_options;
    KeyMap m_keys;
    std::unique_ptr<TileEngine> m_engine;
};

// The mid-game world: a new game, topped up with goods, a game day played.
inline std::unique_ptr<MidGameWorld> MakeMidGameWorld(const Services& services = Services())
{
    auto world = std::make_unique<MidGameWorld>();
    world->NewGame(services);
    world->PlayToMidGame();
    return world;
}

} // namespace midgame
