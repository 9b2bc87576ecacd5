#pragma once

// A world for the achievements manager's timed step: the player's tribe with foreign tribes
// (three unless asked otherwise), the world's interface sounds heard, and a stand-in Steam, up
// unless asked otherwise.
// Each Check moves the world's clock past a second and runs the timed step once.

#include "platform/SteamFake.h"
#include "support/TestWorld.h"
#include "tribes/HomoTribe.h"
#include "tribes/TribeData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

inline TestWorld::Start AchieveStart()
{
    TestWorld::Start start = TestWorld::ObjectsStart(24, 16);
    start.sounds = true;
    return start;
}

struct AchieveKit : TestWorld {
    SteamFake steam;

    explicit AchieveKit(bool steamUp = true, int foreignTribes = 3)
        : TestWorld(AchieveStart()), steam(steamUp)
    {
        TribeData tribes;
        tribes.SetNumForeignTribes(foreignTribes);
        tribes.SetName("Oakfolk");
        Gom().InitTribes(tribes);
        SteamAPI_Init();
        Achievements().SetSteamActive(steamUp);
        Achievements().UpdateTimed(); // the step's stopwatch starts now
        steam.ClearCalls();
    }

    // Timed steps, each one a little more than a second after the last.
    void Check(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            AdvanceTime(1.1f);
            Achievements().UpdateTimed();
        }
    }

    std::list<boost::shared_ptr<HomoTribe>> Foreign() const
    {
        return Gom().m_tribeM.GetForeignTribes();
    }

    // The active objective of the name, else the archived one; a default one when none.
    Achievement Named(const std::string& name) const
    {
        for (const Objective& objective : Achievements().GetObjectives())
            if (objective.m_achievement.GetName() == name)
                return objective.m_achievement;
        for (const Achievement& archived : Achievements().GetArchive())
            if (archived.GetName() == name)
                return archived;
        return Achievement();
    }

    int CountObjectives(const std::string& name) const
    {
        const std::list<Objective> objectives = Achievements().GetObjectives();
        return static_cast<int>(
            std::count_if(objectives.begin(), objectives.end(),
                          [&](const Objective& o) { return o.m_achievement.GetName() == name; }));
    }

    int CountEvents(const std::string& key) const
    {
        const std::list<EventGeneric> events = Events().GetEvents();
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [&](const EventGeneric& e) { return e.m_key == key; }));
    }

    // The timeline's lines of the win chain.
    std::vector<std::string> TimelineTexts() const
    {
        std::vector<std::string> texts;
        for (const TimelineEvent& event : Events().m_timeline.GetEvents())
            if (event.m_text.find(" has ") != std::string::npos)
                texts.push_back(event.m_text);
        return texts;
    }
};

} // namespace testing_support
