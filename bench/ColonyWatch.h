#pragma once

// A benchmark on a living world counts its tribe members and wild animals at the start and the
// end of its window, and stops with an error when either falls by more than a tenth: a colony
// that dies gives no figure of a living one. Animals that walked off the map are not dead.

#include "support/MidGameWorld.h"

#include <benchmark/benchmark.h>

#include <map>

namespace bench {

// The census at the window's start as counters; false (and the benchmark stopped) when the
// world holds no colony to measure.
inline bool CountAtStart(benchmark::State& state, const midgame::Census& start)
{
    state.counters["members_start"] = start.members;
    state.counters["animals_start"] = start.animals;
    if (start.members > 0)
        return true;
    state.SkipWithError("the world holds no living colony");
    return false;
}

// The wild animals that walked off the map during the window: herds leave by the edge when
// they migrate, which is no death. One that stood on an edge cell after a pass and is gone
// after the next left that way. Watched between the timed passes.
class Departures {
public:
    explicit Departures(const EnginePtrs& ptrs) : m_ptrs(ptrs) { Look(); }

    void AfterPass()
    {
        std::map<int, bool> before;
        before.swap(m_onEdge);
        Look();
        for (const auto& [id, onEdge] : before)
            m_left += onEdge && m_onEdge.count(id) == 0 ? 1 : 0;
    }
    int Count() const { return m_left; }

private:
    void Look()
    {
        for (int id : m_ptrs.m_gom->GetAnimalIDs()) {
            if (const boost::shared_ptr<VGO> animal = m_ptrs.m_gom->GetObject(id)) {
                const sf::Vector2i cell = animal->GetPos();
                m_onEdge[id] = m_ptrs.m_localMap->IsEdgeCell(cell.x, cell.y);
            }
        }
    }

    EnginePtrs m_ptrs;
    std::map<int, bool> m_onEdge; // the animals after the last pass
    int m_left = 0;
};

// The census at the window's end; the benchmark stops with an error when the members or the
// animals (those that left by the edge counted in) fell by more than a tenth.
inline void CountAtEnd(benchmark::State& state, const midgame::Census& start,
                       const midgame::Census& end, int departed = 0)
{
    state.counters["members_end"] = end.members;
    state.counters["animals_end"] = end.animals;
    state.counters["animals_left_map"] = departed;
    const auto fell = [](int before, int after) { return 10 * after < 9 * before; };
    if (fell(start.members, end.members))
        state.SkipWithError("the colony died: its members fell by more than a tenth");
    else if (fell(start.animals, end.animals + departed))
        state.SkipWithError("the animals died: they fell by more than a tenth");
}

} // namespace bench
