#pragma once

#include "creatures/BodyPart.h"
#include "objects/items/Item.h"

// Clothing: the item of the category Clothing. Worn on one body part, it adds its armour to that
// part's defence and its insulation to the wearer's warmth; the body reads both.
class Wearable : public Item {
public:
    static boost::shared_ptr<Wearable> Create(const ObjInitParams& params,
                                              const std::string& material);

    // Item's, then armour and insulation from the current sheet, so they follow the data files
    // after a load while the body part comes from the save.
    void Load() override;
    // Item's, then the body part the entry names (the torso, with an alert, for none).
    void LoadItem(const ObjInitParams& params, const std::string& material) override;

    float GetArmor() const { return m_armor; }
    float GetInsulation() const { return m_insulation; }
    BodyPart::Part GetBodyPart() const { return m_bodyPart; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_insulation = 0.f;
    float m_armor = 0.f;
    BodyPart::Part m_bodyPart = BodyPart::eTorso;
};

BOOST_CLASS_EXPORT_KEY(Wearable)
