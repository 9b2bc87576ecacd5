#pragma once

// A small water world for the tests: a temporary working folder, a new world (NewWorld.h) on the
// test fixtures or on the staged game data, and helpers to shape its ground and water by hand.

#include "NewWorld.h"
#include "WorldKit.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace water_test {

using world_build::NewWorld;
using world_build::Settings;
using world_test::CountLines;

inline std::string FixtureDir()
{
    return std::string(DOZ_SOURCE_DIR) + "/tests/data";
}
inline std::string GameDataDir()
{
    return std::string(DOZ_RUNTIME_DIR) + "/data";
}

// Ground ids of the fixture's "Test" map type.
const int kBedrock = 1; // absorbs 1
const int kLoam = 2;    // absorbs 5
const int kTurf = 3;    // absorbs nothing

struct WaterKit {
    testing_support::TempWorkDir dir;
    NewWorld world;

    explicit WaterKit(const std::string& dataDir = FixtureDir()) : world(dataDir) {}

    LocalMap& Map() { return *world.map; }
    LayerWater& Water() { return world.map->m_waterLayer; }
    LayerGround& Ground() { return world.map->m_groundLayer; }
    Counter& Clock() { return world.clock; }
    int WaterDraws() const { return world.rand.m_waterRand.GetCalls(); }

    // A set-up map of the fixture's "Test" type without generation, every cell `height` levels
    // of one ground.
    void Flat(int width, int height, int groundID, int levels, bool river = false,
              bool coast = false)
    {
        world.SetUp(Settings(width, height, "Test", 99, river, coast));
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                Raise(x, y, groundID, levels);
        }
        ClearLog();
    }

    // A set-up map whose cell (x, y) gets shape(x, y) = (ground id, levels).
    template <class Shape> void Shaped(int width, int height, Shape shape)
    {
        world.SetUp(Settings(width, height, "Test", 99, false, false));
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

    std::string Log() const { return dir.ReadFile("log.txt"); }
    void ClearLog() const { dir.WriteFile("log.txt", ""); }
};

// A saved copy read back into a fresh object.
template <class T> void SaveAndLoad(T& from, T& into)
{
    std::stringstream stream;
    {
        boost::archive::text_oarchive out(stream);
        out << from;
    }
    boost::archive::text_iarchive in(stream);
    in >> into;
}

} // namespace water_test
