/*
 * Turns a goal's type number into the text shown for it. The number is the index into a constant
 * table, so each text must stand at its value in GoalType::eGoal; one inserted in the middle would
 * shift the later texts onto the wrong goals. Numbers that find no text come back as a message
 * that includes the number, so an unknown type shows up on screen instead of failing.
 */
#include "ai/framework/GoalType.h"

#include <array>

namespace {

// Indexed by type; an empty text marks a type without one.
const std::array<const char*, 58> kGoalTexts = {"Attack",
                                                "Avoid Danger",
                                                "Boiling water",
                                                "Busy",
                                                "Have a chat",
                                                "Cleaning water",
                                                "Collecting",
                                                "Create on top",
                                                "Direct combat",
                                                "Drinking",
                                                "Drop object",
                                                "Equip equipment",
                                                "Enter building",
                                                "Fish",
                                                "Fight or flight",
                                                "Get in range",
                                                "Getting spouse",
                                                "Go to leader",
                                                "Harvest",
                                                "",
                                                "Idle",
                                                "Idle",
                                                "Improving building",
                                                "Joining trib",
                                                "",
                                                "Migrating",
                                                "Navigate",
                                                "Pick up object",
                                                "Make a baby",
                                                "Rampage",
                                                "Remove on top",
                                                "Resetting trap",
                                                "Run away",
                                                "Satisfy hunger",
                                                "Satisfy thirst",
                                                "Satisfy sleep",
                                                "Satisfy warmth",
                                                "Scout mission",
                                                "Off map",
                                                "Sleep",
                                                "",
                                                "Store object",
                                                "Take object",
                                                "Performing task",
                                                "Thinking",
                                                "",
                                                "",
                                                "Transform",
                                                "Treat Pain",
                                                "Extract object",
                                                "Extract ground",
                                                "Start fire",
                                                "",
                                                "Use on top",
                                                "Use water",
                                                "Using weapon",
                                                "Waiting for signal",
                                                "Searching clothing"};

} // namespace

// The result is a new string, so the caller may keep or change it without touching the table.
std::string GoalTypeToString(int type)
{
    // 0 and 999 themselves pass. This also keeps negative numbers from reaching the table as an
    // index. The number is appended without a space: 1000 gives "ERROR goaltype broken1000".
    if (type < 0 || type > 999)
        return "ERROR goaltype broken" + std::to_string(type);
    // The size test must come first: operator[] of std::array checks no bounds, and && stops
    // before the read when the type is too large. Type 8 is below 58 and has a text, so it gives
    // "Direct combat".
    if (type < static_cast<int>(kGoalTexts.size()) && *kGoalTexts[type] != '\0')
        return kGoalTexts[type];
    // Left for 58 to 999 and for table entries without a text: 58 gives "WARNING: Goaltype not
    // defined58". A goal type added to the enum lands here until the table grows to its index.
    return "WARNING: Goaltype not defined" + std::to_string(type);
}
