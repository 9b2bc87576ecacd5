#pragma once

#include "core/EnginePtrs.h"
#include "core/RelaxedCell.h"
#include "world/map/MapData.h"
#include "world/weather/WeatherPattern.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The name of a weather kind 0..8 ("Sunshine" ... "Snowing"); "" for any other.
std::string WeatherKindName(int kind);

// The climate of the map: the season, the weather kind, the air temperature and one temperature
// per cell, the heat of fires, the air's humidity and the ground vapour that builds up until it
// rains; and the weather's events: rain, snow, heatwaves, coldwaves, lightning, snow cover and
// ice.
//
// Kinds: 0 sunshine, 1 moonlight, 2 heatwave, 3 rain, 4 torrential rain, 5 thunder, 6 coldwave,
// 7 cloudy, 8 snow (4, 5 and 7 are never entered). Seasons: 0 spring .. 3 winter. Every draw is
// of the map unit; the temperature's deviations are seeded normals, the same every day.
//
// Threads: the tick runs on the logic thread; the main thread reads values for the panels. The
// weather lock (a leaf) guards the heat map and the two histories, which the weather chart
// copies while they grow. The HUD's weather box is set through the UI request queue.
class Weather {
public:
    using History = std::vector<std::pair<float, float>>; // (day + day fraction, value)

    Weather() = default;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Sizes the cell grids to the map (keeping loaded values) and reads the rain level.
    void LoadXML();
    // New game only: the random offset, moonlight, the starting season and the vapour.
    void Setup(const MapData& settings);
    // The "temperature" and "convection" patterns of the map type, then the air temperature (a
    // loaded game keeps its saved one).
    void LoadPatterns(const MapData& settings);
    // New game only: every cell at the air's temperature, half-saturated air.
    void InitClimate();
    // One tick: season, air temperature, cell temperatures, the hourly climate and kind rules,
    // then the current kind's precipitation or cold.
    void Update();

    // The cell's temperature as felt: 4 degrees less in a plant's shade above 30, 2 less on
    // ground 7 or more levels high above 20.
    float GetTemperature(int x, int y) const;
    void SetTemperature(int x, int y, float value);
    void SetAllTemperatures();
    // Fire heat on the cell, at most 100; a cell without heat reads 0 (and is not entered).
    float GetHeat(int x, int y) const;
    void AddHeat(int x, int y, float amount);
    float GetHumidity() const;
    float GetGeohumidity() const { return m_geohumidity; }
    // The temperature felt in humid heat (from 27 degrees and humidity above 0.4).
    float GetHeatIndex(float t) const;
    // The last n entries (all when there are fewer), copied under the weather lock.
    History GetHumidityHistory(int n) const;
    History GetTemperatureHistory(int n) const;
    std::string GetSeasonName() const { return SeasonName(m_season); }
    static std::string SeasonName(int season);
    // The air temperature's factor of the kind; 0, with an alert, for the kinds without one.
    float GetKindFactor() const;
    // Vapour the air holds at saturation at that temperature.
    static float VapourCapacity(float t);

    // The climate steps.
    void UpdateAirTemperature();
    void UpdateHumidity();
    void UpdateGeovapour();
    void RecordHumidity();
    void RecordTemperature();

    // The kinds.
    void SetDayNightKind();
    void UpdateDayNight();
    void SetRaining(bool on);
    void StartHeatwave(bool on);
    void StartColdwave(bool on);

    // The events on the map.
    void Rain(float amount);
    void StrikeLightningRandomly();
    void StrikeLightning(int x, int y);
    void UpdateColdEffects();
    // The rain's looping sound (every 0.25 s).
    void PlaySounds();

    // Snow cover (the terrain effects) and ice of a cell; the kept effect id, 0 for none. The
    // minimap reads it on the main thread while the logic thread writes it: relaxed cells.
    int GetColdEffectId(int x, int y) const
    {
        return IsInMap(x, y) ? LoadCell(m_coldEffects.data() + x + y * m_width) : 0;
    }
    bool HasColdEffect(int x, int y) const { return GetColdEffectId(x, y) > 0; }
    void AddColdEffect(int x, int y);
    void RemoveColdEffect(int x, int y);
    // The ice shown on a cell: faded in on the terrain effects, slid away when it thaws.
    bool HasIceEffect(int x, int y) const;
    void AddIceEffect(int x, int y);
    void RemoveIceEffect(int x, int y);

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_humidity = 0.f;    // percent; written and read by other threads relaxed
    float m_geohumidity = 0.f; // geovapour as percent of the air's capacity; rain from 100
    History m_humidityHistory;
    float m_vapour = 0.f;
    float m_geovapour = 0.f;
    float m_baseVapourIncrease = 0.f;
    WeatherPattern m_convection;
    float m_rainLevel = 0.f; // raindrops per cell of one rain step
    WeatherPattern m_temperaturePattern;
    float m_airTemperature = 0.f;
    std::vector<std::vector<float>> m_temperatures; // [x][y]; cells relaxed (core/RelaxedCell.h)
    float m_fireTemperature = 100.f;
    float m_randomOffset = 0.f;
    History m_temperatureHistory;
    std::map<int, float> m_heat;    // x + y x width
    std::vector<int> m_coldEffects; // x + y x width
    std::vector<int> m_iceEffects;
    EnginePtrs m_enginePtrs;
    int m_kind = 1;
    int m_season = 0; // 0 spring, 1 summer, 2 autumn, 3 winter
    MapData m_mapData;

private:
    bool IsInMap(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    int NextDraw();
    void CellTemperaturePass();
    void HourlyKindRules();
    // The kind rules of the geovapour step; B = the base vapour increase.
    void GeovapourKindRules();
    void AddTimeline(const std::string& subject);
    void SetWeatherBoxSeason();
    void SetWeatherBoxKind();
    static History LastOf(const History& history, int n);

    int m_width = 0;
    int m_height = 0;
    bool m_loaded = false;     // read from a save, patterns not yet loaded
    mutable std::mutex m_lock; // the Weather lock: m_heat and the histories
};
