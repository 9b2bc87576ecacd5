#pragma once

#include "core/EnginePtrs.h"

#include <string>
#include <vector>

namespace testing_support {

// What is wrong with the containment of a world, a line each; empty when it holds: every
// registered object answers to the id it is found under; a container lists each of its goods
// once and only goods that name it; goods name a registered container that lists them (or, a
// creature, wears or holds them); no chain
// of containers comes back on itself; goods in a container stand on no cell, every id on a
// cell is a registered object, and every cell lists exactly the objects that lie on it. Walks
// ids 1 to the last handed out.
std::vector<std::string> ContainmentFaults(const EnginePtrs& ptrs);

} // namespace testing_support
