#pragma once

#include "objects/core/VGO.h"

// A building: stands on one cell (or seven when oversize), may block passage, holds at most one
// occupant and stored objects up to a volume. For now what the map asks of it; its set-up from
// the sheet, traps, storage and drawing come with the building work.
class Building : public VGO {
public:
    bool IsPassable() const { return !m_impassable; }
    bool IsOccupied() const { return m_occupant > 0; }
    // The room left for stored objects, never below 0: m_maxVolume minus the volume of the
    // registered contents, taken in order.
    float GetFreeVolume() const;

    float m_maxVolume = 0.f;
    bool m_overSize = false;
    int m_occupant = -1; // creature using the building; none at 0 or below
    int m_damage = 0;
    bool m_capture = false;
    bool m_active = false;
    float m_maxWeight = 0.f;
    bool m_impassable = false;
    bool m_monument = false;
};
