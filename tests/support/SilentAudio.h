#pragma once

#include "shell/Audio.h"

#include <memory>

namespace testing_support {

// Audio whose voices play nothing, so no sound device is needed.
std::unique_ptr<Audio> MakeSilentAudio();

} // namespace testing_support
