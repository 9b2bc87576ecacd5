/*
 * Keeps a histogram of the least steps of passage records. Recount fills it from scratch, Change
 * moves one record between buckets, and Least finds the lowest bucket in use.
 */
#include "world/map/StepCounts.h"

#include "world/map/CellPassage.h"

#include <algorithm>
#include <cmath>

int StepCounts::LeastStepOf(const CellPassage& record)
{
    const float share = 5.f * record.GetTotalMoveCost();
    // Move cost 1.5 and path cost -2 give 7 - 2 = 5; a positive path cost adds nothing here.
    const double least = std::floor(static_cast<double>(share)) +
                         std::min(0.0, std::trunc(static_cast<double>(record.GetPathCost())));
    // NaN and anything below zero count as zero: such a step may add nothing at all.
    if (least >= kTop)
        return kTop;
    return least >= 0.0 ? static_cast<int>(least) : 0;
}

void StepCounts::Recount(const std::vector<CellPassage>& records)
{
    m_counts.fill(0);
    for (const CellPassage& record : records)
        ++m_counts[LeastStepOf(record)];
}

void StepCounts::Change(int before, const CellPassage& record)
{
    const int after = LeastStepOf(record);
    if (after != before) {
        // The counts stay right only if `before` was taken with LeastStepOf ahead of the record's
        // change.
        --m_counts[before];
        ++m_counts[after];
    }
}

int StepCounts::Least() const
{
    const auto first = std::find_if(m_counts.begin(), m_counts.end(), [](int n) { return n > 0; });
    return first != m_counts.end() ? static_cast<int>(first - m_counts.begin()) : 0;
}
