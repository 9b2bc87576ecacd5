#pragma once

#include "core/EnginePtrs.h"
#include "events/News.h"
#include "events/Objective.h"
#include "events/Reward.h"
#include "panels/end/WinPage.h"
#include "ui/hud/HitArea.h"
#include "ui/widgets/ButtonCheckBox.h"
#include "ui/widgets/ButtonList.h"

#include <SFML/Graphics/Sprite.hpp>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class RenderTarget;
}
class Camera;
class TextBox;

// An objective's line: the text, and " (3/10)" while the objective counts toward a target.
std::string FormatObjectiveProgress(const Achievement& achievement, const std::string& text);
// A running reward's line: what it changes, by how much and for how many whole hours.
std::string FormatEventRewards(const Reward& reward, int ticksPerHour);

// The column at the right edge: the objectives ("Objectives:"), the running rewards ("Active:")
// and the short-lived news lines ("News:"), each list collapsible by its close box; expiring
// news and freshly completed objectives blink. Besides, the selection marker on the map, the
// end-of-game page and the registry of the in-game text boxes.
//
// Threads: main thread only, but for the end-of-game flag, which the logic thread reads for the
// pause; world code posts its lines through the UI request queue. A headless game keeps the
// lines' values without widgets.
class NewsPanel {
public:
    NewsPanel() = default;
    NewsPanel(const NewsPanel&) = delete;
    NewsPanel& operator=(const NewsPanel&) = delete;
    ~NewsPanel();

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Titles, close boxes and the hidden marker.
    void Init();
    void SetPosition(Camera* camera);
    void Draw(sf::RenderTarget& window);
    // The 300 ms refresh: the blinks, and the page's close request.
    void UpdateObjectives();

    // The end-of-game page is open, or asked for; the logic thread reads it for the pause.
    bool IsWinPageOpen() const { return m_winPageOpen.load(std::memory_order_relaxed); }
    void SetWinPageOpen(bool open) { m_winPageOpen.store(open, std::memory_order_relaxed); }
    // Main thread: builds the page whole, then shows it; a second is refused with
    // "ERROR: WinPage already open".
    void OpenWinPage(bool withExit);
    WinPage* GetWinPage() const { return m_winPage.get(); }
    // The page's "Continue": it closes at the next objectives update, not inside its click.
    void RequestCloseWinPage(int flag) { m_closeWinPage = flag; }
    void CloseWinPage();
    void DrawWinPage(sf::RenderTarget& target);

    // The text boxes of in-game panels: while one has the focus the hotkeys are off. A box
    // is unregistered before it is deleted (main thread).
    void RegisterTextBox(TextBox* box);
    void UnregisterTextBox(TextBox* box);
    bool IsTextBoxActive() const;
    // The text of the first focused box, or "".
    std::string GetActiveTextBoxText() const;

    // A news line with an arrow to its place ("ButtonRight", hidden off the map) and
    // "sfxNotification2"; a line with the name of one shown takes its text, cell and countdown
    // quietly, in place.
    void AddPopup(const News& news);
    // The line of that name blinks and closes soon: its countdown becomes 150.
    void RefreshNews(const std::string& name);
    // A copy of the news lines shown, oldest first.
    std::list<News> GetPopups() const;
    // Every frame the game runs: the lines count down, and the first that reaches 0 goes (one a
    // frame; the lines after it wait).
    void TickNews();

    // An objective's line and a running reward's line (its text from the achievements manager);
    // both are placed at the next layout. Removing an id no line has changes nothing.
    void AddAchievementButton(int objectiveID, const std::string& text);
    void AddRewardButton(int rewardID);
    void RemoveAchievementLine(int objectiveID);
    void RemoveRewardLine(int rewardID);
    // The ids of the lines, in list order.
    std::vector<int> GetObjectiveIDs() const;
    std::vector<int> GetRewardIDs() const;

    // The marker follows the object (main thread, each frame) until it is gone.
    void UpdateSelectionMarker(int id);
    void RefreshSelectionMarker();
    void HideSelectionMarker();
    int GetSelectedID() const { return m_selectedID; }
    // The selection marker, drawn in the world view.
    void DrawSelectionMarker(sf::RenderTarget& window);

    // A news line with a place centres the camera there; the close boxes collapse their lists.
    void OnLeftRelease(Clicker* clicker);
    void UpdateTooltips(Clicker* clicker);
    bool IsMouseOver(sf::Vector2f point) const { return m_area.Contains(point); }
    // A line or a close box is under the cursor.
    bool IsMouseOver(const Clicker& clicker) const;
    // Whether the news list is collapsed to its title.
    bool IsNewsCollapsed() const { return m_news.m_hideItems; }
    const ButtonList<ButtonText, News>& GetNewsList() const { return m_news; }

    HitArea m_area;

private:
    // Only the first lines of a list show and answer the mouse.
    static constexpr int kShownLines = 20;

    void ToggleList(ButtonCheckBox* box, bool& hideItems);
    void UpdateObjectiveLines();
    void UpdateRewardLines();
    std::string RewardLabel(int rewardID) const;

    ButtonList<ButtonText, int> m_objectives;
    ButtonCheckBox* m_objectivesClose = nullptr; // the three owned
    ButtonList<ButtonText, int> m_activeRewards;
    ButtonCheckBox* m_activeClose = nullptr;
    ButtonList<ButtonText, News> m_news;
    ButtonCheckBox* m_newsClose = nullptr;
    sf::Sprite m_selectionSprite;
    int m_selectedID = -1;
    std::atomic<bool> m_winPageOpen{false};
    std::unique_ptr<WinPage> m_winPage; // null while none is open
    int m_closeWinPage = 0;
    std::vector<TextBox*> m_textBoxes; // borrowed
    EnginePtrs m_enginePtrs;
};
