/*
 * Decides which weather kind rules and what it does to the map. The geovapour and hourly rules
 * move m_kind between clear sky, heatwave, rain, snow and coldwave, and a spell that simply ends
 * hands over to SetDayNightKind, which picks sunshine or moonlight by the clock. Rain wets the
 * ground and can bring lightning fires; snow and coldwave lay snow on dry cells and freeze wet
 * ones. The snow and ice grids keep the id of the effect shown on each cell, which is needed to
 * take it away again.
 */
#include "world/weather/Weather.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/DebugSwitches.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "events/EventsM.h"
#include "events/News.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "tribes/TimelineEvent.h"
#include "world/map/LocalMap.h"

#include <cmath>

std::string WeatherKindName(int kind)
{
    static const char* const names[] = {"Sunshine",  "Moonlight",       "Heatwave!",
                                        "Raining",   "Torrential Rain", "Thundering",
                                        "Coldwave!", "Cloudy",          "Snowing"};
    // The position in the table is the kind itself, so a new kind needs its name in that place and
    // a higher bound.
    return kind >= 0 && kind < 9 ? names[kind] : "";
}

float Weather::GetKindFactor() const
{
    switch (m_kind) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 8:
        return 1.f;
    case 3:
        return 0.75f;
    case 4:
        return 0.65f;
    default:
        // Thunder and clouds have no factor of their own; they are never entered.
        Log("ALERT: Condition not accounted for yet");
        // As a factor this puts the air at exactly 0 degrees, whatever the pattern says.
        return 0.f;
    }
}

// ---------------------------------------------------------------------------------------------
// Kinds

void Weather::SetDayNightKind()
{
    // Overwrites any kind, unlike UpdateDayNight. A fraction of 0.49 is still day, 0.5 is night.
    m_kind = m_enginePtrs.m_counter->GetDayFraction() >= 0.5f ? 1 : 0;
}

void Weather::UpdateDayNight()
{
    const bool day = m_enginePtrs.m_counter->GetDayFraction() < 0.5f;
    // Only sunshine and moonlight swap, so rain, snow and the waves last through dusk and dawn.
    if (day && m_kind == 1)
        m_kind = 0;
    else if (!day && m_kind == 0)
        m_kind = 1;
}

void Weather::SetRaining(bool on)
{
    if (on) {
        Log("Starting rain");
        m_kind = 3;
    } else {
        Log("Stopping rain");
        SetDayNightKind();
    }
}

void Weather::StartHeatwave(bool on)
{
    if (on) {
        m_kind = 2;
        AddTimeline("a heatwave");
    } else {
        SetDayNightKind();
    }
}

void Weather::StartColdwave(bool on)
{
    if (on) {
        m_kind = 6;
        AddTimeline("a coldwave");
    } else {
        SetDayNightKind();
    }
}

void Weather::AddTimeline(const std::string& subject)
{
    EventsM* events = m_enginePtrs.m_eventsM;
    const GOM* gom = m_enginePtrs.m_gom;
    // Without a user tribe the entry is still made, with an empty name.
    const std::string tribe = gom->m_tribeM.m_userTribe ? gom->m_tribeM.m_userTribe->GetName() : "";
    const int day = m_enginePtrs.m_counter->GetDay();
    events->m_timeline.Append(TimelineEvent(2, day, "", tribe, subject));
}

void Weather::GeovapourKindRules()
{
    const float b = m_baseVapourIncrease;
    if (m_kind == 0 || m_kind == 1) {
        if (m_geovapour < 0.f)
            SetRaining(false);
        return;
    }
    if (m_kind == 3) {
        // Rain spends twice the base increase a step while convection goes on adding. With b =
        // 0.4, convection 0.5 and no reward the net loss is 0.6, so a geovapour of 5.7 ends the
        // rain on the tenth step.
        m_geovapour -= 2.f * b;
        if (m_geovapour < 0.f) {
            SetRaining(false);
            return;
        }
        if (m_airTemperature >= 0.f)
            return;
        m_kind = 8; // the rain turns to snow, which takes its share at once
    }
    // A separate test, not an else, so rain that has just turned to snow pays here too: 0.8 twice,
    // 1.6 in all, for b = 0.4.
    if (m_kind == 8) {
        m_geovapour -= 2.f * b;
        if (m_geovapour < 0.f)
            SetDayNightKind();
    }
}

void Weather::HourlyKindRules()
{
    const float heatIndex = GetHeatIndex(m_airTemperature);
    switch (m_kind) {
    case 0:
    case 1:
        // Heat is tested first, so it wins when the geohumidity has reached 100 as well.
        if (heatIndex > 45.f) {
            Log("Entering heatwave");
            StartHeatwave(true);
        } else if (m_geohumidity >= 100.f) {
            // At exactly 0 degrees it snows.
            if (m_airTemperature > 0.f)
                SetRaining(true);
            else
                m_kind = 8;
        }
        break;
    case 2:
        if (heatIndex <= 45.f) {
            Log("Exit heatwave");
            StartHeatwave(false);
        }
        break;
    case 3:
        StrikeLightningRandomly();
        break;
    case 6:
        // Outside winter the coldwave ends at once and no draw is made; in winter it has one
        // chance in six each hour.
        if (m_season != 3) {
            StartColdwave(false);
        } else if (NextDraw() % 6 == 0) {
            Log("Exiting coldwave");
            StartColdwave(false);
        }
        break;
    case 8:
        // Snow needs more than 4 degrees to become rain, while rain becomes snow below 0; the gap
        // keeps weather near freezing from flipping back and forth.
        if (m_airTemperature > 4.f) {
            SetDayNightKind();
            SetRaining(true);
        } else if (NextDraw() % 24 == 0) {
            Log("Entering coldwave");
            StartColdwave(true);
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Rain, lightning and cold

void Weather::Rain(float amount)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    const float n = static_cast<float>(m_width) * static_cast<float>(m_height) * amount;
    // The last row and column never get rain; a map without a second one gets none.
    if (n <= 0.f || m_width < 2 || m_height < 2)
        return;
    LayerWater& water = map->m_waterLayer;
    // Rounded up, so even a tiny amount gives a drop: a 10 by 10 map at 0.125 gets 13 for 12.5.
    const int drops = TruncToInt(std::ceil(n));
    for (int i = 0; i < drops; ++i) {
        // The row is drawn before the column; swapping the two would move every drop.
        const int y = NextDraw() % (m_height - 1);
        const int x = NextDraw() % (m_width - 1);
        // Ground that can still soak takes the drop and shows it; otherwise the unit stays on top
        // as water.
        if (water.CanSaturate(x, y)) {
            water.AddSaturation(x, y, 1);
            map->RefreshWaterTile(x, y);
            const sf::Vector2f pixel = TileToPixel(x, y);
            map->m_objectEffects.AddRainDrop(pixel);
        } else {
            water.AddWater(x, y, 1);
        }
    }
}

void Weather::StrikeLightningRandomly()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || !map->m_mapData.m_isLightning)
        return;
    const DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
    const int k = debug != nullptr && debug->m_fasterLightning ? 50 : 500;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // One draw a cell whatever k is. A map of 100 by 80 averages 16 tries an hour at 500.
            if (NextDraw() % k == 0)
                StrikeLightning(x, y);
        }
    }
}

void Weather::StrikeLightning(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || !IsInMap(x, y))
        return;
    // Tested before the sound, the effect and the news, so a try on bare or flooded ground leaves
    // no trace.
    if (!map->m_cells[x][y].GetObjectOfType(ObjType::ePlant) ||
        map->m_waterLayer.GetWater(x, y) > 0) {
        return;
    }
    if (m_enginePtrs.m_audio != nullptr)
        m_enginePtrs.m_audio->PlayWorldSound("sfxLightning", 100, false, false);
    const sf::Vector2f pixel = TileToPixel(x, y);
    map->m_objectEffects.AddLightning(pixel - sf::Vector2f(0.f, 40.f));
    if (m_enginePtrs.m_gom != nullptr)
        m_enginePtrs.m_gom->CreateObject(ObjInfo("Fire", "Wild"), x, y, -1);

    const std::string where = PointToString(x, y);
    News news;
    news.m_name = where + "Lightning";
    news.SetText("Lightning strikes at " + where);
    news.SetCountdown(240);
    news.m_pos = sf::Vector2i(x, y);
    PostPopup(m_enginePtrs.m_uiRequests, news);
}

void Weather::UpdateColdEffects()
{
    LayerWater& water = m_enginePtrs.m_localMap->m_waterLayer;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (HasColdEffect(x, y) || water.GetIce(x, y) != 0)
                continue;
            // The order of the tests decides how many draws are used: a dry cell draws before its
            // temperature is looked at, a wet one only once it is at 0 or below.
            if (water.GetWater(x, y) <= 0) {
                // A dry cell always costs its draw.
                if (NextDraw() % 100 == 0 && GetTemperature(x, y) < 10.f)
                    AddColdEffect(x, y);
            } else if (GetTemperature(x, y) <= 0.f && NextDraw() % 100 == 0) {
                water.Freeze(x, y);
            }
        }
    }
}

void Weather::AddColdEffect(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return;
    const sf::Vector2f pixel = TileToPixel(x, y);
    // Replaces the id held before, so the cell must have no snow yet; otherwise the old effect
    // could no longer be found to remove it.
    StoreCell(m_coldEffects.data() + x + y * m_width, map->m_groundEffects.AddSnowIn(pixel));
}

void Weather::RemoveColdEffect(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return;
    const sf::Vector2f pixel = TileToPixel(x, y);
    map->m_groundEffects.AddSnowOut(pixel);
    // Has to come before the store below, which wipes the id this call needs.
    map->m_groundEffects.RemoveEffect(GetColdEffectId(x, y));
    StoreCell(m_coldEffects.data() + x + y * m_width, 0);
}

bool Weather::HasIceEffect(int x, int y) const
{
    // Plain access, unlike the snow grid, so the ice grid must stay with one thread.
    return IsInMap(x, y) && m_iceEffects[x + y * m_width] > 0;
}

void Weather::AddIceEffect(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return;
    const sf::Vector2f pixel = TileToPixel(x, y);
    m_iceEffects[x + y * m_width] = map->m_groundEffects.AddIceFade(pixel);
}

void Weather::RemoveIceEffect(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return;
    const sf::Vector2f pixel = TileToPixel(x, y);
    map->m_groundEffects.AddIce(pixel);
    // As with snow, the effect goes first and its id is cleared after.
    map->m_groundEffects.RemoveEffect(m_iceEffects[x + y * m_width]);
    m_iceEffects[x + y * m_width] = 0;
}

void Weather::PlaySounds()
{
    Audio* audio = m_enginePtrs.m_audio;
    if (audio == nullptr)
        return;
    if (m_kind == 3) {
        const float zoom =
            m_enginePtrs.m_camera != nullptr ? m_enginePtrs.m_camera->GetZoom() : 1.f;
        // The volume follows the zoom: 50 at 1, 25 at 0.5, and 50 without a camera.
        audio->PlayWorldSound("raining", static_cast<int>(zoom * 50.f), true, true);
    } else {
        audio->FadeOutSound("raining");
    }
}
