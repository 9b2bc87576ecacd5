#pragma once

#include <functional>
#include <map>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

class VGO;

// Which registered objects the two per-tick walks of the object manager visit. Most objects have
// nothing to do on most ticks: a plain good only checks its day fractions and its animation
// queue. Visiting each of thousands of them every tick costs more than their work, so the walks
// visit only the objects that may have work, in the same id order as a walk over all of them:
//  - the object update: objects whose class works every tick, the objects whose day fractions
//    fall on this tick (kept in buckets by phase), those with animation frames queued, and the
//    next object whenever a telegram may be due (every update delivers the due ones first);
//  - the sprite step: sprites that loop an animation or are dying.
// Visiting an object with nothing to do changes nothing, so whatever changes during a walk is
// visited when in doubt. Logic thread only; the manager registers and forgets its objects here.
class ObjectTicks {
public:
    // A registered object, with its class's needs and its phase as they are now.
    void Add(VGO* object);
    void Remove(int id);
    // The object's phase changed.
    void Reschedule(VGO* object);
    // The object has animation frames queued; dropped again once they are played.
    void NoteAnimating(VGO* object);
    // The object's sprite loops an animation or is dying.
    void NoteStepping(VGO* object);
    void Clear();
    // Room for that many objects before the registry's table grows.
    void Reserve(std::size_t objects) { m_registered.reserve(objects); }

    // Updates the objects with work on this tick in id order, those registered during the walk
    // included. `nextRegistered` gives the registered object after an id (null at the end);
    // `telegramsQuiet` tells whether an update would deliver no telegram now.
    void UpdateObjects(int tick, int ticksPerDay, const std::function<VGO*(int)>& nextRegistered,
                       const std::function<bool()>& telegramsQuiet);
    // The sprites to step, in id order.
    std::vector<VGO*> GetSteppingObjects() const;

private:
    using Entry = std::pair<int, VGO*>; // id first, so that entries sort by id

    struct Registered {
        VGO* object;
        bool everyTick;
        std::vector<int> dayFractions;
        int seed; // the phase its buckets were chosen by
    };
    // Objects by phase for one day fraction: bucket p holds those with phase = p (mod period).
    struct Buckets {
        int period = 0;
        std::vector<std::vector<Entry>> byPhase;
    };

    bool IsKnown(const VGO* object) const;
    void Place(const Registered& entry);
    void Unplace(int id, const Registered& entry);
    Buckets& BucketsOf(int dayFraction);
    // Fills m_visits with this tick's entries, sorted by id, no id twice.
    void CollectVisits(int tick, int ticksPerDay);
    // During a walk, an object that changes behind its position is visited all the same.
    void JoinWalk(VGO* object);

    std::unordered_map<int, Registered> m_registered;
    std::map<int, VGO*> m_everyTick;
    std::map<int, Buckets> m_buckets; // by day-fraction divisor
    int m_ticksPerDay = 0;            // the day the bucket periods were made for
    std::map<int, VGO*> m_animating;
    std::map<int, VGO*> m_stepping;

    std::vector<Entry> m_due;    // reused by every walk
    std::vector<Entry> m_visits; // reused by every walk
    bool m_walking = false;
    int m_lastVisited = 0;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> m_late;
};
