#pragma once

#include "events/Objective.h"

#include <string>

// What a reward changes; the consumers ask for the summed amount of one type.
namespace RewardType {
enum Type {
    eNone = 0,
    eHungerMod = 1,    // a human's hunger
    eThirstMod = 2,    // a human's thirst
    eSleepMod = 3,     // a human's sleepiness
    eHarvestMod = 4,   // the harvest goal
    eExtractMod = 5,   // the extraction goals
    eCraftMod = 6,     // crafting work
    eBuildMod = 7,     // building work
    eRelationsMod = 8, // nobody asks for it
    eStrengthMod = 9,  // the attack power
    eMoveMod = 10,     // creatures' movement
    eRainMod = 11,     // the weather's rain
};
}

// The type of a data name; "" is eNone without a word, an unknown name eNone with a warning.
RewardType::Type RewardTypeFromString(const std::string& name);

// A temporary effect of a completed objective on one aspect of the game. A definition (id 0)
// holds its full length in ticks; an active reward counts it down and expires below 0.
class Reward : public BaseFactor {
public:
    Reward() = default;
    Reward(RewardType::Type type, float amount, int duration, int tier)
        : m_type(type), m_amount(amount), m_duration(duration), m_tier(tier)
    {
    }

    RewardType::Type GetType() const { return m_type; }
    float GetAmount() const { return m_amount; }
    void SetAmount(float amount) { m_amount = amount; }
    int GetDuration() const { return m_duration; }
    void SetDuration(int ticks) { m_duration = ticks; }
    int GetTier() const { return m_tier; }
    // One tick less, down to -1.
    void TickDuration()
    {
        if (m_duration >= 0)
            --m_duration;
    }

    template <class Archive> void serialize(Archive& ar, unsigned);

    RewardType::Type m_type = RewardType::eNone;
    float m_amount = 0.f; // a fraction: 0.2 is 20 %
    int m_duration = -1;
    int m_tier = 0;
};
