/*
 * Builds the fixed table of task names and lists its numbers; the ascending order of that list
 * comes from the map's own key order, not from a sort.
 */
#include "core/TaskTypeNames.h"

std::map<int, std::string> TaskTypeNames()
{
    return {
        {1, "Start Fire"},  {2, "Stoke Fire"},     {3, "Extract"},      {4, "Extract"},
        {5, "Gather"},      {7, "Butcher Animal"}, {8, "Craft"},        {9, "Construct Building"},
        {10, "Store"},      {11, "Cook Meat"},     {12, "Bury Object"}, {13, "Destroy Building"},
        {14, "Reset Trap"},
    };
}

std::vector<int> GetTaskTypes(const std::map<int, std::string>& names)
{
    std::vector<int> types;
    for (const auto& [type, name] : names)
        types.push_back(type);
    return types;
}
