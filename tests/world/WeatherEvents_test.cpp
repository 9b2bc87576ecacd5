#include "WeatherKit.h"

#include "core/XMLStore.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace weather_test;

namespace {

// The air the next air-temperature step gives, before the kind's factor.
void AirPattern(Weather& w, float t)
{
    w.m_temperaturePattern = WeatherPattern();
    w.m_temperaturePattern.m_base = t;
}

boost::shared_ptr<VGO> Plant(WeatherKit& kit, int x, int y)
{
    auto plant = kit.Register<VGO>(x, y, ObjType::ePlant);
    kit.Map().m_cells[x][y].AddObject(plant->m_id);
    return plant;
}

// The registered objects of the group and name standing on the cell.
int CountOn(WeatherKit& kit, int x, int y, const std::string& group, const std::string& name)
{
    int count = 0;
    for (int id : kit.Map().m_cells[x][y].GetObjectIDs()) {
        boost::shared_ptr<VGO> object = kit.Gom().GetObject(id);
        if (object && object->m_group == group && object->m_name == name)
            ++count;
    }
    return count;
}

} // namespace

TEST(WeatherEvents, HourlyKindRules)
{
    // One hourly tick: odd hours, so that no rain or cold step (every 8 ticks) shares it.
    const int kMorning = 5 * 300; // day fraction 0.21
    const int kEvening = 13 * 300;
    struct Case {
        const char* name;
        int kind;
        int tick;
        float air; // before the kind's factor
        float geovapour;
        int season;
        int nextKind; // -1: either result of the draw
        const char* line;
        int draws;
    };
    const Case cases[] = {
        {"heat starts a heatwave", 0, kMorning, 40.f, 0.f, 1, 2, "Entering heatwave", 0},
        {"a heatwave ends when cool", 2, kMorning, 30.f, 0.f, 1, 0, "Exit heatwave", 0},
        {"a heatwave goes on", 2, kMorning, 40.f, 0.f, 1, 2, "", 0},
        {"damp ground starts rain", 0, kMorning, 10.f, 12.f, 1, 3, "Starting rain", 0},
        {"at 0 degrees it snows", 1, kEvening, 0.f, 12.f, 3, 8, "", 0},
        {"rain stops when the vapour is used", 3, kMorning, 10.f, 1.f, 1, 0, "Stopping rain", 0},
        {"rain in frost turns to snow", 3, kEvening, -2.f, 10.f, 3, -1, "", 1},
        {"snow above 4 degrees turns to rain", 8, kEvening, 4.5f, 10.f, 3, 3, "Starting rain", 0},
        {"snow at 4 degrees may bring a coldwave", 8, kEvening, 4.f, 10.f, 3, -1, "", 1},
        {"a coldwave in spring ends at once", 6, kMorning, -5.f, 10.f, 0, 0, "", 0},
        {"a coldwave in winter may end", 6, kEvening, -5.f, 10.f, 3, -1, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherKit kit;
        kit.FlatWithWeather(6, 4);
        kit.Gom().m_tribeM.m_userTribe->Init("Ahwa");
        Weather& w = kit.W();
        kit.ClockTo(c.tick);
        w.m_kind = c.kind;
        w.m_season = c.season;
        AirPattern(w, c.air);
        w.m_convection = WeatherPattern();
        w.m_geovapour = c.geovapour;
        w.m_vapour = 0.5f * Weather::VapourCapacity(c.air);
        kit.ClearLog();
        const int draws = kit.MapDraws();
        w.Update();
        EXPECT_EQ(kit.MapDraws(), draws + c.draws);
        if (c.nextKind >= 0) {
            EXPECT_EQ(w.m_kind, c.nextKind);
        }
        if (c.line[0] != '\0') {
            EXPECT_EQ(CountLines(kit.Log(), c.line), 1);
        } else {
            EXPECT_EQ(CountLines(kit.Log(), "rain"), 0);
        }
        if (c.kind == 3 && c.geovapour == 10.f) {
            // It turned to snow in the geovapour step and lost 2 B twice.
            EXPECT_FLOAT_EQ(w.m_geovapour, 6.f);
            EXPECT_TRUE(w.m_kind == 8 || w.m_kind == 6);
        }
        if (c.draws == 1 && c.kind == 8) {
            EXPECT_EQ(CountLines(kit.Log(), "Entering coldwave"), w.m_kind == 6 ? 1 : 0);
        }
        if (c.draws == 1 && c.kind == 6) {
            EXPECT_EQ(CountLines(kit.Log(), "Exiting coldwave"), w.m_kind == 6 ? 0 : 1);
        }
        // The hard seasons enter the tribe's timeline.
        const std::list<TimelineEvent>& timeline = kit.Events().m_timeline.GetEvents();
        if (c.nextKind == 2 && c.kind != 2) {
            ASSERT_EQ(timeline.size(), 1u);
            EXPECT_EQ(timeline.back().m_text, "Ahwa suffered through a heatwave");
            EXPECT_EQ(timeline.back().m_day, 1);
        } else if (w.m_kind == 6 && c.kind != 6) {
            ASSERT_EQ(timeline.size(), 1u);
            EXPECT_EQ(timeline.back().m_text, "Ahwa suffered through a coldwave");
        } else {
            EXPECT_TRUE(timeline.empty());
        }
    }
}

TEST(WeatherEvents, DayAndNightAndTheFactors)
{
    WeatherKit kit;
    kit.FlatWithWeather(6, 4);
    Weather& w = kit.W();
    struct Case {
        int tick, kind, after;
    };
    for (const Case& c :
         {Case{0, 1, 0}, Case{3600, 0, 1}, Case{3600, 1, 1}, Case{300, 3, 3}, Case{6900, 2, 2}}) {
        kit.ClockTo(c.tick);
        w.m_kind = c.kind;
        w.UpdateDayNight();
        EXPECT_EQ(w.m_kind, c.after) << c.tick << " " << c.kind;
    }
    const float factors[] = {1.f, 1.f, 1.f, 0.75f, 0.65f, 0.f, 1.f, 0.f, 1.f};
    for (int kind = 0; kind < 9; ++kind) {
        w.m_kind = kind;
        EXPECT_EQ(w.GetKindFactor(), factors[kind]) << kind;
    }
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Condition not accounted for yet"), 2);
    EXPECT_EQ(WeatherKindName(2), "Heatwave!");
    EXPECT_EQ(WeatherKindName(8), "Snowing");
    EXPECT_EQ(WeatherKindName(9), "");
}

TEST(WeatherEvents, RainNeverFallsOnTheLastRowOrColumn)
{
    WeatherKit kit;
    kit.FlatWithWeather(5, 4, 1, kLoam); // ground that soaks rain up
    Weather& w = kit.W();
    const int draws = kit.MapDraws();
    w.Rain(10.f); // 200 drops
    EXPECT_EQ(kit.MapDraws(), draws + 400);
    int wet = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            const int got = kit.Water().GetWater(x, y) + kit.Water().GetSaturation(x, y);
            if (x == 4 || y == 3) {
                EXPECT_EQ(got, 0) << x << " " << y;
            }
            wet += got > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(wet, 12);
    EXPECT_GT(kit.Map().m_objectEffects.GetEffectCount(), 0); // the drops that soaked in

    // No rain at all for an amount of 0, nor on a map one cell high.
    w.Rain(0.f);
    EXPECT_EQ(kit.MapDraws(), draws + 400);
    WeatherKit thin;
    thin.FlatWithWeather(5, 1);
    const int thinDraws = thin.MapDraws();
    thin.W().Rain(1.f);
    EXPECT_EQ(thin.MapDraws(), thinDraws);

    // The rain sound follows the kind and the zoom.
    kit.Sounds();
    w.m_kind = 3;
    w.PlaySounds();
    w.m_kind = 0;
    w.PlaySounds();
    const std::vector<Audio::WorldCall> calls = kit.Sounds();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (Audio::WorldCall{"sound", "raining", 50}));
    EXPECT_EQ(calls[1], (Audio::WorldCall{"fade", "raining", 0}));
}

TEST(WeatherEvents, LightningStrikesOnlyDryPlants)
{
    WeatherKit kit;
    kit.FlatWithWeather(6, 4);
    Weather& w = kit.W();
    Plant(kit, 1, 1);
    Plant(kit, 2, 2);
    kit.SetWater(2, 2, 1);
    kit.Sounds();
    const int effects = kit.Map().m_objectEffects.GetEffectCount();
    const int objectDraws = kit.ObjectDraws();

    for (const sf::Vector2i& cell : {sf::Vector2i(2, 2), sf::Vector2i(3, 1)})
        w.StrikeLightning(cell.x, cell.y); // wet, and without a plant: nothing at all
    EXPECT_TRUE(kit.Sounds().empty());
    EXPECT_EQ(kit.Map().m_objectEffects.GetEffectCount(), effects);
    EXPECT_EQ(kit.ObjectDraws(), objectDraws);
    EXPECT_TRUE(kit.Popups().empty());

    // The fixture's sheets have no "Fire"/"Wild": the fallback still makes the object.
    w.StrikeLightning(1, 1);
    EXPECT_EQ(kit.Sounds(), (std::vector<Audio::WorldCall>{{"sound", "sfxLightning", 100}}));
    EXPECT_EQ(kit.Map().m_objectEffects.GetEffectCount(), effects + 1);
    const Animate bolt =
        kit.Map().m_objectEffects.GetFrames(kit.Map().m_objectEffects.GetEffectCounter()).front();
    EXPECT_EQ(bolt.GetDrawPos(), TileToPixel(1, 1) + sf::Vector2f(0.f, -40.f));
    EXPECT_EQ(bolt.m_image, "Lightning0");
    EXPECT_EQ(kit.ObjectDraws(), objectDraws + 3); // the roll, the phase, the frame
    EXPECT_EQ(CountOn(kit, 1, 1, "Fire", "Wild"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Create object type not defined"), 1);
    const std::list<News> popups = kit.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front().m_name, "(1, 1)Lightning");
    EXPECT_EQ(popups.front().GetText(), "Lightning strikes at (1, 1)");
    EXPECT_EQ(popups.front().GetCountdown(), 240);
    EXPECT_EQ(popups.front().m_pos, sf::Vector2i(1, 1));

    // With the game's sheets the kind is a fire.
    XMLStore& store = kit.Store();
    store.m_resourcesSheet->LoadFile((water_test::GameDataDir() + "/resources.xml").c_str());
    store.m_resourcesEntries = ListSheetEntries(store.m_resourcesSheet);
    kit.Gom().BuildCatalogue();
    kit.ClearLog();
    w.StrikeLightning(1, 1);
    ASSERT_EQ(CountOn(kit, 1, 1, "Fire", "Wild"), 2);
    EXPECT_EQ(CountLines(kit.Log(), "GetSheetForInfo"), 0);
    const int newest = kit.Map().m_cells[1][1].GetObjectIDs().back();
    EXPECT_EQ(kit.Gom().GetObject(newest)->m_category, ObjType::eFire);
    EXPECT_EQ(kit.Popups().size(), 1u); // the same key: replaced
}

TEST(WeatherEvents, LightningRollsEveryCellOnlyWhenTheMapHasLightning)
{
    WeatherKit kit;
    kit.FlatWithWeather(10, 8);
    Weather& w = kit.W();
    int draws = kit.MapDraws();
    w.StrikeLightningRandomly();
    EXPECT_EQ(kit.MapDraws(), draws); // off: no rolls

    kit.Map().m_mapData.m_isLightning = true;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 8; ++y)
            Plant(kit, x, y);
    }
    // Rolled hourly while it rains; the debug switch strikes ten times as often.
    int strikes = 0;
    for (bool faster : {false, true}) {
        kit.Hud().m_debugPanel.SetFasterLightning(faster);
        int fires = 0;
        draws = kit.MapDraws();
        for (int hour = 0; hour < 40; ++hour)
            w.StrikeLightningRandomly();
        EXPECT_EQ(kit.MapDraws(), draws + 40 * 80);
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 8; ++y)
                fires += CountOn(kit, x, y, "Fire", "Wild");
        }
        if (!faster) {
            strikes = fires;
            EXPECT_LT(fires, 25); // about 6 in 3200 rolls at 1 in 500
        } else {
            EXPECT_GT(fires - strikes, 25); // about 64 at 1 in 50
        }
    }

    // During rain the hourly rules roll it.
    kit.Hud().m_debugPanel.SetFasterLightning(false);
    w.m_kind = 3;
    w.m_geovapour = 40.f;
    AirPattern(w, 10.f);
    kit.ClockTo(5 * 300);
    draws = kit.MapDraws();
    w.Update();
    EXPECT_EQ(kit.MapDraws(), draws + 80);
}

TEST(WeatherEvents, ColdPassSkipsCoveredCells)
{
    WeatherKit kit;
    kit.FlatWithWeather(4, 2);
    Weather& w = kit.W();
    LayerWater& water = kit.Water();
    kit.SetAll(-5.f);
    kit.SetWater(1, 0, 2); // wet, freezing: a draw
    kit.SetWater(2, 0, 2);
    w.SetTemperature(2, 0, 3.f); // wet, above 0: no draw
    w.AddColdEffect(3, 0);       // covered: skipped
    kit.SetWater(0, 1, 1);
    water.Freeze(0, 1); // iced: skipped
    // Dry: (0, 0), (1, 1), (2, 1), (3, 1) draw whatever their temperature.
    w.SetTemperature(3, 1, 25.f);

    const int draws = kit.MapDraws();
    w.UpdateColdEffects();
    EXPECT_EQ(kit.MapDraws(), draws + 5);

    // Over many passes the dry cold cells get snow, the wet freezing one ice, the warm ones
    // nothing.
    for (int i = 0; i < 400; ++i)
        w.UpdateColdEffects();
    EXPECT_TRUE(w.HasColdEffect(0, 0));
    EXPECT_TRUE(w.HasColdEffect(1, 1));
    EXPECT_FALSE(w.HasColdEffect(3, 1));
    EXPECT_GT(water.GetIce(1, 0), 0);
    EXPECT_TRUE(w.HasIceEffect(1, 0));
    EXPECT_EQ(water.GetIce(2, 0), 0);
    EXPECT_FALSE(w.HasColdEffect(2, 0));

    // Cover comes and goes through the terrain effects.
    const int cover = w.GetColdEffectId(0, 0);
    EXPECT_EQ(kit.Map().m_groundEffects.GetFrames(cover).back().m_image, "Snow100");
    w.RemoveColdEffect(0, 0);
    EXPECT_FALSE(w.HasColdEffect(0, 0));
    EXPECT_TRUE(kit.Map().m_groundEffects.GetFrames(cover).empty());
    EXPECT_EQ(kit.Map()
                  .m_groundEffects.GetFrames(kit.Map().m_groundEffects.GetEffectCounter())
                  .front()
                  .m_image,
              "Snow100"); // the cover fading out
}

TEST(WeatherEvents, RainAndColdRunEveryEighthTickOfTheirKinds)
{
    WeatherKit kit;
    kit.FlatWithWeather(6, 4);
    Weather& w = kit.W();
    AirPattern(w, -5.f);
    w.m_geovapour = 40.f;
    struct Case {
        int kind, tick, draws;
    };
    // Rain: 6 x 4 x 0.05 = 1.2, two drops of two draws. Cold: one draw per dry cell.
    for (const Case& c : {Case{3, 16, 4}, Case{3, 17, 0}, Case{8, 16, 24}, Case{6, 24, 24},
                          Case{8, 20, 0}, Case{0, 16, 0}, Case{2, 16, 0}}) {
        kit.ClockTo(c.tick);
        w.m_kind = c.kind;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 4; ++y)
                if (w.HasColdEffect(x, y))
                    w.RemoveColdEffect(x, y);
        const int draws = kit.MapDraws();
        w.Update();
        EXPECT_EQ(kit.MapDraws(), draws + c.draws) << c.kind << " " << c.tick;
    }
}
