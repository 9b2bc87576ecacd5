#pragma once

#include <string>

// One discovery of a foreign tribe (what lets the player learn about it) or one of its relation
// modifiers (what pushes its relation with the player's tribe): a type of "tribeRelation" in
// "data/tribes.xml", a weight, the measure of the player's tribe that drives it, for a
// discovery the relation type it brings, and the tribe it belongs to. A plain value.
class TribeDiscoverData {
public:
    template <class Archive> void serialize(Archive& ar, unsigned);

    std::string m_type;
    float m_value = 1.f; // a discovery's is 1; a modifier's -2, -1, 1 or 2
    std::string m_measure;
    std::string m_leadsTo; // empty for a modifier
    int m_tribeID = -1;
};
