#pragma once

#include "core/Counter.h"
#include "shell/ArtManager.h"
#include "support/TestWorld.h"

#include <memory>

namespace testing_support {

// The shipped art, fonts and shaders linked into the world's folder and loaded for it. The art
// returned must outlive the world's draws.
inline std::unique_ptr<ArtManager> UseShippedArt(TestWorld& world)
{
    world.dir.LinkRuntime("art");
    world.dir.LinkRuntime("fonts");
    world.dir.LinkRuntime("shaders");
    auto art = std::make_unique<ArtManager>();
    art->Init(&world.Store());
    world.SetArt(art.get());
    world.Shaders().Load(true);
    return art;
}

// Moves the clock forward to that fraction of a day (0 is midnight).
inline void SetDayFraction(Counter& clock, float fraction)
{
    const int perDay = clock.GetTicksPerDay();
    const int wanted = static_cast<int>(fraction * static_cast<float>(perDay));
    clock.Advance((wanted - clock.GetTick() % perDay + perDay) % perDay);
}

} // namespace testing_support
