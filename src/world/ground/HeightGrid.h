#pragma once

#include <vector>

class RandUnit;

// The generator's scratch grid for one ground type: how many levels of that ground each cell
// receives, from seeded multi-octave value noise scaled onto the ground's band. The same seed
// and data give the same grid.
class HeightGrid {
public:
    HeightGrid() = default;
    HeightGrid(int width, int height) { Resize(width, height); }

    // Sets the size; every cell 0.
    void Resize(int width, int height);

    // Fills the grid. Takes exactly width x height draws of `rng`, column by column, whatever
    // the octaves; octaves outside 0..30 are left out of the blend.
    void GenerateNoise(int width, int height, int lo, int hi, const std::vector<int>& octaves,
                       RandUnit& rng);

    // Cells below 0 become 0.
    void ClampNegatives();

    int Get(int x, int y) const { return m_cells[x][y]; }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::vector<int>> m_cells; // [x][y]
};

// Octave exponents the noise can use: 2^31 overflows an int spacing and a negative exponent gives
// spacing 0.
bool IsOctaveInRange(int octave);
