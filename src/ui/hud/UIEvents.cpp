// The HUD's events: the events panel with its queue, the notifications and the tutorial steps.

#include "ui/hud/UI.h"

#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/UIRequests.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "events/EventGeneric.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"

#include <algorithm>

namespace {

// The player's tribe's name, as the new-game settings gave it.
std::string TribeName(const EnginePtrs& ptrs)
{
    // Without a GOM the tribe's name is empty, so ClaimTutorialEvent still has a string to put in.
    return ptrs.m_gom != nullptr ? ptrs.m_gom->m_tribeData.GetName() : "";
}

const int kLateStepTicks = 450;
// Home of the panel's top-left corner before scaling: at a UI scale of 1.5 it lies 768 by 288 into
// the window, and the dragged offset is added to that.
const float kPanelX = 512;
const float kPanelY = 192;

} // namespace

// ---------------------------------------------------------------------------------------------
// Tutorial steps

void UI::LoadTutorial()
{
    m_tutorial.Load(SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet));
}

bool UI::IsTutorialStepPending(const std::string& step)
{
    // Outside the tutorial no step is pending, so callers that test the negation, as
    // UpdateTutorial does, take each step as dealt with.
    return m_isTutorial.load() && m_tutorial.GetStep(step);
}

// Claims the step and stores its event without showing it; MakeTutorialEvent and
// MakeTutorialFollowUp differ only in how they show the result. When nothing was claimed the
// default event comes back, which callers tell by its id of -1.
EventGeneric UI::ClaimTutorialEvent(const std::string& step)
{
    EventsM* events = m_enginePtrs.m_eventsM;
    // The claim is the last test on purpose: without an events manager to make the event, the step
    // is not used up.
    if (!m_isTutorial.load() || events == nullptr || !m_tutorial.ClaimStep(step))
        return EventGeneric();
    EventGeneric event = events->MakeTutorialEvent(step);
    event.SetColour("Blue");
    // The text is finished before AddEvent, because a panel coming back from the queue fetches its
    // event from the manager by id and not from here.
    event.ReplaceInText("tribeName", TribeName(m_enginePtrs));
    events->AddEvent(event);
    return event;
}

// Shows the step at once: a panel already open is moved to the queue by OpenEventsPanel.
EventGeneric UI::MakeTutorialEvent(const std::string& step)
{
    const EventGeneric event = ClaimTutorialEvent(step);
    if (event.m_id != -1)
        CreateEventsPanel(event);
    return event;
}

// Shows the step after what is open: its id waits in the queue, unless no panel is open, when it
// opens straight away.
EventGeneric UI::MakeTutorialFollowUp(const std::string& step)
{
    const EventGeneric event = ClaimTutorialEvent(step);
    if (event.m_id != -1)
        QueueEventsPanel(event);
    return event;
}

EventGeneric UI::GetLateTutorialEvent(const std::string& step)
{
    // A call that comes too early claims nothing, so the same step can be asked for again later.
    if (!m_tutorial.IsPastEnd(kLateStepTicks))
        return EventGeneric();
    return MakeTutorialEvent(step);
}

void UI::ShowTutorialMeeting2()
{
    AchieveMg* achieve = m_enginePtrs.m_achieveMg;
    // Both must hold: the step is still pending and the objective named TutMeeting is complete.
    // Until then a call changes nothing and can be repeated.
    if (achieve == nullptr || !IsTutorialStepPending("TutMeeting2") ||
        !achieve->IsNamedObjectiveComplete("TutMeeting"))
        return;
    Log("Tutmeetingcompleted");
    const EventGeneric event = MakeTutorialEvent("TutMeeting2");
    const auto category = static_cast<ObjType::Type>(12);
    const GOM* gom = m_enginePtrs.m_gom;
    // The same category gives the objective its type and its name; without a GOM the name is empty
    // and the objective is added all the same.
    const std::string name =
        gom != nullptr ? gom->GetCatalogue().GetTypeTable().TypeToString(category) : "";
    Achievement objective = Achievement::MakeConstruct(category, 1, name);
    achieve->AddObjective(objective, event);
}

// Closes the open panel and moves the tutorial on by the key that panel carried. True means a step
// of the tutorial's ending was handled; false covers both no open panel and a panel with other
// keys.
bool UI::UpdateTutorial()
{
    m_calls.Record("UpdateTutorial");
    if (!m_eventsPanel)
        return false;
    // Copied out first, since the reset on the next line destroys the panel that holds the event.
    const std::string key = m_eventsPanel->GetEvent().m_key;
    m_eventsPanel.reset();
    RefreshModal();
    if (key == "TutTaskQuery" && !IsTutorialStepPending("TutTaskQuery")) {
        MakeTutorialEvent("TutEnd");
        return true;
    }
    if (key == "TutEnd" && !IsTutorialStepPending("TutEnd")) {
        // Without an AchieveMg nothing is granted, yet the step still counts as handled and true
        // is returned.
        if (AchieveMg* achieve = m_enginePtrs.m_achieveMg) {
            achieve->AddFirstToWin();
            achieve->UnlockAchievement("ach_finish_tutorial");
        }
        return true;
    }
    return false;
}

void UI::ShowTribeExtinct()
{
    // The death panel is opened when the posted request runs, not here. The request holds this UI,
    // which must therefore outlive it.
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([this](UIRequestTarget&) { OpenLastDeath(); });
}

void UI::OpenLastDeath()
{
    // What was open or waiting stays among the notifications.
    m_eventsPanel.reset();
    m_eventsPanelQueue.clear();
    RefreshModal();
    EventsM* events = m_enginePtrs.m_eventsM;
    // One copy serves the whole search, as rbegin and rend have to come from the same list.
    // Searching from the back finds the death stored last when there are several.
    const std::list<EventGeneric> stored =
        events != nullptr ? events->GetEvents() : std::list<EventGeneric>();
    const auto death = std::find_if(stored.rbegin(), stored.rend(),
                                    [](const EventGeneric& e) { return e.m_key == "RadiruDeath"; });
    if (death != stored.rend())
        CreateEventsPanel(*death);
    // Set whether or not a death event was found.
    m_endPageWhenRead = true;
}

// ---------------------------------------------------------------------------------------------
// Events panels

void UI::PostEventsPanel(const EventGeneric& event, bool reward)
{
    UIRequests* requests = m_enginePtrs.m_uiRequests;
    // With no request queue the event is dropped here and the count of posted panels stays as it
    // was.
    if (requests == nullptr)
        return;
    // Counted before posting, so the count already includes the request if another thread runs it
    // immediately.
    m_postedPanels.fetch_add(1);
    // The event is captured by value, because the caller's reference may be gone by the time the
    // request runs.
    requests->Post([event, reward](UIRequestTarget& hud) {
        if (reward)
            hud.CreateRewardEventsPanel(event);
        else
            hud.CreateEventsPanel(event);
    });
}

// Only the id is kept: the panel itself is destroyed, and CreateNextEventsPanel later builds a new
// one from the stored event.
void UI::QueueCurrentEventsPanel()
{
    if (!m_eventsPanel)
        return;
    Log("Putting current eventspanel into queue", m_eventsPanel->GetEvent().m_key);
    const int id = m_eventsPanel->GetEvent().m_id;
    // An id that is already waiting keeps its earlier place and is not added twice.
    if (std::find(m_eventsPanelQueue.begin(), m_eventsPanelQueue.end(), id) ==
        m_eventsPanelQueue.end())
        m_eventsPanelQueue.push_back(id);
    m_eventsPanel.reset();
    Log("Finished putting into queue");
}

void UI::QueueEventsPanel(const EventGeneric& event)
{
    if (!IsMainThread()) {
        if (UIRequests* requests = m_enginePtrs.m_uiRequests) {
            m_postedPanels.fetch_add(1);
            // The whole method is run again by the request, so whether to open or to queue is
            // decided by what is open then, not now.
            requests->Post([this, event](UIRequestTarget&) { QueueEventsPanel(event); });
        }
        return;
    }
    // With no panel open there is nothing to wait behind, so the event opens even if other ids are
    // still in the queue.
    if (!m_eventsPanel) {
        CreateEventsPanel(event);
        return;
    }
    if (std::find(m_eventsPanelQueue.begin(), m_eventsPanelQueue.end(), event.m_id) ==
        m_eventsPanelQueue.end())
        m_eventsPanelQueue.push_back(event.m_id);
}

void UI::OpenEventsPanel(const EventGeneric& event, int kind)
{
    // The displaced panel joins the back of the queue before the new id is taken out. Reopening
    // event 7 while it is open with 3 and 5 waiting gives 3, 5, 7 and then 3, 5, so it does not
    // queue behind itself.
    QueueCurrentEventsPanel();
    // Opened now, it is read now: closed, it does not come back from the queue.
    m_eventsPanelQueue.remove(event.m_id);
    if (m_eventsPanel) {
        Log("ERROR: Should not be eventsPanel any more");
        return;
    }
    m_eventsPanel = EventsPanel::Create(m_enginePtrs, event, kind);
    // The open panel holds the pause: it opens with its buttons in the window, wherever the last
    // drag, the window's size or the UI scale left the offset.
    KeepEventsPanelInWindow(true);
    // Refreshed once the new panel exists, so that the modal state is worked out with it.
    RefreshModal();
}

void UI::CreateEventsPanel(const EventGeneric& event)
{
    // Panels are built on the main thread only; a call from another thread is posted and ends
    // here.
    if (!IsMainThread()) {
        PostEventsPanel(event, false);
        return;
    }
    Log("Creating eventsPanel", event.m_key);
    OpenEventsPanel(event, EventsPanel::kNotification);
    Layout();
    m_layoutWanted.store(true); // the panel shows from its second layout
}

void UI::CreateRewardEventsPanel(const EventGeneric& event)
{
    if (!IsMainThread()) {
        PostEventsPanel(event, true);
        return;
    }
    OpenEventsPanel(event, EventsPanel::kRewardChoice);
    if (!m_eventsPanel || m_eventsPanel->GetKind() != EventsPanel::kRewardChoice)
        return;
    // The seed belongs to the event, so a reward panel that was queued and is built again chooses
    // with the same seed instead of a fresh one.
    const int seed = event.GetRanSeed();
    std::list<Reward> rewards;
    if (AchieveMg* achieve = m_enginePtrs.m_achieveMg)
        achieve->ChooseRewards(rewards, event.GetRewardTier(), 3, static_cast<unsigned>(seed));
    const Counter* counter = m_enginePtrs.m_counter;
    const int ticksPerHour = counter != nullptr ? counter->GetTicksPerHour() : 0;
    for (const Reward& reward : rewards)
        m_eventsPanel->AddOption(reward.GetName(), FormatEventRewards(reward, ticksPerHour));
    Layout();
    m_layoutWanted.store(true);
}

bool UI::IsDoneTutorialStep(const EventGeneric& event) const
{
    const AchieveMg* achieve = m_enginePtrs.m_achieveMg;
    // Relies on a tutorial event's key being also the name of its objective. Without an AchieveMg
    // no step counts as done.
    return event.m_category == "Tutorial" && achieve != nullptr &&
           achieve->IsNamedObjectiveComplete(event.m_key);
}

void UI::CreateNextEventsPanel()
{
    m_calls.Record("CreateNextEventsPanel");
    // Each id leaves the queue; one whose event is gone, whose kind opens from its notification
    // only, or that asks for a tutorial step the player has already done, gives way to the
    // next, so none waits behind it and no done step's text comes back.
    while (!m_eventsPanel && !m_eventsPanelQueue.empty()) {
        // With 4, 9 and 6 waiting, where 4 is gone and 9 is a done step, two passes continue and
        // the third opens 6; the open panel then ends the loop.
        const int id = m_eventsPanelQueue.front();
        m_eventsPanelQueue.pop_front();
        EventsM* events = m_enginePtrs.m_eventsM;
        const EventGeneric event = events != nullptr ? events->GetEvent(id) : EventGeneric();
        if (event.m_id == -1)
            continue; // logged by the events manager
        if (IsDoneTutorialStep(event))
            continue;
        if (event.GetKind() == 0)
            CreateEventsPanel(event);
        else if (event.GetKind() == 2)
            CreateRewardEventsPanel(event);
        else
            Log("ALERT: CreateNextEventsPanel click state not set yet");
    }
    // Needed also when the queue ran dry and nothing opened, since OpenEventsPanel's own refresh
    // did not run then.
    RefreshModal();
}

void UI::LayoutEventsPanel()
{
    if (!m_eventsPanel || m_camera == nullptr)
        return;
    // Only the drag strip is held in the window here, so a panel the player pushed partly out
    // stays where it was put.
    KeepEventsPanelInWindow(false);
    const float s = m_camera->GetUIScale();
    const sf::Vector2f origin(m_camera->GetWindowPosition());
    // The home is scaled but the offset is not. At scale 2, with the window at 0, 0 and an offset
    // of 10, -20, the panel lands at 1034, 364.
    m_eventsPanel->SetPosition(origin.x + m_eventsPanelOffset.x + kPanelX * s,
                               origin.y + m_eventsPanelOffset.y + kPanelY * s, s);
}

void UI::KeepEventsPanelInWindow(bool whole)
{
    // A headless game's panel has no size, and its camera may have no window.
    if (!m_eventsPanel || m_camera == nullptr || m_enginePtrs.m_artManager == nullptr)
        return;
    const float s = m_camera->GetUIScale();
    const sf::Vector2f window = m_camera->GetWindowSize();
    // Local bounds leave out the panel's own transform, so the scale is applied here once,
    // whatever the last layout set.
    const sf::FloatRect local = m_eventsPanel->GetBackground().getLocalBounds();
    const sf::Vector2f size(local.width * s, local.height * s);
    const sf::Vector2f home(kPanelX * s, kPanelY * s);
    // How much of the panel stays in: all of it, or a strip of its top by which it is dragged.
    const sf::Vector2f kept = whole ? size : sf::Vector2f(64 * s, 64 * s);
    // A panel wider or taller than the window keeps its top-left corner in it.
    const auto keep = [](float offset, float low, float high) {
        // The lower bound is applied last and wins when the two cross: a panel 1100 wide in a
        // window of 1000 at scale 1 has bounds -512 and -612, and -512 puts its left edge at 0.
        return std::max(low, std::min(offset, high));
    };
    // At scale 1 a panel 400 wide in a window of 1440 may have offsets from -512 to 528 when kept
    // whole, and from -848 to 864 when only 64 must stay visible.
    m_eventsPanelOffset.x =
        keep(m_eventsPanelOffset.x, kept.x - size.x - home.x, window.x - kept.x - home.x);
    // The lower bound is the same in both cases: the top edge may not rise above the window,
    // because the strip for dragging is up there.
    m_eventsPanelOffset.y = keep(m_eventsPanelOffset.y, -home.y, window.y - kept.y - home.y);
}

void UI::DragEventsPanel(float dx, float dy)
{
    m_calls.Record("DragEventsPanel");
    // Subtracted, so a positive dx moves the panel left. The limits are not applied here but in
    // KeepEventsPanelInWindow.
    m_eventsPanelOffset -= sf::Vector2f(dx, dy);
    Layout();
}

// ---------------------------------------------------------------------------------------------
// Notifications

void UI::AddNotification(const EventGeneric& event)
{
    if (!IsMainThread()) {
        if (UIRequests* requests = m_enginePtrs.m_uiRequests)
            requests->Post([event](UIRequestTarget& hud) { hud.AddNotification(event); });
        return;
    }
    // LayoutNotifications takes this mutex again further down, and LoadNotifications already holds
    // it around this call, so the same thread must be able to lock it repeatedly.
    LockGuard lock(uiManagerMutex);
    // A request posted before the list was rebuilt from the events manager is there already.
    const std::vector<int> ids = m_notifications.GetValues();
    if (std::find(ids.begin(), ids.end(), event.m_id) != ids.end())
        return;
    if (Audio* audio = m_enginePtrs.m_audio)
        audio->PlayUISound("sfxDing1");
    ButtonText* button = CreateButtonText(event.GetDisplayTitle(), "Button152x48");
    if (ArtManager* art = m_enginePtrs.m_artManager; button != nullptr) {
        button->SetFont(art->GetFont("FONT1"));
        button->SetCharacterSize(static_cast<unsigned>(art->GetTextSize()));
        button->SetTextColour(event.GetColour());
        if (event.IsRead())
            button->DimIfEnabled();
    }
    auto& items = m_notifications.GetItems();
    // The entry goes in first even when its button is null, which is why code walking the list
    // tests the button.
    items.insert(items.begin(), {button, event.m_id});
    LayoutNotifications();
}

void UI::LoadNotifications()
{
    const EventsM* events = m_enginePtrs.m_eventsM;
    if (events == nullptr)
        return;
    LockGuard lock(uiManagerMutex);
    // One layout at the end: each addition laying out the whole list made this quadratic.
    m_notificationLayoutHeld = true;
    // Each event is inserted at the front, so events stored as 1, 2, 3 are listed as 3, 2, 1.
    for (const EventGeneric& event : events->GetEvents())
        AddNotification(event);
    // Released before the layout below, which would otherwise return at once.
    m_notificationLayoutHeld = false;
    LayoutNotifications();
}

void UI::MoveNotificationToFront(int eventID)
{
    if (!IsMainThread()) {
        if (UIRequests* requests = m_enginePtrs.m_uiRequests)
            requests->Post(
                [eventID](UIRequestTarget& hud) { hud.MoveNotificationToFront(eventID); });
        return;
    }
    LockGuard lock(uiManagerMutex);
    Log("Moving notification to front", eventID);
    const auto entry = m_notifications.FindItem(eventID);
    const std::vector<int> ids = m_notifications.GetValues();
    // The list of ids decides, not the button: an entry may exist with a null button and can still
    // be moved.
    if (std::find(ids.begin(), ids.end(), eventID) == ids.end()) {
        Log("ERROR: No button to move to front", eventID);
        return;
    }
    if (entry.button != nullptr)
        entry.button->ResetLook();
    m_notifications.MoveToFront(eventID);
    LayoutNotifications();
}

void UI::RemoveNotification(int eventID)
{
    LockGuard lock(uiManagerMutex);
    const std::vector<int> ids = m_notifications.GetValues();
    if (std::find(ids.begin(), ids.end(), eventID) == ids.end())
        return;
    // The entry is a copy, so its button pointer is still at hand once the list has let go of it.
    const auto entry = m_notifications.FindItem(eventID);
    m_notifications.RemoveItem(entry);
    delete entry.button; // the list hands the removed button back
}

std::vector<int> UI::GetNotificationIDs() const
{
    LockGuard lock(uiManagerMutex);
    return m_notifications.GetValues();
}

ButtonText* UI::GetNotificationButton(int eventID) const
{
    LockGuard lock(uiManagerMutex);
    // The button stays the list's: RemoveNotification deletes it, so the pointer must not be kept
    // past a removal.
    return m_notifications.FindItem(eventID).button;
}

bool UI::IsMouseOverNotification(sf::Vector2f point) const
{
    LockGuard lock(uiManagerMutex);
    const auto& items = m_notifications.GetItems();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const ButtonText* button = items[k].button;
        // Entries off the shown page are passed over, so a button that is not on show cannot catch
        // the mouse.
        if (button != nullptr && m_notifications.IsOnPage(k) &&
            button->GetGlobalBounds().contains(point))
            return true;
    }
    return false;
}

void UI::LayoutNotifications()
{
    if (m_notificationLayoutHeld || m_camera == nullptr || m_enginePtrs.m_artManager == nullptr)
        return;
    LockGuard lock(uiManagerMutex);
    const sf::Vector2f at = m_notesPanel.getPosition();
    m_notifications.SetPosition(at.x, at.y, m_camera->GetUIScale());
    m_notifications.OffsetScrollButtons(380, 0);
}

void UI::OpenNotification(int eventID, ButtonText* button)
{
    if (eventID == -1)
        Log("WARNING: eventID not defined leftrelease");
    EventsM* events = m_enginePtrs.m_eventsM;
    if (events == nullptr)
        return;
    const EventGeneric event = events->GetEvent(eventID);
    events->MarkEventRead(eventID, true);
    {
        // The lock covers only the change to the button and is released before any panel is
        // opened.
        LockGuard lock(uiManagerMutex);
        button->DimIfEnabled();
    }
    // Kinds 1 and 3 open the panel they concern before the event's own; CreateNextEventsPanel does
    // not open these kinds from the queue. Any other kind is marked read and opens nothing.
    switch (event.GetKind()) {
    case 0:
        CreateEventsPanel(event);
        break;
    case 2:
        CreateRewardEventsPanel(event);
        break;
    case 1:
        OpenTaskPanel(2);
        CreateEventsPanel(event);
        break;
    case 3:
        OpenDiploPanel();
        CreateEventsPanel(event);
        break;
    default:
        break;
    }
}
