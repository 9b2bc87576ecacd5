#pragma once

#include "ai/GoalThink.h"
#include "core/Archive.h"

// The brain of a Homo. Its evaluators come with the AI work; until then it chooses nothing.
class HomoGoalThink : public GoalThink {
public:
    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(HomoGoalThink)
