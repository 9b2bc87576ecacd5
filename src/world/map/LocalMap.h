#pragma once

#include "core/EnginePtrs.h"
#include "core/HexGeometry.h"
#include "core/ObjInfo.h"
#include "objects/spawning/SpawnData.h"
#include "render/BorderVertex.h"
#include "render/EffectVertex.h"
#include "render/ObjVertex.h"
#include "render/TileLayer.h"
#include "world/ground/LayerGround.h"
#include "world/map/MapCell.h"
#include "world/map/MapData.h"
#include "world/map/MapSegment.h"
#include "world/map/StepCounts.h"
#include "world/water/LayerWater.h"
#include "world/weather/Weather.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class RenderTarget;
}
namespace tinyxml2 {
class XMLDocument;
}
class Camera;
class VGO;

// The four sides of the map.
namespace MapSide {
enum Side { eTop = 0, eRight = 1, eBottom = 2, eLeft = 3 };
}

// The world map of one running game: W x H hex cells and everything that lives per cell or
// covers the whole map (ground, water, weather, settings, animal segments, resource patches and
// the drawables that show it). Cells hold object ids, never objects.
//
// Threads: the logic thread changes the map (tick, objects, tasks, tribes); the main thread
// draws it and reads it for the panels. The map has no lock of its own: the cells guard their
// overlays, designation and object lists with the designation lock, which also guards the sprite
// scale; the drawables and the light slots guard themselves. Random draws come from fixed units
// of the generators, and their number and order are part of the behaviour: a loaded game replays
// each unit's count.
class LocalMap {
public:
    LocalMap();
    ~LocalMap();
    LocalMap(const LocalMap&) = delete;
    LocalMap& operator=(const LocalMap&) = delete;

    // Set-up.
    void InitPtrs(const EnginePtrs& ptrs);
    void SetMapData(const MapData& mapData);
    // Builds the drawables and the cells and reads the map's data; after SetMapData for a new
    // game, after loading for a loaded one.
    void Init();
    void SetupWeather();
    // Once a loaded game's objects are back on their cells: each cell's saved object order.
    void RestoreCellOrders();

    // The running game's tick (logic thread) and frame (main thread).
    // One tick of the map layers (the generation runs a day of them ahead).
    void UpdateLayers();
    // The map tick: the weather, the layers, then every 450 ticks (7 with the debug panel's
    // "FasterPlants") the regrowth of the next strip of an eighth of the map.
    void Update();
    // The next strip: from the last one's end (from column 0 past the map), W / 8 columns.
    void AdvanceGrowthStrip();
    // One step of both effect arrays.
    void UpdateEffects();
    // Every 0.25 s, also while paused: the rain's sound, the objects' loops and flowing water
    // within 10 cells of the view's middle, and the map type's day or night loop.
    void UpdateAmbientSound(Camera* camera);
    // Re-tiles the ground and water of every cell, columns outer.
    void RefreshAllTiles();
    // The building's quad takes its current image (the large quads for an oversize one);
    // nothing for an id no longer registered.
    void UpdateObjectVertex(int id);
    // The map view of a frame into the target, whose view shows `view` (world pixels): the
    // ground, the water, the objects, then the cells of the column and row ranges ([first, end)).
    void DrawView(sf::RenderTarget& target, const sf::IntRect& view, std::pair<int, int> columns,
                  std::pair<int, int> rows, Camera* camera);
    // The ground pass: uniforms, ground tiles with the light shader, ground effects, the
    // stockpile and work-area borders when shown, the buildings, the influence border when shown.
    void DrawGround(sf::RenderTarget& target, const sf::IntRect& view);
    // The water tiles with the water shader.
    void DrawWater(sf::RenderTarget& target, const sf::IntRect& view);
    // The overlays and designations of the cells in [first, end) both ways, then the object
    // effects.
    void DrawCells(sf::RenderTarget& target, int firstColumn, int endColumn, int firstRow,
                   int endRow);

    // Cells, overlays, buildings, lights, patches.
    void SetCellOverlay(int x, int y, const std::string& name, bool large);
    void ClearCellOverlay(int x, int y, const std::string& name);
    void SetBuildingAround(int x, int y, const boost::shared_ptr<VGO>& building);
    void RemoveBuildingAround(int x, int y);
    void RemoveFireAt(int x, int y); // the cell is not checked: callers pass an object's cell
    // The fire objects listed on each cell, counted as the cells take and drop them (logic
    // thread): the weather's cell pass reads these rather than every cell's objects. By cell
    // (x + y x width), only cells with one or more.
    void CountFire(int x, int y, int change);
    const std::map<int, int>& GetFireCells() const { return m_fireCells; }
    void SetCellObjectsForbidden(int x, int y, bool forbidden);
    void AddLight(int x, int y);
    void RemoveLight(int x, int y);
    void PlaceResourcePatch(int x, int y, const ResourceData& resource);
    std::vector<std::pair<sf::Vector2i, ResourceData>>& GetResourcePatches();
    bool HasResourcePatch(int x, int y) const;
    void FloodAround(int x, int y);

    // Cell tests.
    bool IsInMap(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_mapData.m_size.x && y < m_mapData.m_size.y;
    }
    static bool IsInGrid(int x, int y, int width, int height)
    {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    bool IsEdgeCell(int x, int y) const;
    // For a cell of the map (not checked): the top ground, the building, the cell's own flag.
    // Inline, one record of the passage array: the path searches ask for every neighbour.
    bool IsPassable(int x, int y) const { return PassageAt(x, y).IsClear(); }
    // For a cell of the map (not checked): its objects' and building's move cost plus its top
    // ground's, and the extra cost of the "Radiru" cost type.
    float GetMoveCost(int x, int y) const { return PassageAt(x, y).GetTotalMoveCost(); }
    float GetPathCost(int x, int y) const { return PassageAt(x, y).GetPathCost(); }
    bool IsCellReserved(int x, int y) const;
    // How many cells have each least step (StepCounts). A cell or the ground layer that changes
    // a record of the passage array tells the map, with the record's least step before.
    const StepCounts& GetStepCounts() const { return m_stepCounts; }
    void PassageChanged(int leastStepBefore, const CellPassage& record)
    {
        m_stepCounts.Change(leastStepBefore, record);
    }

    // Neighbours and edges.
    std::vector<sf::Vector2i> GetNeighbourCells(int x, int y) const;
    static std::vector<sf::Vector2i> GetNeighbourCellsIn(int x, int y, int width, int height);
    std::vector<sf::Vector2i> GetEdgeNeighbours(int x, int y, bool passableOnly) const;
    std::vector<sf::Vector2i> GetEdgeCells(int side) const;
    sf::Vector2i GetWaterNeighbour(int x, int y);
    sf::Vector2i RandomPassableNeighbour(int x, int y);
    sf::Vector2i RandomFreeNeighbour(int x, int y);

    // Random cells.
    sf::Vector2i RandomCell();
    sf::Vector2i RandomEdgeCell(bool passable, bool retry);
    sf::Vector2i RandomOnEdge(int side, bool passable, bool retry);
    sf::Vector2i RandomOnTopOrBottomEdge();
    sf::Vector2i RandomCellInRadius(int x, int y, int radius, bool roomy);
    sf::Vector2i RandomWaterCellInRadius(int x, int y, int radius);
    int NextBaseRandom();
    int NextMapRandom();

    // Objects near cells.
    std::vector<int> GetObjectIDsInArea(int x, int y, int radius) const;
    bool IsVGOAdj(const boost::shared_ptr<VGO>& object, int x, int y, bool freeOnly) const;
    // See MapSegmentM::GetAnimalsNear.
    std::vector<int> GetAnimalsNear(int x, int y, int reach = MapSegmentM::kAnyReach);
    boost::shared_ptr<VGO> FindClosestFreeBuilding(int x, int y, const ObjInfo& info,
                                                   float minFreeVolume) const;
    sf::Vector2i FindObjectCell(int id) const; // (-1, -1) when no cell lists it

    // Growth chances of a cell, 0 or more; 0 where CanGrow says no. Regrowth asks both kinds of
    // a cell and passes CanGrow's answer, read once while nothing on the cell changed.
    float GetTreeGrowChance(int x, int y) const { return GetTreeGrowChance(x, y, CanGrow(x, y)); }
    float GetBushGrowChance(int x, int y) const { return GetBushGrowChance(x, y, CanGrow(x, y)); }
    float GetTreeGrowChance(int x, int y, bool canGrow) const;
    float GetBushGrowChance(int x, int y, bool canGrow) const;
    // The common conditions of the growth chances, with F = the top ground's whole fertility.
    bool CanGrow(int x, int y) const;

    // Tiles.
    // Chooses the cell's ground tile (with the ground's alternative image and orientation
    // draws) and shades it by height.
    void RefreshGroundTile(int x, int y);
    // Shows the cell's water: "Empty" when dry, else "Water", more opaque when deep.
    void RefreshWaterTile(int x, int y);
    // Scale of every overlay sprite; the UI sets it. Guarded by the designation lock.
    void SetCellScale(float scale);
    float GetCellScale() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::vector<std::vector<MapCell>> m_cells; // [x][y]
    std::vector<std::pair<sf::Vector2i, ResourceData>> m_resourcePatches;
    float m_cellCapacity = 0.f;
    float m_cellScale = 1.f;
    TileLayer m_groundTiles;
    std::vector<int> m_groundTileIds; // x + y x W
    std::vector<int> m_waterTileIds;
    TileLayer m_waterTiles;
    ObjVertex m_buildingQuads;      // 80 x 80 building images
    ObjVertex m_largeBuildingQuads; // 176 x 208 (oversize buildings)
    BorderVertex m_borders;
    EffectVertex m_objectEffects;
    EffectVertex m_groundEffects;
    Weather m_weather;
    LayerWater m_waterLayer;
    LayerGround m_groundLayer;
    sf::Vector2i m_growthStrip{0, 0}; // first and end column of the regrowth strip
    const tinyxml2::XMLDocument* m_localMapSheet = nullptr;
    EnginePtrs m_enginePtrs;
    MapData m_mapData;
    std::string m_daySound;
    std::string m_nightSound;
    MapSegmentM m_segments;

private:
    std::map<int, int> m_fireCells;
    // x + y x W, each cell's own; the ground layer mirrors its share into it.
    std::vector<CellPassage> m_passages;
    StepCounts m_stepCounts; // of m_passages

    int Width() const { return m_mapData.m_size.x; }
    int Height() const { return m_mapData.m_size.y; }
    const CellPassage& PassageAt(int x, int y) const { return m_passages[x + y * Width()]; }
    // The first in-map neighbour, from a random direction, that passes the test; (x, y) when
    // none does. One map draw.
    template <class Test> sf::Vector2i RandomNeighbourWhere(int x, int y, Test test);
    template <class Test> sf::Vector2i RandomCellInRadiusWhere(int x, int y, int radius, Test test);
    float InfluenceAndFloor(int x, int y, float chance) const;
    // Checks a loaded map against its own size: a damaged file must fail the load rather than be
    // indexed out of bounds later.
    void CheckLoaded();
    // The longest side a loaded map may have, far above the sizes a new game offers.
    static constexpr int kMaxSide = 4096;
};
