#pragma once

#include "shell/EnginePtrs.h"

#include <atomic>
#include <string>

namespace sf {
class RenderWindow;
}
class GM;
class MapData;
class TribeData;

// One game, new or loaded. For now only what the game manager drives: set-up keeps the
// services, the running flag, and a game loop that hands the window straight back.
class TileEngine {
public:
    TileEngine();
    TileEngine(const TileEngine&) = delete;
    TileEngine& operator=(const TileEngine&) = delete;

    void Setup(XMLStore* store, ArtManager* art, Audio* audio, sf::RenderWindow* window,
               Camera* camera, Clicker* clicker, Options* options, ToolTip* toolTip, GM* gm,
               KeyMap* keyMap);
    void GoEngine(bool load, const std::string& name, MapData mapData, TribeData tribeData);
    // The main-thread loop of the game; returns when the game gives the window back.
    void ProcessLoop();
    void SaveGame(const std::string& name);
    void DeleteAll();

    // Both loops run while it is set; read by the game's two threads.
    void SetRunning(bool running) { m_running = running; }
    bool IsRunning() const { return m_running; }

private:
    std::atomic<bool> m_running{false};
    EnginePtrs m_ptrs;
    GM* m_gm = nullptr;
    sf::RenderWindow* m_window = nullptr;
    Clicker* m_clicker = nullptr;
};
