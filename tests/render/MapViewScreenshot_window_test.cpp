// The map view of the mid-game world on screen: snow and ice from the weather's own cold, rain
// with lightning, a fight cloud, blood and a decay puff, the three area borders, the work-area
// overlay's labels and the lit camp fires, drawn at noon and at night into midgame_noon.png and
// midgame_night.png.

#include "support/FrameWorld.h"

#include "core/DebugSwitches.h"
#include "core/HexGeometry.h"
#include "objects/fire/Fire.h"
#include "objects/manager/GOM.h"
#include "shell/Camera.h"
#include "shell/TileEngine.h"
#include "support/LogLines.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/weather/Weather.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using midgame::FrameWorld;

namespace {

// The cells in view that are in the map.
std::vector<sf::Vector2i> CellsInView(const FrameWorld& world)
{
    const LocalMap& map = *world.Ptrs().m_localMap;
    const CellSpan span = VisibleCells(world.View().getCenter(), world.View().getSize());
    std::vector<sf::Vector2i> cells;
    for (int x = span.firstColumn; x <= span.lastColumn; ++x) {
        for (int y = span.firstRow; y <= span.lastRow; ++y) {
            if (map.IsInMap(x, y))
                cells.emplace_back(x, y);
        }
    }
    return cells;
}

struct Cover {
    int dry = 0;
    int snowy = 0; // of the dry cells
    int frozen = 0;
};

Cover CoverInView(const FrameWorld& world)
{
    const LocalMap& map = *world.Ptrs().m_localMap;
    Cover cover;
    for (const sf::Vector2i cell : CellsInView(world)) {
        cover.frozen += map.m_waterLayer.GetIce(cell.x, cell.y) > 0;
        if (map.m_waterLayer.GetWater(cell.x, cell.y) > 0)
            continue;
        ++cover.dry;
        cover.snowy += map.m_weather.HasColdEffect(cell.x, cell.y);
    }
    return cover;
}

// The meeting place's influence, the quick start's border images, a stockpile and a work area
// beside the fires, some designated work and a pond; the camera at zoom 1 on the meeting point.
void LayOutCamp(FrameWorld& world)
{
    const EnginePtrs& ptrs = world.Ptrs();
    LocalMap& map = *ptrs.m_localMap;
    UserTribe& tribe = *ptrs.m_gom->m_tribeM.m_userTribe;
    const sf::Vector2i meeting = world.MeetingPoint();
    map.m_mapData.m_isLightning = true;
    ptrs.m_gom->m_tribeData.SetInfluenceOverlay("BorderInfluence");
    ptrs.m_gom->m_tribeData.SetStockpileOverlay("BorderStockpile");
    ptrs.m_gom->m_tribeData.SetWorkAreaOverlay("BorderWorkArea");
    tribe.ExpandInfluence(meeting.x, meeting.y, 8, false);
    const int pile = tribe.CreateStockpile();
    for (int i = 0; i < 6; ++i)
        tribe.AddStockpileCell(meeting.x + 2 + i % 3, meeting.y + 2 + i / 3, pile);
    for (int i = 0; i < 4; ++i)
        tribe.AddWorkArea(sf::Vector2i(meeting.x - 8 + i % 2, meeting.y - 1 + i / 2));
    map.m_borders.RebuildInfluence();
    tribe.SetInfluenceDisplayed(true);
    tribe.SetStockpilesDisplayed(true);
    tribe.SetWorkAreasDisplayed(true);
    TaskManager& tasks = *ptrs.m_taskManager;
    for (int i = 0; i < 4; ++i) {
        auto task = tasks.CreateTask(TaskState::eExtract);
        task->SetCell(meeting.x - 3 + 2 * i, meeting.y + 5);
        tasks.AddTask(task, false);
    }
    // A pond of its own beside the meeting point, which the cold can freeze.
    for (const sf::Vector2i offset : {sf::Vector2i(8, -1), sf::Vector2i(9, -1), sf::Vector2i(8, 0),
                                      sf::Vector2i(9, 0), sf::Vector2i(10, 0)})
        map.m_waterLayer.AddWater(meeting.x + offset.x, meeting.y + offset.y,
                                  map.m_waterLayer.GetMaxWater() / 2);
    world.SetView(meeting, 1.f);
}

// Snow falls on a winter day until most dry cells in view lie under it and some of the pond has
// frozen; then it settles.
void Snow(FrameWorld& world)
{
    LocalMap& map = *world.Ptrs().m_localMap;
    Weather& weather = map.m_weather;
    weather.m_season = 3;
    weather.m_kind = 8;
    for (int x = 0; x < map.m_mapData.m_size.x; ++x) {
        for (int y = 0; y < map.m_mapData.m_size.y; ++y)
            weather.SetTemperature(x, y, -6.f);
    }
    for (int pass = 0; pass < 2000; ++pass) {
        const Cover cover = CoverInView(world);
        if (cover.snowy * 10 >= cover.dry * 8 && cover.frozen > 0)
            break;
        weather.UpdateColdEffects();
        map.UpdateEffects();
    }
    for (int tick = 0; tick < 20; ++tick)
        map.UpdateEffects();
}

// The storm's lightning sets fires across the map, mostly out of view, which would take every
// light slot from the camp fires: all but the camp fires are put out.
void PutOutWildFires(FrameWorld& world)
{
    const EnginePtrs& ptrs = world.Ptrs();
    const LocalMap& map = *ptrs.m_localMap;
    const auto camp = world.CampFires();
    for (int x = 0; x < map.m_mapData.m_size.x; ++x) {
        for (int y = 0; y < map.m_mapData.m_size.y; ++y) {
            if (std::find(camp.begin(), camp.end(), sf::Vector2i(x, y)) != camp.end())
                continue;
            for (const auto& object : ptrs.m_gom->GetObjects(map.m_cells[x][y].GetObjectIDs())) {
                if (dynamic_cast<const Fire*>(object.get()) != nullptr)
                    ptrs.m_gom->RemoveObject(object->m_id);
            }
        }
    }
    ptrs.m_gom->ProcessRemovals();
}

// The world with its scene, built once per process: a shorter day with fewer goods than the frame
// benchmarks' world, so that it sets up in well under a minute.
FrameWorld& Scene()
{
    static FrameWorld world(1200, 3000);
    static const bool dressed = [] {
        const EnginePtrs& ptrs = world.Ptrs();
        LocalMap& map = *ptrs.m_localMap;
        LayOutCamp(world);
        Snow(world);
        // Rain with the debug panel's faster lightning; the vapour lasts the whole spell.
        Weather& weather = map.m_weather;
        weather.m_geovapour = 1e6f;
        weather.SetRaining(true);
        ptrs.m_debugSwitches->m_fasterLightning = true;
        for (int tick = 0; tick < 300; ++tick)
            world.Game().Engine().LogicPass();
        ptrs.m_debugSwitches->m_fasterLightning = false;

        // A heavy shower, and one of each drawn effect at fixed cells, a few ticks on.
        const sf::Vector2i meeting = world.MeetingPoint();
        weather.Rain(0.25f);
        map.m_objectEffects.AddFightCloud(TileToPixel(meeting.x + 1, meeting.y - 2));
        map.m_groundEffects.AddBloodyEffect(TileToPixel(meeting.x - 2, meeting.y + 2));
        map.m_objectEffects.AddDecayEffect(TileToPixel(meeting.x + 4, meeting.y + 1));
        map.m_objectEffects.AddLightning(TileToPixel(meeting.x - 1, meeting.y - 3) -
                                         sf::Vector2f(0.f, 40.f));
        for (int tick = 0; tick < 5; ++tick)
            world.Game().Engine().LogicPass();
        PutOutWildFires(world);
        world.LightCampFires();
        world.SetView(meeting, 1.f); // places the new fires' quads
        DataOverlay& overlay = ptrs.m_ui->m_dataOverlay;
        overlay.SetMode("WorkArea", false);
        overlay.Update(world.View());
        return true;
    }();
    (void)dressed;
    return world;
}

sf::Image Shot(FrameWorld& world, float dayFraction, const std::string& file)
{
    world.SetDayFraction(dayFraction);
    world.Frame();
    const sf::Image image = world.Target().getTexture().copyToImage();
    if (!file.empty())
        image.saveToFile(std::string(DOZ_RUNTIME_DIR) + "/../" + file); // beside the game
    return image;
}

double Luminance(sf::Color c)
{
    return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
}

double MeanLuminance(const sf::Image& image, sf::IntRect area)
{
    double sum = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x)
            sum += Luminance(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    }
    return sum / (static_cast<double>(area.width) * area.height);
}

} // namespace

TEST(MapViewScreenshot, TheMidGameMapViewAtNoonAndAtNight)
{
    std::ostringstream sfml;
    std::streambuf* previous = sf::err().rdbuf(sfml.rdbuf());
    FrameWorld& world = Scene();
    const Cover cover = CoverInView(world);
    EXPECT_GT(cover.snowy * 2, cover.dry) << "snow on " << cover.snowy << " of " << cover.dry;
    EXPECT_GT(cover.frozen, 0);

    const sf::Image noon = Shot(world, 0.25f, "midgame_noon.png");
    const sf::Image night = Shot(world, 0.75f, "midgame_night.png");
    for (const sf::Image* image : {&noon, &night}) {
        ASSERT_EQ(image->getSize(), sf::Vector2u(FrameWorld::kWidth, FrameWorld::kHeight));
        std::set<sf::Uint32> colours;
        for (unsigned y = 0; y < image->getSize().y; y += 3) {
            for (unsigned x = 0; x < image->getSize().x; x += 3)
                colours.insert(image->getPixel(x, y).toInteger());
        }
        EXPECT_GT(colours.size(), 500u);
    }
    const sf::IntRect whole(0, 0, FrameWorld::kWidth, FrameWorld::kHeight);
    const double noonMean = MeanLuminance(noon, whole);
    const double nightMean = MeanLuminance(night, whole);
    EXPECT_LE(nightMean, 0.6 * noonMean) << noonMean << " " << nightMean;
    // By a camp fire the night is brighter than on average, and keeps more of the noon's light
    // than the picture does: the snow round it is bright by day too.
    const sf::Vector2i cell = world.CampFires()[0];
    const sf::Vector2i atFire = world.Target().mapCoordsToPixel(
        TileToPixel(cell.x, cell.y) + sf::Vector2f(32.f, 32.f), world.View());
    const sf::IntRect byFire(atFire.x - 20, atFire.y - 20, 40, 40);
    EXPECT_GT(MeanLuminance(night, byFire), nightMean);
    EXPECT_GT(MeanLuminance(night, byFire) / MeanLuminance(noon, byFire), nightMean / noonMean);

    // Without the effects at least 1 % of the noon picture changes.
    LocalMap& live = *world.Ptrs().m_localMap;
    for (EffectVertex* effects : {&live.m_objectEffects, &live.m_groundEffects}) {
        for (int id = 1; id <= effects->GetEffectCounter(); ++id)
            effects->RemoveEffect(id);
    }
    const sf::Image bare = Shot(world, 0.25f, "");
    int changed = 0;
    for (unsigned y = 0; y < noon.getSize().y; ++y) {
        for (unsigned x = 0; x < noon.getSize().x; ++x)
            changed += noon.getPixel(x, y) != bare.getPixel(x, y);
    }
    EXPECT_GE(changed, static_cast<int>(whole.width * whole.height / 100));

    sf::err().rdbuf(previous);
    const std::string log = world.Game().dir.ReadFile("log.txt");
    for (const char* line : {"tileset", "shader", "Shader", "getquadwithID"})
        EXPECT_EQ(testing_support::CountLines(log, line), 0) << line;
    EXPECT_EQ(sfml.str().find("uniform"), std::string::npos) << sfml.str();
}
