#include "ui/UI.h"

#include "core/Archive.h"
#include "core/GlobalLocks.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "events/EventGeneric.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "ui/ToolTip.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace {

const float kMessageSeconds = 3.f;
const float kSaveAlertSeconds = 2.5f;

// The player's tribe's name, as the new-game settings gave it.
std::string TribeName(const EnginePtrs& ptrs)
{
    return ptrs.m_gom != nullptr ? ptrs.m_gom->m_tribeData.GetName() : "";
}

// The widgets world code asks for, as the queue's requests reach them on the main thread.
class HudTarget : public UIRequestTarget {
public:
    explicit HudTarget(UI& ui) : m_ui(ui) {}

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
    void ExpirePopup(const std::string& key) override { m_ui.m_newsPanel.ExpirePopup(key); }
    void MakeTutorialEvent(const std::string& step) override { m_ui.MakeTutorialEvent(step); }
    void GetLateTutorialEvent(const std::string& step) override { m_ui.GetLateTutorialEvent(step); }
    void SetSeason(int season) override { m_ui.m_weatherBox.SetSeason(season); }
    void SetWeather(int kind) override { m_ui.m_weatherBox.SetWeather(kind); }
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

private:
    UI& m_ui;
};

} // namespace

void UI::InitPtrs(const EnginePtrs& ptrs, Camera* camera, TileEngine* engine)
{
    LockGuard lock(uiMutex);
    m_enginePtrs = ptrs;
    m_camera = camera;
    m_engine = engine;
    m_manageBar.InitPtrs(ptrs, engine);
    m_newsPanel.InitPtrs(ptrs);
    m_uiState.InitPtrs(ptrs);
    m_debugPanel.InitPtrs(ptrs);
    m_panelSummary.InitPtrs(ptrs);
    m_dataOverlay.InitPtrs(ptrs);
}

void UI::Init()
{
    LockGuard lock(uiMutex);
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art == nullptr) {
        return; // a headless game draws nothing
    }
    m_messageText.setFont(art->GetFont("FONT1"));
    m_messageText.setCharacterSize(static_cast<unsigned>(art->GetLargeTextSize()));
    m_saveAlert.setTexture(art->GetUITexture("AlertSave"), true);
    m_saveAlertText.setFont(art->GetFont("FONT1"));
    m_saveAlertText.setCharacterSize(static_cast<unsigned>(art->GetTextSize()));
    m_saveAlertText.setString("Saving...");
}

void UI::Layout()
{
    LockGuard lock(uiMutex);
    if (m_camera == nullptr) {
        return;
    }
    const sf::Vector2f topLeft(m_camera->GetWindowPosition());
    const sf::Vector2f size = m_camera->GetWindowSize();
    const float scale = m_camera->GetUIScale();
    m_saveAlert.setScale(scale, scale);
    m_saveAlert.setPosition(topLeft.x + size.x / 2 - m_saveAlert.getGlobalBounds().width / 2,
                            topLeft.y + 8 * scale);
    m_saveAlertText.setScale(scale, scale);
    m_saveAlertText.setPosition(m_saveAlert.getPosition() + sf::Vector2f(12 * scale, 6 * scale));
    m_messageText.setScale(scale, scale);
    m_messageText.setPosition(topLeft.x + size.x / 2 - m_messageText.getGlobalBounds().width / 2,
                              topLeft.y + size.y / 3);
}

void UI::ShowMessage(const std::string& text)
{
    LockGuard lock(uiMutex);
    m_messageText.setString(text);
    m_messageSeconds = kMessageSeconds;
}

std::string UI::GetMessage() const
{
    LockGuard lock(uiMutex);
    return m_messageText.getString();
}

float UI::GetMessageSeconds() const
{
    LockGuard lock(uiMutex);
    return m_messageSeconds;
}

void UI::ShowSaveAlert()
{
    LockGuard lock(uiMutex);
    m_saveAlertSeconds = kSaveAlertSeconds;
}

float UI::GetSaveAlertSeconds() const
{
    LockGuard lock(uiMutex);
    return m_saveAlertSeconds;
}

void UI::Update(float elapsedSeconds)
{
    if (UIRequests* requests = m_enginePtrs.m_uiRequests) {
        HudTarget target(*this);
        requests->RunPending(target);
    }
    LockGuard lock(uiMutex);
    m_saveAlertSeconds = std::max(0.f, m_saveAlertSeconds - elapsedSeconds);
    m_messageSeconds = std::max(0.f, m_messageSeconds - elapsedSeconds);
}

void UI::LogicTick()
{
    LockGuard lock(uiMutex);
    if (m_tutorial)
        ++m_tutorialCounter;
}

void UI::Draw(sf::RenderWindow& window)
{
    LockGuard lock(uiMutex);
    if (m_saveAlertSeconds > 0.f) {
        window.draw(m_saveAlert);
        window.draw(m_saveAlertText);
    }
    if (m_messageSeconds > 0.f) {
        window.draw(m_messageText);
    }
}

void UI::OnMouseMove(Clicker*, const sf::Event&)
{
}

void UI::OnKeyPressed(const sf::Event&, Clicker*)
{
}

void UI::SetTooltip(const std::string& text)
{
    {
        LockGuard lock(uiMutex);
        m_tooltips.push_back(text);
    }
    if (ToolTip* toolTip = m_enginePtrs.m_toolTip)
        toolTip->SetText(text);
}

std::vector<std::string> UI::GetTooltips() const
{
    LockGuard lock(uiMutex);
    return m_tooltips;
}

void UI::SetMapSize(int width, int height)
{
    LockGuard lock(uiMutex);
    m_mapSize = sf::Vector2i(width, height);
}

void UI::LoadTutorial()
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store == nullptr) {
        return;
    }
    const std::list<std::string> steps = StringElemReader(store->m_uiSheet, "Tutorial");
    LockGuard lock(uiMutex);
    m_tutorialSteps.clear();
    for (const std::string& step : steps) {
        m_tutorialSteps[step] = true;
    }
}

EventGeneric UI::MakeTutorialEvent(const std::string& step)
{
    EventsM* events = m_enginePtrs.m_eventsM;
    {
        LockGuard lock(uiMutex);
        auto it = m_tutorialSteps.find(step);
        if (!m_tutorial || it == m_tutorialSteps.end() || !it->second || events == nullptr) {
            return EventGeneric();
        }
        it->second = false;
    }
    EventGeneric event = events->MakeTutorialEvent(step);
    event.SetColour("Blue");
    event.ReplaceInText("tribeName", TribeName(m_enginePtrs));
    events->AddEvent(event);
    return event;
}

void UI::GetLateTutorialEvent(const std::string& step)
{
    {
        LockGuard lock(uiMutex);
        auto end = m_tutorialSteps.find("TutEnd");
        if (end == m_tutorialSteps.end() || !end->second || m_tutorialCounter <= 450)
            return;
    }
    MakeTutorialEvent(step);
}

int UI::GetTutorialCounter() const
{
    LockGuard lock(uiMutex);
    return m_tutorialCounter;
}

bool UI::IsTutorialOn() const
{
    LockGuard lock(uiMutex);
    return m_tutorial;
}

void UI::SetTutorial(bool on)
{
    LockGuard lock(uiMutex);
    m_tutorial = on;
}

bool UI::IsManagePanelOpen() const
{
    LockGuard lock(uiMutex);
    return m_managePanelOpen;
}

void UI::OpenManagePanel()
{
    LockGuard lock(uiMutex);
    m_managePanelOpen = true;
}

void UI::CloseManagePanel()
{
    LockGuard lock(uiMutex);
    m_managePanelOpen = false;
}

bool UI::IsEventsPanelOpen() const
{
    LockGuard lock(uiMutex);
    return m_eventsPanelOpen;
}

void UI::SetEventsPanelOpen(bool open)
{
    LockGuard lock(uiMutex);
    m_eventsPanelOpen = open;
}

template <class Archive> void UI::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& m_tutorial;
    if (format >= 1)
        ar& m_tutorialCounter; // added in format 1
}

template void UI::serialize(boost::archive::text_oarchive&, unsigned);
template void UI::serialize(boost::archive::text_iarchive&, unsigned);
