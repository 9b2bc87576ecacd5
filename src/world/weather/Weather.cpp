#include "world/weather/Weather.h"

#include "core/Archive.h"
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
}

void Weather::Setup(const MapData& settings)
{
    m_mapData = settings;
}

float Weather::GetTemperature(int x, int y) const
{
    return IsInMap(x, y) ? m_temperatures[x][y] : 0.f;
}

void Weather::SetTemperature(int x, int y, float value)
{
    if (IsInMap(x, y))
        m_temperatures[x][y] = value;
}

int Weather::GetColdEffectId(int x, int y) const
{
    return IsInMap(x, y) ? m_coldEffects[x + y * m_width] : 0;
}

void Weather::RemoveColdEffect(int x, int y)
{
    if (IsInMap(x, y))
        m_coldEffects[x + y * m_width] = 0;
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
