/*
 * Keeps a row of five items (season, weather, humidity, temperature, date) and holds each shown
 * value as a string too, whether or not the widgets exist. InitPtrs must come before Init, which
 * creates the widgets if there is an art manager, takes the first values from the map and then
 * calls Update. SetSeason and SetWeather change their icon and tip at once, while SetClimate only
 * stores numbers that the next Update formats into labels. Clicks and hovering are passed on to
 * the UI as a chart to open or a tooltip to show.
 */
#include "ui/hud/WeatherBox.h"

#include "core/Counter.h"
#include "core/Log.h"
#include "core/TextFormat.h"
#include "shell/Clicker.h"
#include "shell/Options.h"
#include "ui/hud/UI.h"
#include "ui/widgets/ButtonText.h"
#include "world/map/LocalMap.h"
#include "world/weather/Weather.h"

#include <SFML/Graphics/RenderTarget.hpp>

WeatherBox::~WeatherBox()
{
    // Without an art manager these are all null, and deleting null does nothing.
    for (ButtonText* button :
         {m_weatherIconButton, m_seasonIconButton, m_temperatureText, m_humidityText, m_dateText})
        delete button;
}

void WeatherBox::Init()
{
    // The five widgets are created together or not at all; OnClick relies on this when it tests
    // only one of them for null.
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art != nullptr) {
        m_temperatureText = CreateButtonText("", "Button48x48", art);
        m_temperatureText->Hide();
        m_temperatureText->SetTip("Temperature");
        m_humidityText = CreateButtonText("", "Button48x48", art);
        m_humidityText->Hide();
        m_humidityText->SetTip("Humidity");
        m_dateText = CreateButtonText("", "Button192x48", art);
        m_dateText->Hide();
        m_weatherIconButton = CreateButtonText("", "Button48x48", art);
        m_seasonIconButton = CreateButtonText("", "Button48x48", art);
    }
    // Init runs before the logic thread starts: the weather may be read directly.
    if (const LocalMap* map = m_enginePtrs.m_localMap) {
        SetWeather(map->m_weather.m_kind);
        SetSeason(map->m_weather.m_season);
        m_celsius = map->m_weather.m_airTemperature;
        m_humidityPercent = map->m_weather.GetHumidity();
    }
    // Must follow the climate values stored above, since the labels are built from them. Without a
    // map the humidity starts as "0%".
    Update();
}

void WeatherBox::SetSeason(int season)
{
    static const char* const icons[] = {"SeasonSpring", "SeasonSummer", "SeasonAutumn",
                                        "SeasonWinter"};
    // An index outside the table keeps the former icon, though the tip is still looked up below.
    if (season >= 0 && season < 4)
        m_seasonIcon = icons[season];
    m_seasonTip = Weather::SeasonName(season);
    // The strings above are set first, so they stay current even when there is no button to show
    // them.
    if (m_seasonIconButton != nullptr) {
        m_seasonIconButton->SetImage(m_seasonIcon, m_enginePtrs.m_artManager);
        m_seasonIconButton->SetTip(m_seasonTip);
    }
}

void WeatherBox::SetWeather(int kind)
{
    // Indexed by the kind, so the order matters and the bound below must match the nine entries.
    // Kinds 3 and 4 share one icon and differ only in their tip.
    static const char* const icons[] = {"WeatherSunny",    "WeatherNighttime", "WeatherHeatwave",
                                        "WeatherRaining",  "WeatherRaining",   "WeatherThunder",
                                        "WeatherColdwave", "WeatherCloudy",    "WeatherSnow"};
    if (kind >= 0 && kind < 9)
        m_weatherIcon = icons[kind];
    m_weatherTip = WeatherKindName(kind);
    if (m_weatherIconButton != nullptr) {
        m_weatherIconButton->SetImage(m_weatherIcon, m_enginePtrs.m_artManager);
        m_weatherIconButton->SetTip(m_weatherTip);
    }
}

std::string WeatherBox::GetTimeOfDayText() const
{
    const Counter* counter = m_enginePtrs.m_counter;
    if (counter == nullptr)
        return "";
    // The first test that holds decides the text. If none does, the log gets a line and "ALERT"
    // ends up in the date label.
    if (counter->IsFirstLight())
        return "First light";
    if (counter->IsDaytime())
        return "Daytime";
    if (counter->IsNightfall())
        return "Nightfall";
    if (counter->IsDarkness())
        return "Darkness";
    Log("ALERT: Time of day not covered");
    return "ALERT";
}

void WeatherBox::SetClimate(float celsius, float humidity)
{
    // No label changes here; the new reading shows after the next Update.
    m_celsius = celsius;
    m_humidityPercent = humidity;
}

void WeatherBox::UpdateTemperature()
{
    // The unit is read at each refresh, so a changed option shows without a new reading. Without
    // options the flag is false.
    const bool fahrenheit = m_enginePtrs.m_options != nullptr && m_enginePtrs.m_options->fahrenheit;
    m_temperature = FormatTemperature(fahrenheit, m_celsius, 1);
    if (m_temperatureText != nullptr)
        m_temperatureText->SetLabel(m_temperature);
}

void WeatherBox::UpdateHumidity()
{
    // The cast drops the fraction instead of rounding: 56.9 shows as "56%".
    m_humidity = std::to_string(static_cast<int>(m_humidityPercent)) + "%";
    if (m_humidityText != nullptr)
        m_humidityText->SetLabel(m_humidity);
}

void WeatherBox::SetDateText(const std::string& text)
{
    m_date = text;
    if (m_dateText != nullptr)
        m_dateText->SetLabel(text);
}

void WeatherBox::Update()
{
    const Counter* counter = m_enginePtrs.m_counter;
    // Gives a text such as "Daytime, Day 12". Without a counter the former date text stays.
    if (counter != nullptr)
        SetDateText(GetTimeOfDayText() + ", Day " + std::to_string(counter->GetDay()));
    UpdateTemperature();
    UpdateHumidity();
}

void WeatherBox::SetPosition(float left, float top, float width, float, float scale)
{
    const float right = left + width;
    const float y = top + 4 * scale;
    float taken = 0;
    // Ordered from right to left. Each gap is the space to the right of its item, in unscaled
    // pixels.
    const std::pair<ButtonText*, float> items[] = {{m_seasonIconButton, 8.f},
                                                   {m_weatherIconButton, 8.f},
                                                   {m_humidityText, 8.f},
                                                   {m_temperatureText, 32.f},
                                                   {m_dateText, 8.f}};
    for (const auto& [button, gap] : items) {
        if (button == nullptr)
            continue;
        // The running sum is unscaled and is multiplied by the scale only when placing. With two
        // items 48 wide and gaps of 8 it reaches 56, then 112; at scale 2 their left edges are
        // right - 112 and right - 224.
        taken += button->GetSize().x + gap;
        // Each text ends where the next item to its right begins.
        button->SetTextRoom(button->GetSize().x + gap);
        button->SetPosition(right - taken * scale, y, scale);
    }
}

std::vector<float> WeatherBox::GetItemLefts() const
{
    // Uses the same order as SetPosition. Null items are skipped, so the list is empty without
    // widgets.
    std::vector<float> lefts;
    for (const ButtonText* button :
         {m_seasonIconButton, m_weatherIconButton, m_humidityText, m_temperatureText, m_dateText}) {
        if (button != nullptr)
            lefts.push_back(button->GetPosition().x);
    }
    return lefts;
}

void WeatherBox::Draw(sf::RenderTarget& window)
{
    for (ButtonText* button :
         {m_weatherIconButton, m_seasonIconButton, m_dateText, m_temperatureText, m_humidityText}) {
        if (button != nullptr)
            button->Draw(window);
    }
}

void WeatherBox::OnClick(Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    // The humidity item stands for the temperature item as well, because Init creates both.
    if (clicker == nullptr || ui == nullptr || m_humidityText == nullptr)
        return;
    if (m_humidityText->IsClicked(*clicker))
        ui->OpenWeatherChart("Humidity");
    else if (m_temperatureText->IsClicked(*clicker))
        ui->OpenWeatherChart("Temperature");
}

void WeatherBox::UpdateTooltips(Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    if (clicker == nullptr || ui == nullptr)
        return;
    // The date is left out, as Init gives it no tip. The first item under the mouse ends the
    // search, and with none the UI's tooltip is not touched.
    for (ButtonText* button :
         {m_weatherIconButton, m_seasonIconButton, m_temperatureText, m_humidityText}) {
        if (button != nullptr && button->IsMouseOver(*clicker)) {
            ui->SetTooltip(button->GetTip());
            return;
        }
    }
}
