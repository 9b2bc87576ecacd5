/*
 * Carries an event window from its set-up to the removal of its event. Create stores the pointers
 * and calls Setup, which copies the event, makes the frame's buttons and adds the option found in
 * the UI sheet; AddOption supplies further rows. ProcessClick passes a click on to Press or
 * Choose: Choose enables the first button, and Press sets the state that ends the panel. The
 * set-up, layout, draw and click methods share one recursive lock, so ProcessClick can call Press
 * and Choose while it holds it.
 */
#include "panels/hud/EventsPanel.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"

#include <algorithm>

namespace {

using PanelLock = std::lock_guard<std::recursive_mutex>;

} // namespace

std::recursive_mutex& EventsPanel::GetMutex()
{
    // A local static is constructed on the first call, so the mutex exists before the first panel
    // locks it.
    static std::recursive_mutex mutex;
    return mutex;
}

std::unique_ptr<EventsPanel> EventsPanel::Create(const EnginePtrs& ptrs, const EventGeneric& event,
                                                 int kind)
{
    PanelLock lock(GetMutex());
    if (event.m_id < 1)
        Log("WARNING: Creating EventsPanel with eventID unassigned");
    auto panel = std::make_unique<EventsPanel>();
    // This has to come before Setup, which reads the art manager and the UI sheet through these
    // pointers.
    panel->InitPtrs(ptrs);
    panel->Setup(event, kind);
    return panel;
}

EventsPanel::~EventsPanel()
{
    PanelLock lock(GetMutex());
    m_options.Clear();
}

void EventsPanel::InitPtrs(const EnginePtrs& ptrs)
{
    SetArtManager(ptrs.m_artManager);
    m_enginePtrs = ptrs;
}

void EventsPanel::Setup(const EventGeneric& event, int kind)
{
    PanelLock lock(GetMutex());
    m_kind = kind;
    // Stored before AddDataOption, which looks the option up by the stored event's category and
    // key.
    m_event = event;
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art != nullptr) {
        BasicPanel::Init();
        m_options.Init(art, "", false);
        if (kind == kNotification) {
            CreateButton2("Delete", "Delete this notification");
            CreateButton1("Close",
                          "Close this notification. It can be reopened from the notification list");
        } else if (kind == kRewardChoice) {
            CreateButton1("OK", "Confirm selection");
        }
    }
    SetTitle(event.GetDisplayTitle());
    AddDataOption();
    SetMessage(event.m_mainText);
}

void EventsPanel::AddDataOption()
{
    const XMLDoc* ui = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet);
    const std::string& category = m_event.m_category;
    const std::string& key = m_event.m_key;
    const std::string image = ReadCCCCString(ui, category, key, "Button", "image");
    // An empty image name means that the sheet offers no option for this event, so no row is
    // added.
    if (image.empty())
        return;
    const std::string label = ReadCCCCString(ui, category, key, "Button", "string");
    // The state becomes the row's value, which ProcessClick later compares with "zoomLocation".
    const std::string state = ReadCCCCString(ui, category, key, "Button", "state");
    m_options.AddItem(CreateButtonText(label, image, m_enginePtrs.m_artManager), state);
}

void EventsPanel::AddOption(const std::string& value, const std::string& label)
{
    PanelLock lock(GetMutex());
    m_options.AddItem(CreateButtonText(label, "Button608x36", m_enginePtrs.m_artManager), value);
    // An option added after a choice disables the button again, so the player has to choose once
    // more. The flag repeats this for Press, which can also be called without a click.
    SetButton1Disabled(true);
    m_awaitingChoice = true;
}

int EventsPanel::SetPosition(float x, float y, float scale)
{
    PanelLock lock(GetMutex());
    if (m_enginePtrs.m_artManager == nullptr)
        return 0;
    const int passes = BasicPanel::SetPosition(x, y, scale);
    if (m_options.GetItems().empty())
        return passes;
    // Reward rows hang from the panel's top left corner: at scale 0.5 they start 4 right and 96
    // down. Other kinds centre the option by one row's step and the panel's size, then move it
    // down by 96 times the scale.
    if (m_kind == kRewardChoice) {
        m_options.SetPosition(x + 8 * scale, y + 192 * scale, scale);
    } else {
        const sf::Vector2f step = m_options.Step();
        const sf::Vector2f size = GetSize();
        const sf::Vector2f centre = CentreIn(step.x, step.y, size.x, size.y, 0, 0);
        m_options.SetPosition(x + centre.x, y + centre.y + 96 * scale, scale);
    }
    return passes;
}

void EventsPanel::Draw(sf::RenderTarget& target)
{
    PanelLock lock(GetMutex());
    if (m_enginePtrs.m_artManager == nullptr)
        return;
    BasicPanel::Draw(target);
    m_options.Draw(target);
}

void EventsPanel::ProcessClick(Clicker& clicker)
{
    PanelLock lock(GetMutex());
    BasicPanel::ProcessClick(clicker);
    if (GetResult() != kNone)
        Press(GetResult());
    // Press may just have ended the panel, and the same click must not act on an option as well.
    // While "OK" still waits for a choice the state stays false and the click goes on to the
    // options.
    if (GetState())
        return;
    const auto clicked = m_options.GetClickedItem(clicker);
    if (clicked.button == nullptr)
        return;
    if (m_kind == kRewardChoice) {
        Choose(clicked.value);
        m_options.UpdateHover(clicker);
    } else if (clicked.value == "zoomLocation" && m_enginePtrs.m_camera != nullptr) {
        // The state is left alone here, so the panel stays open after the camera moves.
        m_enginePtrs.m_camera->CenterOnTile(m_event.m_zoomCell.x, m_event.m_zoomCell.y);
    }
}

void EventsPanel::Press(int result)
{
    PanelLock lock(GetMutex());
    if (result == kButton1) {
        if (m_kind == kRewardChoice) {
            // If AddOption was never called the flag is still false: the confirmation then grants
            // nothing, but deletes the event and ends the panel.
            if (m_awaitingChoice)
                return;
            const std::string chosen = GetChosen();
            if (AchieveMg* achieve = m_enginePtrs.m_achieveMg;
                achieve != nullptr && !chosen.empty())
                achieve->AddRewardByText(chosen);
            DeleteEvent();
        }
        // For a notification this is all that "Close" does; the event itself is kept.
        SetState(true);
    } else if (result == kButton2) {
        SetState(true);
        DeleteEvent();
    }
}

void EventsPanel::Choose(const std::string& value)
{
    PanelLock lock(GetMutex());
    const std::vector<std::string> values = m_options.GetValues();
    // A value that is not on offer leaves the earlier choice and the button as they were.
    if (std::find(values.begin(), values.end(), value) == values.end())
        return;
    m_options.SelectValue(value);
    m_awaitingChoice = false;
    SetButton1Disabled(false);
}

std::string EventsPanel::GetChosen() const
{
    return m_options.GetClicked().value;
}

std::vector<std::string> EventsPanel::GetOptionValues() const
{
    return m_options.GetValues();
}

void EventsPanel::DeleteEvent()
{
    if (UI* ui = m_enginePtrs.m_ui)
        ui->RemoveNotification(m_event.m_id);
    if (EventsM* events = m_enginePtrs.m_eventsM)
        events->DeleteEvent(m_event.m_id);
}
