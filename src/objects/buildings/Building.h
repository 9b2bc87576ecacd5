#pragma once

#include "objects/core/VGO.h"

class ObjVertex;

// A building: stands on one cell (or seven when oversize), may block passage, holds at most one
// occupant and stored objects up to a volume. For now its set-up, the cells it covers and its
// removal; traps, storage rules, images and achievements come with the building work.
class Building : public VGO {
public:
    static boost::shared_ptr<Building> Create(const ObjInitParams& params);

    // VGO's, with no occupant.
    void LoadVGO(const ObjInitParams& params) override;
    // VGO's, with the building sheet.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // Its quad in the map's building array, VGO's, the manager's list, the cells it covers and
    // its stats.
    void Load() override;
    void Remove() override;
    // The oversize image box is centred on the cell.
    sf::Vector2f GetTilePos(float dx, float dy) const override;
    sf::Vector2f GetTileCentre(float dx, float dy) const override;

    bool IsPassable() const { return !m_impassable; }
    bool IsOccupied() const { return m_occupant > 0; }
    // The room left for stored objects, never below 0: m_maxVolume minus the volume of the
    // registered contents, taken in order.
    float GetFreeVolume() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_maxVolume = 0.f;
    bool m_overSize = false;
    int m_occupant = -1; // creature using the building; none at 0 or below
    int m_damage = 0;
    bool m_capture = false;
    bool m_active = false;
    float m_maxWeight = 0.f;
    bool m_impassable = false;
    bool m_monument = false;

private:
    // The map's quad array of the building's size, or null without a map.
    ObjVertex* BuildingQuads() const;
    // Marks (or clears) the cells the building covers; off the map there are none.
    void SetFootprint(bool on);
};

BOOST_CLASS_EXPORT_KEY(Building)
