#pragma once

#include "core/Archive.h"
#include "tribes/GenTribe.h"

#include <string>

// A foreign tribe, living off the map. For now its name, id and the members that visit or raid
// the map; population, knowledge and relations come with the tribe work.
class HomoTribe : public GenTribe {
public:
    // Names the tribe (its id is already set).
    void Init(const std::string& name) { m_name = name; }

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(HomoTribe)
