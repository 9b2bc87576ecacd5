#pragma once

#include <map>
#include <string>

// Display names of the task types, by type number. Types 3 (from an object) and 4 (from the
// ground) are both "Extract"; there is no type 6. Look a type up with find: a type without a
// name reads as "".
std::map<int, std::string> TaskTypeNames();
