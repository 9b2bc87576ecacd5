/*
 * Loads a weather curve from the map document and evaluates it at a clock's time. The reader
 * passes each series through the bounds-checked setters, so surplus entries are logged and
 * dropped, while a short series leaves the later slots as they were. Evaluation adds only the
 * means; the stored deviations play no part in the sum.
 */
#include "world/weather/WeatherPattern.h"

#include "core/Counter.h"
#include "core/Log.h"
#include "core/XMLRecordReaders.h"

// Both tables get their full length here, because the setters overwrite slots and never grow a
// table.
WeatherPattern::WeatherPattern() : m_hourly(HOURS, {0.f, 0.f}), m_seasonal(SEASON_DAYS, {0.f, 0.f})
{
}

void WeatherPattern::SetHourly(int index, float mean, float sd)
{
    if (index < 0 || index >= static_cast<int>(m_hourly.size())) {
        Log("ALERT: Putting hourly greater than size");
        return;
    }
    m_hourly[index] = {mean, sd};
}

void WeatherPattern::SetSeasonal(int index, float mean, float sd)
{
    if (index < 0 || index >= static_cast<int>(m_seasonal.size())) {
        Log("ALERT: Putting Seasonal greater than size");
        return;
    }
    m_seasonal[index] = {mean, sd};
}

std::pair<float, float> WeatherPattern::GetHourly(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_hourly.size()))
        return {0.f, 0.f};
    return m_hourly[index];
}

std::pair<float, float> WeatherPattern::GetSeasonal(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_seasonal.size()))
        return {0.f, 0.f};
    return m_seasonal[index];
}

float WeatherPattern::GetValue(const Counter& clock) const
{
    // The day counts from 1; a year has as many days as the table.
    const int days = static_cast<int>(m_seasonal.size());
    // C++ remainders keep the sign of the dividend, hence the second wrap: day 13 gives 12 % 12 =
    // 0, while day 0 gives -1, then 11. The days > 0 test avoids dividing by zero on an emptied
    // table.
    const int day = days > 0 ? ((clock.GetDay() - 1) % days + days) % days : 0;
    return m_base + GetHourly(clock.GetHour()).first + GetSeasonal(day).first;
}

void ReadWeatherPattern(WeatherPattern& pattern, const XMLDoc* doc, const std::string& mapType,
                        const std::string& name)
{
    Log("Maptype", mapType);
    pattern.m_base = ReadCCCCFloat(doc, "gen", mapType, name, "base");

    const std::vector<float> hourly = ReadCCCCFloatSeries(doc, "gen", mapType, name, "hourlyMN");
    const float hourlySD = ReadCCCCFloat(doc, "gen", mapType, name, "hourlySD");
    for (std::size_t i = 0; i < hourly.size(); ++i)
        pattern.SetHourly(static_cast<int>(i), hourly[i], hourlySD);

    const std::vector<float> daily = ReadCCCCFloatSeries(doc, "gen", mapType, name, "dayMN");
    const float dailySD = ReadCCCCFloat(doc, "gen", mapType, name, "daySD");
    for (std::size_t i = 0; i < daily.size(); ++i)
        pattern.SetSeasonal(static_cast<int>(i), daily[i], dailySD);
}
