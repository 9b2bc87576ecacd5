#include "world/weather/WeatherPattern.h"

#include "core/Log.h"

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
