#include "tribes/TribeData.h"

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
