#pragma once

#include "creatures/Animal.h"
#include "creatures/DiseaseM.h"

#include <vector>

// A two-legged creature, a foreign tribe's or the player's. For now its disease module, its
// meals and the objects it makes for itself; names, hands, thoughts and clothing come with the
// two-legged creatures' work.
class Bipedal : public Animal {
public:
    // Animal's, and the disease module gets the managers.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // After Animal's: a food item's answer that it was eaten feeds the creature.
    bool HandleMessage(const Telegram& telegram) override;
    bool Attack(const boost::shared_ptr<VGO>& /*target*/) override { return false; }
    bool IsInRange(const boost::shared_ptr<VGO>& /*target*/) override { return false; }
    void GiveBirth() override {}

    // A new object of the kind inside the creature (one object-unit draw in the object
    // manager); taking it in hand or wearing it comes with the body.
    void CreateAndHold(const ObjInfo& kind);
    // One of the kinds at an object-unit draw mod their number, made inside the creature; no
    // draw for an empty list.
    void CreateOneOf(const std::vector<ObjInfo>& kinds);
    // One of the clothing kinds for the body part, as above.
    void CreateAndWear(BodyPart::Part part);

    template <class Archive> void serialize(Archive& ar, unsigned);

    DiseaseM m_diseaseM;
};

BOOST_CLASS_EXPORT_KEY(Bipedal)
