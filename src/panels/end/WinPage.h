#pragma once

#include "core/EnginePtrs.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/LineChart.h"

#include <SFML/Graphics/Sprite.hpp>

#include <memory>
#include <string>

namespace sf {
class RenderTarget;
}
class Clicker;

// The end-of-game page over the whole window: the tribe's statistics, four graphs of its
// histories and its timeline, newest first under day headings, with the time played.
// "Continue" asks the news panel to close it; "Exit", shown when the game was won, ends the
// running game. The sprite part is the background.
//
// Threads: main thread only. The news panel builds it whole (InitPtrs, Init) before it stores
// it, so no frame ever draws a page being built; the logic thread only posts the request that
// opens it. Its reads take the tribes lock and the timeline lock; the chart guards its series.
// Owns every button it makes.
class WinPage : public sf::Sprite {
public:
    WinPage() = default;
    WinPage(const WinPage&) = delete;
    WinPage& operator=(const WinPage&) = delete;
    ~WinPage();

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // With exit: the "Exit" button beside "Continue".
    void Init(bool withExit);
    // Over the whole window, from the camera.
    void SetPosition();
    void Draw(sf::RenderTarget& target);
    void HandleClick(Clicker* clicker);
    void Hover(Clicker*) {}
    // The "Exit" label's character size changes by delta; nothing without it.
    void ChangeTextSize(int delta);

    int GetPage() const { return m_page; }
    const ButtonText* GetExitButton() const { return m_exitButton.get(); }
    const ButtonText* GetContinueButton() const { return m_continueButton.get(); }
    const ButtonText* GetTimePlayed() const { return m_timePlayed.get(); }
    const ButtonList<ButtonText, int>& GetTabs() const { return m_tabList; }
    const ButtonList<ButtonText, std::string>& GetContent() const { return m_contentList; }
    const ButtonList<ButtonText, int>& GetTimeline() const { return m_timelineList; }
    const LineChart& GetChart() const { return m_chart; }
    bool IsChartShown() const { return m_chartShown; }

private:
    void ShowTab(int tab);
    void BuildStatistics();
    // "CProsperity", "CTribeSize", "CFoodStored" or "CFoodDurability"; any other key changes
    // nothing.
    void BuildGraph(const std::string& key);
    void BuildProsperityGraph();
    void BuildTimeline();
    void AddStatRow(const std::string& label, int value);
    void AddGraphButton(const std::string& label, const std::string& key);
    ButtonText* MakeButton(const std::string& label, const std::string& image) const;
    void SetChartShown(bool shown);

    std::unique_ptr<ButtonText> m_exitButton; // null without the exit option
    std::unique_ptr<ButtonText> m_continueButton;
    sf::Sprite m_bar;
    ButtonList<ButtonText, int> m_tabList;             // 0 Statistics, 1 Graphs, 2 Timeline
    ButtonList<ButtonText, std::string> m_contentList; // statistic rows or graph buttons
    std::unique_ptr<ButtonText> m_timePlayed;
    int m_page = 0;
    LineChart m_chart;
    bool m_chartShown = false;
    ButtonList<ButtonText, int> m_timelineList; // value: the day
    sf::Sprite m_timelineBackdrop;
    EnginePtrs m_enginePtrs;
};
