/*
 * Keeps the climate of the map and advances it tick by tick. The air temperature comes from seeded
 * deviations around a base; it sets how much vapour the air can hold, which turns the two vapour
 * stores into the percentages the hourly kind rules test, and the kind in turn scales the
 * temperature and steers the vapour. A new game needs LoadXML to size the grids and Setup to fix
 * the offset and the kind, then LoadPatterns for the first air temperature, then InitClimate to
 * spread it over the cells. The heat map and the histories are shared under m_lock, the cell
 * temperatures and the humidity through relaxed cells.
 */
#include "world/weather/Weather.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "objects/core/VGO.h"
#include "world/map/LocalMap.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

namespace {

const int kKinds = 9;
const int kSeasons = 4;

// A pattern's deviations feed normal draws: a negative one is read as 0.
void ClampDeviations(std::vector<std::pair<float, float>>& pairs, const char* list)
{
    bool negative = false;
    // Only the deviation, the second of the pair, is changed: (12, -3) becomes (12, 0). The flag
    // keeps it to one warning a list.
    for (auto& pair : pairs) {
        if (pair.second < 0.f) {
            pair.second = 0.f;
            negative = true;
        }
    }
    if (negative)
        Log(std::string("WARNING: Negative temperature deviation read as 0: ") + list);
}

} // namespace

std::string Weather::SeasonName(int season)
{
    static const char* const names[kSeasons] = {"Spring", "Summer", "Autumn", "Winter"};
    // Both ends are checked because a damaged save leaves the season at -1 until LoadXML runs.
    return season >= 0 && season < kSeasons ? names[season] : "";
}

// A cubic in degrees Celsius: 6.335 at 0 and about 17.26 at 20. It drops below zero in hard frost
// (about -3.2 at -10), so the methods that divide by it put a floor under it first.
float Weather::VapourCapacity(float t)
{
    const double d = t;
    return static_cast<float>(0.6718 * d + 6.335 - 0.020887 * d * d +
                              0.00073095 * std::pow(d, 3.0));
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Weather::LoadXML()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    m_width = std::max(0, map->m_mapData.m_size.x);
    m_height = std::max(0, map->m_mapData.m_size.y);
    // Resizing fills only the cells it adds, so values from a save stay. A map size of 0 leaves
    // empty grids, and IsInMap then refuses every cell.
    m_temperatures.resize(static_cast<std::size_t>(m_width));
    for (auto& column : m_temperatures) {
        column.resize(static_cast<std::size_t>(m_height), 0.f);
    }
    const std::size_t cells =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    m_coldEffects.resize(cells, 0);
    m_iceEffects.resize(cells, 0);
    m_fireTemperature = 100.f;
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    // Drops per cell of a rain step, each one a draw: a few per cell at most.
    m_rainLevel =
        store != nullptr
            ? ClampDataValue(ReadCCCCFloat(store->m_localMapSheet, "gen", map->m_mapData.m_biome,
                                           "weatherLayer", "rainLevel"),
                             0.f, 10.f, "weatherLayer/rainLevel")
            : 0.f;

    // A damaged save's kind or season (the load marks them -1) becomes the hour's or spring.
    if (m_kind < 0)
        SetDayNightKind();
    if (m_season < 0)
        m_season = 0;
}

void Weather::Setup(const MapData& settings)
{
    m_mapData = settings;
    // Taken once and saved with the game, since it seeds the temperature deviations from then on.
    // It uses up one draw of the map unit.
    m_randomOffset = static_cast<float>(NextDraw());
    // Moonlight has a factor of 1, so the first air temperature is the plain pattern sum; the
    // first hourly step turns it to sunshine by day.
    m_kind = 1;

    const XMLDoc* doc = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_localMapSheet);
    const tinyxml2::XMLElement* root = doc != nullptr ? doc->RootElement() : nullptr;
    const tinyxml2::XMLElement* gen = root != nullptr ? root->FirstChildElement("gen") : nullptr;
    const tinyxml2::XMLElement* season =
        gen != nullptr ? gen->FirstChildElement("startingSeason") : nullptr;
    const int value = StringToInt(ElemText(season), "SeasonNum");
    if (value >= 0 && value < kSeasons) {
        m_season = value;
    } else {
        Log("WARNING: startingSeason out of range", value);
        m_season = 0;
    }

    // Only a placeholder: InitClimate replaces it once the air temperature is known.
    m_vapour = 0.f;
    m_geovapour = 0.f;
    // Scales the hourly gains and losses of both vapour stores. It is saved and read from the
    // sheet only here, so a loaded game keeps its own rate.
    m_baseVapourIncrease =
        ReadCCCCFloat(doc, "gen", settings.m_biome, "weatherLayer", "baseVapourIncrease");
}

void Weather::LoadPatterns(const MapData& settings)
{
    const XMLDoc* doc = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_localMapSheet);
    m_temperaturePattern = WeatherPattern();
    m_convection = WeatherPattern();
    ReadWeatherPattern(m_temperaturePattern, doc, settings.m_biome, "temperature");
    // Only the temperature pattern's pairs are handed to SeededNormal, so only its two lists are
    // clamped.
    ClampDeviations(m_temperaturePattern.m_hourly, "hourlySD");
    ClampDeviations(m_temperaturePattern.m_seasonal, "daySD");
    ReadWeatherPattern(m_convection, doc, settings.m_biome, "convection");
    // A loaded game goes on with its saved air: worked out again at another moment of the hour
    // (or under another kind) it would differ from the game that was saved.
    if (!m_loaded)
        UpdateAirTemperature();
    // Spent after one use: loading the patterns again would work the temperature out anew.
    m_loaded = false;
}

void Weather::InitClimate()
{
    SetAllTemperatures();
    // At 20 degrees the capacity is 17.26, so the vapour starts at 8.63 and, under Setup's
    // moonlight, the humidity at 50. In hard frost the product is negative and UpdateHumidity
    // raises it to 0.
    m_vapour = 0.5f * VapourCapacity(m_airTemperature);
    UpdateHumidity();
    UpdateGeovapour();
}

// ---------------------------------------------------------------------------------------------
// The tick

void Weather::Update()
{
    const Counter* clock = m_enginePtrs.m_counter;
    const int tick = clock->GetTick();

    const int season = clock->GetTicksPerSeason();
    // The season turns on its last tick: with 1000 ticks a season, at 999 and 1999. The first test
    // keeps a zero length out of the remainder.
    if (season > 0 && tick % season == season - 1) {
        Log("Updating season");
        if (m_season >= 0 && m_season < kSeasons)
            m_season = (m_season + 1) % kSeasons;
        SetWeatherBoxSeason();
    }

    if (clock->IsEvery(60, 0)) {
        // Posted before the next line works out a new air temperature, so the box shows the one in
        // force until now.
        SetWeatherBoxKind();
        UpdateAirTemperature();
    }

    if (clock->IsTemperatureTick())
        CellTemperaturePass();

    const int hour = clock->GetTicksPerHour();
    // The order matters: day or night is settled first because evaporation depends on the kind,
    // the histories take the humidity just computed, and the kind rules come last because they
    // judge this hour's humidity and geohumidity.
    if (hour > 0 && tick % hour == 0) {
        UpdateDayNight();
        UpdateGeovapour();
        UpdateHumidity();
        RecordHumidity();
        RecordTemperature();
        HourlyKindRules();
    }

    // Comes after the hourly rules, so a kind entered on this tick can already rain or snow on it.
    if (m_kind == 3 && clock->IsEvery(8, 0))
        Rain(m_rainLevel);
    else if ((m_kind == 6 || m_kind == 8) && clock->IsEvery(8, 0))
        UpdateColdEffects();
}

void Weather::SetWeatherBoxSeason()
{
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([season = m_season](UIRequestTarget& hud) { hud.SetSeason(season); });
}

void Weather::SetWeatherBoxKind()
{
    // The values are copied into the request because it runs later on another thread, where
    // reading the members would race with the tick.
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([kind = m_kind, celsius = m_airTemperature,
                        humidity = GetHumidity()](UIRequestTarget& hud) {
            hud.SetWeather(kind);
            hud.SetClimate(celsius, humidity);
        });
}

int Weather::NextDraw()
{
    // The class takes its map-unit draws through here. Adding, dropping or reordering one shifts
    // every later result of that unit.
    return m_enginePtrs.m_randGen->m_mapRand.Next();
}

// Adds an hourly and a daily deviation to the base. With an offset of 1000, hour 14 is seeded with
// 1014 and day 3 with 1003, so calling this twice in one hour gives the same result.
void Weather::UpdateAirTemperature()
{
    const Counter* clock = m_enginePtrs.m_counter;
    RandGen* rand = m_enginePtrs.m_randGen;
    // Seeded by the hour, the day and the offset alone: every day and year repeat the same
    // deviations, and no unit is drawn.
    const int hour = clock->GetHour();
    const std::pair<float, float> hourly = m_temperaturePattern.GetHourly(hour);
    const float a =
        rand->SeededNormal(TruncToInt(hour + m_randomOffset), hourly.first, hourly.second);
    const int day = clock->GetDay() % WeatherPattern::SEASON_DAYS;
    const std::pair<float, float> daily = m_temperaturePattern.GetSeasonal(day);
    const float b = rand->SeededNormal(TruncToInt(day + m_randomOffset), daily.first, daily.second);
    // The factor scales the whole sum: deviations of 4 and -1 on a base of 12 give 15 under a
    // clear sky and 11.25 in rain.
    m_airTemperature = GetKindFactor() * (a + m_temperaturePattern.m_base + b);
}

void Weather::CellTemperaturePass()
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    // The heat is copied first: the cells' object lookups take locks that come before this one.
    // A flat copy, in the map's cell order, costs one allocation where a map's costs one a cell.
    std::vector<std::pair<int, float>> heat;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        heat.assign(m_heat.begin(), m_heat.end());
    }
    const std::map<int, int>& fires = map.GetFireCells();
    const float ta = std::trunc(m_airTemperature);
    // Fire heat counts for less in warm air: at 20 degrees a heat of 80 adds 40, for a target of
    // 60, and from 40 degrees on it adds nothing. Below zero the share exceeds 1.
    const float heatShare = std::max(0.f, 1.f - ta / 40.f);
    // Both lists are by cell in the order of this walk, so each is read once alongside it.
    auto nextHeat = heat.begin();
    auto nextFire = fires.begin();
    // Rows outside and columns inside make the cell number rise by one each time, which is the key
    // order of both lists. Swapping the loops would make the two cursors skip entries.
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int cell = x + y * m_width;
            while (nextHeat != heat.end() && nextHeat->first < cell)
                ++nextHeat;
            while (nextFire != fires.end() && nextFire->first < cell)
                ++nextFire;
            // A fire keeps its cell at its own temperature.
            if (nextFire != fires.end() && nextFire->first == cell)
                continue;
            const float cellHeat = nextHeat != heat.end() && nextHeat->first == cell
                                       ? std::min(nextHeat->second, 100.f)
                                       : 0.f;
            const float target = cellHeat * heatShare + ta;
            const float current = GetTemperature(x, y);
            // An eighth of the way a pass, rounded away from zero: from 10 towards 20 the gap is
            // 1.25 and the step 2, then from 12 it is 1 and the step 1. Without the rounding a
            // cell would creep up on its target ever more slowly.
            const float gap = (target - current) * 0.125f;
            // At least a degree while a gap remains.
            const float step = gap > 0.f ? std::ceil(gap) : std::floor(gap);
            StoreCell(&m_temperatures[x][y], current + step);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Temperatures and heat

float Weather::GetTemperature(int x, int y) const
{
    if (!IsInMap(x, y))
        return 0.f;
    const float t = LoadCell(&m_temperatures[x][y]);
    const LocalMap* map = m_enginePtrs.m_localMap;
    // Both tests use the stored value, so the deductions add up: 35 under a plant on high ground
    // reads 29. The plant lookup is made only above 30 degrees.
    float adjust = 0.f;
    if (t > 30.f && map->m_cells[x][y].GetObjectOfType(ObjType::ePlant))
        adjust = -4.f;
    if (t > 20.f && map->m_groundLayer.GetHeight(x, y) >= 7)
        adjust -= 2.f;
    return t + adjust;
}

float Weather::GetHumidity() const
{
    return LoadCell(&m_humidity);
}

void Weather::SetTemperature(int x, int y, float value)
{
    if (IsInMap(x, y))
        StoreCell(&m_temperatures[x][y], value);
}

void Weather::SetAllTemperatures()
{
    for (auto& column : m_temperatures) {
        for (float& cell : column)
            StoreCell(&cell, m_airTemperature);
    }
}

float Weather::GetHeat(int x, int y) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_heat.find(x + y * m_width);
    return it != m_heat.end() ? std::min(it->second, 100.f) : 0.f;
}

void Weather::AddHeat(int x, int y, float amount)
{
    // The sum is stored uncapped and limited to 100 only when read, so two heats of 80 read 100
    // and adding -80 later still leaves 80.
    std::lock_guard<std::mutex> lock(m_lock);
    m_heat[x + y * m_width] += amount;
}

// ---------------------------------------------------------------------------------------------
// Humidity and vapour

float Weather::GetHeatIndex(float t) const
{
    // The humidity is a percentage, so nearly any damp air passes the test.
    if (t < 27.f || m_humidity <= 0.4f)
        return t;
    // The polynomial takes and gives Fahrenheit, hence the conversion on both sides. 30 degrees at
    // 50 percent humidity come out as about 31.
    const double f = t * 9.0 / 5.0 + 32.0;
    const double r = m_humidity;
    const double hi = -42.379 + 2.04901523 * f + 10.14333127 * r - 0.22475541 * f * r -
                      0.00683783 * f * f - 0.05481717 * r * r + 0.00122874 * f * f * r +
                      0.00085282 * f * r * r - 0.00000199 * f * f * r * r;
    return static_cast<float>((hi - 32.0) * 5.0 / 9.0);
}

void Weather::UpdateHumidity()
{
    const Counter* clock = m_enginePtrs.m_counter;
    const float t = m_airTemperature;
    // The floor below keeps the divisions in this method defined in hard frost, where the capacity
    // is not positive.
    float capacity = VapourCapacity(t);
    if (capacity <= 0.f)
        capacity = 0.001f;
    // The gain shrinks as the air fills: half-full air gains half the base increase, saturated air
    // nothing.
    if (m_kind == 3)
        m_vapour += (1.f - m_vapour / capacity) * m_baseVapourIncrease;
    // Only above 95 percent, so the night air loses its excess but does not go on drying.
    if (clock->IsDarkness() && m_vapour > 0.95f * capacity)
        m_vapour -= (m_vapour / capacity) * m_baseVapourIncrease; // dew
    // Evaporation also grows with warmth: at 30 degrees it runs at half the base increase times
    // the free share, and at or below 0 it stops.
    if (clock->IsDaytime() && (m_kind == 0 || m_kind == 2))
        m_vapour += std::max(0.f, t / 60.f) * m_baseVapourIncrease * (1.f - m_vapour / capacity);
    // Air that has cooled holds less; the surplus is dropped here, which keeps the humidity from
    // passing 100.
    m_vapour = std::min(m_vapour, capacity);
    if (m_vapour < 0.f) {
        m_vapour = 0.f;
        StoreCell(&m_humidity, 0.f);
    } else {
        StoreCell(&m_humidity, m_vapour * 100.f / capacity);
    }
}

void Weather::UpdateGeovapour()
{
    if (m_geovapour < 0.f) {
        m_geovapour = 0.f;
    } else if (m_geovapour > 50.f) {
        Log("WARNING: Geovapour more than 50, reducing", m_geovapour);
        m_geovapour = 50.f;
    }
    const float mod = m_enginePtrs.m_achieveMg->GetRewardMod(RewardType::eRainMod);
    const float convection = m_convection.GetValue(*m_enginePtrs.m_counter);
    const float capacity = VapourCapacity(std::trunc(m_airTemperature));
    // From about -7 degrees down the capacity is under 1 and this takes over, so a geovapour of 1
    // already reads 100 percent; at 20 degrees it takes 17.26.
    const float divisor = capacity > 1.f ? capacity : 1.f;

    m_geovapour += convection * m_baseVapourIncrease * (mod + 1.f);
    // Must stay between the gain and the reset to 0 below: the rules recognise spent geovapour by
    // its being negative, and after the reset they would never see that.
    GeovapourKindRules();
    if (m_geovapour < 0.f) {
        m_geovapour = 0.f;
        m_geohumidity = 0.f;
    } else {
        m_geohumidity = m_geovapour * 100.f / divisor;
    }
}

void Weather::RecordHumidity()
{
    const Counter* clock = m_enginePtrs.m_counter;
    const float time = static_cast<float>(clock->GetDay()) + clock->GetDayFraction();
    // Appending can move the whole vector, so it must not overlap the chart's copying. Day 12 at a
    // fraction of 0.25 is stored as 12.25.
    std::lock_guard<std::mutex> lock(m_lock);
    m_humidityHistory.emplace_back(time, m_humidity);
}

void Weather::RecordTemperature()
{
    const Counter* clock = m_enginePtrs.m_counter;
    const float time = static_cast<float>(clock->GetDay()) + clock->GetDayFraction();
    std::lock_guard<std::mutex> lock(m_lock);
    m_temperatureHistory.emplace_back(time, m_airTemperature);
}

Weather::History Weather::LastOf(const History& history, int n)
{
    // Of 5 entries, n = 2 gives the last two, n = 8 all five and a negative n none. The caller
    // must already hold m_lock.
    const std::size_t count = std::min(history.size(), static_cast<std::size_t>(std::max(0, n)));
    return History(history.end() - static_cast<std::ptrdiff_t>(count), history.end());
}

Weather::History Weather::GetHumidityHistory(int n) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return LastOf(m_humidityHistory, n);
}

Weather::History Weather::GetTemperatureHistory(int n) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return LastOf(m_temperatureHistory, n);
}

// ---------------------------------------------------------------------------------------------
// Saving

template <class Archive> void Weather::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // The fields are read back in the order they were written, so moving or inserting one breaks
    // existing saves. The patterns and the rain level are left out because set-up reads them from
    // the sheets again.
    ar& m_kind& m_season& m_airTemperature& m_temperatures;
    ar& m_humidity& m_geohumidity& m_geovapour& m_baseVapourIncrease& m_vapour;
    // No lock: a save holds the file lock, always the innermost, and runs on the logic thread,
    // the only writer of the histories; the chart only reads them meanwhile.
    ar& m_humidityHistory& m_temperatureHistory;
    ar& m_coldEffects& m_iceEffects;
    ar& m_randomOffset;
    if (Archive::is_loading::value) {
        m_loaded = true;
        // LoadXML gives these their sizes and fallbacks once the map's set-up has the clock.
        if (m_kind < 0 || m_kind >= kKinds) {
            Log("ALERT: Saved weather kind out of range", m_kind);
            m_kind = -1;
        }
        if (m_season < 0 || m_season >= kSeasons) {
            Log("ALERT: Saved season out of range", m_season);
            m_season = -1;
        }
    }
}

// The template's body is visible only in this source file, so each archive type in use has to be
// instantiated here or the link fails.
template void Weather::serialize(boost::archive::text_oarchive&, unsigned);
template void Weather::serialize(SaveIn&, unsigned);
