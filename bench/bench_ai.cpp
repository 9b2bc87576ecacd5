// The brains' cost: one arbitration of each species, and one tick of a brain with a goal tree.

#include "support/ScriptedGoals.h"
#include "support/TestWorld.h"

#include "creatures/CreatureFactory.h"
#include "creatures/FamilyUnit.h"
#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/manager/GOM.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <random>
#include <vector>

namespace {

using testing_support::TestWorld;

constexpr int kWidth = 128;
constexpr int kHeight = 64;

// A settled world of 300 creatures, with a fixed seed: herds of five, 20 tribe members and a
// few raiders.
class BrainWorld {
public:
    BrainWorld() : m_world(TestWorld::ShippedStart(kWidth, kHeight, 4242, true))
    {
        std::mt19937 place(2025);
        const auto at = [&](const char* group, const char* name) {
            return ObjInitParams(static_cast<int>(place() % kWidth),
                                 static_cast<int>(place() % kHeight), group, name, m_world.Ptrs());
        };
        const ObjInfo kinds[] = {ObjInfo("Deer", "Red"), ObjInfo("Boar", "Wild"),
                                 ObjInfo("Wolf", "Grey"), ObjInfo("Bear", "Brown")};
        for (int herd = 0; herd < 54; ++herd) {
            const ObjInfo& kind = kinds[herd % 4];
            auto leader = Mammal::Create(at(kind.m_type.c_str(), kind.m_name.c_str()),
                                         FamilyParams{nullptr, 3, true});
            m_mammals.push_back(leader);
            for (int i = 1; i < 5; ++i)
                m_mammals.push_back(Mammal::Create(at(kind.m_type.c_str(), kind.m_name.c_str()),
                                                   FamilyParams{leader->m_family, 3, i % 2 == 0}));
        }
        for (int i = 0; i < 20; ++i)
            m_humans.push_back(
                Human::Create(at("Homo", "Human"), FamilyParams{nullptr, 20, i % 2 == 0}));
        for (int i = 0; i < 10; ++i) {
            auto raider =
                CreateCreature<Homo>(at("Homo", "Nomad"), FamilyParams{nullptr, 20, true});
            raider->m_role = 1;
            m_homos.push_back(raider);
        }
        for (int tick = 0; tick < 300; ++tick) // settled: every brain has chosen
            m_world.Tick();
    }
    // The creature's brain, with its beats falling on the current tick.
    GoalThink& OnBeat(Animal& creature)
    {
        const int tick = m_world.Clock().GetTick();
        creature.SetRandSeed(540 + (540 - tick % 540) % 540);
        return *creature.GetBrain();
    }

    TestWorld m_world;
    std::vector<boost::shared_ptr<Mammal>> m_mammals;
    std::vector<boost::shared_ptr<Human>> m_humans;
    std::vector<boost::shared_ptr<Homo>> m_homos;
};

BrainWorld& World()
{
    static BrainWorld world;
    return world;
}

template <class Pick> void Arbitrate(benchmark::State& state, Pick pick)
{
    Animal& creature = pick(World());
    GoalThink& brain = World().OnBeat(creature);
    for (auto _ : state)
        brain.Arbitrate();
}

void BM_Arbitrate_Human(benchmark::State& state)
{
    Arbitrate(state, [](BrainWorld& w) -> Animal& { return *w.m_humans.front(); });
}
void BM_Arbitrate_Homo(benchmark::State& state)
{
    Arbitrate(state, [](BrainWorld& w) -> Animal& { return *w.m_homos.front(); });
}
void BM_Arbitrate_Mammal(benchmark::State& state)
{
    Arbitrate(state, [](BrainWorld& w) -> Animal& { return *w.m_mammals[1]; }); // a follower
}
BENCHMARK(BM_Arbitrate_Human)->Name("BM_Arbitrate/Human")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_Arbitrate_Homo)->Name("BM_Arbitrate/Homo")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_Arbitrate_Mammal)->Name("BM_Arbitrate/Mammal")->Repetitions(5)->ReportAggregatesOnly();

// A brain holding a two-level tree and five cooldowns that outlast the run. It has no
// evaluators: its first tick finds no winner and leaves the tree as it is.
void BM_BrainProcess(benchmark::State& state)
{
    const boost::shared_ptr<Animal> owner = testing_support::Self(*World().m_mammals[2]);
    GoalThink brain(owner);
    auto* top = new testing_support::HeldGoal(owner, GoalType::eIdle);
    top->AddSubgoal(new testing_support::HeldGoal(owner, GoalType::eNavigate));
    brain.AddSubgoal(top);
    brain.Process(); // active from here on
    for (int type : {1, 5, 11, 33, 34})
        brain.SetGoalCooldown(type, INT_MAX / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(brain.Process());
}
BENCHMARK(BM_BrainProcess)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
