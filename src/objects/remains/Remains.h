#pragma once

#include "objects/core/VGO.h"

#include <string>

// The body a creature leaves when it dies outside a building: who it was, how it died and
// whether it died young. It rots like any object, showing a decay effect on the open map; the
// tribe may bury it, and a herd animal may eat from it without using it up. Logic thread only;
// the query panels read its names on the main thread.
class Remains : public VGO {
public:
    // Registered, set up and loaded; no appear animation. `ageClass` is "Mature" or "Young".
    static boost::shared_ptr<Remains> Create(const ObjInitParams& params,
                                             const std::string& ageClass);

    // VGO's set-up with the age class; called only by Create.
    void LoadVGO(const ObjInitParams& params, const std::string& ageClass);
    // VGO's, with the remains sheet.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // VGO's, then the body joins its cell unless something holds it.
    void Load() override;
    void Remove() override;
    // After VGO's: a herd animal eating from the body is fed; anyone else is refused.
    bool HandleMessage(const Telegram& telegram) override;
    // VGO's hourly step, with a decay effect when the body lost durability on the open map.
    bool Decay() override;
    // VGO's tick alone: the manager visits it only when that has work.
    TickNeeds GetTickNeeds() const override { return PeriodicTickNeeds(); }

    std::string GetDeceasedName() const { return m_deceasedName; }
    void SetDeceasedName(const std::string& name) { m_deceasedName = name; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::string m_ageClass; // "Mature" or "Young"
    std::string m_causeOfDeath;
    std::string m_deceasedName;
    bool m_returnFertility = false; // nothing in the game sets it
};

BOOST_CLASS_EXPORT_KEY(Remains)
