#pragma once

#include "objects/items/Item.h"

// Food and drink. For now only the food value, which the search for food reads; eating and the
// rest come with the food work.
class Consumable : public Item {
public:
    int m_hungerRev = 0; // added to the eater's food need
};
