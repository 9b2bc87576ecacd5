#pragma once

#include "creatures/Animal.h"
#include "creatures/DiseaseM.h"

// A two-legged creature, a foreign tribe's or the player's. For now its disease module; names,
// hands, thoughts and clothing come with the creature work.
class Bipedal : public Animal {
public:
    // Animal's, and the disease module gets the managers.
    void InitPtrs(const EnginePtrs& ptrs) override;

    template <class Archive> void serialize(Archive& ar, unsigned);

    DiseaseM m_diseaseM;
};

BOOST_CLASS_EXPORT_KEY(Bipedal)
