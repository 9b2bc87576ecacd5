#pragma once

#include "objects/core/VGO.h"

// A carriable thing: tools, food, containers, clothing. For now only its place in the class
// tree; its set-up, materials and decay come with the item work.
class Item : public VGO {};
