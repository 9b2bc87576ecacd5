#pragma once

#include "Manifest.h"

#include <SFML/Config.hpp>

#include <vector>

// Mono 16-bit samples of one sound or music entry, and the rate they are meant for. Everything
// is computed from the manifest's parameters and seeds, so each run gives the same samples.
struct SoundData {
    unsigned sampleRate = 44100;
    std::vector<sf::Int16> samples;
};

SoundData MakeSound(const ManifestEntry& entry);
