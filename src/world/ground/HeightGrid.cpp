#include "world/ground/HeightGrid.h"

#include "core/RandGen.h"

#include <cstddef>

bool IsOctaveInRange(int octave)
{
    return octave >= 0 && octave <= 30;
}

void HeightGrid::Resize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_cells.assign(static_cast<std::size_t>(width), std::vector<int>(height, 0));
}

namespace {

// One W x H field of floats, column-major like the grid.
class Field {
public:
    Field(int width, int height) : m_height(height), m_data(std::size_t(width) * height, 0.f) {}
    float& At(int x, int y) { return m_data[std::size_t(x) * m_height + y]; }

private:
    int m_height;
    std::vector<float> m_data;
};

// One octave's field: the base values on a lattice of spacing v = 2^shift, with the last row
// and column pinned, filled in across and then down by linear interpolation. The spacing is a
// power of two, so positions on the lattice are shifts and masks.
void BuildOctave(Field& base, Field& lattice, int width, int height, int shift)
{
    const int v = 1 << shift;
    const int mask = v - 1;
    const int last = height - 1;
    const int lastColumn = width - 1;
    for (int x = 0; x < width; ++x) {
        const bool latticeColumn = (x & mask) == 0;
        for (int y = 0; y < height; ++y) {
            lattice.At(x, y) = (latticeColumn && (y & mask) == 0) ? base.At(x, y) : 0.f;
        }
    }
    for (int x = 0; x < width; x += v) {
        if (lattice.At(x, last) == 0.f)
            lattice.At(x, last) = base.At(x, last);
    }
    for (int y = 0; y < height; y += v) {
        if (lattice.At(lastColumn, y) == 0.f)
            lattice.At(lastColumn, y) = base.At(lastColumn, y);
    }

    // Across: the weight is always taken against the full spacing, also where the right lattice
    // column was clamped to the last column.
    for (int x = 0; x < width; ++x) {
        const int a = (x >> shift) << shift;
        const int b = (a + v > lastColumn) ? lastColumn : a + v;
        const float f = float(x & mask) / float(v);
        if ((x & mask) != 0) {
            for (int y = 0; y < last; y += v) {
                lattice.At(x, y) = (1.f - f) * lattice.At(a, y) + f * lattice.At(b, y);
            }
        }
        // The last row, lattice row or not, once for every column.
        lattice.At(x, last) = (1.f - f) * lattice.At(a, last) + f * lattice.At(b, last);
    }

    // Down: the rows read are lattice rows or the last row, all finished above. The row pair and
    // weight of every row are the same in every column.
    std::vector<int> above(height);
    std::vector<int> below(height);
    std::vector<float> weight(height);
    for (int y = 0; y < height; ++y) {
        above[y] = (y >> shift) << shift;
        below[y] = (above[y] + v >= height) ? last : above[y] + v;
        weight[y] = float(y & mask) / float(v);
    }
    for (int x = 0; x < width; ++x) {
        float* column = &lattice.At(x, 0);
        for (int y = 1; y < height; ++y) {
            if ((y & mask) == 0)
                continue;
            const float g = weight[y];
            column[y] = (1.f - g) * column[above[y]] + g * column[below[y]];
        }
    }
}

} // namespace

void HeightGrid::GenerateNoise(int width, int height, int lo, int hi,
                               const std::vector<int>& octaves, RandUnit& rng)
{
    Resize(width, height);
    if (width <= 0 || height <= 0)
        return;

    // Every octave samples this one field, so the draw count does not depend on the octaves.
    Field base(width, height);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            base.At(x, y) = rng.NextUnit();
        }
    }

    Field total(width, height);
    Field lattice(width, height);
    int weight = 0;
    for (int octave : octaves) {
        if (!IsOctaveInRange(octave))
            continue;
        ++weight;
        BuildOctave(base, lattice, width, height, octave);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                total.At(x, y) += float(weight) * lattice.At(x, y);
            }
        }
    }

    const int weightSum = weight * (weight + 1) / 2;
    if (weightSum == 0)
        return;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const double scaled = double(total.At(x, y)) * double(hi - lo) / weightSum + lo;
            m_cells[x][y] = static_cast<int>(scaled);
        }
    }
}

void HeightGrid::ClampNegatives()
{
    for (auto& column : m_cells) {
        for (int& cell : column) {
            if (cell < 0)
                cell = 0;
        }
    }
}
