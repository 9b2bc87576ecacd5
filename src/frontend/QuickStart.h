#pragma once

#include "tribes/TribeData.h"
#include "world/map/MapData.h"

// The world and tribe a new game gets until the new-game screen lets the player choose: a
// 128 x 64 map of the default biome with river, coast and lightning, seeded by the time; three
// families and two foreign tribes.
MapData QuickStartMap();
TribeData QuickStartTribe();
