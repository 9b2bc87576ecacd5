/*
 * Runs the in-game HUD as one whole: it builds the widgets, places them, draws them in stacking
 * order, hands mouse and keys to the right one, and saves the tutorial and playtime state. World
 * code reaches it through queued requests, which Update runs on the main thread by way of
 * HudTarget; the same Update advances the timers and carries out a layout asked for through
 * m_layoutWanted. InitPtrs has to come before Init, which works from the stored pointers. The
 * message, the mode strings and the tooltip log are kept under uiMutex, the notification list
 * under uiManagerMutex. A management panel is built between BeginPanel and OpenManagePanel, while
 * m_modalOpen is already raised.
 */
#include "ui/hud/UI.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "core/Log.h"
#include "core/ObjType.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "events/EventGeneric.h"
#include "events/EventsM.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "panels/manage/DiploPanel.h"
#include "panels/manage/StockPanel.h"
#include "panels/manage/TaskPanel.h"
#include "panels/manage/TribePanel.h"
#include "panels/manage/UIChart.h"
#include "panels/side/SideSubMenu.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/Options.h"
#include "shell/TileEngine.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/ImagePicker.h"
#include "ui/widgets/Latin1.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/TextPlate.h"
#include "ui/widgets/ToolTip.h"
#include "ui/widgets/WidgetThread.h"
#include "world/map/LocalMap.h"
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

const float kMessageSeconds = 3.f;
const std::size_t kKeptTooltips = 64;

// The widgets world code asks for, as the queue's requests reach them on the main thread.
class HudTarget : public UIRequestTarget {
public:
    explicit HudTarget(UI& ui) : m_ui(ui) {}

    // The key becomes the line's name, by which a later RefreshNews finds it again. Fields of News
    // not set here keep the values its constructor gives them.
    void AddPopup(const std::string& key, const std::string& text, sf::Vector2i cell,
                  int countdown) override
    {
        News news;
        news.m_name = key;
        news.m_text = text;
        news.m_pos = cell;
        news.m_countdown = countdown;
        m_ui.m_newsPanel.AddPopup(news);
    }
    void RefreshNews(const std::string& key) override { m_ui.m_newsPanel.RefreshNews(key); }
    void MakeTutorialEvent(const std::string& step) override { m_ui.MakeTutorialEvent(step); }
    void GetLateTutorialEvent(const std::string& step) override { m_ui.GetLateTutorialEvent(step); }
    void SetSeason(int season) override { m_ui.m_weatherBox.SetSeason(season); }
    void SetWeather(int kind) override { m_ui.m_weatherBox.SetWeather(kind); }
    void SetClimate(float celsius, float humidity) override
    {
        m_ui.m_weatherBox.SetClimate(celsius, humidity);
    }
    void RefreshSummary(int food) override
    {
        m_ui.m_panelSummary.SetFoodCount(food);
        m_ui.m_panelSummary.UpdateProsperity();
        m_ui.m_panelSummary.Update();
    }
    void AddMapMarker(int id) override { m_ui.m_miniMap.AddMarker(id); }
    void RemoveMapMarker(int id) override { m_ui.m_miniMap.RemoveMarker(id); }
    void SetToolTipText(const std::string& text) override { m_ui.SetTooltip(text); }
    void SetManageButtonAlert(const std::string& button, bool on) override
    {
        m_ui.m_manageBar.SetManageButtonAlert(button, on);
    }
    void EnableAllSideButtons() override { m_ui.m_uiState.EnableAllButtons(); }
    void SetSpeedButtonsDisabled(bool disabled) override
    {
        m_ui.m_manageBar.SetSpeedButtonsDisabled(disabled);
    }
    void AddNotification(const EventGeneric& event) override { m_ui.AddNotification(event); }
    void MoveNotificationToFront(int eventID) override { m_ui.MoveNotificationToFront(eventID); }
    void CreateEventsPanel(const EventGeneric& event) override { m_ui.CreateEventsPanel(event); }
    void CreateRewardEventsPanel(const EventGeneric& event) override
    {
        m_ui.CreateRewardEventsPanel(event);
    }
    void AddAchievementButton(int objectiveID, const std::string& text) override
    {
        m_ui.m_newsPanel.AddAchievementButton(objectiveID, text);
    }
    void RemoveAchievementLine(int objectiveID) override
    {
        m_ui.m_newsPanel.RemoveAchievementLine(objectiveID);
    }
    void AddRewardButton(int rewardID) override { m_ui.m_newsPanel.AddRewardButton(rewardID); }
    void RemoveRewardLine(int rewardID) override { m_ui.m_newsPanel.RemoveRewardLine(rewardID); }

private:
    // Borrowed. Update makes the target on its stack for one RunPending call, so it cannot outlive
    // the UI it points to.
    UI& m_ui;
};

// Gives the panel its engine pointers only. The panel's own set-up, an Init with or without a tab
// or the chart's Fill, is left to the caller and has to be done before OpenManagePanel takes the
// panel and lays it out.
template <class Panel> std::unique_ptr<Panel> MakePanel(const EnginePtrs& ptrs)
{
    auto panel = std::make_unique<Panel>();
    panel->Init(ptrs);
    return panel;
}

} // namespace

UI::~UI()
{
    ReleaseWidgetThread(m_mainThread);
    // The sub-menu clears the overlay as it goes: before the overlay does.
    m_uiState.DeleteSubMenu();
    // Closing calls into the manage bar and stores the modal flag, so it is done in the
    // destructor's body, where all members are still alive.
    CloseManagePanel();
    m_eventsPanel.reset();
    m_mapMenu.reset();
    delete m_saveAlert;
}

// The calling thread is recorded as the main thread, here and with SetWidgetThread, so this
// belongs on the thread that will run Update and Draw. Camera and engine are borrowed and may be
// null: without an engine the game never reads as paused, and without a camera Layout stops after
// the management panel.
void UI::InitPtrs(const EnginePtrs& ptrs, Camera* camera, TileEngine* engine)
{
    m_enginePtrs = ptrs;
    m_mainThread = std::this_thread::get_id();
    SetWidgetThread(m_mainThread);
    m_camera = camera;
    m_engine = engine;
    m_dataOverlay.InitPtrs(ptrs);
    m_miniMap.InitPtrs(ptrs);
    m_panelSummary.InitPtrs(ptrs);
    m_cellInfoBox.InitPtrs(ptrs);
    m_debugPanel.InitPtrs(ptrs);
    m_weatherBox.InitPtrs(ptrs);
    m_newsPanel.InitPtrs(ptrs);
    m_manageBar.InitPtrs(ptrs, engine);
    m_uiState.InitPtrs(ptrs);
}

// May run again for another game: open panels, queued events panels and the running message are
// dropped first. What needs no art comes before the art check, so a headless game still gets its
// button restriction and notification ids.
void UI::Init()
{
    m_manageBar.LoadFromXML();
    m_eventsPanel.reset();
    m_eventsPanelQueue.clear();
    m_managePanel.reset();
    // The panels above were reset directly and not through CloseManagePanel, so the flag that
    // mirrors them is brought in line here.
    RefreshModal();
    m_messageSeconds = 0.f;
    m_saveAlertSeconds.store(0.f);
    m_visible = true;
    m_uiState.LoadFromXML();
    // The meeting-point restriction as the tribe stands: a loaded game with its point is free.
    const GOM* gom = m_enginePtrs.m_gom;
    const UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    // Without a meeting point only the meeting button works and the speed buttons are off. With no
    // tribe at all, which includes a null GOM, the other branch frees everything.
    if (tribe != nullptr && !tribe->HasMeetingPoint()) {
        m_uiState.SetOnlyButtonEnabled(UIState::eMeeting);
        m_manageBar.SetSpeedButtonsDisabled(true);
    } else {
        m_uiState.EnableAllButtons();
        m_manageBar.SetSpeedButtonsDisabled(false);
    }
    ArtManager* art = m_enginePtrs.m_artManager;
    m_notifications.m_rows = 4;
    m_notifications.m_columns = 2;
    m_notifications.m_horizontal = true;
    m_debugPanel.Init();
    if (art == nullptr) {
        LoadNotifications(); // a headless game keeps their ids and draws nothing
        return;
    }
    m_notifications.Init(art, "", true);
    m_selectionRect.setOutlineThickness(4);
    m_selectionRect.setOutlineColor(sf::Color(250, 150, 100, 255));
    m_selectionRect.setFillColor(sf::Color(0, 0, 0, 0));
    m_weatherBox.Init();
    m_newsPanel.Init();
    m_panelSummary.Init();
    m_cellInfoBox.Init();
    m_modeTitle.setFont(art->GetFont("FONT1"));
    m_modeTitle.setCharacterSize(art->GetLargeTextSize());
    m_modeHint.setFont(art->GetFont("FONT1"));
    m_modeHint.setCharacterSize(art->GetTextSize());
    m_pausedText.setFont(art->GetFont("FONT1"));
    m_pausedText.setCharacterSize(art->GetLargeTextSize());
    m_pausedText.setString("Paused");
    // A second Init would otherwise leak the button of the first, since the pointer is raw and
    // owned by this class; deleting null does nothing.
    delete m_saveAlert;
    m_saveAlert = CreateButtonText("Saving...", "AlertSave");
    m_saveAlert->SetTextShift(-64);
    SetSeasonTextColours();
    m_messageText.setFont(art->GetFont("FONT1"));
    m_messageText.setCharacterSize(art->GetTextSize());
    m_notesPanel.setTexture(art->GetUITexture("PanelNotes"), true);
    // The same scale as EnterSelectMode sets, so a fresh game starts with the cells as they look
    // in select mode.
    if (m_enginePtrs.m_localMap != nullptr)
        m_enginePtrs.m_localMap->SetCellScale(0.4f);
    LoadNotifications();
}

// A season number above 2 gives black text; 0 to 2, or no map, gives white.
void UI::SetSeasonTextColours()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    const bool winter = map != nullptr && map->m_weather.m_season > 2;
    const sf::Color colour = winter ? sf::Color::Black : sf::Color::White;
    for (sf::Text* text : {&m_modeTitle, &m_modeHint, &m_pausedText})
        text->setFillColor(colour);
}

// Expects both texts already placed and scaled, for it compares their bounds on screen. It only
// ever moves the hint down: with the title's top at 500, a height of 40 and a scale of 1 the limit
// is 542, so a hint at 530 moves by 12 and one at 545 stays.
void UI::PlaceModeHint()
{
    // A title with a descender reaches into the hint's line at the large size: the hint then
    // stands just below it.
    const sf::FloatRect title = m_modeTitle.getGlobalBounds();
    const sf::FloatRect hint = m_modeHint.getGlobalBounds();
    const float clear = title.top + title.height + 2 * m_camera->GetUIScale();
    if (!m_modeHintText.empty() && hint.top < clear)
        m_modeHint.move(0, clear - hint.top);
}

void UI::DrawModeTexts(sf::RenderTarget& window)
{
    // A pending single step counts as paused, so the word does not vanish while the step is
    // waiting.
    const bool paused = m_engine != nullptr && (m_engine->IsPaused() || m_engine->IsStepPending());
    const bool mode = !m_modeTitleText.empty();
    // A hint is shown only together with a title; a hint set with an empty title stays hidden.
    const bool hint = mode && !m_modeHintText.empty();
    if (!paused && !mode)
        return;
    // White or black texts over any ground and overlay: they stand on one plate, placed as they
    // are drawn, for a pause or a tint comes between two layouts.
    std::vector<sf::FloatRect> shown;
    if (paused)
        shown.push_back(m_pausedText.getGlobalBounds());
    if (mode)
        shown.push_back(m_modeTitle.getGlobalBounds());
    if (hint)
        shown.push_back(m_modeHint.getGlobalBounds());
    PlacePlate(m_modePlate, shown, 8 * m_camera->GetUIScale(), m_pausedText.getFillColor());
    window.draw(m_modePlate);
    const PanelScope plate(window, m_modePlate.getGlobalBounds(), "mode texts");
    if (paused)
        DrawText(window, m_pausedText);
    if (mode)
        DrawText(window, m_modeTitle);
    if (hint)
        DrawText(window, m_modeHint);
}

// The bounds read here are window positions with the window's origin in them, while the offset is
// relative to that origin, hence the subtraction. With the origin at 0, scale 1, the side menu
// ending at x 300, the bar at y 60 and the strip at y 100, the offset is (308, 108).
void UI::PlaceDebugPanel()
{
    // Right of the side menu, below the bar and the summary strip: the map's corner.
    const float s = m_camera->GetUIScale();
    const sf::Vector2f origin(m_camera->GetWindowPosition());
    const sf::FloatRect side = m_uiState.GetBounds();
    float top = m_manageBar.GetBounds().top + m_manageBar.GetBounds().height;
    if (const Button* summary = m_panelSummary.GetBackground()) {
        const sf::FloatRect strip = summary->GetGlobalBounds();
        top = std::max(top, strip.top + strip.height);
    }
    m_debugPanel.SetRunTimesOffset(sf::Vector2f(side.left + side.width, top) - origin +
                                   sf::Vector2f(8 * s, 8 * s));
    m_debugPanel.SetPosition(*m_camera);
}

// The y is given in unscaled pixels from the window's top: 224 at scale 2 stands 448 below it. The
// string and size must be set before, since the ink is measured here. In a window 1920 wide at
// scale 1, ink starting at 2 and 100 wide puts the text at 908, so the ink runs from 910 to 1010,
// evenly about 960.
void UI::PlaceCentred(sf::Text& text, float y) const
{
    const float s = m_camera->GetUIScale();
    const sf::Vector2f origin(m_camera->GetWindowPosition());
    const sf::Vector2f size = m_camera->GetWindowSize();
    text.setScale(s, s);
    // Centred by its ink, which starts a little right of the text's origin.
    const sf::FloatRect ink = text.getLocalBounds();
    text.setPosition(origin.x + size.x / 2 - s * (ink.left + ink.width / 2), origin.y + y * s);
}

// The order of the steps matters: the summary strip goes before the debug panel, which reads its
// lower edge, the minimap before the notes that stand beside it, the notes before the cell box
// placed from them, and both mode texts before the hint is corrected against the title.
void UI::Layout()
{
    {
        LockGuard lock(uiMutex);
        ++m_layoutCount;
    }
    // Cleared before the work and not after it, so a request that comes in during the pass
    // survives and brings another layout at the next update.
    m_layoutWanted.store(false);
    // A headless game's panel takes its clicks too: it stands centred without a camera.
    if (m_managePanel)
        m_managePanel->SetPosition();
    if (m_camera == nullptr || m_enginePtrs.m_artManager == nullptr)
        return;
    m_uiState.SetPosition();
    const float s = m_camera->GetUIScale();
    const sf::Vector2f origin(m_camera->GetWindowPosition());
    const sf::Vector2f size = m_camera->GetWindowSize();
    const sf::FloatRect bar = m_manageBar.GetBounds();
    // Only the bar's size is taken from its bounds; its place is worked out here, since the bar
    // itself is not positioned until the end of this pass.
    const sf::Vector2f barOffset = CentreIn(bar.width, bar.height, size.x, size.y, 0, 0);
    m_weatherBox.SetPosition(origin.x + barOffset.x, origin.y, bar.width, bar.height, s);
    m_newsPanel.SetPosition(m_camera);
    m_panelSummary.SetPosition(*m_camera);
    PlaceDebugPanel();
    m_miniMap.SetPosition(*m_camera);
    if (m_mapMenu)
        m_mapMenu->SetPosition(s);
    const float nw = m_notesPanel.getGlobalBounds().width;
    const float mx = m_miniMap.GetFrameBounds().left; // the notes stand left of the minimap
    const sf::Vector2f notes(mx - nw - 16 * s, origin.y + size.y - 112 * s);
    m_notesPanel.setPosition(notes);
    m_notesPanel.setScale(s, s);
    PlaceCellInfoBox();
    LayoutNotifications();
    LayoutEventsPanel();
    PlaceCentred(m_pausedText, 224);
    if (m_saveAlert != nullptr) {
        const float aw = m_saveAlert->GetSize().x;
        m_saveAlert->SetPosition(origin.x + size.x / 2 - s * aw / 2, origin.y + 192 * s, s);
    }
    PlaceCentred(m_modeTitle, 256);
    PlaceCentred(m_modeHint, 288);
    PlaceModeHint();
    {
        LockGuard lock(uiMutex);
        if (!m_message.empty()) {
            // The message ends at the window's edge, its lines no wider than the window; a word
            // wider still (a save's name may be 255 characters) is shown whole, smaller.
            const float margin = 8;
            const float room = size.x - 2 * margin;
            const sf::String full = Latin1ToString(m_message);
            m_messageText.setScale(1.f, 1.f);
            const float widest = WidestWord(m_messageText, full);
            // The shrinking applies only when one word is wider than the room. A window 1000 wide
            // leaves 984; a word of 1968 then gives a scale of 0.5, and the lines are wrapped at
            // 984 / 0.5 = 1968 unscaled pixels, which come out 984 wide on the screen.
            const float scale = widest > room ? room / widest : 1.f;
            m_messageText.setScale(scale, scale);
            m_messageText.setString(WrapToWidth(m_messageText, full, room / scale));
            // With the text at zero its global bounds give the ink's own offset and its scaled
            // width. In a window 1280 wide, ink starting at 1 and 300 wide puts the text at 971,
            // so the ink ends at 1272, exactly the margin of 8 from the edge.
            m_messageText.setPosition(0.f, 0.f);
            const sf::FloatRect ink = m_messageText.getGlobalBounds();
            m_messageText.setPosition(origin.x + size.x - margin - ink.left - ink.width,
                                      origin.y + size.y - 256 * s);
        }
    }
    m_manageBar.SetPosition();
}

long UI::GetLayoutCount() const
{
    LockGuard lock(uiMutex);
    return m_layoutCount;
}

float UI::GetUIScale() const
{
    return m_camera != nullptr ? m_camera->GetUIScale() : 1.f;
}

// The caller owns the button, as Init does with the save alert. The leading :: is needed: without
// it the lookup stops at this member, which takes two arguments. The thread check is an assert and
// so is absent from builds with NDEBUG.
ButtonText* UI::CreateButtonText(const std::string& label, const std::string& image)
{
    assert(IsMainThread());
    return ::CreateButtonText(label, image, m_enginePtrs.m_artManager);
}

// There is no queue of messages: a new one replaces the one shown and gets the full 3 seconds
// again. The text set here is still unwrapped; Layout wraps and places it from m_message.
void UI::ShowMessage(const std::string& text)
{
    LockGuard lock(uiMutex);
    m_message = text;
    m_messageText.setString(Latin1ToString(text));
    m_messageSeconds = kMessageSeconds;
    m_layoutWanted.store(true); // the next update fits it to the window
}

std::string UI::GetMessage() const
{
    LockGuard lock(uiMutex);
    return m_message;
}

float UI::GetMessageSeconds() const
{
    LockGuard lock(uiMutex);
    return m_messageSeconds;
}

// The queued requests run first, so the rest of the update already sees what they changed, and the
// layout runs last, so one pass serves every request made on the way.
void UI::Update(float elapsedSeconds)
{
    if (UIRequests* requests = m_enginePtrs.m_uiRequests) {
        // Panels posted before the run opened in it (or earlier): the pause they hold passes
        // from the count to the open slot. One posted meanwhile keeps its count.
        const int posted = m_postedPanels.load();
        HudTarget target(*this);
        requests->RunPending(target);
        // Subtracted and not set to zero: with 2 counted before the run and a third posted during
        // it, the count goes from 3 to 1, and the third panel still holds its pause until a later
        // update opens it.
        m_postedPanels.fetch_sub(posted);
    }
    m_debugPanel.Update();
    m_uiState.ApplyButtonRestriction();
    m_manageBar.UpdateSpeedButtons();
    m_manageBar.UpdateQueryPanel(m_camera);
    m_miniMap.Refresh();
    // Counted per interval of more than a second: the playtime runs a little slow.
    m_playtimeClock += elapsedSeconds;
    // One interval adds one second whatever its length, and the rest is dropped: frames of 0.3 s
    // reach 1.2 on the fourth, which adds 1 and loses 0.2.
    if (m_playtimeClock > 1.f) {
        m_playtime += 1.f;
        m_playtimeClock = 0.f;
    }
    if (m_managePanel) {
        // Zero means that nothing is asked. Serving a request closes and destroys the panel, so
        // the refresh stands in the other branch and must not follow it.
        const int request = m_managePanel->GetPendingStockpile();
        if (request != 0)
            ServeDesignationRequest(request);
        else
            m_managePanel->Refresh();
    }
    m_manageBar.Update();
    ShowTutorialMeeting2();
    // The end page waits until the last events panel has been closed and none is still on its way
    // in the queue. The wish is cleared before the page is opened, so it is asked for once and not
    // in every update.
    if (m_endPageWhenRead && !m_eventsPanel && m_postedPanels.load() == 0) {
        m_endPageWhenRead = false;
        m_newsPanel.OpenWinPage(true);
    }
    {
        LockGuard lock(uiMutex);
        // The clamp yields exactly 0 once the time is used up, which is why the comparison with 0
        // below can be an equality.
        m_messageSeconds = std::max(0.f, m_messageSeconds - elapsedSeconds);
        if (m_messageSeconds == 0.f) {
            m_message.clear();
            m_messageText.setString("");
        }
    }
    m_saveAlertSeconds.store(std::max(0.f, m_saveAlertSeconds.load() - elapsedSeconds));
    const GOM* gom = m_enginePtrs.m_gom;
    SetCombatTint(gom != nullptr && gom->m_combatSelection.IsActive());
    m_uiTimeClock += elapsedSeconds;
    // The slow beat of the HUD. It asks for a layout each time, so a part whose size changed
    // without asking for one is placed again within about a third of a second.
    if (m_uiTimeClock > 0.3f) {
        m_uiTimeClock = 0.f;
        m_weatherBox.Update();
        m_newsPanel.UpdateObjectives();
        m_layoutWanted.store(true);
    }
    if (m_layoutWanted.load())
        Layout();
}

// Goes the way of a player's click on the designate button, once the panel is out of the way, and
// then turns the sub-menu that opened to the stockpile page. If no sub-menu came up, only the
// cursor and the layout are brought up to date.
void UI::ServeDesignationRequest(int stockpile)
{
    CloseManagePanel();
    Clicker* clicker = m_enginePtrs.m_clicker;
    m_uiState.ProcessButtonClick(UIState::eDesignate, clicker);
    if (SideSubMenu* menu = m_uiState.GetSubMenu()) {
        menu->SetState(UIState::eStockpileArea);
        menu->ShowStockpiles(stockpile);
    }
    // The actual mode's cursor: the sub-menu has just set the stockpile page.
    const XMLDoc* sheet = m_enginePtrs.m_xmlStore ? m_enginePtrs.m_xmlStore->m_uiSheet : nullptr;
    if (clicker != nullptr)
        clicker->SetCursorImage(
            ReadCCCString(sheet, "stateToImage", "", CursorKeyOfMode(GetMouseMode())));
    Layout();
}

// Moves the tint one step per call, so the fade runs by updates and not by time. Going down, the
// steps grow as the value falls (255, 254, 253, 252, 250, 248, 245 and on), and a channel stops at
// the first value at or under its target: from 255 red comes to rest at 182, green and blue at 25.
// Going back, the steps shrink toward 255.
void UI::SetCombatTint(bool on)
{
    // The paused text's colour is the memory of the fade between calls; the other parts are only
    // given a copy, so changing this text's colour elsewhere shifts the whole tint.
    sf::Color c = m_pausedText.getFillColor();
    const auto fade = [on](sf::Uint8& v, int target) {
        const int value = v;
        if (on) {
            if (value > target)
                v = static_cast<sf::Uint8>(value - 1 - (256 - value) / 4);
        } else if (value != 255) {
            v = static_cast<sf::Uint8>(std::min(255, value + 1 + (256 - value) / 4));
        }
    };
    fade(c.r, 192);
    fade(c.g, 64);
    fade(c.b, 64);
    m_manageBar.SetColour(c);
    m_uiState.SetColour(c);
    for (sf::Text* text : {&m_pausedText, &m_modeTitle, &m_modeHint})
        text->setFillColor(c);
    m_miniMap.SetFrameColour(c);
}

void UI::LogicTick()
{
    m_tutorial.IncrementCounter();
    if (m_debugPanel.IsShown())
        m_debugPanel.ShowCellInfo();
}

// The order of the calls is the stacking order: moving one changes what the part covers and what
// covers it. Nothing is drawn without art or while the HUD is hidden.
void UI::Draw(sf::RenderTarget& window)
{
    if (!m_visible || m_enginePtrs.m_artManager == nullptr)
        return;
    m_uiState.Draw(window);
    m_panelSummary.Draw(window);
    m_newsPanel.Draw(window);
    m_miniMap.Draw(window);
    DrawModeTexts(window);
    if (m_saveAlert != nullptr && GetSaveAlertSeconds() > 0.f)
        m_saveAlert->Draw(window);
    window.draw(m_notesPanel);
    {
        const PanelScope notes(window, m_notesPanel, "notifications");
        // The same lock as the click and scroll code takes for this list; it is held for the whole
        // drawing, so no button can go in the middle of it.
        LockGuard lock(uiManagerMutex);
        m_notifications.Draw(window);
    }
    m_cellInfoBox.Draw(window);
    // The bar before the management panel: a panel as large as the window would otherwise lie
    // under the bar with its tabs and first row, while it takes the clicks there.
    m_manageBar.Draw(window);
    m_weatherBox.Draw(window);
    if (m_managePanel) {
        const PanelScope panel(window, m_managePanel->GetBackground(), "management panel");
        m_managePanel->Draw(window);
    }
    // The layer decides on which side of the query window the menu lies: 0, used for a click on
    // the map, is under it, and 3, used for the contents, select and target menus, is over it. A
    // menu with another layer would be open but not drawn.
    if (m_mapMenu && m_mapMenu->GetLayer() == 0)
        m_mapMenu->Draw(window);
    m_manageBar.DrawQueryPanel(window);
    if (m_mapMenu && m_mapMenu->GetLayer() == 3)
        m_mapMenu->Draw(window);
    if (m_eventsPanel) {
        const PanelScope panel(window, m_eventsPanel->GetBackground(), "events panel");
        m_eventsPanel->Draw(window);
    }
    if (HasSelectionRect()) {
        m_selectionRect.setPosition(m_selectionPos);
        m_selectionRect.setSize(m_selectionSize);
        window.draw(m_selectionRect);
    }
    m_newsPanel.DrawWinPage(window);
    if (Counter* counter = m_enginePtrs.m_counter)
        counter->RestartTimer("DUI:DB");
    // The end page is the whole window: nothing of the game is drawn over it.
    if (!m_newsPanel.IsWinPageOpen())
        m_debugPanel.Draw(window);
    m_debugPanel.AddRunTime("DUI:DB", "DUI:DB");
    // The message comes after everything else, the end page included. The lock lasts to the end of
    // the function, so the text cannot be replaced by ShowMessage while it is being drawn.
    LockGuard lock(uiMutex);
    if (m_messageSeconds > 0.f)
        DrawText(window, m_messageText);
}

void UI::RequestWinPage(bool withExit)
{
    // The page counts as open from now on, so the world stands still until it is built.
    m_newsPanel.SetWinPageOpen(true);
    // The request runs on the main thread, inside this UI's own Update.
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([this, withExit](UIRequestTarget&) { m_newsPanel.OpenWinPage(withExit); });
}

// The first match wins, so the order of the tests settles who gets the mouse where windows
// overlap. The end page takes any point that the query window, the map menu and the events panel
// leave; eNone means the point belongs to the rest of the HUD or to the map.
UI::Window UI::GetWindowAt(const Clicker& clicker) const
{
    const sf::Vector2f at = clicker.GetPosition();
    if (const QueryPanel* query = m_manageBar.GetQueryPanel(); query && query->IsMouseOver(at))
        return Window::eQuery;
    if (m_mapMenu && m_mapMenu->Contains(clicker))
        return Window::eMapMenu;
    if (m_eventsPanel && m_eventsPanel->IsMouseOver(clicker))
        return Window::eEvents;
    if (m_newsPanel.IsWinPageOpen())
        return Window::eWinPage;
    if (m_managePanel && m_managePanel->Contains(static_cast<int>(at.x), static_cast<int>(at.y)))
        return Window::eManage;
    return Window::eNone;
}

namespace {

// Only these four kinds are tied to the window under the cursor. Any other event, such as a key or
// a resize, is given eNone by OnEvent and so reaches both the management panel and the side menu
// wherever the cursor is.
bool IsMouseEvent(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
    case sf::Event::MouseMoved:
    case sf::Event::MouseWheelScrolled:
        return true;
    default:
        return false;
    }
}

} // namespace

void UI::OnEvent(Clicker* clicker, const sf::Event& event)
{
    // The mouse on a window is that window's: what lies under it hears nothing.
    const Window window =
        clicker != nullptr && IsMouseEvent(event) ? GetWindowAt(*clicker) : Window::eNone;
    if (m_managePanel && (window == Window::eNone || window == Window::eManage)) {
        m_managePanel->ProcessEvent(clicker, event);
        // The panel is destroyed here, after its own handler has returned, so it never goes while
        // its code is still running.
        if (m_managePanel->IsClosed()) {
            m_uiState.ResetToSelect();
            CloseManagePanel();
        }
    }
    if (clicker != nullptr && m_mapMenu)
        m_mapMenu->HighlightHovered(*clicker);
    if (window == Window::eNone)
        m_uiState.OnEvent(clicker, event);
    if (clicker != nullptr)
        m_panelSummary.Hover(*clicker);
    if (clicker != nullptr && window == Window::eNone) {
        LockGuard notes(uiManagerMutex);
        // Either button may be null, for example when the list was set up without art.
        for (Button* scroll : {m_notifications.GetButtonUp(), m_notifications.GetButtonDown()}) {
            if (scroll != nullptr)
                scroll->UpdatePressed(*clicker);
        }
    }
    // The bar hears every event, also those on another window: it keeps the query window, which
    // GetWindowAt names as the topmost, and passes the mouse on to it.
    m_manageBar.OnEvent(clicker, event);
}

void UI::OnKeyPressed(const sf::Event& event, Clicker* clicker)
{
    m_uiState.OnKeyPressed(event, clicker);
    m_manageBar.OnKeyPressed(event);
}

// The log holds the newest 64 texts: the 65th pushes out the first. The count goes on rising, so a
// new tooltip can be noticed even when the log's size no longer changes.
void UI::KeepTooltip(const std::string& text)
{
    LockGuard lock(uiMutex);
    m_tooltips.push_back(text);
    if (m_tooltips.size() > kKeptTooltips)
        m_tooltips.pop_front();
    ++m_tooltipCount;
}

// The text is logged before the widget is looked for, so a game without a tooltip widget can still
// be asked what it would have shown. SetTooltipNow differs only in calling Show in place of
// SetText.
void UI::SetTooltip(const std::string& text)
{
    KeepTooltip(text);
    if (ToolTip* toolTip = m_enginePtrs.m_toolTip)
        toolTip->SetText(text);
}

void UI::SetTooltipNow(const std::string& text)
{
    KeepTooltip(text);
    if (ToolTip* toolTip = m_enginePtrs.m_toolTip)
        toolTip->Show(text);
}

std::vector<std::string> UI::GetTooltips() const
{
    LockGuard lock(uiMutex);
    return std::vector<std::string>(m_tooltips.begin(), m_tooltips.end());
}

long UI::GetTooltipCount() const
{
    LockGuard lock(uiMutex);
    return m_tooltipCount;
}

void UI::SetMapSize(int width, int height)
{
    m_mapSize = sf::Vector2i(width, height);
    m_dataOverlay.Init(width, height);
    m_miniMap.Init(width, height, 384, 192);
}

bool UI::IsManagePanelOpen() const
{
    return m_managePanel != nullptr;
}

// Has to follow every change of either pointer. The flag is worked out from both, so closing one
// panel while the other is open leaves it raised; being atomic, it can be read by a thread that
// must not touch the pointers.
void UI::RefreshModal()
{
    m_modalOpen.store(m_managePanel != nullptr || m_eventsPanel != nullptr);
}

ManagePanel* UI::GetManagePanel() const
{
    return m_managePanel.get();
}

// May be called with no panel open: the reset then does nothing, and the flag is simply worked out
// again.
void UI::CloseManagePanel()
{
    m_manageBar.BlurManageButtons();
    m_managePanel.reset();
    RefreshModal();
}

// Takes the panel over. If one is open already the new one is refused: null comes back and the
// refused panel is destroyed with the argument. The pointer returned is borrowed and lasts until
// CloseManagePanel. An open map menu is closed, and the layout runs at once, so the panel has its
// place before it is drawn or clicked.
ManagePanel* UI::OpenManagePanel(std::unique_ptr<ManagePanel> panel, const std::string& name)
{
    if (m_managePanel || !panel)
        return nullptr;
    m_managePanel = std::move(panel);
    m_managePanel->SetName(name);
    m_mapMenu.reset();
    RefreshModal();
    Layout();
    return m_managePanel.get();
}

void UI::ProcessManageButton(const std::string& name)
{
    m_calls.Record("ProcessManageButton");
    // Needed before any of the calls below, since BeginPanel refuses while a panel is open. A
    // press on the button of the panel already shown therefore builds that panel anew.
    if (m_managePanel)
        CloseManagePanel();
    if (m_uiState.GetSubMenu() != nullptr)
        m_uiState.ExitSubMenu();
    if (name == "UIMTribePanel")
        OpenTribePanel();
    else if (name == "UIMStockPanel")
        OpenStockPanel(0);
    else if (name == "UIMTaskPanel")
        OpenTaskPanel(1);
    else if (name == "UIMDiploPanel")
        OpenDiploPanel();
    else
        Log("Process other button click not implemented yet");
    m_manageBar.SetManageButtonAlert(name, false);
}

// After true the caller has to go through to OpenManagePanel, whose RefreshModal brings the flag
// in line with the panels; leaving in between would keep it raised with nothing open.
bool UI::BeginPanel()
{
    if (m_managePanel)
        return false;
    // The modal flag rises before the panel reads the world, so no tick runs under the build.
    m_modalOpen.store(true);
    return true;
}

void UI::OpenTribePanel()
{
    if (!BeginPanel())
        return;
    auto panel = MakePanel<TribePanel>(m_enginePtrs);
    panel->Init();
    OpenManagePanel(std::move(panel), "UIMTribePanel");
}

void UI::OpenStockPanel(int tab)
{
    if (!BeginPanel())
        return;
    auto panel = MakePanel<StockPanel>(m_enginePtrs);
    panel->Init(tab);
    OpenManagePanel(std::move(panel), "UIMStockPanel");
}

void UI::OpenTaskPanel(int tab)
{
    if (!BeginPanel())
        return;
    auto panel = MakePanel<TaskPanel>(m_enginePtrs);
    panel->Init(tab);
    OpenManagePanel(std::move(panel), "UIMTaskPanel");
}

void UI::OpenDiploPanel()
{
    const GOM* gom = m_enginePtrs.m_gom;
    const UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    // BeginPanel stands last because it raises the modal flag: the conditions before it end the
    // test first, so a refusal leaves the flag as it was.
    if (m_managePanel || tribe == nullptr || !tribe->IsDiplomacyUnlocked() || !BeginPanel())
        return;
    auto panel = MakePanel<DiploPanel>(m_enginePtrs);
    panel->Init();
    OpenManagePanel(std::move(panel), "UIMDiploPanel");
    AchieveMg* achieve = m_enginePtrs.m_achieveMg;
    // The objectives are completed when the world runs its queue and not in the middle of opening
    // the panel. The world cannot be null here, since the tribe checked above came from it.
    if (GOM* world = m_enginePtrs.m_gom; achieve != nullptr)
        world->QueueRequest([achieve] { achieve->CompleteObjectivesOfType(13, "TutForeigners"); });
}

void UI::OpenWeatherChart(const std::string& kind)
{
    if (!BeginPanel())
        return;
    auto chart = MakePanel<UIChart>(m_enginePtrs);
    const LocalMap* map = m_enginePtrs.m_localMap;
    // Stays empty without a map or for a kind other than the two below; the chart is opened all
    // the same.
    Weather::History samples;
    if (map != nullptr && kind == "Humidity")
        samples = map->m_weather.GetHumidityHistory(288);
    else if (map != nullptr && kind == "Temperature")
        samples = map->m_weather.GetTemperatureHistory(288);
    const Options* options = m_enginePtrs.m_options;
    chart->Fill(kind, samples, options != nullptr && options->fahrenheit);
    OpenManagePanel(std::move(chart));
}

sf::FloatRect UI::GetCentredPanelRect() const
{
    // A headless game has no art: the picture's own size stands in.
    ArtManager* art = m_enginePtrs.m_artManager;
    const sf::Vector2f texture = art != nullptr
                                     ? sf::Vector2f(art->GetUITexture("Back1440x810").getSize())
                                     : sf::Vector2f(1440, 810);
    if (m_camera == nullptr)
        return sf::FloatRect(sf::Vector2f(0, 0), texture);
    const float s = m_camera->GetUIScale();
    const float w = texture.x * s;
    const float h = texture.y * s;
    // Centred even when larger than the window: the query windows stand at its right edge and
    // stay in view.
    const sf::Vector2f window = m_camera->GetWindowSize();
    const sf::Vector2f origin(m_camera->GetWindowPosition());
    // Cut to whole pixels, toward zero. A picture of 1440 x 810 at scale 1 in a window of 1280 x
    // 720 starts at -80, -45 from the window's origin; in one 1281 wide the -79.5 becomes -79.
    return sf::FloatRect(origin.x + std::trunc((window.x - w) / 2),
                         origin.y + std::trunc((window.y - h) / 2), w, h);
}

// The panel gets the raw event first and then, for a press, the click. After a left click it is
// placed again at once, without waiting for the next layout.
void UI::ForwardEventToManagePanel(Clicker* clicker, const sf::Event& event)
{
    ManagePanel* panel = GetManagePanel();
    if (panel == nullptr)
        return;
    panel->ProcessEvent(clicker, event);
    if (IsLeftPressEvent(event)) {
        panel->HandleClick(clicker);
        panel->SetPosition();
    } else if (IsRightPressEvent(event)) {
        panel->HandleRightClick(clicker);
    }
}

int UI::GetMouseMode() const
{
    return m_uiState.GetMouseMode();
}

bool UI::IsGamePaused() const
{
    return m_engine != nullptr && m_engine->IsPaused();
}

// The modes are listed by number, so a mode added elsewhere counts as no designation until its
// number is entered here.
bool UI::IsDesignationMode() const
{
    switch (GetMouseMode()) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
    case 15:
    case 16:
    case 19:
    case 22:
    case 25:
    case 26:
        return true;
    default:
        return false;
    }
}

// Mode, cell scale and texts are reset even without a clicker; only the cursor and button looks
// need one. During a combat selection the cursor stays the selection's, and the buttons keep their
// looks.
void UI::EnterSelectMode(Clicker* clicker)
{
    m_uiState.SetMouseMode(UIState::ePoint);
    if (m_enginePtrs.m_localMap != nullptr)
        m_enginePtrs.m_localMap->SetCellScale(0.4f);
    SetModeText("");
    if (clicker == nullptr)
        return;
    const GOM* gom = m_enginePtrs.m_gom;
    if (gom != nullptr && gom->m_combatSelection.IsActive()) {
        clicker->SetCursorImage("Selection");
    } else {
        clicker->SetHoverCursor();
        m_uiState.ResetButtonLooks();
    }
}

// The strings are kept twice: copies under the lock, from which the getters answer, and the drawn
// texts, which are set outside it and so belong to the main thread. An empty title hides both
// lines. The new text is centred at the next layout.
void UI::SetModeText(const std::string& title, const std::string& hint)
{
    {
        LockGuard lock(uiMutex);
        m_modeTitleText = title;
        m_modeHintText = hint;
    }
    m_modeTitle.setString(title);
    m_modeHint.setString(hint);
}

std::string UI::GetModeText() const
{
    LockGuard lock(uiMutex);
    return m_modeTitleText;
}

std::string UI::GetModeHint() const
{
    LockGuard lock(uiMutex);
    return m_modeHintText;
}

void UI::ToggleVisible()
{
    m_visible = !m_visible;
}

bool UI::IsVisible() const
{
    return m_visible;
}

void UI::CloseMapMenu()
{
    m_mapMenu.reset();
}

// The menu must not be null. The mode it sets is one that OnMapClick also accepts, so a click
// beside an open menu can lead straight to the next one.
void UI::ShowMapMenu(std::unique_ptr<MapMenu> menu, int layer)
{
    m_mapMenu = std::move(menu);
    m_mapMenu->SetLayer(layer);
    m_uiState.SetMouseMode(UIState::eMapMenu);
    Layout();
}

void UI::OpenCellMenu(int column, int row, const std::vector<int>& extraIDs, sf::Vector2f position,
                      int layer)
{
    m_mapMenu.reset();
    const LocalMap* map = m_enginePtrs.m_localMap;
    const TaskManager* tasks = m_enginePtrs.m_taskManager;
    std::vector<int> ids;
    // A cell off the map adds no objects of its own; the menu is then made from the extra ids and
    // whatever tasks the manager has there.
    if (map != nullptr && map->IsInMap(column, row))
        ids = map->m_cells[column][row].GetObjectIDs();
    ids.insert(ids.end(), extraIDs.begin(), extraIDs.end());
    const auto cellTasks =
        tasks != nullptr ? tasks->GetTasksAt(column, row) : std::vector<boost::shared_ptr<Task>>();
    ShowMapMenu(
        MapMenu::CreateCellMenu(m_enginePtrs, column, row, ids, cellTasks, position.x, position.y),
        layer);
}

void UI::OpenContentsMenu(const std::vector<int>& contents, sf::Vector2f position)
{
    m_mapMenu.reset();
    ShowMapMenu(MapMenu::CreateContentsMenu(m_enginePtrs, contents, position.x, position.y), 3);
}

void UI::OpenSelectMenu(const std::list<int>& ids, sf::Vector2f position)
{
    m_mapMenu.reset();
    ShowMapMenu(MapMenu::CreateSelectMenu(m_enginePtrs, ids, position.x, position.y), 3);
}

void UI::OpenTargetMenu(const std::vector<int>& ids, sf::Vector2f position)
{
    m_mapMenu.reset();
    ShowMapMenu(MapMenu::CreateTargetMenu(m_enginePtrs, ids, position.x, position.y), 3);
}

// Finds the animals whose draw rectangle is under the cursor. The neighbouring cells are searched
// too, because a picture can reach out of the cell its animal stands in; the clicked cell is put
// first, so its animals lead the result. Ids whose object is gone are passed over.
std::vector<int> UI::GetSelectableObjectsAt(int column, int row) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    GOM* gom = m_enginePtrs.m_gom;
    std::vector<int> ids;
    if (map == nullptr || gom == nullptr || !map->IsInMap(column, row))
        return ids;
    std::vector<sf::Vector2i> cells = map->GetNeighbourCells(column, row);
    cells.emplace(cells.begin(), column, row);
    for (const sf::Vector2i& cell : cells) {
        for (int id : map->m_cells[cell.x][cell.y].GetObjectIDs()) {
            const boost::shared_ptr<VGO> object = gom->GetObject(id);
            if (object && IsAnimalType(object->m_category) && IsObjectUnderMouse(id))
                ids.push_back(id);
        }
    }
    return ids;
}

bool UI::IsMouseOverNotes(sf::Vector2f point) const
{
    return m_enginePtrs.m_artManager != nullptr && GetNotesBounds().contains(point);
}

void UI::OnMapClick(Clicker* clicker)
{
    m_calls.Record("OnMapClick");
    const int mode = GetMouseMode();
    const GOM* gom = m_enginePtrs.m_gom;
    // A click inside the open menu is left to OnLeftRelease. In any mode but pointing and the map
    // menu, or during a combat selection, the click changes no menu at all.
    if (clicker == nullptr || (m_mapMenu && m_mapMenu->Contains(*clicker)) ||
        (mode != UIState::ePoint && mode != UIState::eMapMenu) ||
        (gom != nullptr && gom->m_combatSelection.IsActive()))
        return;
    // The cell taken at this press, against the one under the cursor when the button was first
    // seen held: a press that began on another cell is a drag. A click too quick for the frame
    // to see it held has no start and counts as begun here.
    const sf::Vector2i cell = clicker->m_clickTile;
    const sf::Vector2i pressed = clicker->GetPressedTile();
    const LocalMap* map = m_enginePtrs.m_localMap;
    // A press begun on cell (4, 5) and taken on (6, 5) is a drag: it closes an open menu and opens
    // none, and so does a click off the map.
    if (map == nullptr || !map->IsInMap(cell.x, cell.y) ||
        (pressed != kNoCell && pressed != cell)) {
        CloseMapMenu();
        return;
    }
    OpenCellMenu(cell.x, cell.y, GetSelectableObjectsAt(cell.x, cell.y), clicker->GetPosition(), 0);
}

void UI::OnLeftRelease(Clicker* clicker)
{
    m_calls.Record("OnLeftRelease");
    // The shown debug panel lies over the side menu: a click on it is its own.
    if (clicker != nullptr && m_debugPanel.Contains(clicker->GetPosition())) {
        m_debugPanel.ProcessButtonClick(*clicker);
        return;
    }
    // A query window (which the input gave the press) or the map menu over the HUD keeps the
    // press from the minimap, the notes and the rest under it; so do the side sub-menu and the
    // image picker.
    if (clicker != nullptr) {
        const Window window = GetWindowAt(*clicker);
        if (window == Window::eQuery)
            return;
        if (window == Window::eMapMenu) {
            m_mapMenu->HandleClick(*clicker);
            return;
        }
        const SideSubMenu* subMenu = m_uiState.GetSubMenu();
        if (subMenu != nullptr &&
            subMenu->GetBackground().getGlobalBounds().contains(clicker->GetPosition())) {
            m_uiState.OnLeftRelease(clicker);
            return;
        }
        const ImagePicker* picker = m_manageBar.GetPicker();
        if (picker != nullptr && picker->getGlobalBounds().contains(clicker->GetPosition())) {
            m_manageBar.OnLeftRelease(clicker);
            return;
        }
    }
    if (clicker != nullptr) {
        // The entry is taken out under the lock and acted on after it, so opening the notification
        // does not keep the list locked.
        ButtonList<ButtonText, int>::Entry clicked;
        {
            LockGuard notes(uiManagerMutex);
            clicked = m_notifications.GetClickedItem(*clicker);
        }
        if (clicked.button != nullptr)
            OpenNotification(clicked.value, clicked.button);
    }
    m_manageBar.OnLeftRelease(clicker);
    m_uiState.OnLeftRelease(clicker);
    if (clicker != nullptr && m_camera != nullptr)
        m_miniMap.HandleClick(*clicker, *m_camera);
    m_weatherBox.OnClick(clicker);
    m_newsPanel.OnLeftRelease(clicker);
    // The end page opened during play, without the exit; Update passes true when it opens the page
    // that waited for the last events panel.
    if (clicker != nullptr && m_panelSummary.IsMouseOver(clicker->GetPosition()))
        m_newsPanel.OpenWinPage(false);
}

void UI::OnRightClick(Clicker* clicker)
{
    m_calls.Record("OnRightClick");
    if (Audio* audio = m_enginePtrs.m_audio)
        audio->PlayUISound("rightclick");
    // A right press on the query window deletes no notification under it.
    if (clicker == nullptr || GetWindowAt(*clicker) == Window::eQuery)
        return;
    if (m_mapMenu && m_mapMenu->Contains(*clicker)) {
        // The entry is taken off the menu, and its object leaves the combat selection; -1 means
        // that no entry was under the cursor.
        const int id = m_mapMenu->TakeHoveredEntry(*clicker);
        if (GOM* gom = m_enginePtrs.m_gom; gom != nullptr && id != -1)
            gom->m_combatSelection.Deselect(id);
        return;
    }
    ButtonList<ButtonText, int>::Entry clicked;
    {
        LockGuard notes(uiManagerMutex);
        clicked = m_notifications.GetClickedItem(*clicker);
    }
    if (clicked.button == nullptr)
        return;
    if (clicked.value == -1)
        Log("WARNING: eventID not defined rightrelease");
    // The button and the event behind it share the id and go together.
    RemoveNotification(clicked.value);
    if (EventsM* events = m_enginePtrs.m_eventsM)
        events->DeleteEvent(clicked.value);
}

void UI::UpdateCellInfoBox(int column, int row)
{
    m_calls.Record("UpdateCellInfoBox");
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || !map->IsInMap(column, row))
        return;
    m_cellInfoBox.ShowCell(column, row);
    PlaceCellInfoBox();
}

// The box is placed by its right edge, 8 scaled pixels left of the notes, so it has to be placed
// again whenever its width may have changed, as after ShowCell. With the notes at x 1000, a box
// 200 wide stands at 792 at scale 1 and at 688 at scale 1.5.
void UI::PlaceCellInfoBox()
{
    const float s = GetUIScale();
    const sf::Vector2f notes = m_notesPanel.getPosition();
    m_cellInfoBox.SetPosition(notes.x - m_cellInfoBox.GetBounds().x * s - 8 * s, notes.y, s);
}

void UI::UpdateTooltips(Clicker* clicker)
{
    m_calls.Record("UpdateTooltips");
    if (clicker != nullptr && m_mapMenu)
        m_mapMenu->Hover(*clicker);
    m_uiState.UpdateTooltips(clicker);
    if (clicker != nullptr)
        m_panelSummary.ShowTips(*clicker);
    m_manageBar.UpdateTooltips(clicker);
    if (clicker != nullptr && m_saveAlert != nullptr && GetSaveAlertSeconds() > 0.f &&
        m_saveAlert->IsMouseOver(*clicker))
        SetTooltip("Game Saved");
    m_weatherBox.UpdateTooltips(clicker);
    m_newsPanel.UpdateTooltips(clicker);
    if (m_managePanel)
        m_managePanel->Update(clicker);
    if (m_eventsPanel && clicker != nullptr)
        m_eventsPanel->Hover(*clicker);
}

void UI::SetSelectionRectPosition(sf::Vector2f position)
{
    m_selectionPos = position;
}

sf::Vector2f UI::GetSelectionRectPosition() const
{
    return m_selectionPos;
}

void UI::SetSelectionRectSize(sf::Vector2f size)
{
    m_selectionSize = size;
}

void UI::ClearSelectionRect()
{
    m_selectionSize = sf::Vector2f(0, 0);
}

// A size of zero is the mark for no rectangle; the position is kept but counts for nothing then. A
// drag straight across, with a height of 0, still counts, since one differing coordinate is
// enough.
bool UI::HasSelectionRect() const
{
    return m_selectionSize != sf::Vector2f(0, 0);
}

// Without a camera the point comes back unchanged, so window and world coordinates are then the
// same.
sf::Vector2f UI::ToWorld(sf::Vector2f point) const
{
    if (m_camera == nullptr)
        return point;
    return MouseWorldPos(m_camera->GetViewTopLeft(), m_camera->GetZoom(), point,
                         m_camera->GetWindowPosition());
}

sf::Vector2f UI::GetMouseWorldPos() const
{
    const Clicker* clicker = m_enginePtrs.m_clicker;
    return ToWorld(clicker != nullptr ? clicker->GetPosition() : sf::Vector2f());
}

sf::FloatRect UI::GetSelectionRectMapBounds() const
{
    // A rectangle dragged up or left has a negative size.
    const sf::Vector2f a = ToWorld(m_selectionPos);
    const sf::Vector2f b = ToWorld(m_selectionPos + m_selectionSize);
    // Corners are compared one coordinate at a time: in world coordinates (300, 200) and (200,
    // 250), from a drag to the left, give a rectangle at (200, 200) of 100 x 50.
    // GetCellsInSelection relies on the size not being negative, as it counts upward from the
    // first cell.
    const sf::Vector2f low(std::min(a.x, b.x), std::min(a.y, b.y));
    const sf::Vector2f high(std::max(a.x, b.x), std::max(a.y, b.y));
    return sf::FloatRect(low, high - low);
}

// Returns candidates and not hits: cells may lie off the map, and their objects need not touch the
// rectangle, so the caller has to test both. Corners in the cells (5, 5) and (6, 7) give columns 4
// to 7 and rows 3 to 9, 28 cells.
std::vector<sf::Vector2i> UI::GetCellsInSelection() const
{
    const sf::FloatRect bounds = GetSelectionRectMapBounds();
    const sf::Vector2i first = PixelToTile(bounds.left, bounds.top);
    const sf::Vector2i last = PixelToTile(bounds.left + bounds.width, bounds.top + bounds.height);
    std::vector<sf::Vector2i> cells;
    // A cell's 80 x 80 picture reaches into the next column and, with the odd columns' half
    // row, up to two rows away: the cells whose pictures may meet the rectangle.
    for (int column = first.x - 1; column <= last.x + 1; ++column) {
        for (int row = first.y - 2; row <= last.y + 2; ++row)
            cells.emplace_back(column, row);
    }
    return cells;
}

// The rectangle is in world coordinates, as GetSelectionRectMapBounds returns it. An id whose
// object is gone counts as outside, and so does an object that only shares an edge with the
// rectangle.
bool UI::IsObjectInRect(int id, const sf::FloatRect& rect) const
{
    GOM* gom = m_enginePtrs.m_gom;
    const boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    return object && object->GetDrawRect().intersects(rect);
}

bool UI::IsObjectUnderMouse(int id) const
{
    GOM* gom = m_enginePtrs.m_gom;
    const boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    return object && object->GetDrawRect().contains(GetMouseWorldPos());
}

// One function for saving and loading, so the order of the fields is the file's layout: a new
// field goes at the end, behind its own format number. A format 2 file, for example, yields the
// tutorial flag, the counter and the steps, and leaves the playtime as it was.
template <class Archive> void UI::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 4, this);
    // The flag is atomic and goes through the archive by way of a plain copy. On loading the copy
    // takes the value read; on saving the same value is stored back.
    bool isTutorial = m_isTutorial.load();
    ar& isTutorial;
    m_isTutorial.store(isTutorial);
    if (format >= 4) {
        ar& m_tutorial; // format 4: the tutorial record with its own serializer
    } else {
        // Formats 1 to 3 kept the counter, then (from 2) the flags, in the UI's own fields. A
        // game saved without flags shows no step again.
        int counter = 0;
        std::map<std::string, bool> steps;
        if (format >= 1)
            ar& counter;
        if (format >= 2)
            ar& steps;
        m_tutorial.SetCounter(counter);
        for (const auto& [key, pending] : steps)
            m_tutorial.SetStep(key, pending);
    }
    if (format >= 3)
        ar& m_playtime; // added in format 3
}

// The template's body is in this file alone, so other files can link only to the archive types
// named here; a further type needs its own line.
template void UI::serialize(boost::archive::text_oarchive&, unsigned);
template void UI::serialize(SaveIn&, unsigned);

// The fraction of a second is cut off. 7384 seconds give 7384 / 3600 = 2 hours, then 184 left over
// / 60 = 3 minutes, and 7384 % 60 = 4 seconds.
std::string FormatPlaytime(const UI& ui)
{
    const int t = static_cast<int>(ui.GetPlaytime());
    return std::to_string(t / 3600) + " hours, " + std::to_string(t % 3600 / 60) + " minutes, " +
           std::to_string(t % 60) + " seconds";
}
