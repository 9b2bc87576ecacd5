#pragma once

#include "core/DDArray.h"
#include "core/EnginePtrs.h"
#include "core/HexGeometry.h"
#include "world/ground/LayerGround.h"
#include "world/water/TeleWater.h"

#include <algorithm>
#include <array>
#include <vector>

// The water of the map: surface water, ice and water soaked into the ground, whole units per
// cell. On the logic thread water runs downhill, soaks in, evaporates, fills low ground from the
// water table, seeps through the ground into springs, freezes and thaws; the river and the coast
// keep their level through two spreading records.
//
// Threads: only the logic thread (and generation before it starts) changes the layer. The main
// thread reads the water, ice and saturation grids cell by cell with relaxed atomic access, as
// the ground grids are read: a value may be one tick old, never torn.
//
// Every draw is from the water unit, and the number and order of draws is behaviour.
class LayerWater {
public:
    LayerWater() = default;

    // Keeps the pointers, reads the water constants of the current data (also after a load) and
    // sizes the grids to the map, keeping loaded values.
    void LoadXML(const EnginePtrs& ptrs);

    int GetWater(int x, int y) const { return IsInMap(x, y) ? ReadCell(m_surfaceWater, x, y) : 0; }
    int GetIce(int x, int y) const { return IsInMap(x, y) ? ReadCell(m_ice, x, y) : 0; }
    int GetSaturation(int x, int y) const
    {
        return IsInMap(x, y) ? ReadCell(m_saturation, x, y) : 0;
    }
    int GetSaturateDirection(int x, int y) const;
    int GetMaxWater() const { return m_maxNumWater; }
    // Whether some cell holds `least` water or more, from counts kept as the cells change: exact
    // up to kWaterCounted; for more, whether some cell holds kWaterCounted or more (logic
    // thread).
    bool MayHoldWater(int least) const;
    static constexpr int kWaterCounted = 63;
    int GetWaterTableHeight() const { return m_waterTableHeight; }
    float GetDryChance() const { return m_dryChance; }
    // water += n, never below 0; taking from a dry cell is logged. Re-tiles the cell.
    void AddWater(int x, int y, int n);
    void AddSaturation(int x, int y, int n);
    bool IsDeepWater(int x, int y) const { return GetWater(x, y) > m_drownWaterThreshold; }
    bool IsAtDrownDepth(int x, int y) const { return GetWater(x, y) >= m_drownWaterThreshold; }
    // The top ground can still absorb a unit.
    bool CanSaturate(int x, int y) const;
    // The cell has volume left for one more unit of water.
    bool HasRoomForWater(int x, int y) const;
    // Levels in water units: the ground, and water + ice + ground + the share of the objects.
    int GetGroundLevel(int x, int y) const
    {
        return m_ground != nullptr ? m_ground->GetHeight(x, y) * m_maxNumWater : 0;
    }
    int GetSurfaceLevel(int x, int y) const
    {
        if (!IsInMap(x, y) || m_ground == nullptr)
            return 0;
        return GetWater(x, y) + GetIce(x, y) + GetGroundLevel(x, y) +
               __atomic_load_n(&m_volumeShares[Index(x, y)], __ATOMIC_RELAXED);
    }
    // The cell's objects changed their volume (the cell tells the layer).
    void RefreshVolumeShare(int x, int y);
    void RefreshCell(int x, int y);

    void Freeze(int x, int y);
    void Thaw(int x, int y);
    // One draw r: warm enough to thaw when the cell is above 10 + r mod 10 degrees.
    bool IsThawTemperature(int x, int y);
    void ThawSome();

    // The per-tick steps the map's layer update calls, in this order (with the ground's tick
    // and ThawSome between).
    void UpdateWater();
    void UpdateSaturation();
    void UpdateFlow();

    void FlowCell(int x, int y);
    void SoakInto(int x1, int y1, int x2, int y2);
    void Evaporate();
    void ComputeSaturateDirections(int firstColumn, int endColumn);
    void FillSaturateDirections(int firstColumn, int endColumn);
    void MoveSaturation();

    // River or coast water flows through the cell.
    bool IsWaterSource(int x, int y) const;
    void ClearWaterAround(int x, int y);
    // New map: carves the river and the coast and gives the spreading records their ends.
    void GenerateRiversAndCoast();

    template <class Archive> void serialize(Archive& ar, unsigned);

    // For the map's load check: the grids as loaded hold a cell each, and the first cell value
    // out of range ("" for none) of a map of that width.
    bool HasSize(int width, int height) const;
    std::string LoadedValueFault(int width) const;

    DDArray m_surfaceWater;
    DDArray m_ice;
    int m_drownWaterThreshold = 0; // depth from which a cell counts as deep
    TeleWater m_river;
    TeleWater m_coast;
    DDArray m_saturation;
    std::vector<int> m_saturateDirections; // x + y x width; 0..5, 9 none
    int m_waterTableHeight = 0;            // also the height of river and coast cells
    EnginePtrs m_enginePtrs;
    int m_maxNumWater = 0; // water units per height level
    float m_dryChance = 0.f;
    int m_waterMoveCost = 0;  // read, not used
    int m_waterMoveSpeed = 0; // read, not used

private:
    bool IsInMap(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    int Index(int x, int y) const { return x + y * m_width; }
    int ReadCell(const DDArray& grid, int x, int y) const
    {
        return __atomic_load_n(grid.GetData() + Index(x, y), __ATOMIC_RELAXED);
    }
    // Every change of a cell's water goes through it, and the counts follow.
    void SetWater(int x, int y, int value);
    // The counts afresh, after the grid is sized or loaded.
    void CountWater();
    static int WaterCount(int water) { return std::clamp(water, 0, kWaterCounted); }
    void SetIce(int x, int y, int value);
    void SetSaturation(int x, int y, int value);
    // The neighbour in direction d, false when it is off the map.
    bool NeighbourInMap(int x, int y, int d, int& nx, int& ny) const
    {
        const sf::Vector2i cell = Neighbour({x, y}, d);
        nx = cell.x;
        ny = cell.y;
        return IsInMap(nx, ny);
    }
    int Draw();

    // Each cell's share of the surface level taken by the volume of its objects, kept here as
    // the passes read it for every cell they visit and the cells are large and scattered.
    std::vector<int> m_volumeShares; // x + y x width; relaxed atomic access
    // Cells by the water they hold, the last holding kWaterCounted or more.
    std::array<int, kWaterCounted + 1> m_cellsByWater{};
    // The map's ground, asked for a height by every level test; null without a map.
    const LayerGround* m_ground = nullptr;

    int m_width = 0;
    int m_height = 0;
};
