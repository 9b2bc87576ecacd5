#pragma once

#include "core/ObjInfo.h"
#include "creatures/HomoSpawn.h"

#include <SFML/System/Vector2.hpp>

// Where the world events' newcomers are made. The running game has none and creates the
// creatures itself; a test hands one in to see who would come, where and when, without a
// world full of creatures.
class WorldEventSpawns {
public:
    virtual ~WorldEventSpawns() = default;
    virtual void Herd(const ObjInfo& species, sf::Vector2i cell, bool migrating) = 0;
    virtual void EnteringTribe(const ObjInfo& species, int min, int max, const HomoSpawn& group,
                               sf::Vector2i cell) = 0;
    virtual void Raid(int tribeID, int count) = 0;
    virtual void Nomad(sf::Vector2i cell) = 0;
};
