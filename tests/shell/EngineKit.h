#pragma once

// A headless running game for the engine tests: the staged data, the options and key map of the
// shipped options file, a clock the test moves by hand, and no window, camera, art or sound. Its
// loops run only when the test opens its headless window.

#include "core/Counter.h"
#include "core/InputTests.h"
#include "core/RandGen.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/OptionsFile.h"
#include "shell/TileEngine.h"
#include "support/HudPass.h"
#include "support/TempWorkDir.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/TextBox.h"
#include "world/map/LocalMap.h"
#include "world/map/MapData.h"

#include <SFML/Window/Event.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine_test {

inline MapData TestMap(int seed = 1234)
{
    MapData map;
    map.m_size = sf::Vector2i(32, 16); // one tile-layer chunk
    map.m_seed = seed;
    return map;
}

inline sf::Event KeyRelease(sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = sf::Event::KeyReleased;
    event.key.code = key;
    event.key.alt = event.key.control = event.key.shift = event.key.system = false;
    return event;
}

// The lines of the log, without the empty first one.
inline std::vector<std::string> Lines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

inline int Count(const std::string& log, const std::string& line)
{
    int n = 0;
    for (const std::string& l : Lines(log))
        n += l == line ? 1 : 0;
    return n;
}

// Whether the lines appear in this order (others may stand between them).
inline bool InOrder(const std::vector<std::string>& log, const std::vector<std::string>& wanted)
{
    std::size_t at = 0;
    for (const std::string& line : log) {
        if (at < wanted.size() && line == wanted[at])
            ++at;
    }
    return at == wanted.size();
}

struct EngineKit {
    testing_support::TempWorkDir dir;
    std::unique_ptr<XMLStore> store;
    std::unique_ptr<Options> options;
    KeyMap keys;
    sf::Time now = sf::Time::Zero;
    bool steamActive = false; // as the game manager's flag, for every game the kit sets up
    std::unique_ptr<TileEngine> engine;

    // `editData`, when given, changes a copy of the staged data before the store reads it.
    explicit EngineKit(
        const std::function<void(const testing_support::TempWorkDir&)>& editData = {})
    {
        if (editData) {
            dir.CopyRuntime("data");
            editData(dir);
        } else {
            dir.LinkRuntime("data");
        }
        store = std::make_unique<XMLStore>();
        options = std::make_unique<Options>(MakeOptions(ReadOptionValues(store->m_optionsSheet)));
        options->autosave = 0;
        keys.Load(store.get());
    }

    ~EngineKit()
    {
        if (engine)
            engine->DeleteAll();
    }

    // A set-up game, not yet initialised; on the hand-moved clock unless `wallClock`.
    TileEngine& Setup(bool wallClock = false)
    {
        if (engine)
            engine->DeleteAll();
        engine = wallClock ? std::make_unique<TileEngine>()
                           : std::make_unique<TileEngine>([this] { return now; });
        engine->Setup(store.get(), nullptr, nullptr, nullptr, nullptr, nullptr, options.get(),
                      nullptr, nullptr, &keys);
        engine->SetSteamActive(steamActive);
        return *engine;
    }

    // A new game, initialised but not saved and not running; the panels its start opened (the
    // first win step's, the tutorial's first steps) are finished.
    TileEngine& NewGame(const MapData& map = TestMap(), const TribeData& tribe = TribeData(),
                        bool wallClock = false)
    {
        Setup(wallClock).Init(false, "", map, tribe);
        testing_support::FinishEventsPanels(Hud());
        return *engine;
    }

    // One pass of the logic thread, then the main thread's share of a frame (HudPass).
    bool Pass()
    {
        const bool ran = engine->LogicPass();
        testing_support::HudPass(Hud());
        return ran;
    }

    // A game loaded from the folder, as the game manager starts it.
    TileEngine& LoadGame(const std::string& name)
    {
        Setup().GoEngine(true, name, MapData(), TribeData());
        return *engine;
    }

    const EnginePtrs& Ptrs() const { return engine->GetPtrs(); }
    UI& Hud() const { return *Ptrs().m_ui; }
    Counter& Clock() const { return *Ptrs().m_counter; }
    UserTribe& Tribe() const { return *Ptrs().m_gom->m_tribeM.m_userTribe; }
    std::string Log() const { return dir.ReadFile("log.txt"); }
    void ClearLog() const { dir.WriteFile("log.txt", ""); }
    void Advance(float seconds) { now += sf::seconds(seconds); }
};

// A text box holding the text and the focus, registered with the HUD's news panel for its life.
// It types with no key held, then gives the held input back to `held` (null: the devices).
struct FocusedTextBox {
    UI& ui;
    TextBox box;

    FocusedTextBox(UI& hud, const std::string& text, const HeldInput* held = nullptr) : ui(hud)
    {
        const HeldInput none;
        SetHeldInput(&none);
        box.SetFocus(true);
        for (const char c : text) {
            sf::Event typed;
            typed.type = sf::Event::TextEntered;
            typed.text.unicode = static_cast<sf::Uint32>(c);
            box.HandleEvent(nullptr, typed);
        }
        SetHeldInput(held);
        ui.m_newsPanel.RegisterTextBox(&box);
    }
    ~FocusedTextBox() { box.Unregister(&ui); }
};

} // namespace engine_test
