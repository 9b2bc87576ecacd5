/*
 * Builds the brain of a herd animal from needs, idling, danger, fighting, migrating and following
 * the leader. The evaluators are added in InitPtrs after the base call and are not written by
 * serialize, so a loaded brain has to go through InitPtrs too.
 */
#include "ai/MammalGoalThink.h"

#include "ai/evaluators/AvoidDangerEvaluator.h"
#include "ai/evaluators/FightOrFlightEvaluator.h"
#include "ai/evaluators/GoToLeaderEvaluator.h"
#include "ai/evaluators/IdleEvaluator.h"
#include "ai/evaluators/MigrateEvaluator.h"
#include "ai/evaluators/SatisfyHungerEvaluator.h"
#include "ai/evaluators/SatisfySleepEvaluator.h"
#include "ai/evaluators/SatisfyThirstEvaluator.h"

#include <boost/serialization/base_object.hpp>

int MammalGoalThink::Process()
{
    GoalThink::Process();
    return m_status;
}

void MammalGoalThink::InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    GoalThink::InitPtrs(owner, ptrs);
    AddEvaluator(new SatisfyHungerEvaluator(3));
    AddEvaluator(new SatisfyThirstEvaluator(5));
    AddEvaluator(new SatisfySleepEvaluator(5));
    // A herd's leader scores 5 here and its followers 0.
    AddEvaluator(new IdleEvaluator(5));
    AddEvaluator(new AvoidDangerEvaluator(8));
    AddEvaluator(new FightOrFlightEvaluator(8));
    AddEvaluator(new MigrateEvaluator(8));
    // Balances idling: a follower 6 steps from its leader scores 12 here, against 0 for staying
    // idle.
    AddEvaluator(new GoToLeaderEvaluator(8));
}

template <class Archive> void MammalGoalThink::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught mammalgoalthink",
                   [&] { ar& boost::serialization::base_object<GoalThink>(*this); });
}

template void MammalGoalThink::serialize(boost::archive::text_oarchive&, unsigned);
template void MammalGoalThink::serialize(SaveIn&, unsigned);
