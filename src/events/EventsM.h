#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "events/EventGeneric.h"
#include "tribes/TimelineEvent.h"

#include <list>
#include <mutex>
#include <string>

// The running game's events manager: builds the event records from the UI data, stores the
// posted ones under increasing ids and runs the world events of each tick. For now the records
// and the id counter; the world events come with the events work.
//
// Threads: the logic thread posts events and the HUD reads them on the main thread, so the
// stored events and the id counter sit behind the events lock, a leaf of the global lock order.
// The archive reads them without it, as it runs under fileMutex, which comes after every leaf:
// the logic thread saves between its own posts, and the main thread posts only in its pass under
// worldMutex, which an autosave holds throughout.
class EventsM {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // New game: the next posted event gets id 1.
    void ResetCount();
    // A herd of the kind at the cell, of the kind's "herdMin" to "herdMax" animals; with
    // `migrating` each animal is marked as a migrant. Logic thread (the debug panel's click
    // reaches it through the object manager's request queue).
    void SpawnHerd(const ObjInfo& kind, int column, int row, bool migrating);
    // One tick of world events (logic thread).
    void Update();
    // After a load: the unique flag of every stored event from the data again.
    void RefreshUnique();

    // A tutorial step's event: the texts of root/Tutorial/<key> in "data/UI.xml".
    EventGeneric MakeTutorialEvent(const std::string& key) const;
    // A world event: the texts of root/Events/<key> in "data/UI.xml".
    EventGeneric MakeEvent(const std::string& key) const;
    // Stores the event under the next id, which the caller's record receives. A unique event
    // whose key is already stored is not stored again. Either thread posts.
    void AddEvent(EventGeneric& event);
    // Copies, taken under the events lock.
    std::list<EventGeneric> GetEvents() const;
    int GetEventCount() const;

    // Hours until the next random event; the events work counts it down (logic thread).
    int GetRandomEventCountdown() const { return m_randomEventCountdown; }
    void SetRandomEventCountdown(int hours) { m_randomEventCountdown = hours; }
    // The map side the random events came in by: -1 before the first, then 0 top, 1 right,
    // 2 bottom, 3 left.
    int GetEntrySide() const { return m_entrySide; }
    void SetEntrySide(int side) { m_entrySide = side; }
    // A random passable cell (up to 100 map-unit draws) of the side opposite the entry side.
    sf::Vector2i RandomOnOppositeEdge() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    // The tribe's history: raisers on the logic thread append through its own lock.
    Timeline m_timeline;

private:
    EventGeneric MakeEventOf(const std::string& category, const std::string& key) const;
    bool ReadUnique(const EventGeneric& event) const;

    mutable std::mutex m_eventsMutex; // the events lock: m_events and m_eventCount
    std::list<EventGeneric> m_events;
    int m_eventCount = 0; // the last id issued
    int m_randomEventCountdown = 0;
    int m_entrySide = -1;
    EnginePtrs m_enginePtrs;
};
