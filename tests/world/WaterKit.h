#pragma once

// A small water world for the tests: the test world (support/TestWorld.h) on the fixtures or on
// the staged game data's two map sheets, and helpers to shape its ground and water by hand.

#include "support/ArchiveText.h"
#include "support/TestWorld.h"
#include "world/ground/GenerateMap.h"

#include <string>
#include <vector>

namespace water_test {

using testing_support::CountLines;
using testing_support::FixtureDir;
using testing_support::GameDataDir;
using testing_support::SaveAndLoad;
using testing_support::Settings;

// Ground ids of the fixture's "Test" map type.
const int kBedrock = 1; // absorbs 1
const int kLoam = 2;    // absorbs 5
const int kTurf = 3;    // absorbs nothing

struct WaterKit : testing_support::TestWorld {
    explicit WaterKit(const std::string& dataDir = FixtureDir()) : TestWorld(SheetsStart(dataDir))
    {
    }
    explicit WaterKit(const Start& start) : TestWorld(start) {}

    LayerWater& Water() { return Map().m_waterLayer; }
    LayerGround& Ground() { return Map().m_groundLayer; }
    int WaterDraws() const { return Rand().m_waterRand.GetCalls(); }

    // A set-up map of the fixture's "Test" type without generation, every cell `height` levels
    // of one ground.
    void Flat(int width, int height, int groundID, int levels, bool river = false,
              bool coast = false)
    {
        SetUp(Settings(width, height, "Test", 99, river, coast));
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                Raise(x, y, groundID, levels);
        }
        ClearLog();
    }

    // A set-up map whose cell (x, y) gets shape(x, y) = (ground id, levels).
    template <class Shape> void Shaped(int width, int height, Shape shape)
    {
        SetUp(Settings(width, height, "Test", 99, false, false));
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const std::pair<int, int> cell = shape(x, y);
                Raise(x, y, cell.first, cell.second);
            }
        }
        ClearLog();
    }

    // Puts `levels` more levels of the ground on the cell.
    void Raise(int x, int y, int groundID, int levels)
    {
        for (int i = 0; i < levels; ++i)
            Ground().AddHeightLevel(x, y, groundID);
    }

    void SetWater(int x, int y, int n) { Water().AddWater(x, y, n - Water().GetWater(x, y)); }

    // Moves the clock to the given tick of the first day.
    void ClockTo(int tick)
    {
        Clock().Reset();
        Clock().Advance(tick);
    }
};

} // namespace water_test
