#pragma once

#include <string>

// One part of a creature's body. The same numbers index the layers of a creature's body drawing:
// the first six are the parts themselves, the rest carry held objects, tattoo, cover and hair.
class BodyPart {
public:
    // Stored as ints in saves and map keys: never renumber.
    enum Part {
        eHead = 0,
        eTorso = 1,
        eRightHand = 2,
        eLeftHand = 3,
        eRightLeg = 4,
        eLeftLeg = 5,
        eRightHeld = 6,
        eLeftHeld = 7,
        eTattoo = 8,
        eCover = 9,
        eHair = 10,
    };

    // The part a two-legged name stands for, matched exactly. Anything else, four-legged names
    // and "" included, is worn on the torso, with an alert.
    static Part PartFromName(const std::string& name);
};
