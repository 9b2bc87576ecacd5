#pragma once

#include "tribes/TribeData.h"
#include "world/map/MapData.h"

// A ready world and tribe for tests that start a game without the new-game screen: a
// 128 x 64 map of the default biome with river, coast and lightning, seeded by the time; three
// families and two foreign tribes.
MapData QuickStartMap();
TribeData QuickStartTribe();
