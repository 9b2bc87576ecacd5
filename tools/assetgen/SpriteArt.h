#pragma once

#include "Manifest.h"

#include <SFML/Graphics/Image.hpp>

// Draws one sprite of the manifest into an image of its size. Pure CPU work: the build has no
// display, so there is no GL context and captions use the small pixel font built in here.
sf::Image DrawSprite(const ManifestEntry& entry);
