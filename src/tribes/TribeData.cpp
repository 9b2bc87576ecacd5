/*
 * Looks traits up by a linear search for the key and archives the settings, with later additions
 * guarded by a format number.
 */
#include "tribes/TribeData.h"

#include "core/Archive.h"

bool TribeData::HasTrait(const std::string& key) const
{
    for (const auto& trait : m_traits) {
        if (trait.first == key) {
            return true;
        }
    }
    return false;
}

float TribeData::GetTraitValue(const std::string& key) const
{
    for (const auto& trait : m_traits) {
        if (trait.first == key) {
            return trait.second;
        }
    }
    return 0.0f;
}

void TribeData::AddTrait(const std::string& key, float value)
{
    if (!HasTrait(key)) {
        m_traits.emplace_back(key, value);
    }
}

template <class Archive> void TribeData::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 3, this);
    ar& m_name& m_families& m_diseases& m_colour& m_tattooColour& m_hairColour& m_tattoo;
    ar& m_influenceOverlay& m_traits;
    // Newer fields are read only if the record has them: a format 1 record ends after
    // m_avgProsperity, and both later overlays keep their values. A new field needs a higher
    // format and its own test at the end.
    if (format >= 1)
        ar& m_numForeignTribes& m_avgProsperity;
    if (format >= 2)
        ar& m_stockpileOverlay;
    if (format >= 3)
        ar& m_workAreaOverlay;
}

template void TribeData::serialize(boost::archive::text_oarchive&, unsigned);
template void TribeData::serialize(SaveIn&, unsigned);
