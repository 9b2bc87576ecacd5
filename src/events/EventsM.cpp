/*
 * Turns a category and key of the UI sheet into an event record, stores it and tells the HUD. A
 * record leaves MakeEventOf without an id; AddEvent issues one under the events lock, or finds a
 * stored twin, and posts the HUD request once the lock is released. From then on the id is the
 * handle by which stored events are copied, marked or deleted, while callers keep separate copies
 * that later changes do not reach.
 */
#include "events/EventsM.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "ui/hud/UI.h"

#include <mutex>

namespace {

// Hands the HUD a request; a world without a HUD drops it.
void PostToHud(const EnginePtrs& ptrs, UIRequests::Request request)
{
    if (ptrs.m_uiRequests != nullptr)
        ptrs.m_uiRequests->Post(std::move(request));
}

} // namespace

void EventsM::ResetCount()
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    m_eventCount = 0;
}

void EventsM::RefreshUnique()
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    for (EventGeneric& event : m_events) {
        // Needs just the key and category, which are both saved. A stored event without a key
        // becomes not unique.
        event.m_unique = ReadUnique(event);
    }
}

EventGeneric EventsM::MakeEvent(const std::string& key) const
{
    return MakeEventOf("Events", key);
}

EventGeneric EventsM::MakeTutorialEvent(const std::string& key) const
{
    return MakeEventOf("Tutorial", key);
}

EventGeneric EventsM::MakeMissionEvent(const std::string& key) const
{
    EventGeneric event = MakeEventOf("Mission", key);
    // Callers may still change the colour before posting, as AddTribeRequest does with yellow.
    event.SetColour("Red");
    return event;
}

EventGeneric EventsM::MakeEventOf(const std::string& category, const std::string& key) const
{
    EventGeneric event;
    event.m_key = key;
    event.m_category = category;
    // Must follow the two assignments above: ReadUnique finds the entry by the record's own
    // category and key.
    event.m_unique = ReadUnique(event);
    const XMLDoc* ui = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet);
    event.m_mainText = ReadCCCString(ui, category, key, "mainText");
    event.m_subText1 = ReadCCCString(ui, category, key, "subText1");
    event.m_subText2 = ReadCCCString(ui, category, key, "subText2");
    event.m_title = ReadCCCString(ui, category, key, "title");
    event.m_objectiveDesc = ReadCCCString(ui, category, key, "objectiveDesc");
    return event;
}

bool EventsM::ReadUnique(const EventGeneric& event) const
{
    if (event.m_key.empty() || m_enginePtrs.m_xmlStore == nullptr) {
        return false;
    }
    // Any number other than 0 marks the event as unique.
    return ReadCCCFloat(m_enginePtrs.m_xmlStore->m_uiSheet, event.m_category, event.m_key,
                        "unique") != 0.f;
}

void EventsM::AddEvent(EventGeneric& event)
{
    // -1 means no twin. Ids count up from 1 after a reset, so the value does not clash with an
    // issued id.
    int twin = -1;
    {
        std::lock_guard<std::mutex> lock(m_eventsMutex);
        if (event.m_unique) {
            for (const EventGeneric& stored : m_events) {
                // Only the key is compared: neither the category nor the stored event's own unique
                // flag plays a part.
                if (stored.m_key == event.m_key) {
                    twin = stored.m_id;
                    break;
                }
            }
        }
        if (twin == -1) {
            // Incremented before use, so a count of 0 issues id 1. The id is set before the push,
            // so the stored copy and the caller's record both carry it.
            event.m_id = ++m_eventCount;
            m_events.push_back(event);
        }
    }
    if (twin != -1) {
        PostToHud(m_enginePtrs,
                  [twin](UIRequestTarget& hud) { hud.MoveNotificationToFront(twin); });
    } else {
        // The event is captured by value, as the caller's record may change or be gone by the time
        // the request runs.
        PostToHud(m_enginePtrs, [event](UIRequestTarget& hud) { hud.AddNotification(event); });
    }
}

void EventsM::AddEventPopup(EventGeneric& event, bool popup)
{
    // Comes first so that the panel receives a record that already has its id. For a refused
    // unique event the id is still the one the caller passed in.
    AddEvent(event);
    if (!popup)
        return;
    Log("POpup eventspanel");
    // The HUD opens it at once on the main thread, else posts it and pauses from now.
    if (UI* ui = m_enginePtrs.m_ui)
        ui->CreateEventsPanel(event);
}

// Returns a copy, so the caller can use it without the lock; changes to it do not reach the stored
// event.
EventGeneric EventsM::GetEvent(int id) const
{
    {
        std::lock_guard<std::mutex> lock(m_eventsMutex);
        for (const EventGeneric& stored : m_events) {
            if (stored.m_id == id)
                return stored;
        }
    }
    Log("ALERT: event does not exist anymore");
    return EventGeneric();
}

std::list<EventGeneric> EventsM::GetEvents() const
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    return m_events;
}

int EventsM::GetEventCount() const
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    return m_eventCount;
}

void EventsM::MarkEventRead(int id, bool read)
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    for (EventGeneric& stored : m_events) {
        if (stored.m_id == id)
            stored.m_read = read;
    }
}

void EventsM::DeleteEvent(int id)
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    for (auto it = m_events.begin(); it != m_events.end(); ++it) {
        if (it->m_id == id) {
            // The erase invalidates the iterator, so the method returns at once instead of going
            // on with the loop.
            m_events.erase(it);
            return;
        }
    }
}

template <class Archive> void EventsM::serialize(Archive& ar, unsigned)
{
    // Each later block is read only from saves new enough to hold it. A format 1 save fills the
    // count, the events and the timeline, and the other fields keep their values. A new field
    // belongs at the end, under a higher format number.
    const int format = SaveFormat(ar, 3, this);
    ar& m_eventCount;
    ar& m_events;
    if (format >= 1)
        ar& m_timeline; // added in format 1
    if (format >= 2)
        ar& m_randomEventCountdown& m_entrySide; // added in format 2
    if (format >= 3)
        ar& m_migrationState& m_migrationDone; // added in format 3

    if (Archive::is_loading::value) {
        // A damaged state or side would stop the herds for good or pick cells off the map: it
        // reads as no migration and no side. Before format 3 the defaults stand.
        if (m_migrationState != kMigrating)
            m_migrationState = 0;
        if (m_entrySide < -1 || m_entrySide > 3)
            m_entrySide = -1;
    }
}

template void EventsM::serialize(boost::archive::text_oarchive&, unsigned);
template void EventsM::serialize(SaveIn&, unsigned);
