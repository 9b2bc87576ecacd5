#pragma once

#include <string>

// The HUD's weather box: the icon and tip of the season and of the weather kind. Main thread
// only: the weather tick posts its changes through the UI request queue; drawing comes with the
// HUD work.
class WeatherBox {
public:
    // Season 0..3: "SeasonSpring" ... "SeasonWinter", the season's name as the tip.
    void SetSeason(int season);
    // Kind 0..8: its icon ("WeatherRaining" for both rains) and its name as the tip.
    void SetWeather(int kind);

    std::string m_seasonIcon;
    std::string m_seasonTip;
    std::string m_weatherIcon;
    std::string m_weatherTip;
};
