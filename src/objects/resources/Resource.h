#pragma once

#include "objects/core/VGO.h"

// A resource on the map: a deposit, reeds, a marsh. For now its set-up, its cell and its
// removal; its traits, regrowth and exposure come with the resource work.
class Resource : public VGO {
public:
    static boost::shared_ptr<Resource> Create(const ObjInitParams& params);

    // VGO's, with the resources sheet.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // VGO's, then the object joins its cell unless something holds it.
    void Load() override;
    void Remove() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(Resource)
