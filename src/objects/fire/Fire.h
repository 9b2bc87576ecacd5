#pragma once

#include "objects/core/VGO.h"

// A fire on the map: a camp fire the tribe keeps or a wild one. For now its set-up, its cell and
// its removal; burning, fuel, heat, light and spreading come with the fire work.
class Fire : public VGO {
public:
    static boost::shared_ptr<Fire> Create(const ObjInitParams& params);

    // VGO's, with the resources sheet.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // VGO's, then the object joins its cell unless something holds it.
    void Load() override;
    void Remove() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(Fire)
