#pragma once

// The weather and map-tick tests' world: the path kit's map with the HUD and its request queue,
// the debug switches, the events and achievements managers, a camera and audio that records the
// world-sound requests (its voices are silent, so no sound device is needed).

#include "PathKit.h"

#include "core/DebugSwitches.h"
#include "core/UIRequests.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/SoundVoice.h"
#include "ui/UI.h"

#include <memory>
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

class SilentVoice : public SoundVoice {
public:
    void Play() override { m_status = Status::ePlaying; }
    void Stop() override { m_status = Status::eStopped; }
    Status GetStatus() const override { return m_status; }
    float GetVolume() const override { return m_volume; }
    void SetVolume(float volume) override { m_volume = volume; }
    void SetLoop(bool) override {}

private:
    Status m_status = Status::eStopped;
    float m_volume = 0.f;
};

class SilentVoices : public VoiceFactory {
public:
    std::unique_ptr<SoundVoice> MakeEffect(const sf::SoundBuffer&) override
    {
        return std::make_unique<SilentVoice>();
    }
    std::unique_ptr<SoundVoice> MakeMusic(const std::string&) override
    {
        return std::make_unique<SilentVoice>();
    }
};

// The HUD's request queue and the debug switches, in a base of their own so that they are made
// before the world and end after it: objects leaving at the world's end still post.
struct HudChannel {
    UIRequests uiRequests;
    DebugSwitches debugSwitches;
};

struct WeatherKit : HudChannel, path_test::PathKit {
    UI ui;
    EventsM events;
    AchieveMg achievements;
    Audio audio{std::make_unique<SilentVoices>()};
    Camera camera{nullptr, &audio};

    explicit WeatherKit(const std::string& dataDir = water_test::FixtureDir()) : PathKit(dataDir)
    {
        EnginePtrs& ptrs = world.ptrs;
        ptrs.m_ui = &ui;
        ptrs.m_uiRequests = &uiRequests;
        ptrs.m_debugSwitches = &debugSwitches;
        ptrs.m_eventsM = &events;
        ptrs.m_achieveMg = &achievements;
        ptrs.m_audio = &audio;
        ptrs.m_camera = &camera;
        ui.InitPtrs(ptrs, &camera, nullptr);
        events.InitPtrs(ptrs);
        world.gom.InitPtrs(ptrs);
        world.map->InitPtrs(ptrs);
        world.paths.InitPtrs(ptrs);
        audio.RecordWorldCalls(true);
    }

    Weather& W() { return Map().m_weather; }

    // A flat map of the fixture's "Test" type with the new game's weather set-up.
    void FlatWithWeather(int width, int height, int levels = 1, int ground = kTurf)
    {
        Flat(width, height, ground, levels);
        world.SetUpWeather();
        ClearLog();
    }

    // Every cell at the temperature, and the air too.
    void SetAll(float t)
    {
        W().m_airTemperature = t;
        W().SetAllTemperatures();
    }

    std::vector<Audio::WorldCall> Sounds() { return audio.TakeWorldCalls(); }

    // The news panel's popups once the HUD has run its pending requests.
    std::list<News> Popups()
    {
        ui.Update();
        return ui.m_newsPanel.GetPopups();
    }
};

} // namespace weather_test
