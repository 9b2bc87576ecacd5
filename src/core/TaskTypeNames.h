#pragma once

#include <map>
#include <string>
#include <vector>

// Display names of the task types, by type number. Types 3 (from an object) and 4 (from the
// ground) are both "Extract"; there is no type 6. Look a type up with find: a type without a
// name reads as "".
std::map<int, std::string> TaskTypeNames();

// The named types in ascending order: every type the task manager gives a priority.
std::vector<int> GetTaskTypes(const std::map<int, std::string>& names);
