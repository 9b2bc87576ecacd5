#pragma once

#include "events/News.h"
#include "panels/WinPage.h"
#include "shell/EnginePtrs.h"
#include "ui/HitArea.h"

#include <atomic>
#include <list>
#include <string>

namespace sf {
class RenderWindow;
}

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

    // A text box of the panel has the keyboard focus, and its text (main thread).
    bool IsTextBoxActive() const { return m_textBoxActive; }
    std::string GetActiveTextBoxText() const { return m_textBoxActive ? m_textBoxText : ""; }
    void SetActiveTextBox(bool active, const std::string& text);

    // Shows the line as a popup with an arrow to its place ("ButtonRight"); a line with the key
    // of one shown replaces its text, cell and countdown. A line whose cell is in the map plays
    // "sfxNotification2".
    void AddPopup(const News& news);
    // The popup with the key closes soon: its timer becomes 150.
    void ExpirePopup(const std::string& key);
    // A copy of the popups shown, oldest first.
    std::list<News> GetPopups() const;

    // Main thread, while the game is not paused: every popup's countdown goes down by one; a
    // popup whose countdown reaches 0 closes.
    void UpdatePopups();
    void RefreshSelectionMarker() {}
    // The selection marker, drawn in the world view.
    void DrawSelectionMarker(sf::RenderWindow&) {}

    bool IsMouseOver(sf::Vector2f point) const { return m_area.Contains(point); }

    HitArea m_area;
    WinPage m_winPage;

private:
    std::atomic<bool> m_winPageOpen{false};
    bool m_textBoxActive = false;
    std::string m_textBoxText;
    EnginePtrs m_enginePtrs;
    std::list<News> m_popups;
};
