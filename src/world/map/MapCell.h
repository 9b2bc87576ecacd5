#pragma once

#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "world/map/CellPassage.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class RenderTarget;
}
class ArtManager;
class LocalMap;
class VGO;

// How an overlay or designation image is placed on its cell.
class BuildAssignData {
public:
    BuildAssignData() = default;
    BuildAssignData(bool overSize, int rotation) : m_overSize(overSize), m_rotation(rotation) {}

    bool operator==(const BuildAssignData& other) const
    {
        return m_overSize == other.m_overSize && m_rotation == other.m_rotation;
    }

    template <class Archive> void serialize(Archive& ar, unsigned);

    bool m_overSize = false; // large-sprite origin (88, 104) instead of (40, 40)
    int m_rotation = 0;      // steps of 60 degrees
};

using CellOverlay = std::pair<std::string, BuildAssignData>;

// One hex cell of the map: the ids of the objects standing on it, the building covering it, the
// volume and move modifiers they add, the named overlay images of the task markers and one build
// designation. Adding objects keeps the sums right and sheds loose objects to neighbouring cells
// when the cell is over capacity.
//
// Threads: the logic thread alone changes objects, building and sums, taking the designation
// lock only around the list and sum writes; it reads them without the lock. The main thread
// reads copies taken under the lock (GetObjectIDs, GetOverlays, GetDesignation). The overlays and
// the designation are guarded by the lock on both threads.
class MapCell {
public:
    MapCell() = default;
    MapCell(const MapCell& other);
    MapCell& operator=(const MapCell& other);

    // The map points its own cells at itself and at their places in its passage array. A copy
    // takes the values alone, into a record of its own.
    void SetPtrs(ArtManager* artManager, LocalMap* map, CellPassage& passage);
    void SetPos(int x, int y);
    sf::Vector2i GetPos() const { return sf::Vector2i(m_x, m_y); }

    // Objects.
    void AddObject(int id);
    // The same for a caller that holds the registered object: no second lookup.
    void AddObject(const VGO& object);
    void UnaddObject(int id);
    // Moves gatherable objects, last added first, to random neighbours with room until the cell
    // is within capacity.
    void SpillOverflow();
    std::vector<boost::shared_ptr<VGO>> GetVGOOnCell() const;
    boost::shared_ptr<VGO> GetObjectOfType(ObjType::Type type) const;
    std::vector<int> GetObjectIDsByInfo(const ObjInfo& info) const;
    int CountAnimals() const;
    bool HasFire() const;
    // A plant or a resource is listed here, a dead one too until it is gone: nothing else grows
    // on the cell. Counted as objects are added and unadded, for any thread.
    bool HasPlantOrResource() const;
    // A copy of the object ids, for any thread.
    std::vector<int> GetObjectIDs() const;
    // The same into a vector of the caller's, whose room is kept from one call to the next.
    void CopyObjectIDs(std::vector<int>& into) const;
    // After a load: the objects listed themselves in id order as they loaded, and take the order
    // the save kept instead, since draws among a cell's objects go by it. Ids the save did not
    // list (an older save) keep their place behind those it did.
    void RestoreSavedOrder();

    // Sums. Negative results are logged, not clamped.
    void AddMoveCostSpeed(float cost, float speed);
    void AddVolume(float volume);
    bool CanFitVolume(float volume) const;
    float GetVolumeUsed() const;
    // The cell's own modifiers plus those of its top ground.
    float GetMoveCost() const;
    float GetMoveSpeed() const;
    float GetPathCost() const { return m_passage->GetPathCost(); }
    void SetPathCost(float cost);
    bool IsPassable() const { return m_passage->IsPassable(); }
    void SetPassable(bool passable) { m_passage->SetPassable(passable); }

    // Building.
    int GetBuildingID() const;
    bool HasBuilding() const { return GetBuildingID() > 0; }
    boost::shared_ptr<VGO> GetBuilding() const;
    bool HasBuildingOfType(ObjType::Type type) const;
    void SetBuilding(int id);
    void RemoveBuilding();
    // Mirrors whether the building on the cell bars the way into the passage record; the cell
    // does it as its building changes, a building as its own impassability changes.
    void RefreshBuildingPassage();

    // Overlays: named images, each name once per cell.
    void AddOverlay(const std::string& name, bool large, int rotation);
    void RemoveOverlay(const std::string& name);
    void AddOverlaySprite(const std::string& name, bool large, int rotation);
    void SetSpriteScale(float scale);
    std::list<CellOverlay> GetOverlays() const;
    int GetOverlaySpriteCount() const;
    // A copy of the overlay sprites, in overlay order.
    std::list<sf::Sprite> GetOverlaySprites() const;

    // The build designation: an empty name means none.
    void SetBuildDesignation(const std::string& name, bool large, int rotation);
    void ClearBuildDesignation();
    void SetDesignationSprite(const std::string& name, bool large, int rotation);
    CellOverlay GetDesignation() const;
    sf::Color GetDesignationColour() const;

    // Rebuilds the overlay and designation sprites from the lists (after a load).
    void RefreshSprites();
    void Draw(sf::RenderTarget& target);

    // The designation lock: a leaf of the global lock order, shared by every cell, also guarding
    // the map's sprite scale. Re-entrant, as guarded operations call each other.
    static std::recursive_mutex& DesignationLock();

    // Reads a cell's record of the saves that kept one per cell (the map now saves CellBlocks).
    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    friend class CellBlocks;

    void CopyFrom(const MapCell& other);
    // The map counts its records' least steps: a change to the cell's record tells it.
    void PassageChanged(int leastStepBefore) const;
    void RefreshBuildingPassage(const boost::shared_ptr<VGO>& building);
    // The moves a spill records, applied in that order once the walk is done.
    struct SpillMove {
        boost::shared_ptr<VGO> object;
        sf::Vector2i target;
    };

    int m_x = 0;
    int m_y = 0;
    CellPassage m_ownPassage; // until the map points the cell at its place
    CellPassage* m_passage = &m_ownPassage;
    float m_moveSpeed = 1.f;
    // What lies on the cell, in ten-thousandths of a volume: an object adds and later takes off
    // the same whole number, so the sum comes back to 0 exactly. A float sum of many small
    // volumes drifted, and a cell emptied of them could end just below 0.
    std::int64_t m_volumeUnits = 0;
    LocalMap* m_map = nullptr;
    std::vector<int> m_objectIDs;  // in the order added
    int m_plantsAndResources = 0;  // among m_objectIDs
    std::vector<int> m_savedOrder; // the ids a load read, until RestoreSavedOrder
    ArtManager* m_artManager = nullptr;
    std::list<CellOverlay> m_overlays;
    std::list<sf::Sprite> m_overlaySprites; // one per overlay, same order
    CellOverlay m_designation;
    // Made with a designation, gone with it: few cells have one.
    std::unique_ptr<sf::Sprite> m_designationSprite;
};
