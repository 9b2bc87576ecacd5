// The brains' cost: one arbitration of each species, one tick of a brain with a goal tree, the
// plans of the walking and need goals, a whole day of herds and members, and the brains' share
// of a busy tick.

#include "SmokeRun.h"

#include "support/ScriptedGoals.h"
#include "support/TestWorld.h"

#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalSatisfyHunger.h"
#include "core/HexGeometry.h"
#include "core/RandGen.h"
#include "core/UIRequests.h"

#include "creatures/BrainClock.h"
#include "creatures/Career.h"
#include "creatures/CreatureFactory.h"
#include "creatures/FamilyUnit.h"
#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <numeric>
#include <random>
#include <vector>

namespace {

// The nearest passable dry cell to (x, y) on the 160 x 80 map, searched out to `radius`;
// (x, y) itself when there is none.
sf::Vector2i DryPassableNear(const LocalMap& map, int x, int y, int radius)
{
    for (int r = 0; r < radius; ++r) {
        for (const sf::Vector2i& cell : TilesInRange(x, y, r, 160, 80)) {
            if (map.IsPassable(cell.x, cell.y) && map.m_waterLayer.GetWater(cell.x, cell.y) == 0)
                return cell;
        }
    }
    return sf::Vector2i(x, y);
}

using testing_support::TestWorld;

constexpr int kWidth = 128;
constexpr int kHeight = 64;

// A settled world of 300 creatures, with a fixed seed: herds of five, 20 tribe members and a
// few raiders.
class BrainWorld {
public:
    BrainWorld() : m_world(TestWorld::ShippedStart(kWidth, kHeight, 4242, true))
    {
        m_world.Paths().ResizeGrids(); // as a running game has them: the need goals search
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
BENCHMARK(BM_Arbitrate_Human)
    ->Name("BM_Arbitrate/Human")
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();
BENCHMARK(BM_Arbitrate_Homo)
    ->Name("BM_Arbitrate/Homo")
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();
BENCHMARK(BM_Arbitrate_Mammal)
    ->Name("BM_Arbitrate/Mammal")
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();

// The threat search alone, as the fight-or-flight evaluator makes it: its share of an
// arbitration.
template <class Pick> void ThreatSearch(benchmark::State& state, Pick pick)
{
    Animal& creature = pick(World());
    for (auto _ : state)
        benchmark::DoNotOptimize(creature.m_fight.FindThreat(5));
}
void BM_ThreatSearch_Homo(benchmark::State& state)
{
    ThreatSearch(state, [](BrainWorld& w) -> Animal& { return *w.m_homos.front(); });
}
void BM_ThreatSearch_Mammal(benchmark::State& state)
{
    ThreatSearch(state, [](BrainWorld& w) -> Animal& { return *w.m_mammals[1]; });
}
BENCHMARK(BM_ThreatSearch_Homo)
    ->Name("BM_ThreatSearch/Homo")
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();
BENCHMARK(BM_ThreatSearch_Mammal)
    ->Name("BM_ThreatSearch/Mammal")
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();

// 50 members each pursuing a task, part way through its chain (felling, harvesting, crafting
// while it collects, storing), among 300 tasks of the player's tribe on a 160 x 80 map.
class TaskWorld {
public:
    TaskWorld() : m_world(TestWorld::ShippedStart(160, 80, 4444, true))
    {
        m_world.Paths().ResizeGrids();
        std::mt19937 place(77);
        const auto cell = [&] {
            return sf::Vector2i(10 + static_cast<int>(place() % 140),
                                10 + static_cast<int>(place() % 60));
        };
        GOM& gom = m_world.Gom();
        TaskManager& tasks = m_world.Tasks();
        UserTribe& tribe = *gom.m_tribeM.m_userTribe;
        const int stockpile = tribe.CreateStockpile();
        tribe.GetStockpile(stockpile)->SetAllowed(ObjInfo("Wood", "Log"), true);
        for (int x = 70; x < 90; ++x)
            tribe.AddStockpileCell(x, 40, stockpile);
        for (int i = 0; i < 50; ++i) {
            const sf::Vector2i at = cell();
            auto member = Human::Create(ObjInitParams(at.x, at.y, "Homo", "Human", m_world.Ptrs()),
                                        FamilyParams{nullptr, 20, i % 2 == 0});
            member->CreateAndHold(ObjInfo("Weapon", "Axe"));
            const sf::Vector2i near{at.x + 1, at.y};
            boost::shared_ptr<Task> task;
            switch (i % 4) {
            case 0:
                task = tasks.CreateTask(TaskState::eExtract);
                task->SetTaskObjectID(
                    gom.CreateObject(ObjInfo("Tree", "Pine"), near.x, near.y, -1)->m_id, gom);
                task->m_makeList = {ObjInfo("Wood", "Log")};
                break;
            case 1:
                task = tasks.CreateTask(TaskState::eGather);
                task->SetTaskObjectID(
                    gom.CreateObject(ObjInfo("Tree", "Pine"), near.x, near.y, -1)->m_id, gom);
                break;
            case 2:
                task = tasks.CreateTask(TaskState::eCraft);
                task->m_makeList = {ObjInfo("Spear", "Wooden")};
                task->AddRequiredMaterial(ObjInfo("Wood", "Log"));
                task->AddMaterial(
                    gom.CreateObject(ObjInfo("Wood", "Log"), at.x - 3, at.y, -1)->m_id, gom);
                break;
            default:
                task = tasks.CreateTask(TaskState::eStore);
                task->SetTaskObjectID(
                    gom.CreateObject(ObjInfo("Wood", "Log"), near.x, near.y, -1)->m_id, gom);
                break;
            }
            task->SetCell(near.x, near.y);
            task->SetAmount(1000);
            tasks.AddTask(task, false);
            tasks.AssignTask(*member, task);
            member->GetBrain()->RemoveAllSubgoals();
            member->GetBrain()->AddGoalTask();
            m_members.push_back(member);
        }
        while (tasks.GetNextTaskID() < 300) {
            const sf::Vector2i at = cell();
            const auto log = gom.CreateObject(ObjInfo("Wood", "Log"), at.x, at.y, -1);
            auto task = tasks.CreateTask(TaskState::eStore);
            task->SetCell(at.x, at.y);
            task->SetTaskObjectID(log->m_id, gom);
            tasks.AddTask(task, false);
        }
        for (int tick = 0; tick < 20; ++tick) // every chain planned and under way
            m_world.Tick();
    }

    TestWorld m_world;
    std::vector<boost::shared_ptr<Human>> m_members;
};

void BM_TaskGoalsTick(benchmark::State& state)
{
    static TaskWorld world;
    for (auto _ : state) {
        for (const boost::shared_ptr<Human>& member : world.m_members)
            benchmark::DoNotOptimize(member->GetBrain()->Process());
    }
    int working = 0;
    for (const boost::shared_ptr<Human>& member : world.m_members)
        working += member->IsPursuingGoal(GoalType::eTask) ? 1 : 0;
    state.counters["working"] = working;
}
BENCHMARK(BM_TaskGoalsTick)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(bench::Iterations(200))
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();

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
BENCHMARK(BM_BrainProcess)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly();

// A walk's activation: one search toward a cell about 20 columns away on the path benchmark's
// generated 160 x 80 map.
class WalkWorld {
public:
    WalkWorld() : m_world(TestWorld::SheetsStart(testing_support::GameDataDir()))
    {
        m_world.Generate(testing_support::Settings(160, 80, "Default", 20240, true, true));
        m_world.SetUpWeather();
        const sf::Vector2i from = Standable(70, 40);
        m_to = Standable(from.x + 20, from.y);
        m_deer = Mammal::Create(ObjInitParams(from.x, from.y, "Deer", "Red", m_world.Ptrs()),
                                FamilyParams{nullptr, 3, true});
    }
    sf::Vector2i Standable(int x, int y) const { return DryPassableNear(m_world.Map(), x, y, 160); }

    TestWorld m_world;
    boost::shared_ptr<Mammal> m_deer;
    sf::Vector2i m_to;
};

void BM_NavigateActivate(benchmark::State& state)
{
    static WalkWorld w;
    const boost::shared_ptr<Animal> deer = w.m_deer;
    for (auto _ : state) {
        GoalNavigate walk(deer, w.m_to.x, w.m_to.y, 0);
        walk.Activate();
        benchmark::DoNotOptimize(walk.GetStatus());
    }
    deer->m_pathfinder.ClearPath();
}
BENCHMARK(BM_NavigateActivate)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();

// A member's meal plan with the food about 8 cells away: the search, the lock, the plan and its
// release.
void BM_HungerMember(benchmark::State& state)
{
    BrainWorld& w = World();
    const boost::shared_ptr<Human>& member = w.m_humans.front();
    const sf::Vector2i at = member->GetPos();
    const boost::shared_ptr<VGO> food =
        w.m_world.Create("Berries", "Red", std::min(at.x + 8, kWidth - 1), at.y);
    int found = 0;
    for (auto _ : state) {
        GoalSatisfyHunger hunger(member);
        hunger.Activate();
        found = hunger.GetFoodID();
        benchmark::DoNotOptimize(found);
        hunger.Terminate();
    }
    w.m_world.Gom().RemoveObject(food->m_id);
    if (found < 0)
        state.SkipWithError("the member found no food");
}
BENCHMARK(BM_HungerMember)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();

// A rested carnivore's hunt with no carcass within 30 and the settled world's 300 creatures
// around.
void BM_HungerCarnivore(benchmark::State& state)
{
    BrainWorld& w = World();
    boost::shared_ptr<Mammal> wolf;
    for (const auto& mammal : w.m_mammals)
        if (!mammal->m_isHerbivore)
            wolf = mammal;
    for (auto _ : state) {
        wolf->m_motor.m_stamina = wolf->m_motor.GetMaxStamina();
        GoalSatisfyHunger hunger(wolf);
        hunger.Activate();
        benchmark::DoNotOptimize(hunger.GetStatus());
    }
}
BENCHMARK(BM_HungerCarnivore)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();

// One game day of 200 herd animals and 20 members on 128 x 64, each tick timed: the mean
// creature update per tick and the worst tick, with the object-unit draws (searches and idle
// rests) and log lines per tick.
void BM_AiDay(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestWorld world(TestWorld::ShippedStart(kWidth, kHeight, 4343, true));
        world.Paths().ResizeGrids();
        std::mt19937 place(77);
        const auto at = [&](const char* group, const char* name) {
            return ObjInitParams(static_cast<int>(place() % kWidth),
                                 static_cast<int>(place() % kHeight), group, name, world.Ptrs());
        };
        const ObjInfo kinds[] = {ObjInfo("Deer", "Red"), ObjInfo("Boar", "Wild"),
                                 ObjInfo("Wolf", "Grey"), ObjInfo("Bear", "Brown")};
        for (int herd = 0; herd < 40; ++herd) {
            const ObjInfo& kind = kinds[herd % 4];
            auto leader = Mammal::Create(at(kind.m_type.c_str(), kind.m_name.c_str()),
                                         FamilyParams{nullptr, 3, true});
            for (int i = 1; i < 5; ++i)
                Mammal::Create(at(kind.m_type.c_str(), kind.m_name.c_str()),
                               FamilyParams{leader->m_family, 3, i % 2 == 0});
        }
        for (int i = 0; i < 20; ++i)
            Human::Create(at("Homo", "Human"), FamilyParams{nullptr, 20, i % 2 == 0});
        world.ClearLog();
        const int draws = world.Rand().m_objRand.GetCalls();
        const int ticks = world.Clock().GetTicksPerDay();
        double total = 0.0;
        double worst = 0.0;
        state.ResumeTiming();
        for (int tick = 0; tick < ticks; ++tick) {
            const auto start = std::chrono::steady_clock::now();
            world.Tick();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            total += ms;
            worst = std::max(worst, ms);
        }
        state.PauseTiming();
        const std::string log = world.Log();
        state.counters["tick_ms_mean"] = total / ticks;
        state.counters["tick_ms_worst"] = worst;
        state.counters["creature_us_mean"] = 1000.0 * total / ticks / 220.0;
        state.counters["draws_per_tick"] =
            static_cast<double>(world.Rand().m_objRand.GetCalls() - draws) / ticks;
        state.counters["log_lines_per_tick"] =
            static_cast<double>(std::count(log.begin(), log.end(), '\n')) / ticks;
        state.counters["errors"] = static_cast<double>(testing_support::CountLines(log, "ERROR: "));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AiDay)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(1));

// A busy hour of 160 x 80: 50 members (a third at their tasks, warriors in combat mode, some of
// them with queued orders), 200 animals in herds of three to seven and four raiders on the
// march. After an hour of warm-up, each iteration is one tick, of which only the brains' part of
// the creatures' updates is timed (arbitration on its beat, then Process, walks included): the
// mean is the reported time, beside the median and the worst tick, and what the ticks did.
class BusyWorld {
public:
    BusyWorld() : m_world(FromFirstId())
    {
        m_world.Paths().ResizeGrids();
        std::mt19937 place(5150);
        GOM& gom = m_world.Gom();
        UserTribe& tribe = *gom.m_tribeM.m_userTribe;
        tribe.ExpandInfluence(80, 40, 8, false); // what the raiders march on
        gom.m_combatSelection.SetActive(true);
        const auto near = [&](int spread) {
            return Standable(80 - spread + static_cast<int>(place() % (2 * spread)),
                             40 - spread / 2 + static_cast<int>(place() % spread));
        };
        for (int i = 0; i < 50; ++i)
            AddMember(i, near(24));
        const ObjInfo kinds[] = {ObjInfo("Deer", "Red"), ObjInfo("Boar", "Wild"),
                                 ObjInfo("Wolf", "Grey"), ObjInfo("Bear", "Brown")};
        for (int herd = 0, animals = 0; animals < 200; ++herd) {
            const ObjInfo& kind = kinds[herd % 4];
            const int size = std::min(3 + herd % 5, 200 - animals);
            const sf::Vector2i at =
                Standable(static_cast<int>(place() % 160), static_cast<int>(place() % 80));
            FamilyUnit* family = nullptr;
            for (int i = 0; i < size; ++i) {
                const sf::Vector2i cell = Standable(at.x + i % 3, at.y + i / 3);
                auto animal = Mammal::Create(
                    ObjInitParams(cell.x, cell.y, kind.m_type, kind.m_name, m_world.Ptrs()),
                    FamilyParams{family, 3, i % 2 == 0});
                family = animal->m_family;
                m_creatures.push_back(animal);
            }
            animals += size;
        }
        for (int i = 0; i < 4; ++i) {
            const sf::Vector2i at = Standable(20 + 40 * i, i % 2 == 0 ? 5 : 74);
            auto raider =
                CreateCreature<Homo>(ObjInitParams(at.x, at.y, "Homo", "Nomad", m_world.Ptrs()),
                                     FamilyParams{nullptr, 20, true});
            raider->m_role = 1;
            m_creatures.push_back(raider);
        }
        for (int tick = 0; tick < m_world.Clock().GetTicksPerHour(); ++tick)
            m_world.Tick();
    }

    // One tick: the brains' time, and what it did.
    struct Tick {
        double brainUs = 0.0;
        int arbitrations = 0, searches = 0, logLines = 0, notifications = 0;
    };
    Tick RunTick()
    {
        Tick tick;
        for (const boost::shared_ptr<Animal>& creature : m_creatures) {
            const GoalThink* brain = creature->GetBrain();
            if (brain == nullptr || creature->IsInComa() || creature->IsDead())
                continue;
            tick.arbitrations += (creature->IsPeriod2(30) && !creature->IsInBuilding()) ||
                                 brain->GetStatus() == eInactive;
        }
        m_hud.Drain(*m_world.Ptrs().m_uiRequests);
        m_world.ClearLog();
        const int searches = m_world.Paths().GetSearchCount();
        std::chrono::steady_clock::duration brains{};
        brainClock = &brains;
        m_world.Tick();
        brainClock = nullptr;
        tick.brainUs = std::chrono::duration<double, std::micro>(brains).count();
        tick.searches = m_world.Paths().GetSearchCount() - searches;
        const std::string log = m_world.Log();
        tick.logLines = static_cast<int>(std::count(log.begin(), log.end(), '\n'));
        tick.notifications = m_hud.Drain(*m_world.Ptrs().m_uiRequests);
        return tick;
    }

    double CountDraws() const
    {
        const RandGen& rand = m_world.Rand();
        return static_cast<double>(rand.m_objRand.GetCalls()) + rand.m_mapRand.GetCalls();
    }
    double SumPlaces() const
    {
        double sum = 0.0;
        for (const boost::shared_ptr<Animal>& creature : m_creatures) {
            const sf::Vector2i at = creature->GetPos();
            sum += static_cast<double>(creature->m_id) * (at.x * 100 + at.y);
        }
        return sum;
    }

private:
    // The world of this benchmark alone: its objects are numbered from 1, as a new game's are,
    // whatever worlds the benchmarks before it built in this process (the ids order the object
    // walks and tables, and so what a tick costs).
    static TestWorld::Start FromFirstId()
    {
        GOM::SetLastObjectID(0);
        return TestWorld::ShippedStart(160, 80, 5150, true);
    }

    // Counts the popups posted, and drops every other request.
    class CountingHud : public UIRequestTarget {
    public:
        int Drain(UIRequests& requests)
        {
            m_popups = 0;
            requests.RunPending(*this);
            return m_popups;
        }
        void AddPopup(const std::string&, const std::string&, sf::Vector2i, int) override
        {
            ++m_popups;
        }
        void RefreshNews(const std::string&) override {}
        void SetClimate(float, float) override {}
        void MakeTutorialEvent(const std::string&) override {}
        void GetLateTutorialEvent(const std::string&) override {}
        void SetSeason(int) override {}
        void SetWeather(int) override {}
        void RefreshSummary(int) override {}
        void AddMapMarker(int) override {}
        void RemoveMapMarker(int) override {}
        void SetToolTipText(const std::string&) override {}
        void SetManageButtonAlert(const std::string&, bool) override {}
        void EnableAllSideButtons() override {}
        void SetSpeedButtonsDisabled(bool) override {}
        void AddNotification(const EventGeneric&) override {}
        void MoveNotificationToFront(int) override {}
        void CreateEventsPanel(const EventGeneric&) override {}
        void CreateRewardEventsPanel(const EventGeneric&) override {}
        void AddAchievementButton(int, const std::string&) override {}
        void RemoveAchievementLine(int) override {}
        void AddRewardButton(int) override {}
        void RemoveRewardLine(int) override {}

    private:
        int m_popups = 0;
    };

    sf::Vector2i Standable(int x, int y) const
    {
        return DryPassableNear(m_world.Map(), std::clamp(x, 0, 159), std::clamp(y, 0, 79), 80);
    }

    // Every third member fells a tree; the next is a warrior, every other one of those with
    // two moves and an attack queued; the rest live their needs.
    void AddMember(int i, sf::Vector2i at)
    {
        auto member = Human::Create(ObjInitParams(at.x, at.y, "Homo", "Human", m_world.Ptrs()),
                                    FamilyParams{nullptr, 20, i % 2 == 0});
        m_creatures.push_back(member);
        if (i % 3 != 1)
            member->m_career.RemoveProfession(Profession::eWarrior);
        if (i % 3 == 0) {
            member->CreateAndHold(ObjInfo("Weapon", "Axe"));
            const sf::Vector2i tree = Standable(at.x + 2, at.y);
            GOM& gom = m_world.Gom();
            TaskManager& tasks = m_world.Tasks();
            auto task = tasks.CreateTask(TaskState::eExtract);
            task->SetTaskObjectID(
                gom.CreateObject(ObjInfo("Tree", "Pine"), tree.x, tree.y, -1)->m_id, gom);
            task->m_makeList = {ObjInfo("Wood", "Log")};
            task->SetCell(tree.x, tree.y);
            task->SetAmount(1000);
            tasks.AddTask(task, false);
            tasks.AssignTask(*member, task);
            member->GetBrain()->RemoveAllSubgoals();
            member->GetBrain()->AddGoalTask();
        } else if (i % 3 == 1) {
            member->CreateAndHold(ObjInfo("Weapon", "Spear"));
            if (i % 2 == 1) {
                const sf::Vector2i far = Standable(at.x + 12, at.y + 6);
                member->m_dCombatMod.AddMoveOrder(far.x, far.y);
                const sf::Vector2i back = Standable(at.x - 10, at.y - 4);
                member->m_dCombatMod.AddMoveOrder(back.x, back.y);
            }
        }
    }

    TestWorld m_world;
    std::vector<boost::shared_ptr<Animal>> m_creatures;
    CountingHud m_hud;
};

void BM_BrainTick(benchmark::State& state)
{
    static BusyWorld world;
    std::vector<double> times;
    BusyWorld::Tick sum;
    for (auto _ : state) {
        const BusyWorld::Tick tick = world.RunTick();
        state.SetIterationTime(tick.brainUs / 1e6);
        times.push_back(tick.brainUs);
        sum.arbitrations += tick.arbitrations;
        sum.searches += tick.searches;
        sum.logLines += tick.logLines;
        sum.notifications += tick.notifications;
    }
    const double ticks = static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["arbitrations"] = sum.arbitrations / ticks;
    state.counters["path_searches"] = sum.searches / ticks;
    state.counters["log_lines"] = sum.logLines / ticks;
    state.counters["notifications"] = sum.notifications / ticks;
    // What a faster brain must leave as it was: the draws taken and where everyone stands.
    state.counters["draws"] = world.CountDraws();
    state.counters["places"] = world.SumPlaces();
}
BENCHMARK(BM_BrainTick)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(bench::Iterations(300));

} // namespace
