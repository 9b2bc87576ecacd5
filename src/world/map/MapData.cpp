#include "world/map/MapData.h"

#include "core/Archive.h"

template <class Archive> void MapData::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 2, this);
    ar& m_size& m_biome& m_isRiver& m_isCoast& m_isScenarioStart& m_isTutorial;
    ar& m_maxAggression& m_gatherRegrowth& m_seed;
    if (format >= 1)
        ar& m_isLightning;
    if (format >= 2)
        ar& m_spawnRate;

    if (Archive::is_loading::value) {
        // Older records lack the later fields, and the chunk size is never saved: a loaded record
        // has the defaults whatever this object held before.
        if (format < 1)
            m_isLightning = false;
        if (format < 2)
            m_spawnRate = 1;
        m_chunkWidth = 32;
        m_chunkHeight = 16;
    }
}

template void MapData::serialize(boost::archive::text_oarchive&, unsigned);
template void MapData::serialize(SaveIn&, unsigned);
