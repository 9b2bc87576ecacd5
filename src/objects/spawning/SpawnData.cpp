/*
 * Fills in resource patch records, checks a ground name against their allowed list, and saves and
 * loads spawn records. Each serialize serves both directions, so the order of its fields is the
 * file layout. A new field needs a higher format number and a default for older saves, as the
 * saturation window shows.
 */
#include "objects/spawning/SpawnData.h"

#include <algorithm>

ResourceData::ResourceData() = default;

// The four windows stay (0, 0) here, so only a value of exactly 0 passes them until the setters
// widen them.
ResourceData::ResourceData(const ObjInfo& info, float spawnChance) : SpawnData(info, spawnChance)
{
}

ResourceData::ResourceData(const ObjInfo& info, float spawnChance, const std::string& spawnType,
                           int spawnRadius, float spawnCoverage,
                           const std::vector<std::string>& restriction, float spawnRegenRate)
    : SpawnData(info, spawnChance), m_spawnType(spawnType), m_spawnRadius(spawnRadius),
      m_spawnCoverage(spawnCoverage), m_spawnRegenRate(spawnRegenRate),
      m_spawnRestrict(restriction), m_tempRange(-100.f, 100.f), m_humidRange(0.f, 100.f),
      m_waterRange(0, 1000), m_saturateRange(0, 1000)
{
}

bool ResourceData::IsGroundAllowed(const std::string& groundName) const
{
    return m_spawnRestrict.empty() || std::find(m_spawnRestrict.begin(), m_spawnRestrict.end(),
                                                groundName) != m_spawnRestrict.end();
}

template <class Archive> void SpawnData::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_spawnChance& m_info;
}

template <class Archive> void ResourceData::serialize(Archive& ar, unsigned)
{
    // The base part comes before this class's own format number.
    ar& boost::serialization::base_object<SpawnData>(*this);
    const int format = SaveFormat(ar, 1, this);
    ar& m_spawnType& m_spawnRadius& m_spawnCoverage& m_spawnRestrict& m_spawnRegenRate;
    ar& m_tempRange& m_humidRange& m_waterRange& m_requiresWaterFlow& m_despawnChance;
    // A record being loaded starts with the window (0, 0). Without the default for format 0, a
    // patch from such a save would reject every cell whose saturation is not 0.
    if (format >= 1) {
        ar& m_saturateRange;
    } else if (Archive::is_loading::value) {
        m_saturateRange = sf::Vector2i(0, 1000); // format 0 had no saturation window
    }
}

template void SpawnData::serialize(boost::archive::text_oarchive&, unsigned);
template void SpawnData::serialize(SaveIn&, unsigned);
template void ResourceData::serialize(boost::archive::text_oarchive&, unsigned);
template void ResourceData::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(SpawnData)
BOOST_CLASS_EXPORT_IMPLEMENT(ResourceData)
