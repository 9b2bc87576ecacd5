#pragma once

#include "core/XMLReaders.h"

#include <string>
#include <utility>
#include <vector>

class Counter;

// A daily and yearly curve of the weather: a base value, a (mean, deviation) pair for each hour
// of the day and for each day of the 12-day year. Filled from the local map data.
class WeatherPattern {
public:
    static const int HOURS = 24;
    static const int SEASON_DAYS = 12;

    WeatherPattern();

    // Stores one pair; an index outside the table logs an alert and stores nothing.
    void SetHourly(int index, float mean, float sd);
    void SetSeasonal(int index, float mean, float sd);
    std::pair<float, float> GetHourly(int index) const;
    std::pair<float, float> GetSeasonal(int index) const;

    // The curve at the clock's hour and day of the year: base + hourly mean + daily mean.
    float GetValue(const Counter& clock) const;

    float m_base = 0;
    std::vector<std::pair<float, float>> m_hourly;
    std::vector<std::pair<float, float>> m_seasonal;
};

// Fills the pattern from gen/<mapType>/<name> of the local map document. The base and the two
// deviations fall back to gen/<name>; the "hourlyMN" and "dayMN" series do not.
void ReadWeatherPattern(WeatherPattern& pattern, const XMLDoc* doc, const std::string& mapType,
                        const std::string& name);
