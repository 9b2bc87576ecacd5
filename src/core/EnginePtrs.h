#pragma once

class AchieveMg;
class ArtManager;
class Audio;
class Camera;
class Clicker;
class Counter;
struct DebugSwitches;
class EventsM;
class GOM;
class KeyMap;
class LocalMap;
class Options;
class PathM;
class RandGen;
class ShaderM;
class TaskManager;
class ToolTip;
class UI;
class UIRequests;
class XMLStore;

// The running game's managers and services, one slot each. Every world manager, map object and
// widget keeps its own copy, so it is copied by value and owns nothing; a copy stays valid as
// long as the objects it points to. The world (shell/World.h) owns the managers and hands the view
// out, again after a load.
struct EnginePtrs {
    ArtManager* m_artManager = nullptr;
    TaskManager* m_taskManager = nullptr;
    UI* m_ui = nullptr;
    GOM* m_gom = nullptr;
    LocalMap* m_localMap = nullptr;
    Audio* m_audio = nullptr;
    EventsM* m_eventsM = nullptr;
    RandGen* m_randGen = nullptr;
    Camera* m_camera = nullptr;
    ToolTip* m_toolTip = nullptr;
    Options* m_options = nullptr;
    Counter* m_counter = nullptr;
    Clicker* m_clicker = nullptr;
    AchieveMg* m_achieveMg = nullptr;
    XMLStore* m_xmlStore = nullptr;
    PathM* m_pathM = nullptr;
    ShaderM* m_shaderM = nullptr;
    KeyMap* m_keyMap = nullptr;
    UIRequests* m_uiRequests = nullptr;       // the HUD's request queue; none without a HUD
    DebugSwitches* m_debugSwitches = nullptr; // what the debug panel sets for the world
    void* m_reserved = nullptr;               // unused slot, always null
};
