#pragma once

// What a hit on a creature takes off its health, drawn the way the struck creature draws it, from
// a copy of its object unit: one draw for the part struck, then a normal draw around the blow's
// power with a fifth of it as the deviation, times the attacker's efficiency; the defence of the
// part takes 1 % a point off, at most 80 %; the loss is truncated.

#include "core/RandGen.h"

#include <algorithm>

namespace testing_support {

inline int DrawnHealthLoss(RandUnit unit, float power, float efficiency, float defence,
                           int drawsBefore = 0)
{
    for (int i = 0; i <= drawsBefore; ++i)
        unit.Next(); // the earlier draws, then the part
    const float attack = efficiency * unit.Normal(power, power / 5.f);
    const float kept = defence >= 80.f ? 0.2f : (100.f - defence) / 100.f;
    return static_cast<int>(std::max(0.f, attack * kept));
}

} // namespace testing_support
