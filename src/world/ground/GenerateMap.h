#pragma once

#include "core/EnginePtrs.h"
#include "world/map/MapData.h"

// Turns a freshly set-up, empty map into the start of a new game: stacks the map type's ground
// types into heights with fertility and extraction counts, pours the initial water, carves the
// river and the coast, and runs one game day of layer updates so the water has settled before
// the first tick. A scenario start stops after the ground. The same seed, data and settings give
// the same map.
//
// Expects: the generators seeded, the clock initialised, the map given the settings and set up,
// the path engine's grids sized. Runs on one thread before the logic thread starts.
void GenerateMap(const MapData& settings, const EnginePtrs& ptrs);

// The ground steps alone (the map unit's noise and fertility draws), in ground-id order.
void GenerateGroundLayers(const MapData& settings, const EnginePtrs& ptrs);
