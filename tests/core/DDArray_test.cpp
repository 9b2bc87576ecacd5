/*
 * Checks a resizable grid of ints kept in one flat vector: where cells land, what survives a
 * change of shape, the value found at a given rank, and the saved form. The rank queries are
 * tested against a hand-written table and then against a slower histogram walk on pseudo-random
 * cells. Since the shape is not part of the saved data, a loaded grid is resized before its cells
 * are read.
 */
#include "core/Archive.h"
#include "core/DDArray.h"
#include "support/ArchiveText.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

namespace {

// Builds a grid one row high, so the shape plays no part in the rank tests; an empty list gives a
// grid without cells.
DDArray Row(const std::vector<int>& cells)
{
    DDArray grid;
    grid.Resize(static_cast<int>(cells.size()), 1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        grid.Set(static_cast<int>(i), 0, cells[i]);
    }
    return grid;
}

// The percentile rule as a walk over a histogram of values, from the lowest or the highest.
int ReferenceValueAtCount(const std::vector<int>& cells, int excluded, int count, bool lowest)
{
    std::map<int, int> histogram;
    for (int v : cells) {
        if (v != excluded) {
            ++histogram[v];
        }
    }
    if (histogram.empty()) {
        // With no cell left to count, a count of 0 or less returns the search's starting bound and
        // a positive count returns 0.
        return count <= 0 ? (lowest ? 1000000 : -1000000) : 0;
    }
    int sum = 0;
    if (lowest) {
        for (const auto& [value, n] : histogram) {
            sum += n;
            if (sum >= count) {
                return value;
            }
        }
        // The count exceeds the number of cells, so the walk ends on the last value it met, here
        // the highest.
        return histogram.rbegin()->first;
    }
    for (auto it = histogram.rbegin(); it != histogram.rend(); ++it) {
        sum += it->second;
        if (sum >= count) {
            return it->first;
        }
    }
    return histogram.begin()->first;
}

} // namespace

TEST(DDArrayTest, CellsAreStoredRowAfterRow)
{
    DDArray grid;
    grid.Resize(3, 2);
    EXPECT_EQ(grid.Get(2, 1), 0);
    // The cell's index is column + row * width, here 2 + 1 * 3 = 5.
    grid.Set(2, 1, 7);
    grid.Add(2, 1, -2);
    grid.Set(0, 1, 4);
    EXPECT_EQ(grid.Get(2, 1), 5);

    // Element 5 of the vector: a 6 x 1 view of the same cells finds it at column 5.
    grid.Resize(6, 1);
    EXPECT_EQ(grid.Get(5, 0), 5);
    EXPECT_EQ(grid.Get(3, 0), 4);

    // 3 x 2 to 2 x 3 keeps vector order, so (2, 1) is then found at (1, 2).
    grid.Resize(3, 2);
    grid.Resize(2, 3);
    EXPECT_EQ(grid.Get(1, 2), 5);
    EXPECT_EQ(grid.Get(1, 1), 4);

    // Shrinking cuts from the end; growing appends zeros.
    grid.Resize(2, 2);
    grid.Resize(2, 3);
    EXPECT_EQ(grid.Get(1, 2), 0);
    EXPECT_EQ(grid.Get(1, 1), 4);

    grid.Fill(-1);
    EXPECT_EQ(grid.Get(0, 0), -1);
    EXPECT_EQ(grid.Get(1, 2), -1);
}

TEST(DDArrayTest, ValueAtCount)
{
    // Without the excluded -1 the sorted cells are 1, 1, 3, 5. The third from the lowest is 3, and
    // the third from the highest is 1. Counts below 1 act like 1, and 10 stops at the far end.
    DDArray grid = Row({5, 1, 3, 1, -1});
    struct Case {
        int count, lowest, highest;
    };
    const Case cases[] = {
        {0, 1, 5}, {1, 1, 5}, {2, 1, 3}, {3, 3, 1}, {4, 5, 1}, {10, 5, 1}, {-3, 1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.ValueAtCountFromLowest(-1, c.count), c.lowest) << c.count;
        EXPECT_EQ(grid.ValueAtCountFromHighest(-1, c.count), c.highest) << c.count;
    }

    DDArray excluded = Row({-1, -1, -1, -1});
    EXPECT_EQ(excluded.ValueAtCountFromLowest(-1, 0), 1000000);
    EXPECT_EQ(excluded.ValueAtCountFromLowest(-1, 4), 0);
    EXPECT_EQ(excluded.ValueAtCountFromHighest(-1, 0), -1000000);
    EXPECT_EQ(excluded.ValueAtCountFromHighest(-1, 4), 0);
    DDArray empty;
    EXPECT_EQ(empty.ValueAtCountFromLowest(-1, -2), 1000000);
    EXPECT_EQ(empty.ValueAtCountFromHighest(-1, 1), 0);
}

TEST(DDArrayTest, ValueAtCountMatchesTheHistogramWalk)
{
    // The fixed seed repeats the same grids on each run, so a reported round can be found again.
    std::mt19937 rng(17);
    for (int round = 0; round < 200; ++round) {
        const int size = static_cast<int>(rng() % 40);
        const int spread = 1 + static_cast<int>(rng() % 8);
        std::vector<int> cells(size);
        for (int& v : cells) {
            // Values run from -1 to spread - 2. A spread of 1 therefore makes every cell excluded,
            // and a size of 0 leaves none, which brings in the empty-histogram answers too.
            v = static_cast<int>(rng() % spread) - 1; // -1 is common, and excluded
        }
        DDArray grid = Row(cells);
        // The range goes past both ends, from counts below 1 to more than there are cells.
        for (int count = -1; count <= size + 2; ++count) {
            ASSERT_EQ(grid.ValueAtCountFromLowest(-1, count),
                      ReferenceValueAtCount(cells, -1, count, true))
                << "round " << round << " count " << count;
            ASSERT_EQ(grid.ValueAtCountFromHighest(-1, count),
                      ReferenceValueAtCount(cells, -1, count, false))
                << "round " << round << " count " << count;
        }
    }
}

TEST(DDArrayTest, SavedCellsComeBackAfterResize)
{
    DDArray grid;
    grid.Resize(4, 3);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Each cell gets a different value, so a swapped row and column cannot go unnoticed.
            // Row 0 holds -5, 5, 15, 25 and row 1 begins with -4.
            grid.Set(col, row, col * 10 + row - 5);
        }
    }
    const std::string text = testing_support::SaveToText(grid);
    // The format number, then the vector; no width or height.
    EXPECT_NE(text.find(" 0 12 0 -5 5 15 25 -4 "), std::string::npos) << text;

    DDArray loaded;
    testing_support::LoadFromText(text, loaded);
    // Needed before Get, because the text carries no width. The 12 cells match 4 * 3, so nothing
    // is cut or added.
    loaded.Resize(4, 3);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(loaded.Get(col, row), col * 10 + row - 5);
        }
    }
}
