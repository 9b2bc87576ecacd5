#pragma once

#include "objects/core/VGO.h"

#include <string>
#include <vector>

// A resource on the map: a deposit, reeds, a marsh. It may regrow what can be gathered from it
// once a day, play an idle animation, and carry special effects, such as bad air that exposes
// the tribe's members around it to sickness every hour.
class Resource : public VGO {
public:
    // The resource, registered and set up, with the appearance animation.
    static boost::shared_ptr<Resource> Create(const ObjInitParams& params);

    // VGO's, with the resources sheet.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // VGO's, its cell unless something holds it, and its traits from the current sheet.
    void Load() override;
    // VGO's, then, while alive, the daily regrowth, the hourly exposure and the idle animation.
    bool Update() override;
    void Remove() override;

    // Every tribe member within one step, for every "ExposeAir" of the entry, rolls to catch
    // the bad air.
    void ExposeToSickness();

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::string m_animate;              // "animate"/"regular"; not saved
    std::vector<std::string> m_special; // every "stats"/"special" of the entry; not saved
};

BOOST_CLASS_EXPORT_KEY(Resource)
