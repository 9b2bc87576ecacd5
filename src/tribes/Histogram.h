#pragma once

#include <utility>
#include <vector>

// A time series of (time in game days, value) points, with an accumulator that collects a
// quantity between two points. A plain value; the tribe that holds one guards it.
class Histogram {
public:
    using Point = std::pair<float, float>; // time, value

    void Accumulate(float x) { m_accumulator += x; }
    float GetAccumulator() const { return m_accumulator; }
    // Note the order: value first.
    void Add(float value, float time) { m_points.emplace_back(time, value); }
    // Closes the accumulated quantity as a point; the accumulator starts again at 0.
    void PushAccumulated(float time);
    // The points to draw or sum: below 10 points the last n; from 10 on every (count / 100)-th
    // point after the first such step, or all of them below 100, whatever n is.
    std::vector<Point> Sample(int n) const;
    // The accumulator plus the values of Sample(n).
    float SumRecent(int n) const;
    const std::vector<Point>& GetPoints() const { return m_points; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::vector<Point> m_points; // in the order added
    float m_accumulator = 0.f;
};
