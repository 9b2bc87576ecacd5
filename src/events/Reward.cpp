/*
 * Turns a reward's data name into its type by the name's place in a table, and archives rewards
 * with the type as a range-checked int.
 */
#include "events/Reward.h"

#include "core/Archive.h"
#include "core/Log.h"

#include <array>

RewardType::Type RewardTypeFromString(const std::string& name)
{
    // The index is the enum value: "SleepMod" at index 3 gives eSleepMod, so both lists must keep
    // the same order.
    static const std::array<const char*, 12> kNames = {
        "",         "HungerMod", "ThirstMod",    "SleepMod",    "HarvestMod", "ExtractMod",
        "CraftMod", "BuildMod",  "RelationsMod", "StrengthMod", "MoveMod",    "RainMod"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact, so other letter case ends in the warning.
        if (name == kNames[i])
            return static_cast<RewardType::Type>(i);
    }
    Log("WARNING: Reward string to enum not considered");
    return RewardType::eNone;
}

template <class Archive> void Reward::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<BaseFactor>(*this);
    // Archived as an int, so a loaded number can be checked before the cast.
    int type = m_type;
    ar& m_amount& m_tier& type& m_duration;
    if (Archive::is_loading::value) {
        // A damaged type changes nothing.
        m_type = type >= RewardType::eNone && type <= RewardType::eRainMod
                     ? static_cast<RewardType::Type>(type)
                     : RewardType::eNone;
    }
}

template void Reward::serialize(boost::archive::text_oarchive&, unsigned);
template void Reward::serialize(SaveIn&, unsigned);
