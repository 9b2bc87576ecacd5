#include "world/weather/WeatherPattern.h"

#include "core/Counter.h"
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
    const int day = days > 0 ? ((clock.GetDay() - 1) % days + days) % days : 0;
    return m_base + GetHourly(clock.GetHour()).first + GetSeasonal(day).first;
}
