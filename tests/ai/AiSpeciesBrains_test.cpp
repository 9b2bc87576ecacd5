// The species brains: which evaluators each installs, in which order, with which number.

#include "AiKit.h"

#include "ai/framework/GoalEvaluator.h"

#include <boost/core/demangle.hpp>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace ai_test {
namespace {

// "Name number" of each evaluator, in arbitration order.
std::vector<std::string> SetOf(const GoalThink& brain)
{
    std::vector<std::string> set;
    // typeid on the dereferenced pointer yields the evaluator's own class instead of
    // GoalEvaluator, so an entry reads like "IdleEvaluator 5".
    for (const GoalEvaluator* evaluator : brain.GetEvaluators())
        set.push_back(boost::core::demangle(typeid(*evaluator).name()) + " " +
                      std::to_string(evaluator->GetBias()));
    return set;
}

// The sets, in the species' arbitration order.
const std::vector<std::string> kHuman = {
    "SatisfyHungerEvaluator 3", "SatisfyThirstEvaluator 5", "SatisfySleepEvaluator 5",
    "SatisfyWarmthEvaluator 3", "HumanIdleEvaluator 5",     "TaskEvaluator 8",
    "AvoidDangerEvaluator 8",   "FightOrFlightEvaluator 8", "GetSpouseEvaluator 8",
    "ProcreateEvaluator 8",     "EquipEvaluator 8",         "DirectCombatEvaluator 5",
    "TreatPainEvaluator 5",     "WearEvaluator 5",          "CleanEvaluator 5"};
// Unlike the bear's set below, this one has no hunger, thirst or sleep, and MigrateEvaluator
// carries 5 instead of 8.
const std::vector<std::string> kHomo = {"IdleEvaluator 5",        "MigrateEvaluator 5",
                                        "AvoidDangerEvaluator 8", "FightOrFlightEvaluator 8",
                                        "RampageEvaluator 8",     "JoinTribeEvaluator 8"};
const std::vector<std::string> kMammal = {"SatisfyHungerEvaluator 3", "SatisfyThirstEvaluator 5",
                                          "SatisfySleepEvaluator 5",  "IdleEvaluator 5",
                                          "AvoidDangerEvaluator 8",   "FightOrFlightEvaluator 8",
                                          "MigrateEvaluator 8",       "GoToLeaderEvaluator 8"};

// The lists are compared whole, so a missing, extra, repeated or reordered evaluator fails just as
// a wrong number does. Round 0 looks at new animals, round 1 at the same ids after a reload.
TEST(AiSpeciesBrains, EachSpeciesInstallsItsSetOnceAlsoAfterALoad)
{
    AiKit kit;
    const int member = kit.Member(3, 3)->m_id;
    const int visitor =
        kit.Make<Homo>("Homo", "Nomad", 8, 3, FamilyParams{nullptr, 20, true})->m_id;
    const int bear = kit.Make("Bear", "Brown", 5, 4)->m_id;
    // Looks the object up by id on each call, so no pointer taken before a reload is used after
    // it. The reference cast throws if the object is not an Animal.
    const auto brainOf = [&](int id) {
        return dynamic_cast<Animal&>(*kit.Gom().GetObject(id)).GetBrain();
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SetOf(*brainOf(member)), kHuman) << round;
        EXPECT_EQ(SetOf(*brainOf(visitor)), kHomo) << round;
        EXPECT_EQ(SetOf(*brainOf(bear)), kMammal) << round;
        // The flag is switched on only after this check, so round 1 passes only if the reload did
        // not carry it over.
        EXPECT_FALSE(brainOf(bear)->IsDebugShown());
        brainOf(bear)->SetShowDebug(true);
        ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    }
}

} // namespace
} // namespace ai_test
