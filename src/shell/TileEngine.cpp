#include "shell/TileEngine.h"

#include "core/Log.h"
#include "tribes/TribeData.h"
#include "world/map/MapData.h"

TileEngine::TileEngine() = default;

void TileEngine::Setup(XMLStore* store, ArtManager* art, Audio* audio, sf::RenderWindow* window,
                       Camera* camera, Clicker* clicker, Options* options, ToolTip* toolTip, GM* gm,
                       KeyMap* keyMap)
{
    m_gm = gm;
    m_ptrs.m_xmlStore = store;
    m_ptrs.m_artManager = art;
    m_ptrs.m_audio = audio;
    m_ptrs.m_clicker = clicker;
    m_window = window;
    m_ptrs.m_camera = camera;
    m_clicker = clicker;
    m_ptrs.m_options = options;
    m_ptrs.m_toolTip = toolTip;
    m_ptrs.m_keyMap = keyMap;
}

void TileEngine::GoEngine(bool, const std::string&, MapData, TribeData)
{
    Log("TE: Starting GoEngine");
}

void TileEngine::ProcessLoop()
{
    // No world to run yet: the game stops at once and the menu takes the window back.
    m_running = false;
}

void TileEngine::SaveGame(const std::string&)
{
}

void TileEngine::DeleteAll()
{
    Log("TE: Start deleting");
    Log("TE: Finished deleting");
}
