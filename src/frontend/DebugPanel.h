#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "ui/hud/HitArea.h"

#include <SFML/System/Vector2.hpp>

#include <list>
#include <map>
#include <string>
#include <vector>

// The debug panel of a running game. For now its diagnostics: the run-time samples, the two rate
// texts and the item balance check at every start; its pages, lists and tools come with the
// debug work. Both threads report to it; every operation takes uiMutex.
class DebugPanel {
public:
    void InitPtrs(const EnginePtrs& ptrs);

    // A sample of the named stopwatch of the game clock, in microseconds, kept under the label
    // with the latest 30 before it.
    void AddRunTime(const std::string& label, const std::string& name);
    // The average of the label's samples; 0 when it has none.
    int GetAverageRunTime(const std::string& label) const;
    // Frames or logic passes of the last second; above 5000 the count is logged as absurd.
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
    // The panel lies under the point; never while it is hidden.
    bool Contains(sf::Vector2f point) const;

    // The open page: 0 creates single objects, 2 spawns herds.
    int GetPage() const;
    void SetPage(int page);
    // The object kind chosen on the page, for the next map click.
    bool HasChosenObject() const;
    ObjInfo GetChosenObject() const;
    void ChooseObject(const ObjInfo& kind);
    // The chosen kind becomes the empty reference and the click tool is disarmed.
    void ClearChosenObject();
    // A click tool waits for a cell; applying it records the cell (the tools come with the debug
    // work).
    bool IsToolArmed() const;
    void ArmTool(bool armed);
    void ApplyToolAtCell(int column, int row);
    std::vector<sf::Vector2i> GetToolCells() const;

    HitArea m_area;

private:
    void CheckKind(const ObjInfo& kind);
    // The value of one piece of a recipe's material (a random entry for a type alone).
    int MaterialValue(const ObjInfo& material);

    std::map<std::string, std::list<int>> m_runTimes; // newest first
    std::string m_drawRateText;
    std::string m_logicRateText;
    bool m_shown = false;
    int m_page = 0;
    ObjInfo m_chosen;
    bool m_toolArmed = false;
    std::vector<sf::Vector2i> m_toolCells;
    EnginePtrs m_enginePtrs;
};
