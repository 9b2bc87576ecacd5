#pragma once

#include "core/EnginePtrs.h"

#include <string>
#include <vector>

namespace sf {
class RenderTarget;
}
class ButtonText;
class Clicker;

// The row of weather at the top of the screen, from the right: the season, the weather, the
// humidity, the temperature and the time of day with the day number. Hovering an item names it;
// clicking the temperature or the humidity opens its chart.
//
// Threads: main thread only; the weather's season and kind changes reach it through the UI
// request queue. A headless game keeps the icon names and tips without widgets.
class WeatherBox {
public:
    WeatherBox() = default;
    WeatherBox(const WeatherBox&) = delete;
    WeatherBox& operator=(const WeatherBox&) = delete;
    ~WeatherBox();

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The five items, filled from the map's weather and the clock.
    void Init();
    // The row within the area's width, from its right edge; the height is not used.
    void SetPosition(float left, float top, float width, float height, float scale);
    void Draw(sf::RenderTarget& window);
    // The texts (the 300 ms refresh); the icons change only with the season and the weather.
    void Update();

    // Season 0..3: "SeasonSpring" ... "SeasonWinter", the season's name as the tip.
    void SetSeason(int season);
    // Kind 0..8: its icon ("WeatherRaining" for both rains) and its name as the tip.
    void SetWeather(int kind);
    // The map's air temperature and humidity, as the weather last posted them.
    void SetClimate(float celsius, float humidity);
    std::string GetTimeOfDayText() const;
    void UpdateTemperature();
    void UpdateHumidity();
    void SetDateText(const std::string& text);

    void OnClick(Clicker* clicker);
    void UpdateTooltips(Clicker* clicker);

    std::string GetDateText() const { return m_date; }
    // The items' left edges from the right: season, weather, humidity, temperature, date.
    std::vector<float> GetItemLefts() const;
    std::string GetTemperatureText() const { return m_temperature; }
    std::string GetHumidityText() const { return m_humidity; }

    std::string m_seasonIcon;
    std::string m_seasonTip;
    std::string m_weatherIcon;
    std::string m_weatherTip;

private:
    ButtonText* m_weatherIconButton = nullptr; // the five owned; null headless
    ButtonText* m_seasonIconButton = nullptr;
    ButtonText* m_temperatureText = nullptr;
    ButtonText* m_humidityText = nullptr;
    ButtonText* m_dateText = nullptr;
    std::string m_temperature;
    std::string m_humidity;
    std::string m_date;
    float m_celsius = 0.f;
    float m_humidityPercent = 0.f;
    EnginePtrs m_enginePtrs;
};
