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
    // The people of the tribe, on and off the map; a member's death passes -1. Unbounded.
    void AddPopulation(int n) { m_population += n; }
    int GetPopulation() const { return m_population; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_population = 0;
};

BOOST_CLASS_EXPORT_KEY(HomoTribe)
