#pragma once

#include "objects/items/Item.h"

// A container item (bags, waterskins, baskets): the item of the category Bag. For now what
// creation needs and the water it keeps; its capacity comes with the container work.
class Storage : public Item {
public:
    static boost::shared_ptr<Storage> Create(const ObjInitParams& params,
                                             const std::string& material);

    template <class Archive> void serialize(Archive& ar, unsigned);
    int m_aqua = 0;            // water held
    bool m_cleanWater = false; // the water held is clean
};

BOOST_CLASS_EXPORT_KEY(Storage)
