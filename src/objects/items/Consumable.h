#pragma once

#include "objects/items/Item.h"

// Food and drink: the item of the categories Edible and RawFood. For now what creation needs and
// the food value the search for food reads; eating and the rest come with the food work.
class Consumable : public Item {
public:
    static boost::shared_ptr<Consumable> Create(const ObjInitParams& params,
                                                const std::string& material);

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_hungerRev = 0; // added to the eater's food need
};

BOOST_CLASS_EXPORT_KEY(Consumable)
