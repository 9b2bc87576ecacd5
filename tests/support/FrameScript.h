#pragma once

#include "shell/TileEngine.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace testing_support {

// A running game driven frame by frame: each step runs once a frame until it returns true.
using FrameScript = std::vector<std::function<bool(TileEngine&)>>;

// How far a script got: the steps done and the frames it took.
struct ScriptRun {
    std::size_t step = 0;
    int frames = 0;
};

// Hooks the script onto the engine's frames. A broken script fails rather than hangs: after
// `maxFrames` frames the game stops, and with `stopAtEnd` it also stops after the last step.
// The script and the run must outlive the game.
inline void HookScript(TileEngine& engine, const FrameScript& script, ScriptRun& run, int maxFrames,
                       bool stopAtEnd)
{
    engine.SetFrameHook([&script, &run, maxFrames, stopAtEnd](TileEngine& game) {
        if (++run.frames > maxFrames || (stopAtEnd && run.step == script.size()))
            game.SetRunning(false);
        else if (run.step < script.size() && script[run.step](game))
            ++run.step;
    });
}

} // namespace testing_support
