#pragma once

// A creature's needs, each on a scale from 0 (exhausted) to 100 (satisfied). For now the two that
// eating writes; sleep, the starting draw and the death test come with the creature work.
// Writers change the values directly and nothing clamps them: a meal may push a need past 100.
class NeedsM {
public:
    float m_water = 0.f;
    float m_food = 0.f;
};
