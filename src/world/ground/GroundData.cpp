/*
 * Builds ground records, warning of an empty image or a 0 id without refusing either, and archives
 * them.
 */
#include "world/ground/GroundData.h"

#include "core/Archive.h"
#include "core/Log.h"

GroundData::GroundData(const std::string& groundType, const std::vector<int>& octaves,
                       const std::string& groundImage, int groundID, const sf::Vector2i& band)
    : m_groundType(groundType), m_groundImage(groundImage), m_groundID(groundID), m_band(band),
      m_octaves(octaves)
{
    if (groundImage.empty()) {
        Log("WARNING: Setting ground image to nothing");
    }
    if (groundID == 0) {
        Log("WARNING: Setting groundID to nothing");
    }
}

template <class Archive> void GroundData::serialize(Archive& ar, unsigned)
{
    // One chain serves both saving and loading, so the order of the fields is the format: moving
    // one breaks the reading of records written before.
    SaveFormat(ar, 0, this);
    ar& m_groundType& m_octaves& m_groundID& m_groundImage& m_altGroundImage& m_band;
    ar& m_canRotate& m_extractable& m_hardness& m_edible& m_isImpassable;
    ar& m_miniMapColour& m_fertility& m_absorption;
}

// The template's body is visible only here, so an archive type used elsewhere needs its own line.
template void GroundData::serialize(boost::archive::text_oarchive&, unsigned);
template void GroundData::serialize(SaveIn&, unsigned);
