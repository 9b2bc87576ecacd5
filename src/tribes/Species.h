#pragma once

#include "core/ObjInfo.h"

#include <string>

// What kind of creature a foreign tribe consists of: the data entry its members are made from,
// and the species description. A plain value.
class Species {
public:
    template <class Archive> void serialize(Archive& ar, unsigned);

    std::string m_description;
    ObjInfo m_info; // the members' creature entry
};
