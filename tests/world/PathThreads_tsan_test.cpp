#include "WeatherKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace weather_test;

// Two threads search at once (they take turns on the engine's lock) while a third paints
// movement bits, as the player does on the main thread, and reads the fires' heat, which the
// logic thread changes.
TEST(PathThreads, SearchesTakeTurnsWhileBitsArePaintedAndHeatIsRead)
{
    WeatherKit kit;
    kit.FlatWithWeather(24, 16);
    PathM& paths = kit.Paths();
    Weather& weather = kit.W();
    auto first = kit.Member(1, 1);
    auto second = kit.Member(1, 14);

    std::atomic<int> searching{2};
    auto search = [&](const boost::shared_ptr<Animal>& mover, int fromY, int toY, bool heat) {
        int found = 0;
        for (int i = 0; i < 150; ++i) {
            found += paths.CalculatePath(mover, 1, fromY, 22, toY, 0, 2000, "") ? 1 : 0;
            if (heat) { // a fire lit and put out again: the reader sees 0 or 10 there
                weather.AddHeat(i % 24, 3, 10.f);
                weather.AddHeat(i % 24, 3, -10.f);
            }
        }
        --searching;
        return found;
    };
    int foundFirst = 0;
    int foundSecond = 0;
    std::thread a([&] { foundFirst = search(first, 1, 14, true); });
    std::thread b([&] { foundSecond = search(second, 14, 1, false); });

    float heat = 0.f;
    int paints = 0;
    do {
        // A wall with a gap that moves, never closed.
        const int gap = paints % 16;
        for (int y = 0; y < 16; ++y)
            paths.SetMovementForbidden(12, y, y != gap);
        heat += weather.GetHeat(paints % 24, 3);
        ++paints;
    } while (searching > 0);
    a.join();
    b.join();
    EXPECT_GT(paints, 0);
    EXPECT_GE(heat, 0.f);
    EXPECT_GT(foundFirst + foundSecond, 0);
}
