#pragma once

#include "creatures/Animal.h"

// A four-legged herd animal. For now its kind; herds, brain and factory come with the creature
// work.
class Mammal : public Animal {
public:
    Mammal() { m_category = ObjType::eMammal; }

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(Mammal)
