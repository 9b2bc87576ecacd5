#include "core/RandGen.h"
#include "world/ground/HeightGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The base field a unit seeded like `seed` gives: x-major, one draw per cell.
std::vector<std::vector<float>> BaseField(int seed, int width, int height)
{
    RandUnit unit;
    unit.Seed(seed);
    std::vector<std::vector<float>> base(width, std::vector<float>(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            base[x][y] = unit.NextUnit();
    }
    return base;
}

HeightGrid Noise(int seed, int width, int height, int lo, int hi, const std::vector<int>& octaves,
                 int* draws = nullptr)
{
    RandUnit unit;
    unit.Seed(seed);
    HeightGrid grid;
    grid.GenerateNoise(width, height, lo, hi, octaves, unit);
    if (draws != nullptr)
        *draws = unit.GetCalls();
    return grid;
}

} // namespace

TEST(HeightNoise, SingleOctaveZeroScalesTheBaseField)
{
    const auto base = BaseField(42, 12, 8);
    const HeightGrid grid = Noise(42, 12, 8, -3, 9, {0});
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(grid.Get(x, y), int(-3 + double(base[x][y]) * 12)) << x << " " << y;
        }
    }
}

TEST(HeightNoise, LastColumnInterpolatesAgainstTheFullSpacing)
{
    // W = 10, octave 2 (v = 4): column 9 lies between lattice column 8 and the last column 9,
    // at a quarter of the spacing. Row 0 is a lattice row; H = 5 makes row 4 one as well.
    const int width = 10;
    const int height = 5;
    const auto base = BaseField(7, width, height);
    const HeightGrid grid = Noise(7, width, height, 0, 1000000, {2});
    const float f = 0.25f;
    const float expected = (1.f - f) * base[8][0] + f * base[9][0];
    EXPECT_EQ(grid.Get(9, 0), int(double(expected) * 1000000));
    const float column5 = 0.75f * base[4][0] + 0.25f * base[8][0];
    EXPECT_EQ(grid.Get(5, 0), int(double(column5) * 1000000));
}

TEST(HeightNoise, EdgeCases)
{
    int draws = 0;
    const HeightGrid flat = Noise(3, 20, 10, 4, 4, {1, 3}, &draws);
    EXPECT_EQ(draws, 200);
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(flat.Get(x, y), 4);
    }

    const HeightGrid none = Noise(3, 20, 10, 2, 8, {}, &draws);
    EXPECT_EQ(draws, 200);
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(none.Get(x, y), 0);
    }

    // Exponents outside 0..30 are left out of the blend, but the base field is still drawn.
    const HeightGrid clean = Noise(5, 16, 8, -2, 6, {2});
    const HeightGrid withBad = Noise(5, 16, 8, -2, 6, {-1, 2, 31}, &draws);
    EXPECT_EQ(draws, 128);
    EXPECT_EQ(clean.m_cells, withBad.m_cells);
}

TEST(HeightNoise, SameSeedSameGridAndClampedToZero)
{
    const HeightGrid a = Noise(99, 32, 16, -4, 3, {2, 4});
    const HeightGrid b = Noise(99, 32, 16, -4, 3, {2, 4});
    EXPECT_EQ(a.m_cells, b.m_cells);
    HeightGrid c = a;
    c.ClampNegatives();
    bool anyNegative = false;
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 16; ++y) {
            anyNegative = anyNegative || a.Get(x, y) < 0;
            EXPECT_GE(c.Get(x, y), 0);
            EXPECT_LE(a.Get(x, y), 3);
            EXPECT_GE(a.Get(x, y), -4);
        }
    }
    EXPECT_TRUE(anyNegative);
}
