#include "world/water/LayerWater.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "world/map/LocalMap.h"

#include <algorithm>

void LayerWater::LoadXML(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    const LocalMap* map = ptrs.m_localMap;
    const int width = map != nullptr ? std::max(0, map->m_mapData.m_size.x) : 0;
    const int height = map != nullptr ? std::max(0, map->m_mapData.m_size.y) : 0;
    if (ptrs.m_xmlStore != nullptr) {
        const XMLDoc* doc = ptrs.m_xmlStore->m_localMapSheet;
        m_maxNumWater = ReadCInt("maxNumWater", doc);
        m_drownWaterThreshold = ReadCInt("drownWaterThreshold", doc);
    }
    m_surfaceWater.Resize(width, height);
    m_ice.Resize(width, height);
    m_saturation.Resize(width, height);
    m_saturateDirections.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                0);
}

int LayerWater::GetWater(int x, int y) const
{
    return IsInMap(x, y) ? m_surfaceWater.Get(x, y) : 0;
}

int LayerWater::GetIce(int x, int y) const
{
    return IsInMap(x, y) ? m_ice.Get(x, y) : 0;
}

int LayerWater::GetSaturation(int x, int y) const
{
    return IsInMap(x, y) ? m_saturation.Get(x, y) : 0;
}

void LayerWater::AddWater(int x, int y, int n)
{
    if (!IsInMap(x, y))
        return;
    if (n < 0 && m_surfaceWater.Get(x, y) <= 0) {
        Log("ERROR: No water in cell", x, y);
    }
    m_surfaceWater.Add(x, y, n);
}

void LayerWater::AddSaturation(int x, int y, int n)
{
    if (IsInMap(x, y))
        m_saturation.Add(x, y, n);
}

bool LayerWater::IsThawTemperature(int x, int y)
{
    if (m_enginePtrs.m_randGen == nullptr || m_enginePtrs.m_localMap == nullptr)
        return false;
    const int r = m_enginePtrs.m_randGen->m_waterRand.Next();
    return m_enginePtrs.m_localMap->m_weather.GetTemperature(x, y) > float(10 + r % 10);
}

template <class Archive> void LayerWater::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_surfaceWater& m_ice& m_saturation& m_saturateDirections;
}

template void LayerWater::serialize(boost::archive::text_oarchive&, unsigned);
template void LayerWater::serialize(boost::archive::text_iarchive&, unsigned);
