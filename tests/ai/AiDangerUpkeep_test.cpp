// Getting out of fire and deep water, a hiding goal found in a save, and a member fetching a
// remedy for its sickness or pain.

#include "AiKit.h"

#include "ai/goals/CGoalTreatPain.h"
#include "ai/goals/GoalAvoidDanger.h"
#include "ai/goals/GoalHide.h"
#include "ai/goals/GoalNavigate.h"
#include "core/HexGeometry.h"
#include "creatures/Sickness.h"
#include "objects/items/Consumable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ai_test {
namespace {

// Builds small worlds by hand, starts the goals that get a member out of danger, out of hiding or
// to a remedy, and checks the plans, random draws, statuses and cooldowns that result. One kit
// stands the member on the shore of a deep lake, the other outside a tribe's area with remedies
// placed as each case needs. Goals are either run directly, with their first subgoal read through
// this cast, or left to the brain while the world ticks. Draw counts are differences taken around
// a call, so nothing else may draw between the two readings.
const GoalNavigate* Walk(const GoalComposite& goal)
{
    return goal.HasSubgoals() ? dynamic_cast<const GoalNavigate*>(goal.GetSubgoals().front())
                              : nullptr;
}

constexpr int kNav = GoalType::eNavigate;

// A member at the edge of a lake: the cells west of it within 3 are deep.
struct DangerKit : AiKit {
    DangerKit() : AiKit(30, 20)
    {
        // The member's own column passes x <= shore.x, and its own cell is at distance 0, so the
        // member starts in deep water. The column to the east, x = 13, gets none, which leaves dry
        // cells within the run's radius.
        for (int x = 0; x < Width(); ++x)
            for (int y = 0; y < Height(); ++y)
                if (x <= shore.x && HexDistance(x, y, shore.x, shore.y) <= 3)
                    Map().m_waterLayer.AddWater(x, y, 1000);
        member = Member(shore.x, shore.y);
        member->m_motor.m_sprint = 3.f;
        PursueNothing(*member);
    }
    const sf::Vector2i shore{12, 10};
    boost::shared_ptr<Human> member;
};

TEST(AiDangerUpkeep, DangerSendsTheCreatureRunningWithinItsRadius)
{
    struct Row {
        const char* what;
        bool burning, drowning;
        int radius; // -1: no walk
    };
    // With both dangers at once the burning radius applies: 6, not the 5 of drowning alone. The
    // last row has no danger and expects no walk.
    const Row rows[] = {
        {"burning", true, false, 6},
        {"drowning", false, true, 5},
        {"both", true, true, 6},
        {"neither", false, false, -1},
    };
    for (const Row& row : rows) {
        int farthest = 0;
        // One seed shows one target, which may lie nearer than the radius. Sixteen seeds let the
        // largest distance be compared with it afterwards, and a new kit for each keeps statuses,
        // log and speed from carrying over.
        for (int seed = 1; seed <= 16; ++seed) {
            DangerKit kit;
            ASSERT_TRUE(kit.Map().m_waterLayer.IsAtDrownDepth(kit.shore.x, kit.shore.y));
            kit.Rand().m_mapRand.Seed(seed);
            Human& member = *kit.member;
            if (row.burning)
                member.AddStatus(ObjectStatus::eBurning);
            if (row.drowning)
                member.AddStatus(ObjectStatus::eDrowning);
            const float walking = member.m_motor.m_speed;
            const int mapDraws = kit.Rand().m_mapRand.GetCalls();
            GoalAvoidDanger danger(kit.member);
            danger.Activate();
            const int drawn = kit.Rand().m_mapRand.GetCalls() - mapDraws;
            EXPECT_EQ(member.m_motor.m_speed, walking + 3.f) << row.what;
            // The fire is out at once; the water only once the creature stands again.
            EXPECT_FALSE(member.HasStatus(ObjectStatus::eBurning)) << row.what;
            EXPECT_EQ(member.HasStatus(ObjectStatus::eDrowning), row.drowning) << row.what;
            const GoalNavigate* walk = Walk(danger);
            if (row.radius < 0) {
                EXPECT_EQ(walk, nullptr);
                EXPECT_EQ(drawn, 0);
                EXPECT_EQ(
                    CountLines(kit.Log(), "ALERT: Undefined danger to avoid in GoalAvoidDanger"),
                    1);
                EXPECT_EQ(danger.Process(), eCompleted);
                danger.Terminate();
                EXPECT_EQ(member.m_motor.m_speed, walking);
                break;
            }
            ASSERT_NE(walk, nullptr) << row.what;
            EXPECT_EQ(Plan(danger), std::vector<int>{kNav}) << row.what;
            EXPECT_EQ(walk->GetArrivalMode(), 0);
            EXPECT_GE(drawn, 1) << row.what;
            EXPECT_LE(drawn, 32) << row.what;
            const sf::Vector2i target = walk->GetTarget();
            const int steps = kit.StepsBetween(kit.shore, target);
            EXPECT_LE(steps, row.radius) << row.what << " seed " << seed;
            farthest = std::max(farthest, steps);
            EXPECT_TRUE(kit.Map().IsPassable(target.x, target.y));
            EXPECT_FALSE(kit.Map().m_waterLayer.IsAtDrownDepth(target.x, target.y));

            EXPECT_EQ(AiKit::Drive(danger, 5000), eCompleted) << row.what << " seed " << seed;
            EXPECT_EQ(member.GetPos(), target) << row.what << " seed " << seed;
            EXPECT_FALSE(member.HasStatus(ObjectStatus::eDrowning)) << row.what;
            // The log line belongs to the end of drowning, so a member that was merely burning
            // must not produce it, although it too started in deep water.
            EXPECT_EQ(CountLines(kit.Log(), "Not drowning anymore, setting to idle"),
                      row.drowning ? 1 : 0)
                << row.what;
            danger.Terminate();
            // Terminate takes the sprint off again; otherwise each run would leave the member
            // faster than it was before.
            EXPECT_EQ(member.m_motor.m_speed, walking) << row.what;
        }
        // The radius is reached, never passed.
        if (row.radius >= 0) {
            EXPECT_EQ(farthest, row.radius) << row.what;
        }
    }
}

TEST(AiDangerUpkeep, TheDrowningEndsWhenTheCreatureStandsStillWhateverTheWalkDid)
{
    // Nowhere dry within reach: the creature stays on its cell and the first step ends it all.
    DangerKit kit;
    for (int x = 0; x < kit.Width(); ++x)
        for (int y = 0; y < kit.Height(); ++y)
            kit.Map().m_waterLayer.AddWater(x, y, 1000);
    kit.member->AddStatus(ObjectStatus::eDrowning);
    GoalAvoidDanger danger(kit.member);
    // Activate is not called first: this single Process must start the goal, find no walk and end
    // the drowning.
    EXPECT_EQ(danger.Process(), eCompleted);
    EXPECT_FALSE(kit.member->HasStatus(ObjectStatus::eDrowning));
    EXPECT_EQ(kit.member->GetPos(), kit.shore);
}

// A drowning member saved in the middle of its run gets out of the water as the straight run
// does: the same tick, the same cell, the same draws.
TEST(AiDangerUpkeep, ARunSavedMidWayEndsAsTheStraightRun)
{
    DangerKit straight, saved;
    for (DangerKit* kit : {&straight, &saved}) {
        kit->member->AddStatus(ObjectStatus::eDrowning);
        kit->BeatNow(*kit->member, 30);
        kit->Run(4);
        ASSERT_EQ(kit->member->GetBrain()->GetTopGoalType(), GoalType::eAvoidDanger);
        ASSERT_FALSE(kit->member->m_pathfinder.IsPathEmpty()); // under way
    }
    // The id is what survives the reload. The pointer is released first because the reload
    // replaces the objects, and the member is then looked up again by id.
    const int id = saved.member->m_id;
    saved.member.reset();
    ASSERT_TRUE(saved.ReloadObjects(&saved.Gom()));
    saved.member = boost::dynamic_pointer_cast<Human>(saved.Gom().GetObject(id));
    ASSERT_TRUE(saved.member);
    // Runs until the drowning ends or 600 ticks pass, then returns the tick, the cell and the draw
    // counts of both random units as one list, so a single comparison covers them all.
    const auto outcome = [](DangerKit& kit) {
        int tick = 0;
        while (tick < 600 && kit.member->HasStatus(ObjectStatus::eDrowning)) {
            kit.Run(1);
            ++tick;
        }
        const sf::Vector2i at = kit.member->GetPos();
        return std::vector<int>{tick, at.x, at.y, kit.Rand().m_objRand.GetCalls(),
                                kit.Rand().m_mapRand.GetCalls()};
    };
    const std::vector<int> expected = outcome(straight);
    // Without this, two kits that both ran out of ticks could compare equal.
    EXPECT_LT(expected[0], 600);
    EXPECT_EQ(outcome(saved), expected);
}

TEST(AiDangerUpkeep, ALoadedHideGoalCompletesAtOnceAndLeavesItsBuilding)
{
    // The second pass never enters the hut: the goal must then finish without trying to leave a
    // building.
    for (bool inside : {true, false}) {
        AiKit kit;
        boost::shared_ptr<Human> member = kit.Member(5, 4);
        const boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", 6, 4);
        if (inside) {
            ASSERT_TRUE(member->EnterBuilding(hut));
        }
        kit.OffBeat(*member, 30);
        kit.Tick(); // a brain at work, as in a running game
        PursueNothing(*member);
        member->GetBrain()->AddGoalHide();
        const int id = member->m_id;
        member.reset();
        ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
        const auto loaded = boost::dynamic_pointer_cast<Human>(kit.Gom().GetObject(id));
        ASSERT_TRUE(loaded);
        GoalThink& brain = *loaded->GetBrain();
        ASSERT_EQ(brain.GetFrontType(), GoalType::eHide);
        EXPECT_EQ(loaded->IsInContainer(), inside);
        kit.ClearLog();
        // The goal completes in the first tick but stays at the front of the brain's list; the
        // second tick takes it out. Checking after each tick keeps the two steps apart.
        kit.Tick();
        ASSERT_TRUE(brain.HasSubgoals());
        EXPECT_TRUE(brain.GetSubgoals().front()->IsComplete()) << inside;
        kit.Tick();
        EXPECT_FALSE(brain.HasSubgoalOfType(GoalType::eHide)) << inside;
        EXPECT_FALSE(loaded->IsInContainer()) << inside;
        // The hut stands on (6, 4), yet the member has to be listed on (5, 4), the cell it entered
        // from.
        const std::vector<int> here = kit.IdsOn(5, 4);
        EXPECT_NE(std::find(here.begin(), here.end(), id), here.end()) << inside;
        EXPECT_EQ(CountLines(kit.Log(), "Cannot exit building"), 0) << inside;
    }
}

// The tribe's area: the cells within 2 of (5, 5); its stock reaches 5 further.
struct PainKit : AiKit {
    PainKit() : AiKit(30, 12)
    {
        for (int x = 0; x < Width(); ++x)
            for (int y = 0; y < Height(); ++y)
                Tribe().SetInfluence(x, y, HexDistance(x, y, 5, 5) <= 2 ? 2 : 0);
        member = Member(16, 5);
        PursueNothing(*member);
    }
    // The remedy is the amount already taken against the sickness: 0 leaves it to be treated, and
    // 1 already counts as enough in the cases below. A failed assertion returns from this helper
    // alone, not from the calling test.
    void Sicken(const std::string& name, int remedy)
    {
        Sickness sickness;
        sickness.Set(name, {"Fever"}, 60);
        sickness.LoadFlags(Ptrs());
        sickness.AddRemedy(remedy);
        ASSERT_TRUE(member->m_diseaseM.AddSickness(sickness));
    }
    void Hurt() { member->m_body.AddPartBruise(BodyPart::eTorso, 5); }
    // An edible item, its remedy values as given.
    boost::shared_ptr<Consumable> Remedy(const std::string& type, const std::string& name, int x,
                                         int y, int diseaseRev, int bodyRev, int container = -1)
    {
        // The cast gives null for an object that is not edible. That is recorded as a failure and
        // null is returned, so callers have to check the pointer.
        const auto item =
            boost::dynamic_pointer_cast<Consumable>(Create(type, name, x, y, container));
        if (!item) {
            ADD_FAILURE() << "no edible " << type << "/" << name;
            return item;
        }
        item->m_diseaseRev = diseaseRev;
        item->m_bodyRev = bodyRev;
        return item;
    }
    // Seeds the object unit so that its next draw mod n is `want`.
    void NextDrawIs(int n, int want)
    {
        // Tries seeds on a separate unit until its first draw fits, then gives that seed to the
        // real one, whose first draw is the same. For n = 2 and want = 1 it stops at the first
        // seed with an odd draw. Any draw between this call and the goal would spoil the choice.
        for (int seed = 1; seed < 1000; ++seed) {
            RandUnit probe;
            probe.Seed(seed);
            if (probe.Next() % n == want) {
                Rand().m_objRand.Seed(seed);
                return;
            }
        }
        ADD_FAILURE() << "no seed";
    }
    boost::shared_ptr<Human> member;
};

TEST(AiDangerUpkeep, TreatPainDrawsAKindOfTheStockAndFetchesTheNearestOfIt)
{
    // Medicine: yarrow in the area (5, 5) and out of it (17, 5), next to the member; berries
    // that heal, in the area only. Both are listed in area order, yarrow first.
    for (int want : {0, 1}) {
        PainKit kit;
        kit.Sicken("Ague", 0);
        kit.Remedy("Herb", "Yarrow", 5, 5, 8, 3);
        const auto far = kit.Remedy("Herb", "Yarrow", 17, 5, 8, 3);
        const auto berries = kit.Remedy("Berries", "Red", 6, 5, 5, 0);
        ASSERT_TRUE(far && berries);
        kit.NextDrawIs(2, want);
        const int draws = kit.Rand().m_objRand.GetCalls();
        CGoalTreatPain treat(kit.member);
        treat.Activate();
        // The decision's draw, then the nearest-item search's start direction.
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - draws, 2);
        EXPECT_EQ(Plan(treat), (std::vector<int>{kNav, GoalType::ePickUpObj, GoalType::eUseOnTop}));
        // The stock decides the kind, not the item. Yarrow is in stock through the one at (5, 5),
        // 11 cells from the member, but the one at (17, 5) is 1 cell away and is fetched although
        // it lies outside the stock's reach. The berries have one item, at (6, 5).
        const VGO& fetched = want == 0 ? static_cast<VGO&>(*far) : *berries;
        ASSERT_NE(Walk(treat), nullptr) << want;
        EXPECT_EQ(Walk(treat)->GetTarget(), fetched.GetPos()) << want;
        EXPECT_EQ(Walk(treat)->GetArrivalMode(), 0);
    }
}

TEST(AiDangerUpkeep, TreatPainChoosesMedicineThenPainAndDrawsOncePerDecision)
{
    enum Stock { eNone, eMedicineAtReach, eMedicineBeyondReach, eMedicineInPit, ePainOnly };
    struct Row {
        const char* what;
        const char* sickness; // "" none
        int remedy;           // already taken against it
        bool hurt;
        Stock stock;
        int draws;    // the decisions'; a fetch adds its search's
        bool fetches; // walks to the stock's item
    };
    // A decision costs its draw even when it finds nothing. With an untreated sickness, pain and
    // no medicine there are two: medicine first, then pain, and the search for the item makes 3.
    // Once treated enough, the medicine decision is skipped and pain alone draws. Without a fetch
    // there is no search, so pain with an empty stock costs 1.
    const Row rows[] = {
        {"treatable, medicine in a pit", "Ague", 0, false, eMedicineInPit, 1, true},
        {"treated enough", "Ague", 1, false, eMedicineInPit, 0, false},
        {"no immunity: medicine does not act", "Hypothermia", 0, false, eMedicineInPit, 0, false},
        {"medicine at the stock's reach", "Ague", 0, false, eMedicineAtReach, 1, true},
        {"medicine only beyond the stock's reach", "Ague", 0, false, eMedicineBeyondReach, 1,
         false},
        {"no medicine, pain: pain remedy", "Ague", 0, true, ePainOnly, 2, true},
        {"pain, nothing in stock", "", 0, true, eNone, 1, false},
        {"pain, treated enough", "Ague", 1, true, ePainOnly, 1, true},
        {"nothing wrong", "", 0, false, ePainOnly, 0, false},
    };
    for (const Row& row : rows) {
        PainKit kit;
        if (*row.sickness != '\0')
            kit.Sicken(row.sickness, row.remedy);
        if (row.hurt)
            kit.Hurt();
        boost::shared_ptr<VGO> item;
        if (row.stock == eMedicineInPit) {
            // The pit stands at (22, 8), far beyond the area and its reach, yet what it stores
            // counts as stock.
            const auto pit = kit.Gom().CreateObject(ObjInfo("Pit", "Storage"), 22, 8, -1);
            ASSERT_TRUE(pit);
            item = kit.Remedy("Herb", "Yarrow", 22, 8, 8, 0, pit->m_id);
        } else if (row.stock == eMedicineAtReach || row.stock == eMedicineBeyondReach) {
            // On the middle row east of the area, 5 or 6 steps beyond its edge.
            const int steps = row.stock == eMedicineAtReach ? 7 : 8;
            // The area ends 2 from its centre and the stock reaches 5 further, so distance 7 is
            // the last in stock and 8 the first outside it. x moves east until that distance is
            // met; the assertion catches a step that jumps past it.
            int x = 5;
            while (HexDistance(x, 5, 5, 5) < steps)
                ++x;
            ASSERT_EQ(HexDistance(x, 5, 5, 5), steps);
            item = kit.Remedy("Herb", "Yarrow", x, 5, 8, 0);
        } else if (row.stock == ePainOnly) {
            item = kit.Remedy("Herb", "Yarrow", 7, 5, 0, 3);
        }
        const int draws = kit.Rand().m_objRand.GetCalls();
        CGoalTreatPain treat(kit.member);
        treat.Activate();
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - draws, row.draws + (row.fetches ? 1 : 0))
            << row.what;
        if (row.fetches) {
            ASSERT_NE(Walk(treat), nullptr) << row.what;
            ASSERT_TRUE(item) << row.what;
            EXPECT_EQ(Walk(treat)->GetTarget(), item->GetPos()) << row.what;
            EXPECT_EQ(kit.member->GetBrain()->GetGoalCooldown(GoalType::eTreatPain), -1);
        } else {
            EXPECT_FALSE(treat.HasSubgoals()) << row.what;
            EXPECT_EQ(treat.Process(), eCompleted) << row.what;
            // With nothing to fetch, completing already starts the cooldown, without the test
            // calling Terminate.
            EXPECT_EQ(kit.member->GetBrain()->GetGoalCooldown(GoalType::eTreatPain), 1800)
                << row.what;
        }
    }
}

TEST(AiDangerUpkeep, AMemberWalksTakesItsMedicineAndIsTreated)
{
    PainKit kit;
    kit.Sicken("Ague", 0);
    const auto yarrow = kit.Remedy("Herb", "Yarrow", 6, 5, 8, 3);
    ASSERT_TRUE(yarrow);
    const int id = yarrow->m_id;
    CGoalTreatPain treat(kit.member);
    EXPECT_EQ(AiKit::Drive(treat, 5000), eCompleted) << kit.Log();
    kit.Run(1);                            // the removal pass
    EXPECT_FALSE(kit.Gom().GetObject(id)); // eaten
    const std::list<Sickness> sicknesses = kit.member->m_diseaseM.GetSicknesses();
    ASSERT_EQ(sicknesses.size(), 1u);
    EXPECT_EQ(sicknesses.front().GetRemedy(), 8);
    treat.Terminate();
    EXPECT_EQ(kit.member->GetBrain()->GetGoalCooldown(GoalType::eTreatPain), 1800);

    // Treated: another goal finds nothing to do and draws nothing.
    kit.Remedy("Herb", "Yarrow", 6, 5, 8, 3);
    // Fresh medicine is lying in stock, so it is the treated sickness, not an empty stock, that
    // keeps the second goal idle.
    const int draws = kit.Rand().m_objRand.GetCalls();
    CGoalTreatPain again(kit.member);
    EXPECT_EQ(again.Process(), eCompleted);
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws);
}

TEST(AiDangerUpkeep, TheTreatPainCooldownIsSetOnceAndSkippedWithoutABrain)
{
    PainKit kit;
    GoalThink& brain = *kit.member->GetBrain();
    brain.SetGoalCooldown(GoalType::eTreatPain, 500);
    // Ended without ever being activated, the goal must still leave the running 500 alone instead
    // of raising it to 1800.
    CGoalTreatPain(kit.member).Terminate();
    EXPECT_EQ(brain.GetGoalCooldown(GoalType::eTreatPain), 500);

    // As the brain's teardown ends its goals: the creature already has no brain.
    CGoalTreatPain orphan(kit.member);
    // The goal is built while the brain exists and ended after it is gone. The pointer is nulled
    // because a dangling one would look like a live brain, and the reference taken above may not
    // be used from here on.
    delete kit.member->m_brain;
    kit.member->m_brain = nullptr;
    orphan.Terminate();
    EXPECT_TRUE(orphan.IsComplete());
}

} // namespace
} // namespace ai_test
