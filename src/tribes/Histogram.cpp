/*
 * Samples and sums a tribe's time series, thinning long ones to fewer than 200 points.
 */
#include "tribes/Histogram.h"

#include "core/Archive.h"

#include <algorithm>

void Histogram::PushAccumulated(float time)
{
    Add(m_accumulator, time);
    m_accumulator = 0.f;
}

std::vector<Histogram::Point> Histogram::Sample(int n) const
{
    const int count = static_cast<int>(m_points.size());
    if (count < 10) {
        const int taken = std::clamp(n, 0, count);
        return std::vector<Point>(m_points.end() - taken, m_points.end());
    }
    // 250 points give a step of 2 and indices 2 to 248, so 124 points. 60 points give a step of 0,
    // which would never advance the loop below, hence the early return.
    const int step = count / 100;
    if (step == 0)
        return m_points;
    std::vector<Point> sampled;
    for (int i = step; i < count; i += step)
        sampled.push_back(m_points[i]);
    return sampled;
}

float Histogram::SumRecent(int n) const
{
    float sum = m_accumulator;
    for (const Point& point : Sample(n))
        sum += point.second;
    return sum;
}

template <class Archive> void Histogram::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_points& m_accumulator;
}

template void Histogram::serialize(boost::archive::text_oarchive&, unsigned);
template void Histogram::serialize(SaveIn&, unsigned);
