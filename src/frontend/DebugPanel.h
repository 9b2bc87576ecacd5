#pragma once

#include "core/DebugSwitches.h"
#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "ui/hud/HitArea.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace sf {
class RenderTarget;
}
class Camera;
class Clicker;

// The developer's panel of a running game, shown with Tilde when the options allow it: a black
// box in the bottom-left corner with the tabs "Object", "Overlay" and "Events" and the current
// tab's list, and the "RunTimes" table in the top-left corner. It also keeps the chosen object
// kind and the armed click tool that map clicks apply, the world's debug switches, the run-time
// samples, the two rate texts and the item balance check made at every start.
//
// Threads: the widgets are the main thread's (Init, SetPosition, Draw, the clicks, the commands,
// the tool, Update). Every command and tool that changes the world queues its change on the
// object manager's request queue, so it runs on the logic thread. The logic thread enters only
// through AddRunTime, LogicRateDisplay, ShowCellInfo and the switch readers: it leaves marks and
// values that the main thread's Update turns into texts. m_runTimeMutex (a leaf) guards the
// samples and the marks; the shown state, the tab, the choice and the tool sit under uiMutex.
class DebugPanel {
public:
    DebugPanel() = default;
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // On the main thread, which it takes as the widgets' thread.
    void InitPtrs(const EnginePtrs& ptrs);
    // The tabs and lists (values only in a headless game), the background and the texts; tab 0
    // and no kind chosen. The shown state, the switches, the tool and the samples stay.
    void Init();
    void SetPosition(const Camera& camera);
    // Where the run times stand, from the window's corner: the HUD gives the corner of the map
    // it leaves free. Takes effect at the next SetPosition.
    void SetRunTimesOffset(sf::Vector2f offset) { m_runTimesOffset = offset; }
    // Nothing while hidden.
    void Draw(sf::RenderTarget& target);
    // Main thread, every frame: the rows sampled on the logic thread, the logic rate and the
    // read-outs take the values it left.
    void Update();
    // A left press on the shown panel: a tab, then the current tab's list.
    void ProcessButtonClick(Clicker& clicker);
    // The command of that name, as a click on its entry runs it; any other name does nothing.
    void RunCommand(const std::string& name);

    // Logic thread, every tick while shown: the weather's geohumidity and vapour for the
    // read-out rows, shown at the next Update.
    void ShowCellInfo();

    // A sample of the named stopwatch of the game clock, in microseconds, kept under the label
    // with the latest 30 before it; the label's row shows their average.
    void AddRunTime(const std::string& label, const std::string& name);
    // The average of the label's samples; 0 when it has none.
    int GetAverageRunTime(const std::string& label) const;
    // Frames (main thread) or logic passes (logic thread) of the last second; above 5000 the
    // count is logged as absurd, and shown all the same.
    void DrawRateDisplay(unsigned count);
    void LogicRateDisplay(unsigned count);
    std::string GetDrawRateText() const;
    std::string GetLogicRateText() const;

    // Logs the object kinds whose value, material value and crafting time are out of balance.
    // One draw of the object unit for every material given by type alone.
    void CheckItemBalance();

    // The "FasterPlants", lightning and needs switches of the game's debug switches, which the
    // world reads; off unless set from the panel, and always off without the record.
    bool IsFasterPlants() const;
    bool IsFasterLightning() const;
    bool IsNeedsDebug() const;
    void SetFasterPlants(bool on);
    void SetFasterLightning(bool on);
    void SetNeedsDebug(bool on);

    bool IsShown() const;
    void Toggle();
    // The panel's background lies under the point; never while it is hidden.
    bool Contains(sf::Vector2f point) const;

    // The open tab: 0 "Object" creates single objects, 1 "Overlay", 2 "Events" spawns herds.
    int GetPage() const;
    void SetPage(int page);
    // The object kind chosen on the Object tab, for the next map click.
    bool HasChosenObject() const;
    ObjInfo GetChosenObject() const;
    void ChooseObject(const ObjInfo& kind);
    // The chosen kind becomes the empty reference and the click tool is disarmed.
    void ClearChosenObject();
    // A click tool waits for map cells: the last command run names it.
    bool IsToolArmed() const;
    // Queues the tool's change of the cell; a cell off the map, or a command that is no tool,
    // does nothing.
    void ApplyToolAtCell(int column, int row);

    using TextList = ButtonList<ButtonText, std::string>;
    const ButtonList<ButtonText, int>& GetTabList() const { return m_tabList; }
    const ButtonList<ButtonText, ObjInfo>& GetObjectList() const { return m_objectList; }
    const TextList& GetCommandList() const { return m_commandList; }
    const TextList& GetOverlayList() const { return m_overlayList; }
    const TextList& GetReadoutList() const { return m_readoutList; }
    const TextList& GetRunTimeList() const { return m_runTimeList; }
    const sf::Sprite& GetBackground() const { return m_background; }
    const sf::Text& GetDrawRateLabel() const { return m_drawRateText; }
    const sf::Text& GetLogicRateLabel() const { return m_logicRateText; }

    // Where the panel covers the desktop while shown, kept by SetPosition.
    HitArea m_area;

private:
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    // Main thread: the label's row made, or its value text changed at most every 100 ms.
    void ShowRunTimes(const std::string& label, int average);
    void ClickObjectTab(Clicker& clicker);
    void ClickOverlayTab(Clicker& clicker);
    void ClickCommandTab(Clicker& clicker);
    void ToggleSwitch(const std::string& logText, std::atomic<bool> DebugSwitches::*flag);
    void ResetSteamStats();
    void SetReadouts(float geohumidity, float geovapour);
    void CheckKind(const ObjInfo& kind);
    // The value of one piece of a recipe's material (a random entry for a type alone).
    int MaterialValue(const ObjInfo& material);

    ButtonList<ButtonText, int> m_tabList;
    int m_tab = 0;
    TextList m_overlayList;
    TextList m_readoutList;
    ButtonList<ButtonText, ObjInfo> m_objectList;
    ObjInfo m_chosen;
    bool m_toolArmed = false;
    std::string m_toolName; // the last command run
    TextList m_commandList;
    sf::Sprite m_background;
    sf::Sprite m_runTimePlate;
    sf::Vector2f m_runTimesOffset;
    sf::Text m_drawRateText;
    sf::Text m_logicRateText;
    TextList m_runTimeList;
    bool m_shown = false;
    EnginePtrs m_enginePtrs;
    std::thread::id m_mainThread = std::this_thread::get_id();

    // Left by the logic thread for Update.
    std::atomic<unsigned> m_logicRate{0};
    std::atomic<bool> m_logicRateFresh{false};
    std::atomic<float> m_geohumidity{0.f};
    std::atomic<float> m_geovapour{0.f};
    std::atomic<bool> m_readoutsFresh{false};

    mutable std::mutex m_runTimeMutex;                // leaf: the two members below
    std::map<std::string, std::list<int>> m_runTimes; // newest first
    std::set<std::string> m_rowsToRefresh;            // labels sampled off the main thread
};
