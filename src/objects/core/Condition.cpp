/*
 * Pure arithmetic on the arguments: nothing is stored and no random number is made here, so
 * callers supply the draws and equal arguments give equal results.
 */
#include "objects/core/Condition.h"

#include "core/Conversions.h"

#include <algorithm>
#include <cmath>

float DecayStep(const DecayConditions& conditions, float bacteria, float water)
{
    float step = 0.f;
    if (conditions.wet)
        step = -0.5f * water;
    if (conditions.humid)
        step -= 0.25f * bacteria;
    if (conditions.frozen)
        step += 0.25f * bacteria;
    else if (conditions.warm)
        step -= 0.25f * bacteria;
    step -= (conditions.sheltered ? 0.15f : 0.25f) * bacteria;
    // Capped so that decay never restores durability: frozen, sheltered and dry at b = 4 sums to 1
    // - 0.6 = 0.4 and returns 0.
    return std::min(step, 0.f);
}

bool DriesOut(float temperature, int draw)
{
    // Held far below any weather's, so that a broken data file cannot overflow the difference.
    const int k = 20 - TruncToInt(std::max(temperature, -1000.f));
    if (k <= 0)
        return true;
    return draw % k == 0;
}

Thermal ThermalAt(float temperature)
{
    // Truncating first means 20.9 is not yet warm and 2.9 is already frozen.
    const int t = TruncToInt(temperature);
    if (t > 20)
        return Thermal::eWarm;
    if (t <= 2)
        return Thermal::eFrozen;
    return Thermal::eNeither;
}

float GatherStep(float x)
{
    return -(x * 0.25f + 5.f);
}

float ClampGatherBase(float base)
{
    return std::clamp(base, 0.f, 100.f);
}

bool GatherSucceeds(float chance, int draw)
{
    return chance > static_cast<float>(draw % 100);
}

int CountGatherAttempts(float base)
{
    float b = base + GatherStep(base);
    int n = b > 0.f ? 1 : 0;
    // Each step takes at least 5 while b is positive, so the loop ends; base 20 falls to 10, 2.5
    // and below 0, giving 3.
    while (b > 0.f) {
        ++n;
        b += GatherStep(b);
    }
    return n;
}

int SoundVolumeAt(float distance)
{
    if (distance > 1000.f)
        return 0;
    const float ratio = distance / 1000.f;
    return static_cast<int>(std::max(0.f, (1.f - ratio * ratio * ratio) * 100.f));
}

std::optional<int> ZoomedSoundVolumeAt(float distance, float zoom)
{
    if (zoom >= 1.f)
        return std::nullopt;
    return static_cast<int>(std::max(0.f, (500.f - distance) / 20.f));
}
