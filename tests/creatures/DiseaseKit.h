#pragma once

// The disease tests' world: the creature tests' world with the map tests' rules file, whose
// sicknesses and symptoms are small and known, and one grown tribe member.

#include "CreatureKit.h"

#include "core/XMLReaders.h"
#include "creatures/DiseaseM.h"

#include <string>

namespace creatures_test {

struct DiseaseKit : CreatureKit {
    explicit DiseaseKit(bool sounds = false) : CreatureKit(16, 8, sounds)
    {
        testing_support::LoadFixture(Store().m_localMapSheet, "localmap.xml");
        person = Member(3, 3);
        ClearLog();
    }

    DiseaseM& Diseases() const { return person->m_diseaseM; }
    const XMLDoc* Rules() const { return Store().m_localMapSheet; }

    // The rules' sickness of that name, as catching makes it, with a duration and remedy given.
    Sickness Of(const std::string& name, int duration, int remedy = 0) const
    {
        Sickness sickness;
        sickness.Set(name, ReadCCCTexts(Rules(), "sickness", name, "sign"), duration);
        sickness.LoadFlags(Ptrs());
        sickness.AddRemedy(remedy);
        return sickness;
    }
    void Give(const std::string& name, int duration, int remedy = 0) const
    {
        Diseases().AddSickness(Of(name, duration, remedy));
    }
    // The held sickness of that name; the default record when none is held.
    Sickness Held(const std::string& name) const
    {
        for (const Sickness& sickness : Diseases().GetSicknesses()) {
            if (sickness.GetName() == name)
                return sickness;
        }
        return Sickness();
    }

    // Runs the module's update once on a tick that passes exactly the phases down to the one
    // run n times a day: 24 the hourly phase alone, 12 also progress, 4 all three.
    void Phase(int n) const
    {
        const int day = Clock().GetTicksPerDay();
        person->SetRandSeed((day / n - Clock().GetTick() % day + day) % day + day);
        Diseases().Update();
    }

    int Draws() const { return Rand().m_objRand.GetCalls(); }
    // The object unit as it stands: its copy draws what the unit will draw next.
    RandUnit NextDraws() const { return Rand().m_objRand; }
    std::size_t TimelineSize() const { return Events().m_timeline.GetEvents().size(); }
    std::string LastTimeline() const
    {
        return TimelineSize() == 0 ? "" : Events().m_timeline.GetEvents().back().m_text;
    }

    boost::shared_ptr<Human> person;
};

} // namespace creatures_test
