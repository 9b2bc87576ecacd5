#pragma once

// A creature's movement module. For now only what the path rules and traps ask of it: whether
// the creature walks and swims, and whether it may move at all; steps, speed and stamina come
// with the creature work.
class Motor {
public:
    // 0 for an animal of the water.
    bool CanWalk() const { return m_landSpeed > 0.f; }
    bool CanSwim() const { return m_waterSpeed > 0.f; }

    float m_landSpeed = 1.f;
    float m_waterSpeed = 0.f;
    bool m_canMove = true; // false holds the creature on its cell (a trap caught it)
};
