#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>

// The settings of one world: filled by the new-game screen, kept by the game manager, copied into
// the map, and saved with it. A plain record, copied by value wherever it is handed on.
class MapData {
public:
    MapData() = default;
    ~MapData() = default;

    template <class Archive> void serialize(Archive& ar, unsigned);

    sf::Vector2i m_size{0, 0}; // width and height in cells
    std::string m_biome;       // map type: <mapType> in the "gen/<mapType>/..." data paths
    bool m_isRiver = false;
    bool m_isCoast = false;
    bool m_isLightning = false;
    bool m_isScenarioStart = false; // no water generation, scenario spawns, no events tick
    int m_chunkWidth = 32;          // tile-layer chunk size; not saved
    int m_chunkHeight = 16;
    int m_seed = 0;
    bool m_isTutorial = false;
    int m_maxAggression = 1000; // most aggressive animal kind the spawner may place
    int m_spawnRate = 1;        // herd checks per day multiplier, 0..3
    int m_gatherRegrowth = 0;   // seasonal step of plant and resource gather chances
};
