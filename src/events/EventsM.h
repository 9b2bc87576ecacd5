#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "creatures/HomoSpawn.h"
#include "events/EventGeneric.h"
#include "tribes/TimelineEvent.h"

#include <list>
#include <mutex>
#include <string>

class WorldEventSpawns;

// The running game's events manager: builds the event records from the UI data, stores the
// posted ones under increasing ids and tells the HUD, and runs the world events of each tick
// (herds, the autumn migration, visiting and raiding tribes, nomads).
//
// Threads: both threads post events and the HUD reads them on the main thread, so the stored
// events and the id counter sit behind the events lock, a leaf of the global lock order, held
// only while they are read or changed: the HUD's requests are posted after it is released. The
// archive reads them without it, as it runs under fileMutex, which comes after every leaf: the
// logic thread saves between its own posts, and the main thread posts only in its pass under
// worldMutex, which an autosave holds throughout. The world events and their state are the
// logic thread's.
class EventsM {
public:
    EventsM() = default;
    EventsM(const EventsM&) = delete;
    EventsM& operator=(const EventsM&) = delete;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // New game: the next posted event gets id 1.
    void ResetCount();
    // After a load: the unique flag of every stored event from the data again.
    void RefreshUnique();

    // The texts of root/<category>/<key> in "data/UI.xml", each leaf falling back to the
    // category's own leaf, then to empty. A mission event is red.
    EventGeneric MakeEvent(const std::string& key) const;
    EventGeneric MakeTutorialEvent(const std::string& key) const;
    EventGeneric MakeMissionEvent(const std::string& key) const;

    // Stores the event under the next id, which the caller's record receives, and adds its
    // notification. A unique event whose key is already stored is not stored again: its
    // twin's notification comes to the front and the caller's id stays.
    void AddEvent(EventGeneric& event);
    // The same, then with `popup` the events panel opens with the event (also when refused).
    void AddEventPopup(EventGeneric& event, bool popup);
    // A copy of the stored event; a default record (id -1) when it is gone.
    EventGeneric GetEvent(int id) const;
    // Copies, taken under the events lock.
    std::list<EventGeneric> GetEvents() const;
    int GetEventCount() const;
    // An unknown id changes nothing; a deleted id is never issued again.
    void MarkEventRead(int id, bool read);
    void DeleteEvent(int id);

    // One tick of world events (logic thread, unpaused).
    void Update();
    // One random herd at a top or bottom edge cell.
    void SpawnRandomHerd();
    // A herd of the kind at the cell, of the kind's "herdMin" to "herdMax" animals; with
    // `migrating` each animal is marked as a migrant. Logic thread (the debug panel's click
    // reaches it through the object manager's request queue).
    void SpawnHerd(const ObjInfo& kind, int column, int row, bool migrating);
    // Starts a migration: from the top, for a normal(24, 12) number of hours.
    void ResetEventTimer();
    // A random passable cell of the entry side, and of the side opposite it (where migrants
    // leave; the right side before any migration).
    sf::Vector2i RandomOnEntrySide() const;
    sf::Vector2i RandomOnOppositeEdge() const;
    // The hourly visits and raids of the well-known foreign tribes, and the enemies stat.
    void TribeEnters(int hours);
    // A group of the foreign tribe at a top or bottom edge cell, which is returned.
    sf::Vector2i SpawnEnteringTribe(const ObjInfo& species, int min, int max, HomoSpawn group);
    // An attacking group of the tribe, with its pop-up; an unknown tribe brings nothing.
    void LaunchAttackingTribe(int tribeID);
    // Two people at a random edge cell, with their event.
    void SpawnNomads();

    // The migration: hours left (counted down every hour all year, so mostly negative), the
    // state (0 none, 2 running), whether this year's has started, and the side its herds enter
    // by (-1 before the first, then 0 top, 1 right, 2 bottom, 3 left). Logic thread.
    int GetRandomEventCountdown() const { return m_randomEventCountdown; }
    void SetRandomEventCountdown(int hours) { m_randomEventCountdown = hours; }
    int GetMigrationState() const { return m_migrationState; }
    bool IsMigrationDone() const { return m_migrationDone; }
    int GetEntrySide() const { return m_entrySide; }
    void SetEntrySide(int side) { m_entrySide = side; }
    // Tests make their newcomers here instead of on the map; null in the game.
    void SetSpawns(WorldEventSpawns* spawns) { m_spawns = spawns; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    // The tribe's history: raisers on the logic thread append through its own lock.
    Timeline m_timeline;

private:
    EventGeneric MakeEventOf(const std::string& category, const std::string& key) const;
    bool ReadUnique(const EventGeneric& event) const;
    // The tutorial is running and has not reached its end.
    bool IsTutorialRunning() const;
    void UpdateMigrationClock(int season);
    void UpdateNomads();
    void SpawnMigrationHerd(int mapFactor);

    static constexpr int kMigrating = 2;

    mutable std::mutex m_eventsMutex; // the events lock: m_events and m_eventCount
    std::list<EventGeneric> m_events;
    int m_eventCount = 0; // the last id issued
    int m_randomEventCountdown = 0;
    int m_entrySide = -1;
    int m_migrationState = 0;
    bool m_migrationDone = false;
    WorldEventSpawns* m_spawns = nullptr;
    EnginePtrs m_enginePtrs;
};
