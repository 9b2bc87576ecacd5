#pragma once

#include "core/EnginePtrs.h"
#include "events/News.h"
#include "panels/WinPage.h"
#include "ui/HitArea.h"

#include <atomic>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class RenderWindow;
}
class TextBox;

// The news panel of the HUD: pop-ups, the text boxes of its pages, the selection marker on the
// map and the end-of-game page. For now the questions the game loop and the input ask of it; the
// pages come with the HUD work.
//
// Threads: main thread only, but for the end-of-game flag; world code posts its popups through
// the UI request queue.
class NewsPanel {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // The end-of-game page is open; the logic thread reads it for the pause.
    bool IsWinPageOpen() const { return m_winPageOpen.load(std::memory_order_relaxed); }
    void SetWinPageOpen(bool open) { m_winPageOpen.store(open, std::memory_order_relaxed); }

    // The text boxes of in-game panels: while one has the focus the hotkeys are off. A box
    // is unregistered before it is deleted (main thread).
    void RegisterTextBox(TextBox* box);
    void UnregisterTextBox(TextBox* box);
    bool IsTextBoxActive() const;
    // The text of the first focused box, or "".
    std::string GetActiveTextBoxText() const;

    // Shows the line as a popup with an arrow to its place ("ButtonRight"); a line with the key of
    // one shown replaces its text, cell and countdown. A line whose cell is in the map plays
    // "sfxNotification2".
    void AddPopup(const News& news);
    // The popup with the key closes soon: its timer becomes 150.
    void ExpirePopup(const std::string& key);
    // A copy of the popups shown, oldest first.
    std::list<News> GetPopups() const;

    // Main thread, while the game is not paused: every popup's countdown goes down by one; a
    // popup whose countdown reaches 0 closes.
    void UpdatePopups();
    // The objectives list: a line per active objective (its id and text) and per active reward
    // (its id), in the order added. Removing an id no line has changes nothing.
    void AddAchievementButton(int objectiveID, const std::string& text);
    void RemoveAchievementLine(int objectiveID);
    void AddRewardButton(int rewardID);
    void RemoveRewardLine(int rewardID);
    std::list<std::pair<int, std::string>> GetObjectiveLines() const { return m_objectives; }
    std::list<int> GetRewardLines() const { return m_activeRewards; }

    void RefreshSelectionMarker() {}
    // The selection marker, drawn in the world view.
    void DrawSelectionMarker(sf::RenderWindow&) {}

    bool IsMouseOver(sf::Vector2f point) const { return m_area.Contains(point); }

    HitArea m_area;
    WinPage m_winPage;

private:
    std::atomic<bool> m_winPageOpen{false};
    std::vector<TextBox*> m_textBoxes; // borrowed
    EnginePtrs m_enginePtrs;
    std::list<News> m_popups;
    std::list<std::pair<int, std::string>> m_objectives;
    std::list<int> m_activeRewards;
};
