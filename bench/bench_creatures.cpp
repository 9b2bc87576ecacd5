// Figures for the creatures, headless: the creature tick of 1,000 wild animals of the shipped
// kinds on dry land of 160 x 80 for a game day, one in ten walking (their brains choose nothing
// yet; no renderer or audio), one walking creature's motor, the search for the nearest enemy
// among 500 creatures over the same map, the tick of 200 tribe members, a thought added to a
// full list, and the diseases of 200 sick tribe members over a day with one symptom's step.
#include "SmokeRun.h"

#include "support/PathSteps.h"
#include "support/ScriptedGoals.h"
#include "support/TestWorld.h"

#include "creatures/DiseaseM.h"
#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/manager/GOM.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using testing_support::TestWorld;

constexpr int kWidth = 160;
constexpr int kHeight = 80;

TestWorld::Start ShippedStart()
{
    return TestWorld::ShippedStart(kWidth, kHeight, 4242, true);
}

// A dry 160 x 80 map of the shipped ground and sheets with `count` herd animals of the shipped
// kinds, each a grown animal of its own family at a cell of its own drawing.
class CreatureWorld {
public:
    explicit CreatureWorld(int count) : m_world(ShippedStart())
    {
        // As a running game has them: without the search grids every search fails and logs.
        m_world.Paths().ResizeGrids();
        const ObjInfo kinds[] = {ObjInfo("Deer", "WhiteTailed"), ObjInfo("Deer", "Red"),
                                 ObjInfo("Boar", "Wild"),        ObjInfo("Wolf", "Grey"),
                                 ObjInfo("Bear", "Brown"),       ObjInfo("Rabbit", "Hare")};
        std::mt19937 place(2025);
        for (int i = 0; i < count; ++i) {
            const ObjInfo& kind = kinds[i % 6];
            const ObjInitParams params(static_cast<int>(place() % kWidth),
                                       static_cast<int>(place() % kHeight), kind.m_type,
                                       kind.m_name, m_world.Ptrs());
            // Old enough to be grown, young enough to live through the day.
            m_creatures.push_back(Mammal::Create(params, FamilyParams{nullptr, 3, i % 2 == 0}));
        }
    }

    GOM& Gom() { return m_world.Gom(); }
    const EnginePtrs& Ptrs() const { return m_world.Ptrs(); }
    Counter& Clock() { return m_world.Clock(); }
    const std::vector<boost::shared_ptr<Mammal>>& Creatures() const { return m_creatures; }

private:
    TestWorld m_world;
    std::vector<boost::shared_ptr<Mammal>> m_creatures;
};

// A path that never visits a cell twice: from the creature's cell along its row to the far
// edge, a step to the next row (south while the rows fit below, else north), back to the other
// edge, and so on for the rows.
std::vector<int> SnakePath(sf::Vector2i from, int rows)
{
    const int across = from.y + rows <= kHeight ? 4 : 1;
    std::vector<int> dirs;
    sf::Vector2i at = from;
    bool east = from.x < kWidth / 2;
    for (int row = 0; row < rows; ++row) {
        const std::vector<int> along = testing_support::AlongRow(at.x, east ? kWidth - 1 : 0);
        dirs.insert(dirs.end(), along.begin(), along.end());
        at.x = east ? kWidth - 1 : 0;
        if (row + 1 < rows) {
            dirs.push_back(across);
            at = Neighbour(at, across);
        }
        east = !east;
    }
    return dirs;
}

// The creature navigates for good: a held goal of that type, which an evaluator above every
// other keeps.
void HoldNavigating(Animal& walker)
{
    walker.GetBrain()->AddEvaluator(
        new testing_support::ScriptedEvaluator(10000, GoalType::eNavigate));
    testing_support::Pursue(walker, GoalType::eNavigate);
}

// A walker sets off again when its path has run out.
void KeepWalking(Animal& walker)
{
    if (walker.m_pathfinder.IsPathEmpty() && walker.m_motor.m_progress == 0)
        testing_support::LayPath(walker, SnakePath(walker.GetPos(), 2));
}

// The creatures still in the world; a removed one has let go of itself.
int Living(const std::vector<boost::shared_ptr<Mammal>>& creatures)
{
    return static_cast<int>(std::count_if(creatures.begin(), creatures.end(),
                                          [](const auto& c) { return c->GetOwnPtr() != nullptr; }));
}

// One iteration is one tick of the world's 1,000 creatures (their whole update and the removal
// pass); a run is a game day. Creatures die on the way (wolves and bears hunt): a removed
// walker's navigation has ended, so it is driven no more, and the counter gives the time per
// living creature and tick.
void BM_CreatureTick(benchmark::State& state)
{
    constexpr int kCreatures = 1000;
    CreatureWorld world(kCreatures);
    // Every tenth creature navigates: its goal drives its motor once a tick, not its tick.
    std::vector<Animal*> walkers;
    for (std::size_t i = 0; i < world.Creatures().size(); i += 10) {
        Mammal& walker = *world.Creatures()[i];
        HoldNavigating(walker);
        walkers.push_back(&walker);
    }
    double creatureTicks = 0.;
    for (auto _ : state) {
        for (Animal* walker : walkers) {
            KeepWalking(*walker);
            walker->m_motor.Update();
        }
        world.Gom().UpdateObjects();
        world.Gom().ProcessRemovals();
        world.Clock().Tick();
        state.PauseTiming();
        walkers.erase(std::remove_if(walkers.begin(), walkers.end(),
                                     [](Animal* w) { return w->GetOwnPtr() == nullptr; }),
                      walkers.end());
        creatureTicks += Living(world.Creatures());
        state.ResumeTiming();
    }
    state.counters["per_creature_tick"] = benchmark::Counter(
        creatureTicks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["creatures_end"] = Living(world.Creatures());
}
BENCHMARK(BM_CreatureTick)
    ->Iterations(bench::Iterations(7200))
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One iteration is one motor update of a bear carrying three beads along a path through the whole
// map, as its navigation drives it each tick.
void BM_MotorUpdate(benchmark::State& state)
{
    CreatureWorld world(0);
    const boost::shared_ptr<Mammal> bear = Mammal::Create(
        ObjInitParams(0, 0, "Bear", "Brown", world.Ptrs()), FamilyParams{nullptr, 10, true});
    for (int i = 0; i < 3; ++i)
        world.Gom().CreateObject(ObjInfo("Trinket", "Bead"), 0, 0, bear->m_id);
    if (bear->GetContents().size() != 3) {
        state.SkipWithError("the bear carries no beads");
        return;
    }
    HoldNavigating(*bear);
    for (auto _ : state) {
        if (bear->m_pathfinder.IsPathEmpty() && bear->m_motor.m_progress == 0) {
            state.PauseTiming();
            testing_support::LayPath(*bear, SnakePath(bear->GetPos(), kHeight));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(bear->m_motor.Update());
        world.Clock().Tick();
    }
}
BENCHMARK(BM_MotorUpdate)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);

// One search per iteration, by the creatures in turn.
void BM_IsHostileNear(benchmark::State& state)
{
    CreatureWorld world(500);
    const std::vector<boost::shared_ptr<Mammal>>& creatures = world.Creatures();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(creatures[next % creatures.size()]->IsHostileNear());
        ++next;
    }
}
BENCHMARK(BM_IsHostileNear)->Unit(benchmark::kMicrosecond);

// One iteration is one tick of the world's tribe members (their brains choose nothing yet); a
// run is a game day, so their cover and hair follow their ages eight times.
void BM_BipedTick(benchmark::State& state)
{
    TestWorld world(ShippedStart());
    std::mt19937 place(2026);
    std::vector<boost::shared_ptr<Human>> people;
    for (int i = 0; i < state.range(0); ++i) {
        const ObjInitParams params(static_cast<int>(place() % kWidth),
                                   static_cast<int>(place() % kHeight), "Homo", "Human",
                                   world.Ptrs());
        people.push_back(Human::Create(params, FamilyParams{nullptr, 10 + i % 40, i % 2 == 0}));
    }
    for (auto _ : state) {
        world.Gom().UpdateObjects();
        world.Gom().ProcessRemovals();
        world.Clock().Tick();
    }
}
BENCHMARK(BM_BipedTick)
    ->Arg(200)
    ->Iterations(bench::Iterations(7200))
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One iteration is one tick of the disease modules of 200 tribe members, each holding two shipped
// sicknesses long enough for the day with three symptoms shown between them, and two bruised
// parts; a run is a game day. The counters give the mean per member and tick and the slowest
// tick.
void BM_DiseaseDay(benchmark::State& state)
{
    constexpr int kPeople = 200;
    TestWorld world(ShippedStart());
    std::mt19937 place(2027);
    std::vector<boost::shared_ptr<Human>> people;
    for (int i = 0; i < kPeople; ++i) {
        const ObjInitParams params(static_cast<int>(place() % kWidth),
                                   static_cast<int>(place() % kHeight), "Homo", "Human",
                                   world.Ptrs());
        boost::shared_ptr<Human> person = Human::Create(params, FamilyParams{nullptr, 20, true});
        const XMLDoc* rules = world.Store().m_localMapSheet;
        for (const auto& [name, shown] : {std::pair<const char*, int>{"Sepsis", 2},
                                          std::pair<const char*, int>{"Pneumonia", 1}}) {
            Sickness sickness;
            sickness.Set(name, ReadCCCTexts(rules, "sickness", name, "sign"), 1000);
            sickness.LoadFlags(world.Ptrs());
            for (int sign = 0; sign < shown; ++sign)
                sickness.RevealSign(sign);
            person->m_diseaseM.AddSickness(sickness);
        }
        // Bruises too small to infect an ordinary immunity: the rolls, never a new sickness.
        person->m_body.AddPartBruise(BodyPart::eLeftLeg, 5);
        person->m_body.AddPartBruise(BodyPart::eTorso, 5);
        people.push_back(person);
    }
    double slowest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const boost::shared_ptr<Human>& person : people)
            benchmark::DoNotOptimize(person->m_diseaseM.Update());
        world.Clock().Tick();
        slowest = std::max(slowest, std::chrono::duration<double, std::micro>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    if (people.front()->m_diseaseM.GetSicknesses().size() != 2)
        state.SkipWithError("a sickness ended or was caught during the day");
    state.counters["per_person_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPeople,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_tick_us"] = slowest;
}
BENCHMARK(BM_DiseaseDay)
    ->Iterations(bench::Iterations(7200))
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One two-hour step of one shown symptom with three lasting effects and a sound.
void BM_SymptomStep(benchmark::State& state)
{
    TestWorld world(ShippedStart());
    testing_support::LoadText(world.Store().m_localMapSheet, R"(<localmap><symptom><Cough>
        <activate/><continuous><Stamina>1</Stamina><Hunger>-1</Hunger><Thirst>-1</Thirst></continuous>
        <sound>sfxCough</sound><animate/></Cough></symptom></localmap>)");
    boost::shared_ptr<Human> person = Human::Create(
        ObjInitParams(5, 5, "Homo", "Human", world.Ptrs()), FamilyParams{nullptr, 20, true});
    const XMLDoc* rules = world.Store().m_localMapSheet;
    for (auto _ : state)
        person->m_diseaseM.TickSymptoms(rules, "Cough");
    benchmark::DoNotOptimize(person->m_needs.m_food);
}
BENCHMARK(BM_SymptomStep)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One distinct note into a list that is full: the oldest makes way each time.
void BM_AddThought(benchmark::State& state)
{
    TestWorld world(ShippedStart());
    boost::shared_ptr<Human> person = Human::Create(
        ObjInitParams(5, 5, "Homo", "Human", world.Ptrs()), FamilyParams{nullptr, 20, true});
    std::vector<std::string> texts;
    for (int i = 0; i < 1024; ++i)
        texts.push_back("This is so heavy! " + std::to_string(i));
    for (int i = 0; i < 180; ++i)
        person->AddNote(texts[static_cast<std::size_t>(i)], "");
    std::size_t next = 180;
    for (auto _ : state) {
        person->AddNote(texts[next % texts.size()], "");
        ++next;
    }
}
BENCHMARK(BM_AddThought)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One swing of an axe that hits a bear: the dodge roll, the hit with its four draws, the hit
// text, the weapon's wear and the attack telegram. No trait, so no log line. The frames the
// blows queue are dropped now and then, outside the timing, as the sprites would play them.
void BM_AttackSwing(benchmark::State& state)
{
    TestWorld world(ShippedStart());
    boost::shared_ptr<Human> fighter = Human::Create(
        ObjInitParams(5, 5, "Homo", "Human", world.Ptrs()), FamilyParams{nullptr, 20, true});
    boost::shared_ptr<Mammal> bear = Mammal::Create(
        ObjInitParams(6, 5, "Bear", "Brown", world.Ptrs()), FamilyParams{nullptr, 10, true});
    fighter->CreateAndHold(ObjInfo("Weapon", "Axe"));
    const boost::shared_ptr<VGO> axe = fighter->m_body.GetHeldOfCategory(ObjType::eWeapon);
    if (!axe || !bear) {
        state.SkipWithError("no axe or no bear");
        return;
    }
    bear->m_fight.m_dodgeChance = 0;
    bear->m_health = 1 << 30;
    int swings = 0;
    for (auto _ : state) {
        fighter->m_fight.AttackSwing(bear, axe);
        if (++swings % 1000 == 0) {
            state.PauseTiming();
            fighter->ClearAnimateQueue();
            bear->ClearAnimateQueue();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AttackSwing)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One logic pass of the combat mode: 20 tribe members with three orders each, the last an
// attack, 10 of them selected, the mode on and the battle music already playing on voices that
// play nothing.
void BM_CombatPass(benchmark::State& state)
{
    TestWorld::Start start = ShippedStart();
    start.sounds = true;
    TestWorld world(start);
    boost::shared_ptr<Mammal> bear = Mammal::Create(
        ObjInitParams(80, 40, "Bear", "Brown", world.Ptrs()), FamilyParams{nullptr, 10, true});
    CombatSelection& selection = world.Gom().m_combatSelection;
    std::vector<int> chosen;
    for (int i = 0; i < 20; ++i) {
        boost::shared_ptr<Human> member =
            Human::Create(ObjInitParams(10 + i, 10, "Homo", "Human", world.Ptrs()),
                          FamilyParams{nullptr, 20, i % 2 == 0});
        member->m_dCombatMod.AddMoveOrder(20 + i, 20);
        member->m_dCombatMod.AddMoveOrder(30 + i, 30);
        member->m_dCombatMod.AddAttackOrder(bear);
        if (i % 2 == 0)
            chosen.push_back(member->m_id);
    }
    selection.Reselect(chosen);
    selection.SetActive(true);
    selection.Update();
    for (auto _ : state)
        selection.Update();
}
BENCHMARK(BM_CombatPass)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A tribe day on 128 x 64: 100 members, 20 foreign visitors and 200 herd animals. One
// iteration is one tick of the object updates; the counter keeps the slowest tick.
void BM_TribeDay(benchmark::State& state)
{
    TestWorld world(TestWorld::ShippedStart(128, 64, 4242, true));
    std::mt19937 place(2027);
    const auto at = [&](const char* group, const char* name) {
        return ObjInitParams(static_cast<int>(place() % 128), static_cast<int>(place() % 64), group,
                             name, world.Ptrs());
    };
    std::vector<boost::shared_ptr<Animal>> creatures;
    for (int i = 0; i < 100; ++i)
        creatures.push_back(
            Human::Create(at("Homo", "Human"), FamilyParams{nullptr, 20, i % 2 == 0}));
    for (int i = 0; i < 20; ++i)
        creatures.push_back(
            Homo::CreateMember(at("Homo", "Nomad"), FamilyParams{nullptr, 20, true}, {0, i % 4}));
    const ObjInfo kinds[] = {ObjInfo("Deer", "WhiteTailed"), ObjInfo("Boar", "Wild"),
                             ObjInfo("Rabbit", "Hare")};
    for (int i = 0; i < 200; ++i) {
        const ObjInfo& kind = kinds[i % 3];
        creatures.push_back(Mammal::Create(at(kind.m_type.c_str(), kind.m_name.c_str()),
                                           FamilyParams{nullptr, 3, i % 2 == 0}));
    }
    double slowest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Gom().UpdateObjects();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        world.Gom().ProcessRemovals();
        world.Clock().Tick();
    }
    state.counters["slowest_tick_us"] = slowest;
}

// A member's career each tick: three stowed tools, five allowed kinds.
void BM_CareerUpdate(benchmark::State& state)
{
    TestWorld world(ShippedStart());
    const boost::shared_ptr<Human> member = Human::Create(
        ObjInitParams(10, 10, "Homo", "Human", world.Ptrs()), FamilyParams{nullptr, 20, true});
    Career& career = member->m_career;
    for (const ObjInfo& kind :
         {ObjInfo("Knife", "Stone"), ObjInfo("Weapon", "Spear"), ObjInfo("Bag", "Waterskin")}) {
        const boost::shared_ptr<VGO> tool = world.Gom().CreateObject(kind, 10, 10, -1);
        member->TakeInHand(tool->m_id);
        member->StowTool(tool->m_id);
        career.AddTool(kind);
    }
    career.GetToolList().resize(5, ObjInfo("Weapon", "Axe"));
    for (auto _ : state)
        career.Update();
}

// The call to arms with 60 members in the segments around the attacker.
void BM_CallToArms(benchmark::State& state)
{
    TestWorld world(ShippedStart());
    std::vector<boost::shared_ptr<Human>> members;
    for (int i = 0; i < 60; ++i)
        members.push_back(
            Human::Create(ObjInitParams(20 + i % 10, 20 + i / 10, "Homo", "Human", world.Ptrs()),
                          FamilyParams{nullptr, 20, true}));
    const boost::shared_ptr<Mammal> bear = Mammal::Create(
        ObjInitParams(24, 24, "Bear", "Brown", world.Ptrs()), FamilyParams{nullptr, 5, true});
    for (auto _ : state) {
        members.front()->EngageTarget(bear->m_id);
        state.PauseTiming();
        for (const auto& member : members)
            member->m_fight.Disengage();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_TribeDay)->Iterations(bench::Iterations(7200))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CareerUpdate)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);
BENCHMARK(BM_CallToArms)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
