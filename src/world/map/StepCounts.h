#pragma once

#include <array>
#include <vector>

class CellPassage;

// How many cells of the map have each least step: the least g that a step onto the cell adds in
// a path search of any cost type but the river's. The least of all is the unit of the estimate
// with which a search heads for its target, so the counts follow every change of a passage
// record, and a loaded map, counted afresh, gives the searches the same unit as the map it was
// saved from.
//
// Threads: kept by the thread that changes the map (the logic thread, set-up before it), and
// read by the searches there.
class StepCounts {
public:
    // Steps of this much or more are counted together: a lower unit is still a sound one.
    static constexpr int kTop = 63;

    // The cell's least step, 0..kTop: the whole part of 5 x its move cost (the search adds the
    // float product as is, truncated), and any negative path cost. Anything else a cost type
    // adds is 0 or more.
    static int LeastStepOf(const CellPassage& record);

    void Recount(const std::vector<CellPassage>& records);
    // A record whose least step was `before` changed.
    void Change(int before, const CellPassage& record);
    // The least step of any cell; 0 for a map without cells.
    int Least() const;
    int CountOf(int leastStep) const { return m_counts[leastStep]; }

private:
    std::array<int, kTop + 1> m_counts{};
};
