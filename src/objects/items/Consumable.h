#pragma once

#include "objects/items/Item.h"

// Food and drink, and the herbs used as remedies: the item of the categories Edible and RawFood.
// Eating is two telegrams: the eater sends 2, the food answers 3 at once and leaves the world at
// the next removal pass, so the eater reads the values while the food is still registered.
class Consumable : public Item {
public:
    static boost::shared_ptr<Consumable> Create(const ObjInitParams& params,
                                                const std::string& material);

    // Item's, then the four restoring values from the current sheet: saves do not keep them.
    void Load() override;
    // VGO's first (destroy, burn); then 2, "eat me", which is answered and removes the food.
    bool HandleMessage(const Telegram& telegram) override;

    int GetThirstRev() const { return m_thirstRev; }
    int GetHungerRev() const { return m_hungerRev; }
    int GetDiseaseRev() const { return m_diseaseRev; }
    int GetBodyRev() const { return m_bodyRev; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_thirstRev = 0;  // added to the eater's water need
    int m_hungerRev = 0;  // added to the eater's food need
    int m_diseaseRev = 0; // strength against disease as a remedy
    int m_bodyRev = 0;    // strength against injury as a remedy
};

BOOST_CLASS_EXPORT_KEY(Consumable)
