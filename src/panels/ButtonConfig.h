#pragma once

#include <string>

// A building chosen to place: its group and entry element names in the building sheet and its
// flags. The side sub-menu keeps the choice; the image picker opens with a copy.
struct ButtonConfig {
    std::string type; // the group element, "Hut"
    std::string name; // the entry element, "Longhouse"
    bool overSize = false;
    bool isSoil = false;
    bool unique = false;
};
