/*
 * Sorts registered objects by when they need an update and walks those that may have work on a
 * tick. Add and Reschedule place an entry either in the every-tick map or in phase buckets;
 * CollectVisits merges what is due with the animating objects, and UpdateObjects walks the result
 * in id order while others may still join through m_late. The containers hold plain pointers, so
 * an object has to be taken out with Remove before it is destroyed.
 */
#include "objects/manager/ObjectTicks.h"

#include "objects/core/VGO.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// The phase, taken within the period: an object with this phase is due on the ticks t with
// (t + seed) mod period = 0, the test IsPeriod makes.
int PhaseOf(long long value, int period)
{
    // The remainder takes the sign of the value in C++: -7 % 5 is -2, which the next line lifts to
    // 3, a valid bucket index.
    const long long phase = value % period;
    return static_cast<int>(phase < 0 ? phase + period : phase);
}

} // namespace

void ObjectTicks::Add(VGO* object)
{
    const VGO::TickNeeds needs = object->GetTickNeeds();
    Registered entry{object, needs.everyTick, needs.dayFractions, object->GetRandSeed()};
    auto [at, added] = m_registered.emplace(object->m_id, entry);
    if (!added) {
        // The old entry goes first, because its own day fractions and seed tell which buckets hold
        // the id.
        Unplace(object->m_id, at->second);
        at->second = entry;
    }
    Place(entry);
    if (object->IsAnimating())
        m_animating[object->m_id] = object;
    if (object->m_sprite.IsStepping())
        m_stepping[object->m_id] = object;
    JoinWalk(object);
}

// Works from the stored entry and the id alone, without touching the object; an unknown id is
// ignored.
void ObjectTicks::Remove(int id)
{
    auto at = m_registered.find(id);
    if (at == m_registered.end())
        return;
    Unplace(id, at->second);
    m_registered.erase(at);
    m_animating.erase(id);
    m_stepping.erase(id);
}

void ObjectTicks::Reschedule(VGO* object)
{
    if (!IsKnown(object))
        return;
    Registered& entry = m_registered[object->m_id];
    // Must run before the seed is overwritten, since the old seed finds the old bucket. With a
    // period of 10, a change of seed from 3 to 14 moves the object from bucket 3 to bucket 4.
    Unplace(object->m_id, entry);
    entry.seed = object->GetRandSeed();
    Place(entry);
    JoinWalk(object);
}

// An object not yet registered is ignored here; Add picks up its animation state when it comes.
// Noting one twice changes nothing, as the map is keyed by id.
void ObjectTicks::NoteAnimating(VGO* object)
{
    if (!IsKnown(object))
        return;
    m_animating[object->m_id] = object;
    JoinWalk(object);
}

// Does not join the running walk, because sprite steps are no part of the object update.
void ObjectTicks::NoteStepping(VGO* object)
{
    if (IsKnown(object))
        m_stepping[object->m_id] = object;
}

void ObjectTicks::Clear()
{
    m_registered.clear();
    m_everyTick.clear();
    m_buckets.clear();
    m_animating.clear();
    m_stepping.clear();
}

// Compares the pointer as well as the id, so another object carrying a registered id is not taken
// for the registered one.
bool ObjectTicks::IsKnown(const VGO* object) const
{
    auto at = m_registered.find(object->m_id);
    return at != m_registered.end() && at->second.object == object;
}

ObjectTicks::Buckets& ObjectTicks::BucketsOf(int dayFraction)
{
    Buckets& buckets = m_buckets[dayFraction];
    if (buckets.byPhase.empty()) {
        // With 2400 ticks a day, a day fraction of 4 gives a period of 600 and as many buckets. A
        // fraction larger than the day gives 0, as does any fraction before the first walk has set
        // the day length; one unused bucket then marks the entry as made.
        buckets.period = dayFraction > 0 ? m_ticksPerDay / dayFraction : 0;
        buckets.byPhase.resize(static_cast<std::size_t>(std::max(buckets.period, 1)));
    }
    return buckets;
}

void ObjectTicks::Place(const Registered& entry)
{
    const int id = entry.object->m_id;
    if (entry.everyTick) {
        m_everyTick[id] = entry.object;
        return;
    }
    for (int dayFraction : entry.dayFractions) {
        Buckets& buckets = BucketsOf(dayFraction);
        if (buckets.period < 1)
            continue; // a period below 1 never holds
        std::vector<Entry>& bucket = buckets.byPhase[PhaseOf(entry.seed, buckets.period)];
        // A day fraction listed twice leads to the same bucket twice in a row, so looking at the
        // last entry is enough to keep the id from going in again.
        if (bucket.empty() || bucket.back().first != id)
            bucket.emplace_back(id, entry.object);
    }
}

// Mirrors Place and has to get the entry as it was placed; a changed seed would search the wrong
// bucket.
void ObjectTicks::Unplace(int id, const Registered& entry)
{
    if (entry.everyTick) {
        m_everyTick.erase(id);
        return;
    }
    for (int dayFraction : entry.dayFractions) {
        Buckets& buckets = BucketsOf(dayFraction);
        if (buckets.period < 1)
            continue;
        std::vector<Entry>& bucket = buckets.byPhase[PhaseOf(entry.seed, buckets.period)];
        bucket.erase(std::remove_if(bucket.begin(), bucket.end(),
                                    [id](const Entry& e) { return e.first == id; }),
                     bucket.end());
    }
}

void ObjectTicks::CollectVisits(int tick, int ticksPerDay)
{
    if (ticksPerDay != m_ticksPerDay) {
        // A loaded calendar: every bucket's period changes.
        m_ticksPerDay = ticksPerDay;
        // The buckets are refilled from the registry with the new periods. This also covers the
        // first walk, when objects added earlier sit in no bucket yet.
        m_buckets.clear();
        for (const auto& entry : m_registered)
            Place(entry.second);
    }
    // Objects whose frames have run out since they were noted have no more work here.
    for (auto it = m_animating.begin(); it != m_animating.end();)
        it = it->second->IsAnimating() ? std::next(it) : m_animating.erase(it);
    // The few due by phase or animating are sorted, then merged with the many that work every
    // tick, which are in id order already.
    m_due.clear();
    m_due.insert(m_due.end(), m_animating.begin(), m_animating.end());
    for (const auto& dayFraction : m_buckets) {
        const Buckets& buckets = dayFraction.second;
        if (buckets.period < 1)
            continue;
        // An object is due when its seed equals -tick modulo the period. With period 5 and tick 3
        // that is bucket 2, which holds seed 7, and 3 + 7 = 10 divides by 5.
        const std::vector<Entry>& due =
            buckets.byPhase[PhaseOf(-static_cast<long long>(tick), buckets.period)];
        m_due.insert(m_due.end(), due.begin(), due.end());
    }
    std::sort(m_due.begin(), m_due.end());
    m_visits.clear();
    std::merge(m_everyTick.begin(), m_everyTick.end(), m_due.begin(), m_due.end(),
               std::back_inserter(m_visits),
               [](const auto& a, const auto& b) { return a.first < b.first; });
    // One object can be due by several fractions, by animation and on every tick at once. Its
    // entries are equal and lie side by side after the merge, so one stays.
    m_visits.erase(std::unique(m_visits.begin(), m_visits.end()), m_visits.end());
}

// Only ids ahead of the walk join. One at or behind the current position waits for a later tick,
// which keeps the walk moving upwards and lets it end.
void ObjectTicks::JoinWalk(VGO* object)
{
    if (m_walking && object->m_id > m_lastVisited)
        m_late.emplace(object->m_id, object);
}

void ObjectTicks::UpdateObjects(int tick, int ticksPerDay,
                                const std::function<VGO*(int)>& nextRegistered,
                                const std::function<bool()>& telegramsQuiet)
{
    CollectVisits(tick, ticksPerDay);
    m_walking = true;
    // The walk starts past id 0, so it relies on object ids being positive.
    m_lastVisited = 0;
    std::size_t next = 0;
    for (;;) {
        // The candidates past the last visited id: the collected ones, those that joined during
        // the walk, and the next registered one while a telegram may be due.
        while (next < m_visits.size() && m_visits[next].first <= m_lastVisited)
            ++next;
        while (!m_late.empty() && m_late.top().first <= m_lastVisited)
            m_late.pop();
        // Stands for "nothing left": any smaller id replaces it, and a pointer still null after
        // the three sources ends the walk.
        Entry visit(INT_MAX, nullptr);
        if (next < m_visits.size())
            visit = m_visits[next];
        if (!m_late.empty() && m_late.top() < visit)
            visit = m_late.top();
        // Asked afresh at every step, since an update may itself send a telegram. With 10 visited
        // last and 40 collected next, a due telegram brings in a registered 11 first.
        if (!telegramsQuiet()) {
            VGO* following = nextRegistered(m_lastVisited);
            if (following != nullptr && following->m_id < visit.first)
                visit = Entry(following->m_id, following);
        }
        if (visit.second == nullptr)
            break;
        // Set before the update, so that an object rescheduling itself while it runs does not join
        // the walk again.
        m_lastVisited = visit.first;
        visit.second->Update();
    }
    m_walking = false;
    m_late = {};
}

// The list is a copy, so the caller can note further objects while going through it. An object
// stays in it until Remove or Clear.
std::vector<VGO*> ObjectTicks::GetSteppingObjects() const
{
    std::vector<VGO*> objects;
    objects.reserve(m_stepping.size());
    for (const auto& entry : m_stepping)
        objects.push_back(entry.second);
    return objects;
}
