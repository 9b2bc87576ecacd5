#pragma once

#include <utility>
#include <vector>

// A time series of (time in game days, value) points, with an accumulator that collects a
// quantity between two points. For now the points and the accumulator; the closing of a point
// and the sums come with the tribe statistics.
class Histogram {
public:
    void Accumulate(float x) { m_accumulator += x; }
    float GetAccumulator() const { return m_accumulator; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::vector<std::pair<float, float>> m_points; // in the order added
    float m_accumulator = 0.f;
};
