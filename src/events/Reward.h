#pragma once

#include "events/Objective.h"

// A temporary effect of a completed objective on one aspect of the game: while it is active,
// the consumers of its type (a creature's movement, the weather's rain, ...) add its amount.
// For now the type and amount the consumers read; choosing, counting down and saving come with
// the rewards work.
class Reward : public BaseFactor {
public:
    int m_type = 0;       // 10 movement, 11 rain, ...
    float m_amount = 0.f; // a fraction: 0.2 is 20 %
};
