#pragma once

#include "core/Archive.h"

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

// A grid of ints, one per map cell, stored row after row: (col, row) is element
// col + row * width. Indices are not checked; callers stay inside the grid. Used by the thread
// of its owning map layer only.
class DDArray {
public:
    // Keeps the cells in vector order: new cells are 0, surplus ones are cut from the end. A
    // loaded grid keeps its cells when its owner sets the same size again.
    void Resize(int width, int height)
    {
        m_width = width;
        m_height = height;
        m_data.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    void Fill(int value) { std::fill(m_data.begin(), m_data.end(), value); }

    int Get(int col, int row) const { return m_data[col + row * m_width]; }
    void Set(int col, int row, int value) { m_data[col + row * m_width] = value; }
    void Add(int col, int row, int delta) { m_data[col + row * m_width] += delta; }

    // The cells in vector order, for owners that read or write them through their own access.
    int* GetData() { return m_data.data(); }
    const int* GetData() const { return m_data.data(); }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The number of cells (a loaded grid's, before its owner sets the size again).
    std::size_t GetCellCount() const { return m_data.size(); }
    // For a loaded grid's check: "<name> <value> at <col> <row>" for its first cell outside
    // low..high, in a map of that width; "" when every cell is inside.
    std::string OutOfRange(const std::string& name, int low, int high, int width) const
    {
        const auto outside = [low, high](int value) { return value < low || value > high; };
        const auto cell = std::find_if(m_data.begin(), m_data.end(), outside);
        if (cell == m_data.end() || width <= 0)
            return "";
        const auto index = static_cast<int>(cell - m_data.begin());
        return name + " " + std::to_string(*cell) + " at " + std::to_string(index % width) + " " +
               std::to_string(index / width);
    }

    // Cell indices by value, ascending, leaving out the excluded value.
    void BuildHistogram(int excluded)
    {
        m_histogram.clear();
        for (std::size_t i = 0; i < m_data.size(); ++i) {
            if (m_data[i] != excluded) {
                m_histogram[m_data[i]].push_back(static_cast<int>(i));
            }
        }
    }

    // The smallest value v such that at least `count` non-excluded cells hold v or less; the
    // highest value when there are fewer cells. No cells: 1000000 for a count of 0 or less,
    // else 0.
    int ValueAtCountFromLowest(int excluded, int count)
    {
        std::vector<int>& values = CollectValues(excluded);
        if (values.empty()) {
            return count <= 0 ? kNoCells : 0;
        }
        return SelectAscending(values, Rank(count, values.size()));
    }

    // The largest value v such that at least `count` non-excluded cells hold v or more; the
    // lowest value when there are fewer cells. No cells: -1000000 for a count of 0 or less,
    // else 0.
    int ValueAtCountFromHighest(int excluded, int count)
    {
        std::vector<int>& values = CollectValues(excluded);
        if (values.empty()) {
            return count <= 0 ? -kNoCells : 0;
        }
        return SelectAscending(values, values.size() - 1 - Rank(count, values.size()));
    }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    static constexpr int kNoCells = 1000000;

    // The answer is the count-th value in sorted order, so a selection over the non-excluded
    // values gives it without building the histogram of lists.
    std::vector<int>& CollectValues(int excluded)
    {
        m_scratch.clear();
        for (int value : m_data) {
            if (value != excluded) {
                m_scratch.push_back(value);
            }
        }
        return m_scratch;
    }

    // 0-based rank of the count-th value, with counts below 1 taken as 1 and above the size as
    // the size.
    static std::size_t Rank(int count, std::size_t size)
    {
        if (count <= 1) {
            return 0;
        }
        return std::min(static_cast<std::size_t>(count), size) - 1;
    }

    static int SelectAscending(std::vector<int>& values, std::size_t rank)
    {
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                         values.end());
        return values[rank];
    }

    std::vector<int> m_data;
    int m_width = 0;
    int m_height = 0;
    std::map<int, std::list<int>> m_histogram;
    std::vector<int> m_scratch; // reused by the percentile queries, never saved
};

template <class Archive> void DDArray::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_data;
}
