#pragma once

#include <optional>

// The arithmetic of a map object's condition and sounds, kept apart from the object so that the
// rules read in one place: the hourly decay step, drying, warmth and frost, gathering, and the
// volume at which the player hears an object.

// The statuses that decide one hour's decay.
struct DecayConditions {
    bool wet = false;
    bool humid = false;
    bool frozen = false;
    bool warm = false;
    bool sheltered = false;
};

// One hour's change of durability for bacteria rate b and water rate w; never positive. Frost
// cancels a quarter of b, warmth and humidity each add one, shelter saves a tenth of it.
float DecayStep(const DecayConditions& conditions, float bacteria, float water);

// Whether a wet object dries this hour, given the cell's air temperature and one draw: a chance
// of 1 in (20 - T), T truncated toward zero, and certain from 20 degrees.
bool DriesOut(float temperature, int draw);

// Warmth and frost of a non-creature at the cell's air temperature (truncated toward zero):
// warm above 20 degrees, frozen at 2 or below.
enum class Thermal { eNeither, eWarm, eFrozen };
Thermal ThermalAt(float temperature);

// The change of a gather chance x by one attempt.
float GatherStep(float x);
// A gather chance kept to [0, 100].
float ClampGatherBase(float base);
// An attempt at the chance succeeds when it exceeds the draw's last two digits, so 0 never
// does and 100 always does.
bool GatherSucceeds(float chance, int draw);
// How many attempts a gather chance allows before it reaches 0.
int CountGatherAttempts(float base);

// The volume of a world sound heard at a distance in pixels from the view's centre: full at the
// centre, falling with the cube of the distance, nothing beyond 1000 pixels.
int SoundVolumeAt(float distance);
// The quiet sounds heard only when zoomed in (zoom below 1): at most 25, within 500 pixels.
// Nothing to play gives no value.
std::optional<int> ZoomedSoundVolumeAt(float distance, float zoom);
