#include "WeatherKit.h"

#include "core/Conversions.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

using namespace weather_test;

namespace {

// The "gen/startingSeason" element of the kit's map data.
tinyxml2::XMLElement* StartingSeason(WeatherKit& kit)
{
    return kit.Store().m_localMapSheet->RootElement()->FirstChildElement("gen")->FirstChildElement(
        "startingSeason");
}

// Runs one tick at a tick that has the cell pass and nothing else: a multiple of 30, not of 60.
void CellPass(WeatherKit& kit)
{
    kit.ClockTo(7230);
    kit.W().Update();
}

} // namespace

TEST(WeatherClimate, ANewWeatherAndItsSetUp)
{
    Weather fresh;
    EXPECT_EQ(fresh.m_kind, 1);
    EXPECT_EQ(fresh.m_season, 0);
    EXPECT_EQ(fresh.m_airTemperature, 0.f);
    EXPECT_EQ(fresh.m_randomOffset, 0.f);
    EXPECT_EQ(fresh.GetSeasonName(), "Spring");

    WeatherKit kit;
    kit.Flat(8, 6, kTurf, 1);
    const int draws = kit.MapDraws();
    kit.Map().SetupWeather();
    EXPECT_EQ(kit.MapDraws(), draws + 1); // the random offset, and no other
    EXPECT_EQ(kit.W().m_kind, 1);
    EXPECT_EQ(kit.W().m_season, 1); // the fixture starts in summer
    EXPECT_EQ(kit.W().m_baseVapourIncrease, 1.f);
    EXPECT_FLOAT_EQ(kit.W().m_rainLevel, 0.05f);
    EXPECT_EQ(kit.W().GetSeasonName(), "Summer");

    // A season out of range and one that is no number both start in spring.
    struct Case {
        const char* text;
        const char* line;
    };
    for (const Case& c : {Case{"7", "WARNING: startingSeason out of range: 7"},
                          Case{"-1", "WARNING: startingSeason out of range: -1"},
                          Case{"summer", "ALERT MYLEXICAL FAILED STRINGTOINT"}}) {
        StartingSeason(kit)->SetText(c.text);
        kit.W().m_season = 2;
        kit.ClearLog();
        kit.Map().SetupWeather();
        EXPECT_EQ(kit.W().m_season, 0) << c.text;
        EXPECT_EQ(CountLines(kit.Log(), c.line), c.line[0] == 'A' ? 2 : 1) << c.text;
    }
    StartingSeason(kit)->Parent()->DeleteChild(StartingSeason(kit));
    kit.ClearLog();
    kit.Map().SetupWeather();
    EXPECT_EQ(kit.W().m_season, 0);
    EXPECT_GT(CountLines(kit.Log(), "SeasonNum"), 0);
}

TEST(WeatherClimate, AirTemperatureFollowsThePatternsAndTheDay)
{
    WeatherKit kit;
    kit.FlatWithWeather(8, 6);
    Weather& w = kit.W();
    // The fixture: base 10, hour h adds h / 2 - 6, day index k adds k - 5, no deviation.
    struct Case {
        int day, hour, kind;
        float air;
    };
    for (const Case& c : {Case{1, 0, 1, 10 - 6 - 4}, Case{1, 13, 1, 10 + 0.5f - 4},
                          Case{12, 5, 1, 10 - 3.5f - 5}, // day 12 uses the first day value
                          Case{11, 23, 0, 10 + 5.5f + 6}, Case{11, 23, 3, 0.75f * (10 + 5.5f + 6)},
                          Case{2, 0, 4, 0.65f * (10 - 6 - 3)}}) {
        kit.ClockTo((c.day - 1) * 7200 + c.hour * 300);
        w.m_kind = c.kind;
        w.UpdateAirTemperature();
        EXPECT_FLOAT_EQ(w.m_airTemperature, c.air) << c.day << " " << c.hour << " " << c.kind;
    }

    // The convection indexes (day - 1) mod 12: day 12 gets the twelfth value.
    kit.ClockTo(11 * 7200);
    w.m_kind = 1;
    w.m_geovapour = 0.f;
    w.UpdateGeovapour();
    EXPECT_FLOAT_EQ(w.m_geovapour, 0.5f + 1.1f);

    // No unit is drawn: the deviations are seeded by the hour, the day and the offset.
    kit.W().m_temperaturePattern.SetHourly(3, 0.f, 2.f);
    kit.ClockTo(3 * 300);
    const int draws = kit.MapDraws();
    w.UpdateAirTemperature();
    const float first = w.m_airTemperature;
    w.UpdateAirTemperature();
    EXPECT_EQ(w.m_airTemperature, first);
    EXPECT_NE(first, 10.f - 5.f + 0.f - 4.f);
    EXPECT_EQ(kit.MapDraws(), draws);
}

TEST(WeatherClimate, NegativeDeviationsAreReadAsZero)
{
    WeatherKit kit;
    kit.Flat(8, 6, kTurf, 1);
    tinyxml2::XMLElement* temperature = kit.Store()
                                            .m_localMapSheet->RootElement()
                                            ->FirstChildElement("gen")
                                            ->FirstChildElement("Test")
                                            ->FirstChildElement("temperature");
    temperature->FirstChildElement("hourlySD")->SetText("-2");
    temperature->FirstChildElement("daySD")->SetText("-1");
    kit.W().LoadPatterns(kit.Map().m_mapData);
    EXPECT_EQ(kit.W().m_temperaturePattern.GetHourly(5).second, 0.f);
    EXPECT_EQ(kit.W().m_temperaturePattern.GetSeasonal(5).second, 0.f);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Negative temperature deviation read as 0"), 2);
    EXPECT_FLOAT_EQ(kit.W().m_airTemperature, 0.f); // 10 - 6 - 4 at tick 0 of day 1
}

TEST(WeatherClimate, CellTemperaturePass)
{
    WeatherKit kit;
    kit.FlatWithWeather(8, 6);
    Weather& w = kit.W();
    struct Case {
        float cell, air, heat, after;
    };
    const Case cases[] = {
        {25.f, 20.f, 0.f, 24.f},    // a gap of -5 moves -1
        {19.5f, 20.f, 0.f, 20.5f},  // a gap of 0.5 still moves a whole degree
        {20.f, 20.f, 100.f, 27.f},  // target 70: 6.25 rounds up to 7
        {20.f, 20.7f, 150.f, 27.f}, // the air counts whole degrees; the heat at most 100
        {40.f, 40.f, 100.f, 40.f},  // from 40 degrees the heat adds nothing
        {45.f, 41.f, 100.f, 44.f},  {-3.f, -3.f, 0.f, -3.f}, // no gap, no step
    };
    for (const Case& c : cases) {
        w.SetTemperature(2, 2, c.cell);
        w.m_heat.clear();
        w.AddHeat(2, 2, c.heat);
        w.m_airTemperature = c.air;
        CellPass(kit);
        EXPECT_FLOAT_EQ(w.GetTemperature(2, 2), c.after) << c.cell << " " << c.air << " " << c.heat;
    }

    // A fire's cell keeps its temperature; the others close on the air.
    w.m_heat.clear();
    kit.Register<VGO>(4, 4, ObjType::eFire);
    kit.Map().m_cells[4][4].AddObject(kit.objects.back()->m_id);
    w.SetTemperature(4, 4, 100.f);
    w.SetTemperature(4, 3, 100.f);
    w.m_airTemperature = 10.f;
    CellPass(kit);
    EXPECT_EQ(w.GetTemperature(4, 4), 100.f);
    EXPECT_EQ(w.GetTemperature(4, 3), 88.f); // -11.25 rounds away from zero

    // A second fire on the cell, then each leaving it: the cell cools once both are gone.
    const int first = kit.objects.back()->m_id;
    kit.Register<VGO>(4, 4, ObjType::eFire);
    const int second = kit.objects.back()->m_id;
    kit.Map().m_cells[4][4].AddObject(second);
    for (int leaving : {first, second}) {
        CellPass(kit);
        EXPECT_EQ(w.GetTemperature(4, 4), 100.f) << leaving;
        kit.Map().m_cells[4][4].UnaddObject(leaving);
    }
    CellPass(kit);
    EXPECT_EQ(w.GetTemperature(4, 4), 88.f);
}

TEST(WeatherClimate, FeltTemperatureInShadeAndHeight)
{
    WeatherKit kit;
    kit.FlatWithWeather(8, 6);
    Weather& w = kit.W();
    kit.Register<VGO>(1, 1, ObjType::ePlant);
    kit.Map().m_cells[1][1].AddObject(kit.objects.back()->m_id);
    kit.Raise(3, 3, kTurf, 6); // 7 levels
    kit.Register<VGO>(3, 3, ObjType::ePlant);
    kit.Map().m_cells[3][3].AddObject(kit.objects.back()->m_id);
    struct Case {
        int x, y;
        float stored, felt;
    };
    for (const Case& c : {Case{1, 1, 31.f, 27.f}, Case{1, 1, 30.f, 30.f}, Case{3, 3, 21.f, 19.f},
                          Case{3, 3, 20.f, 20.f}, Case{3, 3, 31.f, 25.f}, Case{5, 5, 35.f, 35.f}}) {
        w.SetTemperature(c.x, c.y, c.stored);
        EXPECT_EQ(w.GetTemperature(c.x, c.y), c.felt) << c.x << " " << c.stored;
    }
    // The pass stores the felt value plus its step, so the shade builds up.
    w.SetTemperature(1, 1, 34.f);
    w.m_airTemperature = 34.f;
    CellPass(kit);
    EXPECT_EQ(w.GetTemperature(1, 1), 27.f); // felt 30, step +1 to 31, felt 27
}

TEST(WeatherClimate, HeatIndexAndHeat)
{
    WeatherKit kit;
    kit.FlatWithWeather(8, 6);
    Weather& w = kit.W();
    struct Case {
        float t, humidity, index;
    };
    // Reference values of the regression (86 F at 50 % reads 87.9 F).
    for (const Case& c :
         {Case{30.f, 0.3f, 30.f}, Case{30.f, 0.4f, 30.f}, Case{26.9f, 90.f, 26.9f},
          Case{30.f, 50.f, 31.049f}, Case{35.f, 60.f, 45.050f}, Case{40.f, 40.f, 48.265f}}) {
        w.m_humidity = c.humidity;
        EXPECT_NEAR(w.GetHeatIndex(c.t), c.index, 0.01f) << c.t << " " << c.humidity;
    }

    // Reading the heat of a cell without any enters nothing.
    w.m_heat.clear();
    EXPECT_EQ(w.GetHeat(3, 3), 0.f);
    EXPECT_TRUE(w.m_heat.empty());
    w.AddHeat(3, 3, 150.f);
    w.AddHeat(3, 3, -20.f);
    EXPECT_EQ(w.GetHeat(3, 3), 100.f);
    w.AddHeat(3, 3, -80.f);
    EXPECT_EQ(w.GetHeat(3, 3), 50.f);
}

TEST(WeatherClimate, SeasonsAdvanceOnTheLastTickOfASeason)
{
    WeatherKit kit;
    kit.FlatWithWeather(8, 6);
    Weather& w = kit.W();
    w.m_season = 0;
    const char* const icons[] = {"SeasonSummer", "SeasonAutumn", "SeasonWinter", "SeasonSpring"};
    for (int i = 0; i < 4; ++i) {
        kit.ClockTo(21600 * (i + 1) - 2);
        w.Update();
        EXPECT_EQ(w.m_season, i % 4) << i;
        kit.Clock().Tick();
        w.Update();
        EXPECT_EQ(w.m_season, (i + 1) % 4) << i;
        kit.RunHudRequests();
        EXPECT_EQ(kit.Hud().m_weatherBox.m_seasonIcon, icons[i]);
        EXPECT_EQ(kit.Hud().m_weatherBox.m_seasonTip, Weather::SeasonName((i + 1) % 4));
    }
    EXPECT_EQ(CountLines(kit.Log(), "Updating season"), 4);
    // Every 60 ticks the weather box shows the kind.
    w.m_kind = 3;
    kit.ClockTo(120);
    w.Update();
    kit.RunHudRequests();
    EXPECT_EQ(kit.Hud().m_weatherBox.m_weatherIcon, "WeatherRaining");
    EXPECT_EQ(kit.Hud().m_weatherBox.m_weatherTip, "Raining");
}

TEST(WeatherClimate, HistoriesGrowHourly)
{
    WeatherKit kit;
    kit.FlatWithWeather(8, 6);
    Weather& w = kit.W();
    for (int tick = 0; tick < 7200; ++tick) {
        w.Update();
        kit.Clock().Tick();
    }
    EXPECT_EQ(w.GetTemperatureHistory(1000).size(), 24u);
    EXPECT_EQ(w.GetHumidityHistory(1000).size(), 24u);
    const Weather::History last = w.GetTemperatureHistory(2);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_FLOAT_EQ(last[1].first, 1.f + 23.f / 24.f);
    EXPECT_EQ(w.GetTemperatureHistory(0).size(), 0u);
}

TEST(WeatherClimate, SaveAndLoad)
{
    WeatherKit kit;
    kit.FlatWithWeather(8, 6);
    Weather& w = kit.W();
    w.m_kind = 6;
    w.m_season = 3;
    w.SetTemperature(5, 4, -7.5f);
    w.m_humidity = 42.f;
    w.m_geohumidity = 88.f;
    w.m_geovapour = 9.f;
    w.m_vapour = 3.f;
    w.RecordTemperature();
    w.m_coldEffects[9] = 4;
    w.m_iceEffects[10] = 5;
    w.AddHeat(1, 1, 30.f);

    Weather loaded;
    water_test::SaveAndLoad(w, loaded);
    EXPECT_EQ(loaded.m_kind, 6);
    EXPECT_EQ(loaded.m_season, 3);
    EXPECT_EQ(loaded.m_temperatures, w.m_temperatures);
    EXPECT_EQ(loaded.m_humidity, 42.f);
    EXPECT_EQ(loaded.m_geohumidity, 88.f);
    EXPECT_EQ(loaded.m_geovapour, 9.f);
    EXPECT_EQ(loaded.m_vapour, 3.f);
    EXPECT_EQ(loaded.m_baseVapourIncrease, w.m_baseVapourIncrease);
    EXPECT_EQ(loaded.m_temperatureHistory, w.m_temperatureHistory);
    EXPECT_EQ(loaded.m_coldEffects, w.m_coldEffects);
    EXPECT_EQ(loaded.m_iceEffects, w.m_iceEffects);
    EXPECT_EQ(loaded.m_randomOffset, w.m_randomOffset);
    EXPECT_TRUE(loaded.m_heat.empty());

    // A damaged save: a kind and a season out of range, grids of another size.
    w.m_kind = 12;
    w.m_season = 9;
    w.m_temperatures.resize(3);
    w.m_coldEffects.resize(5);
    Weather damaged;
    water_test::SaveAndLoad(w, damaged);
    damaged.InitPtrs(kit.Ptrs());
    kit.ClockTo(4000); // evening
    damaged.LoadXML();
    EXPECT_EQ(damaged.m_kind, 1);
    EXPECT_EQ(damaged.m_season, 0);
    EXPECT_EQ(damaged.m_temperatures.size(), 8u);
    EXPECT_EQ(damaged.m_temperatures[7].size(), 6u);
    EXPECT_EQ(damaged.m_coldEffects.size(), 48u);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Saved weather kind out of range: 12"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Saved season out of range: 9"), 1);
}

TEST(WeatherClimate, TheGameDataHasTheWeatherOfEveryMapType)
{
    WeatherKit kit(water_test::GameDataDir());
    const XMLDoc* doc = kit.Store().m_localMapSheet;
    const tinyxml2::XMLElement* season =
        doc->RootElement()->FirstChildElement("gen")->FirstChildElement("startingSeason");
    ASSERT_NE(season, nullptr);
    const int start = StringToInt(ElemText(season), "SeasonNum");
    EXPECT_TRUE(start >= 0 && start <= 3);
    for (const char* mapType : {"Default", "Highlands", "Wetland"}) {
        SCOPED_TRACE(mapType);
        for (const char* pattern : {"temperature", "convection"}) {
            EXPECT_EQ(ReadCCCCFloatSeries(doc, "gen", mapType, pattern, "hourlyMN").size(), 24u);
            EXPECT_EQ(ReadCCCCFloatSeries(doc, "gen", mapType, pattern, "dayMN").size(), 12u);
            EXPECT_GE(ReadCCCCFloat(doc, "gen", mapType, pattern, "hourlySD"), 0.f);
            EXPECT_GE(ReadCCCCFloat(doc, "gen", mapType, pattern, "daySD"), 0.f);
        }
        EXPECT_GT(ReadCCCCFloat(doc, "gen", mapType, "weatherLayer", "rainLevel"), 0.f);
        EXPECT_GT(ReadCCCCFloat(doc, "gen", mapType, "weatherLayer", "baseVapourIncrease"), 0.f);
        // A year from a mild spring to a winter below freezing, so that it can snow and freeze.
        WeatherPattern temperature;
        ReadWeatherPattern(temperature, doc, mapType, "temperature");
        float coldest = 100.f;
        float warmest = -100.f;
        for (int day = 0; day < 12; ++day) {
            coldest = std::min(coldest, temperature.m_base + temperature.GetSeasonal(day).first);
            warmest = std::max(warmest, temperature.m_base + temperature.GetSeasonal(day).first);
        }
        EXPECT_LT(coldest, 0.f);
        EXPECT_GT(warmest, 10.f);
    }
    EXPECT_EQ(CountLines(kit.Log(), "ALERT"), 0) << kit.Log();

    // The kind that lightning sets burning.
    const XMLDoc* resources = kit.Store().m_resourcesSheet;
    EXPECT_EQ(ReadCCCString(resources, "Fire", "Wild", "category"), "Fire");
}
