#pragma once

#include "core/DDArray.h"
#include "shell/EnginePtrs.h"

#include <vector>

// The water of the map: surface water, ice and water soaked into the ground, whole units per
// cell. For now its set-up, its queries and the plain water change; the flow, soaking, seepage,
// freezing and the river and coast come with the water work.
class LayerWater {
public:
    // Sizes the grids to the map (keeping loaded values) and reads the water constants.
    void LoadXML(const EnginePtrs& ptrs);
    // Re-tiles the water of one cell; comes with the water work.
    void RefreshCell(int, int) {}

    int GetWater(int x, int y) const;
    int GetIce(int x, int y) const;
    int GetSaturation(int x, int y) const;
    int GetMaxWater() const { return m_maxNumWater; }
    bool IsDeepWater(int x, int y) const { return GetWater(x, y) > m_drownWaterThreshold; }
    bool IsAtDrownDepth(int x, int y) const { return GetWater(x, y) >= m_drownWaterThreshold; }
    // water += n; taking from a dry cell is logged and applied all the same.
    void AddWater(int x, int y, int n);
    void AddSaturation(int x, int y, int n);
    // One water-unit draw r: warm enough to thaw when the cell is above 10 + r mod 10 degrees.
    bool IsThawTemperature(int x, int y);

    template <class Archive> void serialize(Archive& ar, unsigned);

    DDArray m_surfaceWater;
    DDArray m_ice;
    int m_drownWaterThreshold = 0; // depth from which a cell counts as deep
    DDArray m_saturation;
    std::vector<int> m_saturateDirections; // x + y x width; 9 none
    int m_waterTableHeight = 0;
    EnginePtrs m_enginePtrs;
    int m_maxNumWater = 0; // water units per height level

private:
    bool IsInMap(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_surfaceWater.GetWidth() && y < m_surfaceWater.GetHeight();
    }
};
