#pragma once

#include "creatures/Bipedal.h"

// A member of a foreign tribe walking the map. For now its kind; its tribe, brain and factories
// come with the creature work.
class Homo : public Bipedal {
public:
    Homo() { m_category = ObjType::eHomo; }

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(Homo)
