#pragma once

#include "objects/items/Item.h"

// Clothing: the item of the category Clothing. For now what creation needs; the body part and
// the wearing come with the clothing work.
class Wearable : public Item {
public:
    static boost::shared_ptr<Wearable> Create(const ObjInitParams& params,
                                              const std::string& material);

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(Wearable)
