/*
 * Translates season and weather numbers into the icon names and tips kept in the public fields,
 * each call replacing the previous pair.
 */
#include "ui/WeatherBox.h"

#include "world/weather/Weather.h"

void WeatherBox::SetSeason(int season)
{
    static const char* const icons[] = {"SeasonSpring", "SeasonSummer", "SeasonAutumn",
                                        "SeasonWinter"};
    // The range check guards the array index: 3 gives "SeasonWinter", while -1 or 4 leaves the
    // icon name empty.
    m_seasonIcon = season >= 0 && season < 4 ? icons[season] : "";
    m_seasonTip = Weather::SeasonName(season);
}

void WeatherBox::SetWeather(int kind)
{
    static const char* const icons[] = {"WeatherSunny",    "WeatherNighttime", "WeatherHeatwave",
                                        "WeatherRaining",  "WeatherRaining",   "WeatherThunder",
                                        "WeatherColdwave", "WeatherCloudy",    "WeatherSnow"};
    m_weatherIcon = kind >= 0 && kind < 9 ? icons[kind] : "";
    m_weatherTip = WeatherKindName(kind);
}
