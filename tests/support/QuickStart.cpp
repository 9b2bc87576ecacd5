/*
 * Fills in the map and tribe values a new game is set up from; all are fixed except the map's
 * seed, which comes from the clock.
 */
#include "support/QuickStart.h"

#include <ctime>

MapData QuickStartMap()
{
    MapData map;
    // Columns by rows: 128 * 64 = 8192 cells.
    map.m_size = sf::Vector2i(128, 64);
    map.m_biome = "Default";
    map.m_isRiver = true;
    map.m_isCoast = true;
    map.m_isLightning = true;
    // Whole seconds, so two calls within the same second get the same seed.
    map.m_seed = static_cast<int>(std::time(nullptr));
    map.m_gatherRegrowth = 20;
    return map;
}

TribeData QuickStartTribe()
{
    TribeData tribe;
    tribe.SetName("Vudazed");
    tribe.SetStartMembers(3);
    tribe.SetNumForeignTribes(2);
    tribe.SetTattoo("TattooSpiral");
    tribe.SetColour(sf::Color(170, 125, 90)); // the members' skin; black by default
    tribe.SetTattooColour(sf::Color(40, 60, 140));
    tribe.SetHairColour(sf::Color(45, 32, 24));
    tribe.SetAvgProsperity(2500.f);
    tribe.SetFlag(true); // diseases
    tribe.SetInfluenceOverlay("BorderInfluence");
    tribe.SetStockpileOverlay("BorderStockpile");
    tribe.SetWorkAreaOverlay("BorderWorkArea");
    return tribe;
}
