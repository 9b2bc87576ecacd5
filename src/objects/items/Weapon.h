#pragma once

#include "objects/items/Item.h"

// Hand weapons, tools, throwing weapons, bows and arrows: the item of the categories Weapon and
// Projectile. For now what creation needs; damage, ranges and flight come with the weapon work.
class Weapon : public Item {
public:
    static boost::shared_ptr<Weapon> Create(const ObjInitParams& params,
                                            const std::string& material);

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(Weapon)
