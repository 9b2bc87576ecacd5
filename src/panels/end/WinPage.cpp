/*
 * Runs the end-of-game page with its statistics, graphs and timeline tabs. Init builds the
 * buttons, the statistics and the timeline; afterwards HandleClick passes a clicked tab to
 * ShowTab, which refills the content list and lays the page out again. That list is shared: it
 * holds the statistic rows on tab 0 and the graph buttons on tab 1, whose values are the keys
 * BuildGraph understands. The timeline is built once and then only shown or hidden. SetPosition
 * works out rows, columns and places from the current contents, so it has to run after they
 * change.
 */
#include "panels/end/WinPage.h"

#include "core/HexGeometry.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/TileEngine.h"
#include "tribes/HomoTribe.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/DrawProbe.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <vector>

namespace {

const sf::Color kDayColour(0, 255, 0);

struct Tab {
    const char* label;
    int value;
};
// The values are the page numbers that ShowTab, SetPosition and Draw compare against, so they must
// change together.
const Tab kTabs[] = {{"Statistics", 0}, {"Graphs", 1}, {"Timeline", 2}};

struct Graph {
    const char* label;
    const char* key;
};
// BuildGraph compares these keys as text. A new graph needs its key in that method's test and a
// branch of its own there, or its button draws nothing.
const Graph kGraphs[] = {{"Prosperity", "CProsperity"},
                         {"Devav Size", "CTribeSize"},
                         {"Food Stored", "CFoodStored"},
                         {"Food Durability", "CFoodDurability"}};

// The drawn points of a history; the caller holds the tribes lock.
std::vector<sf::Vector2f> Points(const Histogram& history)
{
    // The points are copied out, so the result no longer depends on the history once the lock is
    // released.
    std::vector<sf::Vector2f> points;
    for (const Histogram::Point& p : history.Sample(10000))
        points.emplace_back(p.first, p.second);
    return points;
}

} // namespace

WinPage::~WinPage()
{
    m_contentList.Clear();
    m_tabList.Clear();
    m_timelineList.Clear();
}

ButtonText* WinPage::MakeButton(const std::string& label, const std::string& image) const
{
    return CreateButtonText(label, image, m_enginePtrs.m_artManager);
}

// Without the exit option m_exitButton stays empty, which the layout, the drawing, the clicks and
// ChangeTextSize each test for.
void WinPage::Init(bool withExit)
{
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art != nullptr) {
        setTexture(art->GetUITexture("WinBackground"), true);
        m_bar.setTexture(art->GetUITexture("WinBar1200"), true);
        m_timelineBackdrop.setTexture(art->GetUITexture("Black"));
        m_timelineBackdrop.setTextureRect(sf::IntRect(0, 0, 1280, 512));
        m_timelineBackdrop.setColor(sf::Color(255, 255, 255, 127));
        m_tabList.Init(art, "", false);
        m_contentList.Init(art, "", false);
    }
    // Uses the art manager only once a button exists, which relies on MakeButton giving none when
    // there is no art.
    const auto makeLarge = [this, art](const std::string& label) {
        ButtonText* button = MakeButton(label, "WinButton200");
        if (button != nullptr) {
            button->SetCharacterSize(static_cast<unsigned>(art->GetLargeTextSize()));
            button->SetCentred(true);
        }
        return button;
    };
    if (withExit)
        m_exitButton.reset(makeLarge("Exit"));
    m_continueButton.reset(makeLarge("Continue"));
    m_tabList.m_horizontal = true;
    m_tabList.m_spacingX = 384;
    m_tabList.m_spacingY = 48;
    for (const Tab& tab : kTabs) {
        ButtonText* button = MakeButton(tab.label, "Button152x48");
        if (button != nullptr) {
            button->SetCharacterSize(static_cast<unsigned>(art->GetLargeTextSize()));
            button->Hide();
        }
        m_tabList.AddItem(button, tab.value);
    }
    m_contentList.m_rows = 20;
    m_chart.InitPtrs(m_enginePtrs);
    m_chart.Init(960, 540, "", "");
    SetChartShown(false);
    SetPosition();
    BuildStatistics();
    BuildTimeline();
    // Stays hidden until ShowTab opens tab 2.
    m_timelineList.m_visible = false;
    // Created after the first layouts, so SetPosition must cope with its absence. The play time is
    // formatted once here and does not advance while the page is open.
    m_timePlayed.reset(MakeButton("Time Played", "Black"));
    if (m_timePlayed != nullptr && m_enginePtrs.m_ui != nullptr) {
        m_timePlayed->SetTextureRect(sf::IntRect(0, 0, 544, 64));
        m_timePlayed->SetValue(FormatPlaytime(*m_enginePtrs.m_ui), 192);
        m_timePlayed->SetAlpha(127);
    }
}

// Keeps the flag that Draw tests and the chart's own visibility in step; change them only through
// here.
void WinPage::SetChartShown(bool shown)
{
    m_chartShown = shown;
    m_chart.SetVisible(shown);
}

void WinPage::AddStatRow(const std::string& label, int value)
{
    ButtonText* row = MakeButton(label, "Black");
    if (row != nullptr) {
        row->SetTextureRect(sf::IntRect(0, 0, 576, 64));
        row->SetAlpha(127);
        row->SetValue(std::to_string(value), 448);
        row->SetCharacterSize(static_cast<unsigned>(2 * m_enginePtrs.m_artManager->GetTextSize()));
    }
    m_contentList.AddItem(row, label);
}

// Appends its rows, so the content list must be empty beforehand: ShowTab clears it first. Without
// a user tribe there are no rows, but the layout still runs.
void WinPage::BuildStatistics()
{
    GOM* gom = m_enginePtrs.m_gom;
    UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    if (tribe != nullptr) {
        // Held while the tribe's figures are read; the guard ends with this block, before the
        // layout.
        TribeM::Guard lock(TribeM::GetMutex());
        TribeTracker& tracker = tribe->m_tracker;
        AddStatRow("Prosperity", tribe->GetProsperity());
        AddStatRow("Vudazed", tribe->GetPopulation());
        AddStatRow("Animals Killed", tracker.GetRecentTotal(999999));
        AddStatRow("Weapons Created", tracker.GetCount(ObjType::eWeapon));
        AddStatRow("Food Obtained", tracker.GetCount(ObjType::eEdible));
        AddStatRow("Food Eaten", tracker.GetCount2(ObjType::eEdible));
        AddStatRow("Wood Extracted", tracker.GetCount(ObjType::eWood));
        AddStatRow("Clothing Created", tracker.GetCount(ObjType::eClothing));
        AddStatRow("Trinkets Created", tracker.GetCount(ObjType::eTrinket));
    }
    SetPosition();
}

void WinPage::AddGraphButton(const std::string& label, const std::string& key)
{
    m_contentList.AddItem(MakeButton(label, "Button152x48"), key);
}

void WinPage::BuildGraph(const std::string& key)
{
    GOM* gom = m_enginePtrs.m_gom;
    UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    const bool known = key == "CProsperity" || key == "CTribeSize" || key == "CFoodStored" ||
                       key == "CFoodDurability";
    // Tested before the chart is touched, so an unknown key leaves the current graph standing.
    if (!known || tribe == nullptr)
        return;
    SetChartShown(true);
    // The prosperity graph can hold a series for each known tribe, while the others set series 1
    // alone; clearing keeps the old lines from mixing with the new.
    m_chart.Clear();
    // Covers the whole reading of the histories, including BuildProsperityGraph, which takes no
    // lock itself.
    TribeM::Guard lock(TribeM::GetMutex());
    if (key == "CProsperity") {
        BuildProsperityGraph();
        m_chart.SetAxisTitles("Days", "Prosperity");
    } else if (key == "CTribeSize") {
        m_chart.SetSeries(Points(*tribe->GetPopulationHistory()), 1, sf::Color::White);
        m_chart.SetAxisTitles("Days", "Devav Members");
    } else if (key == "CFoodStored") {
        m_chart.SetSeries(Points(*tribe->m_tracker.GetFoodHistory()), 1, sf::Color::White);
        m_chart.SetAxisTitles("Days", "Amount");
    } else {
        m_chart.SetSeries(Points(*tribe->m_tracker.GetFoodQualityHistory()), 1, sf::Color::White);
        m_chart.SetAxisTitles("Days", "Durability");
    }
}

// Needs the tribes lock held and a user tribe present; BuildGraph sees to both before calling it.
void WinPage::BuildProsperityGraph()
{
    TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
    UserTribe& tribe = *tribes.m_userTribe;
    m_chart.AddLegendEntry(tribe.GetName(), tribe.GetColour());
    m_chart.SetSeries(Points(*tribe.GetProsperityHistory()), 1, tribe.GetColour());
    // Every foreign tribe holds its series number, drawn or not.
    int id = 2;
    for (const auto& foreign : tribes.GetForeignTribes()) {
        if (foreign && foreign->GetKnowledge() >= 1.f) {
            m_chart.AddLegendEntry(foreign->GetName(), foreign->GetColour());
            m_chart.SetSeries(Points(*foreign->GetProsperityHistory()), id, foreign->GetColour());
        }
        // Outside the test on purpose of the numbering: if the first and third foreign tribes are
        // known and the second is not, they get series 2 and 4, and 3 stays unused.
        ++id;
    }
}

// Lists the newest events first with a heading wherever the day changes. Events stored for days 1,
// 1 and 3 come out as "Day 3", its event, "Day 1", then the two events of that day, the later one
// first.
void WinPage::BuildTimeline()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art != nullptr)
        m_timelineList.Init(art, "Timeline", true);
    m_timelineList.m_rows = 12;
    const EventsM* events = m_enginePtrs.m_eventsM;
    if (events == nullptr)
        return;
    // The walk runs over a local copy of the events.
    const std::list<TimelineEvent> timeline = events->m_timeline.GetEvents();
    // No event of day 0 or later equals this, so the first row is a heading.
    int previousDay = -1;
    const auto addRow = [this](const std::string& label, int day, const sf::Color& colour) {
        ButtonText* row = MakeButton("", "Button192x36");
        if (row != nullptr) {
            row->Hide();
            row->SetLabel(label);
            row->SetTextColour(colour);
        }
        m_timelineList.AddItem(row, day);
    };
    for (auto it = timeline.rbegin(); it != timeline.rend(); ++it) {
        if (it->m_day != previousDay) {
            addRow("Day " + std::to_string(it->m_day), it->m_day, kDayColour);
            previousDay = it->m_day;
        }
        addRow(it->m_text, it->m_day, sf::Color::White);
    }
}

// Derives each place from the window's origin, its size and the UI scale. Without a camera nothing
// moves and the row counts stay as they were.
void WinPage::SetPosition()
{
    const Camera* camera = m_enginePtrs.m_camera;
    if (camera == nullptr)
        return;
    const sf::Vector2f origin(camera->GetWindowPosition());
    const sf::Vector2f window = camera->GetWindowSize();
    const float s = camera->GetUIScale();
    setPosition(origin);
    const sf::FloatRect back = getLocalBounds();
    // Stretches the background over the window, each axis by itself. A sprite without a texture
    // has size 0, which would divide by zero.
    if (back.width > 0 && back.height > 0)
        setScale(window.x / back.width, window.y / back.height);
    // Gives the top edge of a button that ends 64 scaled pixels above the window's bottom: a
    // window 1080 high and a button 60 high at scale 1 give 956.
    const auto bottom = [&](const ButtonText& button) {
        return origin.y + window.y - s * button.GetSize().y - 64 * s;
    };
    if (m_exitButton)
        m_exitButton->SetPosition(origin.x + 64 * s, bottom(*m_exitButton), s);
    if (m_continueButton) {
        const float x = origin.x + window.x - s * m_continueButton->GetSize().x - 64 * s;
        m_continueButton->SetPosition(x, bottom(*m_continueButton), s);
    }
    const float barWidth = m_bar.getLocalBounds().width;
    // The left offset of the bar in the window; the tabs, the statistic rows and the timeline all
    // hang from it.
    const float b = CentreIn(s * barWidth, 0, window.x, window.y, 0, 0).x;
    m_tabList.SetPosition(origin.x + b + 224 * s, origin.y + 48 * s, s);
    m_bar.setPosition(origin.x + b, origin.y + 25 * s);
    m_bar.setScale(s, s);
    // The rows end above the exit and continue buttons; the rest flow into the next column.
    const ButtonText* lowest = m_exitButton ? m_exitButton.get() : m_continueButton.get();
    const float end = lowest != nullptr ? bottom(*lowest) : origin.y + window.y;
    const float step = m_contentList.Step().y * s;
    const int count = static_cast<int>(m_contentList.GetItems().size());
    // With the buttons at 956, scale 1 and a step of 64, (956 - 192) / 64 is 11.9, so 11 rows fit.
    // The lower bound on the step prevents a division by zero, and at least one row remains even
    // in a tiny window.
    m_contentList.m_rows =
        std::clamp(static_cast<int>((end - origin.y - 192 * s) / std::max(step, 1.f)), 1, 20);
    // Rounds up: at 11 rows, 11 entries need one column and 12 need two.
    m_contentList.m_columns =
        std::max(1, (count + m_contentList.m_rows - 1) / m_contentList.m_rows);
    if (m_page == 0) {
        m_contentList.SetPosition(origin.x + b, origin.y + 192 * s, s);
    } else if (m_page == 1) {
        // The chart sizes its background as it lays itself out (wider with a legend).
        m_chart.SetPosition(origin.x, origin.y, s);
        const sf::FloatRect chart = m_chart.GetSize();
        // The graph buttons stand 208 left of the chart, whose ground starts 16 in from its
        // corner. A window too narrow for both at the UI scale draws the chart smaller, the
        // buttons 8 from the window's edge and the ground ending 8 from the other.
        const float margin = 8 * s;
        // At scale 1 a chart 960 wide in a window 1000 wide gets (1000 - 208 - 16) / 976, about
        // 0.795. In a window 1920 wide the quotient exceeds 1, so the UI scale holds.
        const float cs = std::min(s, (window.x - 208 * s - 2 * margin) / (16 + chart.width));
        sf::Vector2f c = CentreIn(chart.width * cs, chart.height * cs, window.x, window.y, 0, 0);
        // Centring alone could push the graph buttons past the left edge; this leaves them their
        // 208 plus the margin.
        c.x = std::max(c.x, 208 * s + margin);
        m_chart.SetPosition(origin.x + c.x, origin.y + c.y - 32 * cs, cs);
        m_contentList.SetPosition(origin.x + c.x - 208 * s, origin.y + c.y - 32 + 192 * s, s);
    } else {
        m_timelineList.SetPosition(origin.x + b, origin.y + 224 * s, s);
        m_timelineList.OffsetScrollButtons(896, 0);
        m_timelineBackdrop.setPosition(origin.x + b, origin.y + 224 * s);
        m_timelineBackdrop.setScale(s, s);
        if (m_timePlayed) {
            // Centres the button under the bar: widths of 1200 and 544 give an offset of 328 times
            // the scale.
            const float x = origin.x + b + s * (barWidth - m_timePlayed->GetSize().x) / 2;
            m_timePlayed->SetPosition(x, origin.y + 160 * s, s);
        }
    }
}

// Later items cover earlier ones, so the background comes first and the timeline's rows follow
// their backdrop.
void WinPage::Draw(sf::RenderTarget& target)
{
    target.draw(*this);
    const PanelScope panel(target, *this, "end page");
    if (m_exitButton)
        m_exitButton->Draw(target);
    if (m_continueButton)
        m_continueButton->Draw(target);
    target.draw(m_bar);
    m_tabList.Draw(target);
    // Needs no page test: ShowTab empties this list, and tab 2 puts nothing back.
    if (!m_contentList.GetItems().empty())
        m_contentList.Draw(target);
    if (m_page == 1 && m_chartShown)
        m_chart.Draw(target);
    if (m_page == 2) {
        target.draw(m_timelineBackdrop);
        const PanelScope timeline(target, m_timelineBackdrop, "timeline");
        m_timelineList.Draw(target);
        if (m_timePlayed)
            m_timePlayed->Draw(target);
    }
}

void WinPage::ShowTab(int tab)
{
    // Set before anything is rebuilt, because SetPosition, which BuildStatistics also calls,
    // chooses its layout by the page.
    m_page = tab;
    m_contentList.Clear();
    m_timelineList.m_visible = false;
    SetChartShown(false);
    if (tab == 0) {
        BuildStatistics();
    } else if (tab == 1) {
        for (const Graph& graph : kGraphs)
            AddGraphButton(graph.label, graph.key);
        // Marks the button of the graph that the next line draws, so the tab opens with the two in
        // agreement.
        m_contentList.SelectValue("CProsperity");
        BuildGraph("CProsperity");
    } else if (tab == 2) {
        m_timelineList.m_visible = true;
    }
    // Places the graph buttons, the chart or the timeline, none of which lay themselves out when
    // built.
    SetPosition();
}

void WinPage::HandleClick(Clicker* clicker)
{
    if (clicker == nullptr)
        return;
    // Tabs come first, and ShowTab changes m_page, so the rest of this method already works on the
    // newly opened page.
    const auto tab = m_tabList.GetClickedItem(*clicker);
    if (tab.button != nullptr)
        ShowTab(tab.value);
    if (m_page == 0 || m_page == 1) {
        const auto entry = m_contentList.GetClickedItem(*clicker);
        if (entry.button != nullptr) {
            // Statistic rows carry their label as value, such as "Prosperity", which is no graph
            // key; only the graphs tab hands its values on.
            if (m_tabList.GetClicked().value == 1)
                BuildGraph(entry.value);
            SetPosition();
            if (m_page == 1)
                m_contentList.UpdateHover(*clicker);
        }
    } else {
        // A timeline row starts no action here, so the result is dropped; the list still gets the
        // click before the layout is redone.
        m_timelineList.GetClickedItem(*clicker);
        SetPosition();
    }
    UI* ui = m_enginePtrs.m_ui;
    // Exit stops the engine through the UI, while Continue leaves it running and passes a request
    // to the news panel.
    if (m_exitButton && m_exitButton->IsClicked(*clicker) && ui != nullptr &&
        ui->m_engine != nullptr)
        ui->m_engine->SetRunning(false);
    if (m_continueButton && m_continueButton->IsClicked(*clicker) && ui != nullptr)
        ui->m_newsPanel.RequestCloseWinPage(1);
}

// The exit button's label holds the size that is changed; without that button the call does
// nothing.
void WinPage::ChangeTextSize(int delta)
{
    if (!m_exitButton)
        return;
    // A label never shrinks below one pixel: the size is unsigned.
    const int size = static_cast<int>(m_exitButton->GetCharacterSize()) + delta;
    // The sum is made in signed integers: size 3 with a change of -5 gives -2, which the bound
    // turns into 1 before the cast could make it a huge number.
    m_exitButton->SetCharacterSize(static_cast<unsigned>(std::max(1, size)));
}
