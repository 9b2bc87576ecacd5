#pragma once

#include "core/Archive.h"
#include "tribes/GenTribe.h"

#include <string>

// A foreign tribe, living off the map. For now its name, id and the members that visit or raid
// the map; population, knowledge and relations come with the tribe work.
class HomoTribe : public GenTribe {
public:
    // Names the tribe (its id is already set).
    void Init(const std::string& name) override { GenTribe::Init(name); }
    // The people of the tribe, on and off the map; a member's death passes -1. Unbounded.
    void AddPopulation(int n) { m_population += n; }
    int GetPopulation() const override { return m_population; }
    // The tribe's phase within the game hour.
    int GetHourOffset() const { return m_hourOffset; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_population = 0;
    int m_hourOffset = 0;
};

BOOST_CLASS_EXPORT_KEY(HomoTribe)
