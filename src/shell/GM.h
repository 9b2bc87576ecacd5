#pragma once

#include "frontend/IntroState.h"
#include "tribes/TribeData.h"
#include "world/map/MapData.h"

#include <SFML/Window/Event.hpp>

#include <atomic>
#include <functional>
#include <string>

namespace sf {
class RenderWindow;
}
class ArtManager;
class Audio;
class Camera;
class Clicker;
class KeyMap;
class Options;
class RandUnit;
class TileEngine;
class ToolTip;
class XMLStore;

// Runs the work and logs whatever it throws as "ERROR: " + what with the exception's text.
// Returns whether the work ended without an exception.
bool RunGuarded(const std::string& what, const std::function<void()>& work);

// Runs work that reads or writes a saved game with its busy flag raised, and lowers the flag
// whatever happens: a save or load that throws is logged as "ERROR: " + what + the reason and
// the game goes on, instead of leaving the game busy for good. Returns whether the work ended
// without an exception.
bool RunFlagged(std::atomic<bool>& flag, const std::string& what,
                const std::function<void()>& work);

class GM;

// The program's run: Init, Run and Shutdown of the game manager. An exception that escapes the
// main thread's loops is logged as "ERROR: Main thread stopped" with its text; one that escapes
// the logic thread is logged there (TileEngine::HasFailed) and ends the menu loop. Either way
// the run ends through Shutdown, which writes the options and the log and saves no game.
// Returns the process's exit status: 0 after a clean run, 1 after a failure.
int RunGame(GM& gm);
// The same for a game manager already started (Init).
int RunAndShutDown(GM& gm);

// The game manager: owns every service that lives for the whole run, runs the main menu's
// loop on the main thread, and creates, runs, saves, loads and deletes the running game.
class GM {
public:
    GM();
    ~GM();
    GM(const GM&) = delete;
    GM& operator=(const GM&) = delete;

    // A data file that is missing or broken stops the start-up once the window is open
    // (HasFailed), with an "ERROR: Cannot start" line for each file.
    void Init();
    // The menu loop; it ends early, with HasFailed, when the running game's logic thread failed.
    // After a start that found the data broken it only shows what is wrong until the player
    // answers: no menu, no game.
    void Run();
    // Safe after a start-up that failed half-way.
    void Shutdown();
    bool HasFailed() const { return m_failed; }

    // A UI scale too large for the new window is brought down to the largest it holds.
    void CreateWindow(int width, int height, int frameLimit, bool verticalSync);
    void Render();
    // `prepare`, when given, runs on the new game after its set-up, before it starts.
    void CreateEngine(const std::string& name, MapData mapData, TribeData tribeData,
                      const std::function<void(TileEngine&)>& prepare = {});
    void DeleteEngine();
    void ActivateEngine();
    // Both threads: the logic thread autosaves. False, with an "ERROR: " line, when nothing was
    // saved; the previous save of that name is then still whole. The caller tells the player.
    bool SaveGame(const std::string& name);
    // Replaces the running game by the saved one, read and checked whole first. A refused name
    // or a missing or damaged save leaves the running game as it was, showing the player
    // LoadFailedText; only a game whose set-up fails after a good read leaves no game. False,
    // with "ERROR: " lines, when no game was loaded.
    bool LoadGame(const std::string& name);
    // Read by the logic thread at the start of each pass.
    bool IsBusy() const;

    void SetNewGameRequested(bool requested) { m_newGameRequested = requested; }
    void SetMapData(const MapData& mapData) { m_mapData = mapData; }
    void SetTribeData(const TribeData& tribeData) { m_tribeData = tribeData; }
    KeyMap* GetKeyMap() const { return m_keyMap; }
    // Whether Steam came up at start-up; the achievements talk to it only then.
    bool IsSteamActive() const { return m_steamActive; }

    Options* GetOptions() const { return m_options; }
    XMLStore* GetXMLStore() const { return m_xmlStore; }
    RandUnit* GetRandUnit() const { return m_randUnit; }
    sf::RenderWindow* GetWindow() const { return m_window; }
    Camera* GetCamera() const { return m_camera; }
    Clicker* GetClicker() const { return m_clicker; }
    ToolTip* GetToolTip() const { return m_toolTip; }
    Audio* GetAudio() const { return m_audio; }
    ArtManager* GetArtManager() const { return m_artManager; }
    // Tests and tools: called with every new running game right after its set-up.
    void SetEngineHook(std::function<void(TileEngine&)> hook) { m_engineHook = std::move(hook); }
    // Tests and tools: runs on the main thread at the end of every pass of the menu loop.
    void SetPassHook(std::function<void()> hook) { m_passHook = std::move(hook); }
    TileEngine* GetTileEngine() const { return m_tileEngine; }
    const IntroState& GetIntroState() const { return m_introState; }
    // Tests drive the menu as the loop does.
    IntroState& GetIntroState() { return m_introState; }
    const MapData& GetMapData() const { return m_mapData; }
    const TribeData& GetTribeData() const { return m_tribeData; }
    bool IsNewGameRequested() const { return m_newGameRequested; }

private:
    // Logs what is wrong with the data files and opens the window to say so.
    void ReportDataFaults();
    void ShowDataFaultsScreen();
    void FitUIScale();
    // Logs the refusal and tells the player in the running game, which goes on.
    void RefuseLoad(const std::string& name);

    TileEngine* m_tileEngine = nullptr;
    IntroState m_introState;
    MapData m_mapData;
    TribeData m_tribeData;
    bool m_newGameRequested = false;
    bool m_failed = false;
    // Both raised by the main thread or the logic thread's autosave and read by the other.
    std::atomic<bool> m_saving{false};
    std::atomic<bool> m_loading{false};
    Options* m_options = nullptr;
    sf::Event m_event;
    KeyMap* m_keyMap = nullptr;
    XMLStore* m_xmlStore = nullptr;
    ArtManager* m_artManager = nullptr;
    Audio* m_audio = nullptr;
    sf::RenderWindow* m_window = nullptr;
    Camera* m_camera = nullptr;
    Clicker* m_clicker = nullptr;
    ToolTip* m_toolTip = nullptr;
    RandUnit* m_randUnit = nullptr;
    bool m_steamActive = false;
    std::function<void(TileEngine&)> m_engineHook;
    std::function<void()> m_passHook;
};
