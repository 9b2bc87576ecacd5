#pragma once

#include <array>
#include <string>

// The platform achievements of the game: the seven stat keys that double as achievement names,
// then the four unlocked by the win chain and the tutorial's end. No other name is ever sent.
inline constexpr std::array<const char*, 11> kSteamAchievementNames = {
    "ach_huts",        "ach_bed",        "ach_monuments",      "ach_sacrifice",
    "ach_population",  "ach_food",       "ach_enemies",        "ach_firstToWin",
    "ach_secondToWin", "ach_finalToWin", "ach_finish_tutorial"};

bool IsSteamAchievementName(const std::string& name);

// Sets the achievement on the user-statistics interface and stores the stats; the platform's
// answers are not looked at. Callers test the game's Steam flag first. False, with nothing sent,
// when there is no interface (Steam gone since start-up, or a backend that offers none). Either
// thread.
bool UnlockSteamAchievement(const std::string& name);
