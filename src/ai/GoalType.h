#pragma once

// The kinds of goals, by the numbers saved games and the brains' cooldowns store: never
// renumber. The rest of the numbers come with the goals.
namespace GoalType {
enum eGoal {
    eMigrate = 25,
    eNavigate = 26,
    eSatisfyHunger = 33,
    eSatisfyThirst = 34,
    eSatisfySleep = 35,
    eThink = 44, // the brain itself: its type while it runs no goal
};
} // namespace GoalType
