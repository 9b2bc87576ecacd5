/*
 * Builds the Homo brain by adding its evaluators once the base has taken the owner and engine
 * pointers. Process runs the base step, and serialize passes on the base part without writing any
 * evaluator itself, so they come from InitPtrs and not from the record.
 */
#include "ai/HomoGoalThink.h"

#include "ai/evaluators/AvoidDangerEvaluator.h"
#include "ai/evaluators/FightOrFlightEvaluator.h"
#include "ai/evaluators/IdleEvaluator.h"
#include "ai/evaluators/JoinTribeEvaluator.h"
#include "ai/evaluators/MigrateEvaluator.h"
#include "ai/evaluators/RampageEvaluator.h"

#include <boost/serialization/base_object.hpp>

int HomoGoalThink::Process()
{
    // The status is read after the base step, so the caller gets any change that step made to it.
    GoalThink::Process();
    return m_status;
}

void HomoGoalThink::InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    GoalThink::InitPtrs(owner, ptrs);
    AddEvaluator(new IdleEvaluator(5));
    AddEvaluator(new MigrateEvaluator(5));
    AddEvaluator(new AvoidDangerEvaluator(8));
    AddEvaluator(new FightOrFlightEvaluator(8));
    AddEvaluator(new RampageEvaluator(8));
    AddEvaluator(new JoinTribeEvaluator(8));
}

template <class Archive> void HomoGoalThink::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught homogoalthink",
                   [&] { ar& boost::serialization::base_object<GoalThink>(*this); });
}

// The template's body is in this file, so each archive type needs its instantiation here for other
// files to link.
template void HomoGoalThink::serialize(boost::archive::text_oarchive&, unsigned);
template void HomoGoalThink::serialize(SaveIn&, unsigned);
