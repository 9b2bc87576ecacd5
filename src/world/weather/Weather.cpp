#include "world/weather/Weather.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "world/map/LocalMap.h"

#include <algorithm>

void Weather::LoadXML()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    m_width = map != nullptr ? std::max(0, map->m_mapData.m_size.x) : 0;
    m_height = map != nullptr ? std::max(0, map->m_mapData.m_size.y) : 0;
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
    m_rainLevel = store != nullptr && map != nullptr
                      ? ReadCCCCFloat(store->m_localMapSheet, "gen", map->m_mapData.m_biome,
                                      "weatherLayer", "rainLevel")
                      : 0.f;
}

void Weather::Setup(const MapData& settings)
{
    m_mapData = settings;
}

float Weather::GetTemperature(int x, int y) const
{
    if (!IsInMap(x, y))
        return 0.f;
    const float t = m_temperatures[x][y];
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return t;
    float adjust = 0.f;
    if (t > 30.f && map->m_cells[x][y].GetObjectOfType(ObjType::ePlant))
        adjust = -4.f;
    if (t > 20.f && map->m_groundLayer.GetHeight(x, y) >= 7)
        adjust -= 2.f;
    return t + adjust;
}

void Weather::SetTemperature(int x, int y, float value)
{
    if (IsInMap(x, y))
        m_temperatures[x][y] = value;
}

void Weather::RemoveColdEffect(int x, int y)
{
    if (IsInMap(x, y))
        m_coldEffects[x + y * m_width] = 0;
}

bool Weather::HasIceEffect(int x, int y) const
{
    return IsInMap(x, y) && m_iceEffects[x + y * m_width] > 0;
}

void Weather::AddIceEffect(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y) || map == nullptr)
        return;
    const sf::Vector2f pixel = TileToPixel(x, y);
    m_iceEffects[x + y * m_width] = map->m_groundEffects.AddIceFade(pixel.x, pixel.y);
}

void Weather::RemoveIceEffect(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y) || map == nullptr)
        return;
    const sf::Vector2f pixel = TileToPixel(x, y);
    map->m_groundEffects.AddIce(pixel.x, pixel.y);
    map->m_groundEffects.RemoveEffect(m_iceEffects[x + y * m_width]);
    m_iceEffects[x + y * m_width] = 0;
}

template <class Archive> void Weather::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_kind& m_season& m_airTemperature& m_temperatures;
    ar& m_humidity& m_geohumidity& m_geovapour& m_baseVapourIncrease& m_vapour;
    ar& m_humidityHistory& m_temperatureHistory& m_coldEffects& m_iceEffects;
    ar& m_randomOffset;
}

template void Weather::serialize(boost::archive::text_oarchive&, unsigned);
template void Weather::serialize(boost::archive::text_iarchive&, unsigned);
