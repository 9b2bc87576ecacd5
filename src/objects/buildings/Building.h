#pragma once

#include "objects/core/VGO.h"

#include <atomic>

class ObjVertex;
class UserTribe;

// A building: stands on one cell (or seven when oversize), may block passage, holds at most one
// occupant and stored objects up to a volume. Homes and pits join the tribe's stockpiles, a
// burial keeps the tribe's history of the dead, and a trap springs on the first animal or
// stranger that steps on it.
class Building : public VGO {
public:
    // The building with its achievements; there is no appearance animation.
    static boost::shared_ptr<Building> Create(const ObjInitParams& params);

    // VGO's, no occupant, the first image (a trap starts armed), the default stockpile for a
    // home or pit, and the plants under it cleared.
    void LoadVGO(const ObjInitParams& params) override;
    // VGO's, with the building sheet.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // Its quad in the map's building array, VGO's, the manager's list, the cells it covers,
    // its stats and its minimap marker.
    void Load() override;
    // Buildings are drawn through the map's building quads.
    void Draw(sf::RenderTarget& target) override;
    // VGO's, then wetness of stores on soaked ground and the trap.
    bool Update() override;
    void Remove() override;
    bool HandleMessage(const Telegram& telegram) override;
    void SetScreenPos(sf::Vector2f point) override;
    // The oversize image box is centred on the cell.
    sf::Vector2f GetTilePos(float dx, float dy) const override;
    sf::Vector2f GetTileCentre(float dx, float dy) const override;
    // VGO's; a carcass laid in a burial goes into the tribe's history.
    void AddContent(int id) override;

    bool IsPassable() const { return !m_impassable; }
    // The cells the building covers take the change into their passage records.
    void SetImpassable(bool impassable);
    bool IsMonument() const { return m_monument; }
    bool IsOccupied() const { return m_occupant > 0; }
    // A second occupant is refused with a log line; the first stays.
    void SetOccupant(int id);
    void ClearOccupant() { m_occupant = -1; }
    // The room left for stored objects, never below 0: m_maxVolume minus the volume of the
    // registered contents, taken in order.
    float GetFreeVolume() const;
    // Active shows the "default" image (a trap: armed); inactive the "inactive" one, or the
    // default where the entry has none.
    void SetImage(bool active);
    bool IsActive() const { return m_active; }
    float GetMaxWeight() const { return m_maxWeight; }
    // The trap's blow: its damage at full efficiency, struck by the trap itself.
    AttackPower GetDamageInfo() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_maxVolume = 0.f;
    bool m_overSize = false;
    int m_occupant = -1; // creature using the building; none at 0 or below
    int m_damage = 0;
    bool m_capture = false;
    bool m_active = false;
    float m_maxWeight = 0.f;
    bool m_monument = false;

private:
    // Read by the main thread's designation queries while a new building is still being set up.
    std::atomic<bool> m_impassable{false};
    // The map's quad array of the building's size, or null without a map.
    ObjVertex* BuildingQuads() const;
    // The cells the building covers: its own and, when oversize, the neighbours on the map.
    std::vector<sf::Vector2i> FootprintCells(bool overSize) const;
    // Marks (or clears) the cells the building covers; off the map there are none.
    void SetFootprint(bool on);
    UserTribe* GetUserTribe() const;
    // The first Homo or Mammal on the cell springs an armed trap.
    void UpdateTrap();
};

BOOST_CLASS_EXPORT_KEY(Building)
