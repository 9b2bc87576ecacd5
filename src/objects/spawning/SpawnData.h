#pragma once

#include "core/Archive.h"
#include "core/ObjInfo.h"

#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

// A kind of object that the world may spawn, with its spawn chance (a weight for flora and
// animal candidates, a per-cell probability for resource kinds).
class SpawnData {
public:
    SpawnData() = default;
    SpawnData(const ObjInfo& info, float spawnChance) : m_info(info), m_spawnChance(spawnChance) {}

    template <class Archive> void serialize(Archive& ar, unsigned);

    ObjInfo m_info;
    float m_spawnChance = 0.f;
};

// A tree or bush that a new world may grow, and the ground fertility it grows at (both ends
// included). Read from the data at every start or load; never saved.
class FloraSpawnData : public SpawnData {
public:
    FloraSpawnData() = default;
    FloraSpawnData(const ObjInfo& info, float spawnChance, int fertilityMin, int fertilityMax)
        : SpawnData(info, spawnChance), m_fertilityMin(fertilityMin), m_fertilityMax(fertilityMax)
    {
    }

    bool IsFertilityInRange(int fertility) const
    {
        return m_fertilityMin <= fertility && fertility <= m_fertilityMax;
    }

    int m_fertilityMin = 0;
    int m_fertilityMax = 0;
};

// A kind of resource patch of a map type, and the record of every patch the map holds: where
// and when the resource grows. The windows are closed at both ends; NaN never passes.
class ResourceData : public SpawnData {
public:
    // The record a saved patch list is read into: every window (0, 0).
    ResourceData();
    ResourceData(const ObjInfo& info, float spawnChance);
    // The data reader's record: the windows, the flow flag and the despawn chance at their
    // defaults, to be set from the data afterwards.
    ResourceData(const ObjInfo& info, float spawnChance, const std::string& spawnType,
                 int spawnRadius, float spawnCoverage, const std::vector<std::string>& restriction,
                 float spawnRegenRate);

    bool IsTempInRange(float temperature) const
    {
        return m_tempRange.x <= temperature && temperature <= m_tempRange.y;
    }
    bool IsHumidInRange(float humidity) const
    {
        return m_humidRange.x <= humidity && humidity <= m_humidRange.y;
    }
    bool IsWaterInRange(int water) const
    {
        return m_waterRange.x <= water && water <= m_waterRange.y;
    }
    bool IsSaturateInRange(int saturation) const
    {
        return m_saturateRange.x <= saturation && saturation <= m_saturateRange.y;
    }
    bool IsFlowSatisfied(bool flowing) const { return m_requiresWaterFlow ? flowing : true; }
    bool IsGroundAllowed(const std::string& groundName) const;

    void SetTempRange(const sf::Vector2f& range) { m_tempRange = range; }
    void SetHumidRange(const sf::Vector2f& range) { m_humidRange = range; }
    void SetWaterRange(const sf::Vector2i& range) { m_waterRange = range; }
    void SetSaturateRange(const sf::Vector2i& range) { m_saturateRange = range; }
    void SetRequiresWaterFlow(bool required) { m_requiresWaterFlow = required; }
    void SetDespawnChance(float chance) { m_despawnChance = chance; }
    float GetDespawnChance() const { return m_despawnChance; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::string m_spawnType; // kept and saved; no spawning rule reads it
    int m_spawnRadius = 0;
    float m_spawnCoverage = 0.f;
    float m_spawnRegenRate = 0.f;
    std::vector<std::string> m_spawnRestrict; // allowed top grounds; empty means any
    sf::Vector2f m_tempRange;
    sf::Vector2f m_humidRange;
    sf::Vector2i m_waterRange;
    sf::Vector2i m_saturateRange;
    bool m_requiresWaterFlow = false;
    float m_despawnChance = 0.f;
};

BOOST_CLASS_EXPORT_KEY(SpawnData)
BOOST_CLASS_EXPORT_KEY(ResourceData)
