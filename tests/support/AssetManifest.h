#pragma once

#include <set>
#include <string>

namespace testing_support {

// "<sheet> <name>" for every sprite and "effects <name>" for every sound of the asset manifest.
std::set<std::string> ManifestNames();

} // namespace testing_support
