/*
 * Builds a tribe member's brain: needs first, then idling, tasks, danger, family, tools, combat
 * and care. InitPtrs hands the owner and engine pointers to the base before adding the evaluators;
 * Process and serialize both lean on the base, the first returning the brain's status afterwards.
 */
#include "ai/HumanGoalThink.h"

#include "ai/evaluators/AvoidDangerEvaluator.h"
#include "ai/evaluators/CleanEvaluator.h"
#include "ai/evaluators/DirectCombatEvaluator.h"
#include "ai/evaluators/EquipEvaluator.h"
#include "ai/evaluators/FightOrFlightEvaluator.h"
#include "ai/evaluators/GetSpouseEvaluator.h"
#include "ai/evaluators/HumanIdleEvaluator.h"
#include "ai/evaluators/ProcreateEvaluator.h"
#include "ai/evaluators/SatisfyHungerEvaluator.h"
#include "ai/evaluators/SatisfySleepEvaluator.h"
#include "ai/evaluators/SatisfyThirstEvaluator.h"
#include "ai/evaluators/SatisfyWarmthEvaluator.h"
#include "ai/evaluators/TaskEvaluator.h"
#include "ai/evaluators/TreatPainEvaluator.h"
#include "ai/evaluators/WearEvaluator.h"

#include <boost/serialization/base_object.hpp>

int HumanGoalThink::Process()
{
    GoalThink::Process();
    return m_status;
}

void HumanGoalThink::InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    GoalThink::InitPtrs(owner, ptrs);
    AddEvaluator(new SatisfyHungerEvaluator(3));
    AddEvaluator(new SatisfyThirstEvaluator(5));
    AddEvaluator(new SatisfySleepEvaluator(5));
    AddEvaluator(new SatisfyWarmthEvaluator(3));
    // Its score of 0 is the floor: an evaluator that returns -1 falls below it, so idling is what
    // remains when the others want nothing.
    AddEvaluator(new HumanIdleEvaluator(5));
    AddEvaluator(new TaskEvaluator(8));
    AddEvaluator(new AvoidDangerEvaluator(8));
    AddEvaluator(new FightOrFlightEvaluator(8));
    AddEvaluator(new GetSpouseEvaluator(8));
    AddEvaluator(new ProcreateEvaluator(8));
    AddEvaluator(new EquipEvaluator(8));
    // Its own score for a new order is 200, above the 100 at which fight or flight tops out but
    // below the 1000 of burning or drowning.
    AddEvaluator(new DirectCombatEvaluator(5));
    AddEvaluator(new TreatPainEvaluator(5));
    AddEvaluator(new WearEvaluator(5));
    AddEvaluator(new CleanEvaluator(5));
}

template <class Archive> void HumanGoalThink::serialize(Archive& ar, unsigned)
{
    // base_object, unlike a plain cast, also registers the tie between the two classes, which
    // Boost needs to save and load through a base pointer.
    GuardSerialize("ALERT: Exception caught humangoalthink",
                   [&] { ar& boost::serialization::base_object<GoalThink>(*this); });
}

template void HumanGoalThink::serialize(boost::archive::text_oarchive&, unsigned);
template void HumanGoalThink::serialize(SaveIn&, unsigned);
