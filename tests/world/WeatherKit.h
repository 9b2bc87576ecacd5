#pragma once

// The weather and map-tick tests' helpers over the path kit's world, which records the world's
// sound requests (its audio plays nothing, so no sound device is needed) and has a camera.

#include "PathKit.h"

#include "shell/Audio.h"
#include "shell/Camera.h"

#include <ostream>

inline void PrintTo(const Audio::WorldCall& call, std::ostream* out)
{
    *out << call.kind << " " << call.name << " " << call.volume;
}

namespace weather_test {

using path_test::kCliff;
using path_test::kLoam;
using path_test::kTurf;
using water_test::CountLines;

struct WeatherKit : path_test::PathKit {
    explicit WeatherKit(const std::string& dataDir = water_test::FixtureDir())
        : PathKit(WithSounds(dataDir))
    {
    }

    static Start WithSounds(const std::string& dataDir)
    {
        Start start = SheetsStart(dataDir);
        start.sounds = true;
        return start;
    }

    Weather& W() { return Map().m_weather; }

    // A flat map of the fixture's "Test" type with the new game's weather set-up.
    void FlatWithWeather(int width, int height, int levels = 1, int ground = kTurf)
    {
        Flat(width, height, ground, levels);
        SetUpWeather();
        ClearLog();
    }

    // Every cell at the temperature, and the air too.
    void SetAll(float t)
    {
        W().m_airTemperature = t;
        W().SetAllTemperatures();
    }
};

} // namespace weather_test
