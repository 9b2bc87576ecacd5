// The need goals' plans: which source each kind of creature picks, what it holds while it
// pursues it, and what its end releases.

#include "AiKit.h"

#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalSatisfyHunger.h"
#include "ai/goals/GoalSatisfySleep.h"
#include "ai/goals/GoalSatisfyThirst.h"
#include "ai/goals/GoalSatisfyWarmth.h"
#include "objects/buildings/Building.h"
#include "objects/items/Storage.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

// Gives the target of the plan's first step, or (-99,-99) if that step is not a walk. The fallback
// differs from (-1,-1), the target of a sleeper that finds no cell. The plan must hold at least
// one subgoal, since front() on an empty list is undefined.
sf::Vector2i WalkTarget(const GoalComposite& goal)
{
    const auto* walk = dynamic_cast<const GoalNavigate*>(goal.GetSubgoals().front());
    return walk != nullptr ? walk->GetTarget() : sf::Vector2i(-99, -99);
}

// Works like WalkTarget on the first step; -99 cannot be mistaken for the modes 0 and 1 that the
// tests expect.
int WalkMode(const GoalComposite& goal)
{
    const auto* walk = dynamic_cast<const GoalNavigate*>(goal.GetSubgoals().front());
    return walk != nullptr ? walk->GetArrivalMode() : -99;
}

// Builds a need goal and calls Activate directly, so a test sees the plan as it was chosen, before
// a Process call has moved the creature. The caller owns the goal, and what the goal holds, such
// as a locked meal or an occupied bed, can be checked until Terminate is called.
struct NeedsKit : AiKit {
    NeedsKit() : AiKit(40, 12) {}
    template <class G> std::unique_ptr<G> Activated(const boost::shared_ptr<Animal>& owner)
    {
        PursueNothing(*owner);
        auto goal = std::make_unique<G>(owner);
        goal->Activate();
        return goal;
    }
};

constexpr int kNav = GoalType::eNavigate;
constexpr int kUse = GoalType::eUseOnTop;

TEST(AiNeeds, HungerSourcesBySpecies)
{
    {
        // A member locks the nearest food and walks onto it.
        NeedsKit kit;
        const boost::shared_ptr<Human> member = kit.Member(5, 5);
        const boost::shared_ptr<VGO> near = kit.Create("Meat", "Cooked", 9, 5);
        const boost::shared_ptr<VGO> far = kit.Create("Berries", "Red", 20, 5);
        const auto hunger = kit.Activated<GoalSatisfyHunger>(member);
        EXPECT_EQ(Plan(*hunger), (std::vector<int>{kNav, kUse}));
        EXPECT_EQ(WalkTarget(*hunger), sf::Vector2i(9, 5));
        EXPECT_EQ(WalkMode(*hunger), 0);
        EXPECT_TRUE(near->IsLocked());
        EXPECT_FALSE(far->IsLocked());
        // Ending the goal gives up the lock, so others can take the food, and leaves a cooldown of
        // 300.
        hunger->Terminate();
        EXPECT_FALSE(near->IsLocked());
        EXPECT_EQ(member->GetBrain()->GetGoalCooldown(33), 300);
    }
    {
        NeedsKit kit;
        // With no food on the map the goal has already failed when Activate returns.
        const auto hunger = kit.Activated<GoalSatisfyHunger>(kit.Member(5, 5));
        EXPECT_EQ(hunger->GetStatus(), eFailed);
    }
    for (bool edible : {true, false}) {
        NeedsKit kit;
        kit.SetUpGround(edible);
        const boost::shared_ptr<Mammal> grazer = kit.Make("Bear", "Brown", 5, 5);
        // The diet follows this flag and not the species: a bear set to graze looks for edible
        // ground instead of a carcass.
        grazer->m_isHerbivore = true;
        const auto hunger = kit.Activated<GoalSatisfyHunger>(grazer);
        EXPECT_EQ(Plan(*hunger), edible ? (std::vector<int>{kNav, kUse}) : std::vector<int>{});
        EXPECT_EQ(hunger->GetStatus(), edible ? eActive : eFailed);
    }
}

TEST(AiNeeds, ACarnivoreEatsACarcassElseHuntsWhenRested)
{
    {
        NeedsKit kit;
        const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 5);
        const boost::shared_ptr<VGO> carcass = kit.Create("Carcass", "Bear", 12, 6);
        ASSERT_TRUE(carcass);
        const auto hunger = kit.Activated<GoalSatisfyHunger>(bear);
        EXPECT_EQ(Plan(*hunger), (std::vector<int>{kNav, kUse}));
        EXPECT_EQ(WalkTarget(*hunger), sf::Vector2i(12, 6));
        // Unlike a member's meal, the carcass is not reserved, so it stays open to others.
        EXPECT_FALSE(carcass->IsLocked());
    }
    {
        NeedsKit kit;
        const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 5);
        const boost::shared_ptr<Mammal> prey = kit.Make("Fish", "Pike", 8, 5);
        // Half a point below full stamina is already too tired to hunt, although the prey is three
        // cells away.
        bear->m_motor.m_stamina = bear->m_motor.GetMaxStamina() - 0.5f;
        EXPECT_EQ(kit.Activated<GoalSatisfyHunger>(bear)->GetStatus(), eFailed);
        bear->m_motor.m_stamina = bear->m_motor.GetMaxStamina();
        // Counted after the failed attempt, so the single draw below belongs to the hunt that
        // succeeds.
        const int draws = kit.Rand().m_objRand.GetCalls();
        const auto hunger = kit.Activated<GoalSatisfyHunger>(bear);
        // A hunt plans just the walk, with no use step after it, and mode 1 stops next to the prey
        // rather than on it.
        EXPECT_EQ(Plan(*hunger), (std::vector<int>{kNav}));
        EXPECT_EQ(WalkTarget(*hunger), sf::Vector2i(8, 5));
        EXPECT_EQ(WalkMode(*hunger), 1);
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - draws, 1);
        // The kit's log covers both attempts, so one line also shows that the tired bear chose no
        // target.
        EXPECT_EQ(CountLines(kit.Log(), "Animal to target in hunt: " + std::to_string(prey->m_id)),
                  1);
    }
    {
        // Without a faction a hunter is everyone's enemy, but never its own prey.
        NeedsKit kit;
        const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 5);
        bear->m_faction.clear();
        // Full stamina rules out tiredness, so the failure comes from having no prey.
        bear->m_motor.m_stamina = bear->m_motor.GetMaxStamina();
        EXPECT_EQ(kit.Activated<GoalSatisfyHunger>(bear)->GetStatus(), eFailed);
    }
}

TEST(AiNeeds, TwoMembersNeverPickOneFood)
{
    NeedsKit kit;
    const boost::shared_ptr<VGO> first = kit.Create("Berries", "Red", 8, 5);
    const boost::shared_ptr<VGO> second = kit.Create("Berries", "Red", 14, 5);
    // The first goal is kept in a variable and not ended, so its lock is still in place when the
    // second member looks. The food at (8,5) is nearer to both, and the lock is what sends the
    // second one on to (14,5).
    const auto a = kit.Activated<GoalSatisfyHunger>(kit.Member(7, 5));
    const auto b = kit.Activated<GoalSatisfyHunger>(kit.Member(7, 6));
    EXPECT_EQ(a->GetFoodID(), first->m_id);
    EXPECT_EQ(b->GetFoodID(), second->m_id);
}

TEST(AiNeeds, AMemberEatsOnWhileStillHungry)
{
    NeedsKit kit;
    const boost::shared_ptr<Human> member = kit.Member(5, 5);
    std::vector<int> meals;
    for (int x : {7, 9, 11})
        meals.push_back(kit.Create("Meat", "Cooked", x, 5)->m_id);
    member->m_needs.m_food = 50.f;
    PursueNothing(*member);
    // The member's own brain runs in its tick: keep it from choosing a goal of its own.
    for (int type = 0; type <= GoalType::eWaitForAttackSignal; ++type)
        member->GetBrain()->SetGoalCooldown(type, 1000000);
    GoalSatisfyHunger hunger(member);
    int status = eActive;
    // The goal and the game take turns, one tick each, because a meal is completed and removed by
    // the game's own tick. The limit of 5000 ends the loop if the member stays hungry.
    for (int i = 0; i < 5000 && status == eActive; ++i) {
        status = hunger.Process();
        kit.Run(1); // the meals' replies and removals
    }
    EXPECT_EQ(status, eCompleted);
    EXPECT_LE(member->m_needs.GetHungerDesirability(), 0);
    // Two meals of 40 take food 50 past the point of hunger; the third stays.
    EXPECT_FALSE(kit.Gom().GetObject(meals[0]));
    EXPECT_FALSE(kit.Gom().GetObject(meals[1]));
    // Stops the test if the third meal is gone, since its lock is read through this object below.
    ASSERT_TRUE(kit.Gom().GetObject(meals[2]));
    hunger.Terminate();
    EXPECT_FALSE(kit.Gom().GetObject(meals[2])->IsLocked());
}

TEST(AiNeeds, ThirstSources)
{
    // Tribe members drink only at the tribe's water-supply cells, which only the player paints.
    struct Row {
        const char* what;
        bool isMember;
        int skinWater; // -1 no waterskin
        bool pond;
        bool supply; // the pond is the tribe's water supply
        std::vector<int> plan;
    };
    // Water in the skin comes first, even if dirty and with a supply cell on the map, and needs no
    // walk. A member with an empty skin falls back on the supply, and without one it has no plan
    // although the pond is there; an animal uses the same pond freely.
    const Row rows[] = {
        {"dirty waterskin", true, 3, true, true, {GoalType::eDrinkFromWaterskin}},
        {"empty waterskin", true, 0, true, false, {}},
        {"empty waterskin, supply", true, 0, true, true, {kNav, GoalType::eUseWater}},
        {"member, supply", true, -1, true, true, {kNav, GoalType::eUseWater}},
        {"animal at the pond", false, -1, true, false, {kNav, GoalType::eUseWater}},
        {"animal, no water", false, -1, false, false, {}},
    };
    for (const Row& row : rows) {
        NeedsKit kit;
        // Both branches are converted by hand because pointers to Human and to Mammal have no
        // common type for the conditional operator.
        const boost::shared_ptr<Animal> member =
            row.isMember ? boost::shared_ptr<Animal>(kit.Member(5, 5))
                         : boost::shared_ptr<Animal>(kit.Make("Bear", "Brown", 5, 5));
        if (row.skinWater >= 0) {
            // The last argument of Create puts the skin with the member instead of on the ground.
            // The cast is needed to reach the water amount, which belongs to Storage.
            auto skin = boost::dynamic_pointer_cast<Storage>(
                kit.Create("Bag", "Waterskin", 5, 5, member->m_id));
            skin->m_aqua = row.skinWater;
        }
        if (row.pond)
            kit.Map().m_waterLayer.AddWater(12, 5, 3);
        if (row.supply)
            kit.Tribe().AddWaterSupplyCell(12, 5);
        const auto thirst = kit.Activated<GoalSatisfyThirst>(member);
        EXPECT_EQ(Plan(*thirst), row.plan) << row.what;
        // The plans of two steps are the ones that walk. Mode 1 lets the drinker stop beside the
        // water instead of in it.
        if (row.plan.size() == 2) {
            EXPECT_EQ(WalkMode(*thirst), 1) << row.what;
        }
        // With no source the goal ends on its next Process, and Terminate still sets the cooldown
        // of 300, which keeps the creature from searching again at once.
        if (row.plan.empty()) {
            EXPECT_EQ(thirst->Process(), eCompleted) << row.what;
            thirst->Terminate();
            EXPECT_EQ(member->GetBrain()->GetGoalCooldown(34), 300) << row.what;
        }
    }
}

TEST(AiNeeds, AMemberSleepsInAHutElseABedElseOnTheArea)
{
    constexpr int kSleep = GoalType::eSleep;
    {
        NeedsKit kit;
        const boost::shared_ptr<Human> member = kit.Member(5, 5);
        const boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", 10, 5);
        const auto sleep = kit.Activated<GoalSatisfySleep>(member);
        // A hut is walked up to and then entered, so the plan has a step between walking and
        // sleeping that a bed does not need.
        EXPECT_EQ(Plan(*sleep), (std::vector<int>{kNav, GoalType::eEnterBuilding, kSleep}));
        EXPECT_EQ(WalkTarget(*sleep), sf::Vector2i(10, 5));
        EXPECT_EQ(WalkMode(*sleep), 1);
    }
    {
        // A hut with too little room is passed by for a bed, which the member then occupies.
        NeedsKit kit;
        const boost::shared_ptr<Human> member = kit.Member(5, 5);
        auto hut = boost::dynamic_pointer_cast<Building>(kit.Create("Hut", "Grass", 7, 5));
        // The member's volume of 1 does not fit into 0.5, so the hut is refused although it is
        // nearer than the bed, 2 cells against 7.
        member->m_volume = 1.f;
        hut->m_maxVolume = 0.5f;
        auto bed = boost::dynamic_pointer_cast<Building>(kit.Create("Bed", "Straw", 12, 5));
        ASSERT_TRUE(bed);
        const auto sleep = kit.Activated<GoalSatisfySleep>(member);
        EXPECT_EQ(Plan(*sleep), (std::vector<int>{kNav, kSleep}));
        EXPECT_EQ(WalkTarget(*sleep), sf::Vector2i(12, 5));
        // The bed is taken as soon as the plan is made, before the member has walked there, so two
        // sleepers cannot set out for the same one.
        EXPECT_TRUE(bed->IsOccupied());
        const auto other = kit.Activated<GoalSatisfySleep>(kit.Member(6, 5));
        EXPECT_NE(WalkTarget(*other), sf::Vector2i(12, 5)); // the bed is taken
        // Ending the goal frees the bed even though the member did not reach it.
        sleep->Terminate();
        EXPECT_FALSE(bed->IsOccupied());
        EXPECT_EQ(member->GetBrain()->GetGoalCooldown(35), 300);
    }
    {
        // No shelter: the nearest dry, empty cell of the area; none at all fails the walk.
        NeedsKit kit;
        // The grid is sized and then cleared, so the area consists of just the cells set further
        // down.
        kit.Tribe().ResizeInfluence(kit.Width(), kit.Height());
        for (int x = 0; x < kit.Width(); ++x)
            for (int y = 0; y < kit.Height(); ++y)
                kit.Tribe().SetInfluence(x, y, 0);
        const boost::shared_ptr<Human> member = kit.Member(5, 5);
        const auto none = kit.Activated<GoalSatisfySleep>(member);
        // The plan still holds a walk, but to a cell off the map, so the failure shows up when the
        // walk is first processed and not on activation.
        EXPECT_EQ(WalkTarget(*none), sf::Vector2i(-1, -1));
        EXPECT_EQ(none->Process(), eEpicFailed); // the brain drops the goal
        EXPECT_EQ(none->Process(), eCompleted);  // with its plan
        kit.Tribe().SetInfluence(5, 5, 1);       // occupied by the member itself
        kit.Tribe().SetInfluence(8, 5, 1);
        kit.Map().m_waterLayer.AddWater(9, 5, 2);
        kit.Tribe().SetInfluence(9, 5, 1);
        kit.Tribe().SetInfluence(12, 5, 1);
        // Of the four area cells, (5,5) is occupied and (9,5) is under water; (8,5) is nearer than
        // (12,5) and is chosen.
        const auto open = kit.Activated<GoalSatisfySleep>(member);
        EXPECT_EQ(WalkTarget(*open), sf::Vector2i(8, 5));
    }
}

TEST(AiNeeds, AnAnimalSleepsUnderATreeElseABushElseWhereItStands)
{
    struct Row {
        const char* what;
        const char* type;
        const char* name;
    };
    // The last row places nothing, so the plan has no walk and the bear sleeps on the spot.
    const Row rows[] = {
        {"tree", "Tree", "Oak"}, {"bush", "Bush", "Berry"}, {"nothing", nullptr, nullptr}};
    for (const Row& row : rows) {
        NeedsKit kit;
        const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 5);
        if (row.type != nullptr) {
            ASSERT_TRUE(kit.Create(row.type, row.name, 9, 6)) << row.what;
        }
        const auto sleep = kit.Activated<GoalSatisfySleep>(bear);
        EXPECT_EQ(Plan(*sleep), row.type != nullptr ? (std::vector<int>{kNav, GoalType::eSleep})
                                                    : std::vector<int>{GoalType::eSleep})
            << row.what;
    }
}

// A creature that always feels cold.
class ColdBear : public Mammal {
public:
    // Overridden so that the need does not depend on the temperature where the bear stands.
    bool IsCold() const override { return true; }
};

TEST(AiNeeds, ACreatureLooksForWarmthAfterStanding16Calls)
{
    NeedsKit kit;
    kit.Map().m_weather.SetTemperature(12, 7, 25.f); // the one warm cell
    const boost::shared_ptr<ColdBear> bear = kit.Make<ColdBear>("Bear", "Brown", 5, 5);
    PursueNothing(*bear);
    GoalSatisfyWarmth warmth(bear);
    // The pathfinder's target changes when a walk starts, so comparing it with this value tells
    // standing from walking.
    const sf::Vector2i before = bear->m_pathfinder.GetTarget();
    for (int call = 1; call <= 16; ++call) {
        EXPECT_EQ(warmth.Process(), eActive) << call;
        EXPECT_EQ(bear->m_pathfinder.GetTarget(), before) << call; // the walk has not begun
    }
    // By the end of call 16 the walk is planned but not started; call 17, below, hands the target
    // to the pathfinder. Stopping here also protects WalkTarget from an empty plan.
    ASSERT_TRUE(warmth.HasSubgoals());
    const sf::Vector2i cell = WalkTarget(warmth);
    EXPECT_EQ(cell, sf::Vector2i(12, 7));
    warmth.Process();
    EXPECT_EQ(bear->m_pathfinder.GetTarget(), cell);
    // No cooldown is set while the creature is still on its way to the warm cell.
    EXPECT_EQ(bear->GetBrain()->GetGoalCooldown(GoalType::eSatisfyWarmth), -1);
}

} // namespace
} // namespace ai_test
