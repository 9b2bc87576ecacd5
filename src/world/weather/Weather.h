#pragma once

#include "shell/EnginePtrs.h"
#include "world/map/MapData.h"
#include "world/weather/WeatherPattern.h"

#include <map>
#include <utility>
#include <vector>

// The climate of the map. For now the season, the cell temperatures and the snow-cover ids that
// the ground and water layers ask for, and the saved record; the tick, the patterns and the
// weather events come with the weather work.
class Weather {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Sizes the cell grids to the map (keeping loaded values) and reads the rain level.
    void LoadXML();
    // New game only: keeps the world's settings.
    void Setup(const MapData& settings);
    // The "temperature" and "convection" patterns of the settings' map type, and the start
    // climate of a new game; they come with the weather work.
    void LoadPatterns(const MapData&) {}
    void InitClimate() {}

    // The cell's temperature as felt: 4 degrees less in a plant's shade above 30, 2 less on
    // ground 7 or more levels high above 20.
    float GetTemperature(int x, int y) const;
    void SetTemperature(int x, int y, float value);
    // The snow-cover effect shown on the cell, 0 for none.
    int GetColdEffectId(int x, int y) const
    {
        return IsInMap(x, y) ? m_coldEffects[x + y * m_width] : 0;
    }
    void RemoveColdEffect(int x, int y);
    // The ice shown on a cell: faded in on the terrain effects, slid away when it thaws.
    bool HasIceEffect(int x, int y) const;
    void AddIceEffect(int x, int y);
    void RemoveIceEffect(int x, int y);

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_humidity = 0.f;
    float m_geohumidity = 0.f;
    std::vector<std::pair<float, float>> m_humidityHistory;
    float m_vapour = 0.f;
    float m_geovapour = 0.f;
    float m_baseVapourIncrease = 0.f;
    WeatherPattern m_convection;
    float m_rainLevel = 0.f;
    WeatherPattern m_temperaturePattern;
    float m_airTemperature = 0.f;
    std::vector<std::vector<float>> m_temperatures; // [x][y]
    float m_fireTemperature = 100.f;
    float m_randomOffset = 0.f;
    std::vector<std::pair<float, float>> m_temperatureHistory;
    std::map<int, float> m_heat;
    std::vector<int> m_coldEffects; // x + y x width
    std::vector<int> m_iceEffects;
    EnginePtrs m_enginePtrs;
    int m_kind = 0;
    int m_season = 0; // 0 spring, 1 summer, 2 autumn, 3 winter
    MapData m_mapData;

private:
    bool IsInMap(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    int m_width = 0;
    int m_height = 0;
};
