// Brains and goal trees inside their creatures' records: every goal class loads back as it was
// saved, with its creature as its owner, and a damaged tree is refused.

#include "AiKit.h"
#include "TaskKit.h"

#include "ai/goals/CGoalMigrate.h"
#include "ai/goals/GoalAttack.h"
#include "ai/goals/GoalBoilAqua.h"
#include "ai/goals/GoalChangeGround.h"
#include "ai/goals/GoalChat.h"
#include "ai/goals/GoalCollect.h"
#include "ai/goals/GoalCreateOnTop.h"
#include "ai/goals/GoalDrinkFromWaterskin.h"
#include "ai/goals/GoalDropObj.h"
#include "ai/goals/GoalEnterBuilding.h"
#include "ai/goals/GoalGetInRange.h"
#include "ai/goals/GoalHarvest.h"
#include "ai/goals/GoalModHeight.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalPickUpObj.h"
#include "ai/goals/GoalRemoveOnTop.h"
#include "ai/goals/GoalResetTrap.h"
#include "ai/goals/GoalRunAway.h"
#include "ai/goals/GoalScoutMission.h"
#include "ai/goals/GoalScoutOffMap.h"
#include "ai/goals/GoalSleep.h"
#include "ai/goals/GoalStayHidden.h"
#include "ai/goals/GoalStoreObjInBuilding.h"
#include "ai/goals/GoalStoreObjOnSelf.h"
#include "ai/goals/GoalTExtract.h"
#include "ai/goals/GoalTFishing.h"
#include "ai/goals/GoalTGroundExtract.h"
#include "ai/goals/GoalTStartFire.h"
#include "ai/goals/GoalTStokeFire.h"
#include "ai/goals/GoalTradeMission.h"
#include "ai/goals/GoalUseInHands.h"
#include "ai/goals/GoalUseOnTop.h"
#include "ai/goals/GoalUseWater.h"
#include "ai/goals/GoalUseWeapon.h"
#include "ai/goals/GoalWaitForAttackSignal.h"
#include "core/LoadRelease.h"
#include "core/Telegram.h"
#include "objects/buildings/Building.h"

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using testing_support::LoadFromText;
using testing_support::SaveToText;

// Builds small worlds, saves their objects to text, loads the text back and compares the result
// with what was saved. Two tables drive the round trips: one adds each top-level goal to a brain,
// the other puts a step goal under a top-level parent and runs it a little before saving. The
// fullest check is that a second save equals the first character for character. Further tests
// compare an interrupted job with an uninterrupted one, and edit the saved text to see that damage
// is refused with the right log lines. Creatures are found again by id after a load, since
// pointers held from before belong to the old world.
struct GoalRow {
    const char* key; // the class's export key
    int type;
    void (GoalThink::*add)();
};

// One row per goal class the brains can hold.
const std::vector<GoalRow> kGoalRows = {
    {"GoalSatisfyHunger", 33, &GoalThink::AddGoalSatisfyHunger},
    {"GoalSatisfyThirst", 34, &GoalThink::AddGoalSatisfyThirst},
    {"GoalSatisfySleep", 35, &GoalThink::AddGoalSatisfySleep},
    {"GoalSatisfyWarmth", 36, &GoalThink::AddGoalSatisfyWarmth},
    {"GoalIdle", 20, &GoalThink::AddGoalIdle},
    {"GoalHumanIdle", 21, &GoalThink::AddGoalHumanIdle},
    {"GoalTask", 43, &GoalThink::AddGoalTask},
    {"GoalAvoidDanger", 1, &GoalThink::AddGoalAvoidDanger},
    {"GoalFightOrFlight", 14, &GoalThink::AddGoalFightOrFlight},
    {"CGoalDCombat", 8, &GoalThink::AddGoalDirectCombat},
    {"CGoalMigrate", 25, &GoalThink::AddGoalMigrate},
    {"GoalGoToLeader", 17, &GoalThink::AddGoalGoToLeader},
    {"GoalJoinTribe", 23, &GoalThink::AddGoalJoinTribe},
    {"GoalGetSpouse", 16, &GoalThink::AddGoalGetSpouse},
    {"GoalProcreate", 28, &GoalThink::AddGoalProcreate},
    {"GoalRampage", 29, &GoalThink::AddGoalRampage},
    {"GoalEquip", 11, &GoalThink::AddGoalEquip},
    {"GoalWear", 57, &GoalThink::AddGoalWear},
    {"GoalCleanWater", 5, &GoalThink::AddGoalCleanWater},
    {"CGoalTreatPain", 48, &GoalThink::AddGoalTreatPain},
    {"GoalHide", 19, &GoalThink::AddGoalHide},
};

// A member, a foreign hominid and a bear, each holding the row's goal and some cooldowns.
struct TreeKit : AiKit {
    // The three creatures differ in how they are made (tribe member, Homo with family parameters,
    // animal), so one saved text holds the same goal under three kinds of record. The goal is
    // added straight through the row's member pointer, without a tick, which is why the tests can
    // expect it to be inactive.
    explicit TreeKit(const GoalRow& row)
    {
        creatures = {Member(3, 3),
                     Make<Homo>("Homo", "Nomad", 8, 3, FamilyParams{nullptr, 20, true}),
                     Make("Bear", "Brown", 5, 4)};
        for (const boost::shared_ptr<Animal>& creature : creatures) {
            GoalThink& brain = *creature->GetBrain();
            (brain.*row.add)();
            // One long cooldown and one at 0 ticks. The 0 entry has to come back as 0 and not as
            // the -1 that stands for no entry.
            brain.SetGoalCooldown(34, 7777);
            brain.SetGoalCooldown(5, 0);
            ids.push_back(creature->m_id);
        }
    }
    // Looks the creature up in the registry on each call, so the same id finds the loaded creature
    // after a reload. A reference obtained before the reload must not be used after it.
    GoalThink& BrainOf(int id) { return *dynamic_cast<Animal&>(*Gom().GetObject(id)).GetBrain(); }

    // These shared pointers keep the creatures alive, so a test clears them before it reloads; the
    // ids stay valid as the way back to the loaded ones.
    std::vector<boost::shared_ptr<Animal>> creatures;
    std::vector<int> ids;
};

TEST(AiPersistence, EveryGoalClassLoadsBackIntoItsCreatureAndSavesAlike)
{
    for (const GoalRow& row : kGoalRows) {
        TreeKit kit(row);
        // Taken before anything is reloaded; the save made after the load is compared with this
        // text.
        const std::string saved = SaveToText(&kit.Gom());
        EXPECT_NE(saved.find(row.key), std::string::npos) << row.key;
        // Weak pointers watch the old creatures without keeping them alive. They have to be taken
        // before the clear, while the shared pointers still exist.
        std::vector<boost::weak_ptr<Animal>> before(kit.creatures.begin(), kit.creatures.end());
        kit.creatures.clear();
        ASSERT_TRUE(kit.ReloadObjects(&kit.Gom())) << row.key;
        for (int id : kit.ids) {
            const boost::shared_ptr<VGO> creature = kit.Gom().GetObject(id);
            GoalThink& brain = kit.BrainOf(id);
            // This stops the test on a wrong count, because front() on an empty list would be
            // undefined.
            ASSERT_EQ(brain.GetSubgoals().size(), 1u) << row.key;
            const Goal& top = *brain.GetSubgoals().front();
            EXPECT_EQ(top.GetOwnType(), row.type) << row.key;
            EXPECT_EQ(top.GetStatus(), eInactive) << row.key;
            // The owner is the registry's creature, sharing its count.
            EXPECT_EQ(top.GetOwner(), creature) << row.key;
            // Neither pointer ordering before the other means both share one control block. Equal
            // addresses alone would not show that: an owner rebuilt from a bare pointer would
            // compare equal above and yet count separately, ending in a double delete.
            EXPECT_FALSE(top.GetOwner().owner_before(creature) ||
                         creature.owner_before(top.GetOwner()))
                << row.key;
            EXPECT_EQ(brain.GetOwner(), creature) << row.key;
            EXPECT_EQ(brain.GetGoalCooldown(34), 7777) << row.key;
            EXPECT_EQ(brain.GetGoalCooldown(5), 0) << row.key;
            EXPECT_EQ(brain.GetPublishedTopType(), row.type) << row.key;
        }
        // Catches what the getters above do not cover: a field that is lost or changed by the load
        // shows up as a difference between the two texts.
        EXPECT_EQ(SaveToText(&kit.Gom()), saved) << row.key;
        // The old world's creatures went with it.
        for (const boost::weak_ptr<Animal>& gone : before)
            EXPECT_TRUE(gone.expired()) << row.key;
    }
}

// The maker returns a bare pointer, which the test passes straight to the parent's AddSubgoal and
// does not delete itself. It receives the owner because each goal is built for one creature.
struct StepRow {
    const char* key;
    // Not unique per class: GoalUseOnTop, GoalUseInHands and GoalChangeGround all give 53. The key
    // is therefore checked in the saved text as well, since the number alone could not tell these
    // apart.
    int type;
    std::function<Goal*(const boost::shared_ptr<Animal>&)> make;
};

// One row per step goal class, each with fields away from their defaults and part way through.
const std::vector<StepRow> kStepRows = {
    {"GoalNavigate", 26,
     [](const boost::shared_ptr<Animal>& o) {
         // The object ids in these rows are plain numbers for which no object is created. They
         // differ from row to row, and what matters is that they survive the save unchanged.
         auto* walk = new GoalNavigate(o, 7, 2, 4);
         walk->SetCostType("Radiru");
         return walk;
     }},
    {"GoalUseOnTop", 53,
     [](const boost::shared_ptr<Animal>& o) {
         auto* eat = new GoalUseOnTop(o, 41, 90);
         eat->SetSound("sfxEating2");
         return eat;
     }},
    {"GoalUseInHands", 53,
     [](const boost::shared_ptr<Animal>& o) { return new GoalUseInHands(o, 42, 90); }},
    {"GoalUseWater", 54,
     [](const boost::shared_ptr<Animal>& o) { return new GoalUseWater(o, 120, 43); }},
    {"GoalDrinkFromWaterskin", 9,
     [](const boost::shared_ptr<Animal>& o) { return new GoalDrinkFromWaterskin(o, 90, 44); }},
    {"GoalBoilAqua", 2,
     [](const boost::shared_ptr<Animal>& o) { return new GoalBoilAqua(o, 120, 45); }},
    {"GoalEnterBuilding", 12,
     [](const boost::shared_ptr<Animal>& o) { return new GoalEnterBuilding(o, 46); }},
    {"GoalSleep", 39, [](const boost::shared_ptr<Animal>& o) { return new GoalSleep(o); }},
    {"GoalChangeGround", 53,
     [](const boost::shared_ptr<Animal>& o) { return new GoalChangeGround(o, 5, 6, 90); }},
    {"GoalPickUpObj", 27,
     [](const boost::shared_ptr<Animal>& o) {
         return new GoalPickUpObj(o, 47, std::make_pair(true, true));
     }},
    {"GoalDropObj", 10,
     [](const boost::shared_ptr<Animal>& o) { return new GoalDropObj(o, 48, true, true, 2, 1); }},
    {"GoalStoreObjInBuilding", 41,
     [](const boost::shared_ptr<Animal>& o) {
         return new GoalStoreObjInBuilding(o, 49, 50, true);
     }},
    {"GoalStoreObjOnSelf", 42,
     [](const boost::shared_ptr<Animal>& o) { return new GoalStoreObjOnSelf(o, 51, true); }},
    {"GoalModHeight", 24,
     [](const boost::shared_ptr<Animal>& o) { return new GoalModHeight(o, true, 90, 7, 8, 9); }},
    {"GoalStayHidden", 40,
     [](const boost::shared_ptr<Animal>& o) { return new GoalStayHidden(o); }},
    {"GoalCreateOnTop", 7,
     [](const boost::shared_ptr<Animal>& o) {
         // The constructor takes only the owner, so the fields are filled through the setters. The
         // values differ from each other where they can, such as positions 1, 2, 3, 4, so that two
         // fields swapped on loading would change the second save.
         auto* make = new GoalCreateOnTop(o);
         make->SetPositions(1, 2, 3, 4);
         make->SetSection("cook");
         make->SetCreateFrom(CreateFrom::eFirstMaterial);
         make->SetSpeed(1.5f);
         make->SetSpareFlag(true);
         make->SetCompletesTask(true);
         return make;
     }},
    {"GoalResetTrap", 31,
     [](const boost::shared_ptr<Animal>& o) { return new GoalResetTrap(o, true, 150); }},
    {"GoalRemoveOnTop", 30,
     [](const boost::shared_ptr<Animal>& o) { return new GoalRemoveOnTop(o, 52, 90); }},
    {"GoalHarvest", 18, [](const boost::shared_ptr<Animal>& o) { return new GoalHarvest(o, 53); }},
    {"GoalCollect", 6,
     [](const boost::shared_ptr<Animal>& o) {
         auto* collect = new GoalCollect(o, {54, 55}, 5, 6, true, false);
         collect->SetFlag(true);
         return collect;
     }},
    {"GoalTExtract", 49,
     [](const boost::shared_ptr<Animal>& o) { return new GoalTExtract(o, 56); }},
    {"GoalTGroundExtract", 50,
     [](const boost::shared_ptr<Animal>& o) { return new GoalTGroundExtract(o); }},
    {"GoalTFishing", 13, [](const boost::shared_ptr<Animal>& o) { return new GoalTFishing(o); }},
    {"GoalTStartFire", 51,
     [](const boost::shared_ptr<Animal>& o) { return new GoalTStartFire(o, 4, 5); }},
    {"GoalTStokeFire", 52,
     [](const boost::shared_ptr<Animal>& o) { return new GoalTStokeFire(o, 4, 5, 5, 5); }},
    {"GoalChat", 4,
     [](const boost::shared_ptr<Animal>& o) { return new GoalChat(o, "Make Baby"); }},
    {"GoalTradeMission", 46,
     [](const boost::shared_ptr<Animal>& o) { return new GoalTradeMission(o, 77); }},
    {"GoalScoutOffMap", 38,
     [](const boost::shared_ptr<Animal>& o) {
         auto* offMap = new GoalScoutOffMap(o);
         offMap->SetDuration(77);
         return offMap;
     }},
    {"GoalScoutMission", 37,
     [](const boost::shared_ptr<Animal>& o) { return new GoalScoutMission(o); }},
    {"CGoalMigrate", 25,
     [](const boost::shared_ptr<Animal>& o) {
         // A migrant with an event countdown above 0 is the case in which AiSocial_test.cpp sees
         // this goal count its edge tries. Both are set before the goal is processed, because the
         // activation reads them.
         o->m_isMigrant = true;
         o->GetEventsM()->SetRandomEventCountdown(3);
         return new CGoalMigrate(o);
     }},
    {"GoalAttack", 0, [](const boost::shared_ptr<Animal>& o) { return new GoalAttack(o); }},
    {"GoalGetInRange", 15,
     [](const boost::shared_ptr<Animal>& o) { return new GoalGetInRange(o); }},
    {"GoalUseWeapon", 55, [](const boost::shared_ptr<Animal>& o) { return new GoalUseWeapon(o); }},
    {"GoalRunAway", 32, [](const boost::shared_ptr<Animal>& o) { return new GoalRunAway(o); }},
    {"GoalWaitForAttackSignal", 56,
     [](const boost::shared_ptr<Animal>& o) {
         auto* wait = new GoalWaitForAttackSignal(o);
         // Delivers the attack signal before the save, so the goal's flag is saved in its set
         // state. The last test of the file finds that flag by comparing saves made before and
         // after such a telegram.
         wait->HandleMessage(Telegram(0, o->m_id, MsgType::eAttackSignal, -1));
         return wait;
     }},
};

// A step goal saved under a top-level goal, after a few calls, loads back as it was.
TEST(AiPersistence, EveryStepGoalClassLoadsBackUnderItsParent)
{
    for (const StepRow& row : kStepRows) {
        AiKit kit;
        boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 3, 3);
        bear->SetRandSeed(1); // off every beat of these few calls
        GoalThink& brain = *bear->GetBrain();
        // Clears whatever the brain holds, so that the front subgoal is known to be the thirst
        // goal added next.
        brain.RemoveAllSubgoals();
        brain.AddGoalSatisfyThirst();
        // A cast to a reference throws if the top goal is no composite, so the test fails here and
        // does not go on with a null pointer.
        auto& top = dynamic_cast<GoalComposite&>(*brain.GetSubgoals().front());
        top.AddSubgoal(row.make(bear));
        // The step is processed directly, not through its parent or the brain. Neither gets a turn
        // to remove a step that has completed or failed, or to plan another in its place, so
        // exactly this step is there to be saved.
        for (int i = 0; i < 3; ++i)
            top.GetSubgoals().front()->Process();
        const int id = bear->m_id;
        const std::string saved = SaveToText(&kit.Gom());
        EXPECT_NE(saved.find(row.key), std::string::npos) << row.key;
        // Gives up the test's own hold on the old bear. The references brain and top lead into
        // that bear and are not used from here on.
        bear.reset();
        ASSERT_TRUE(kit.ReloadObjects(&kit.Gom())) << row.key;
        const auto& loaded = dynamic_cast<Animal&>(*kit.Gom().GetObject(id));
        const auto& parent =
            dynamic_cast<const GoalComposite&>(*loaded.GetBrain()->GetSubgoals().front());
        // Exactly one child: the step was neither dropped nor read twice, and front() below has
        // something to return.
        ASSERT_EQ(parent.GetSubgoals().size(), 1u) << row.key;
        const Goal& step = *parent.GetSubgoals().front();
        EXPECT_EQ(step.GetOwnType(), row.type) << row.key;
        EXPECT_EQ(step.GetOwner(), kit.Gom().GetObject(id)) << row.key;
        // Compares the step's own fields, for which this test has no getters, by way of the text.
        EXPECT_EQ(SaveToText(&kit.Gom()), saved) << row.key;
    }
}

// A member felling a tree twice, pursuing the task.
void StartFelling(TaskKit& kit)
{
    // The axe and the task's ability "Chopping" go together: the axe's strength in it divides the
    // making time, 600 / 2 = 300, a number the damaged-save test looks for in the text.
    kit.member->CreateAndHold(ObjInfo("Weapon", "Axe"));
    const boost::shared_ptr<VGO> tree = kit.Put("Tree", "Pine", {6, 3});
    // The first task given in a fresh kit; the tests fetch it again with GetTask(1), so this
    // function must run before any other task is given.
    const auto fell = kit.Give(TaskState::eExtract, {6, 3}, tree->m_id);
    fell->SetAmount(2);
    fell->m_ability = "Chopping";
    fell->m_makeList = {ObjInfo("Wood", "Log")};
    // Keeps the member off its 540-tick beat at the start, so that what happens on that beat does
    // not fall on the first tick.
    kit.OffBeat(*kit.member, 540);
    // Leaves the task goal as the brain's one subgoal, so the member pursues the felling without
    // first having to choose it.
    kit.member->GetBrain()->RemoveAllSubgoals();
    kit.member->GetBrain()->AddGoalTask();
}

// A save taken in the middle of the work finishes as the straight run does.
TEST(AiPersistence, ASaveTakenMidWorkFinishesIdentically)
{
    // Both worlds run 450 + 900 = 1350 ticks in all; only the first is saved and loaded at tick
    // 450.
    const int before = 450, after = 900;
    TaskKit straight, saved;
    StartFelling(straight);
    StartFelling(saved);
    // The task belongs to the task list and not to the saved objects, so this pointer stays in use
    // across the reload and keeps its amount and progress.
    const boost::shared_ptr<Task> task = saved.Tasks().GetTask(1);
    saved.Run(before);
    // Makes sure the save really falls inside a pass. At 0 or 100 there would be no half-done
    // making to carry over, and the comparison would prove little.
    ASSERT_GT(task->m_taskProgress, 0); // mid-work
    ASSERT_LT(task->m_taskProgress, 100);
    const int id = saved.member->m_id;
    saved.member.reset();
    ASSERT_TRUE(saved.ReloadObjects(&saved.Gom()));
    // The loaded member takes its task up again, as a loaded game's task list gives it back.
    const auto member = boost::dynamic_pointer_cast<Human>(saved.Gom().GetObject(id));
    saved.Tasks().AssignTask(*member, task);
    const boost::shared_ptr<Task> straightTask = straight.Tasks().GetTask(1);
    const int straightID = straight.member->m_id;
    // Each entry is the tick on which a pass ended and the amount then left.
    std::vector<std::pair<int, int>> savedPasses, straightPasses;
    for (int tick = 0; tick < after; ++tick) {
        // Read before the two runs, so that a change during this tick can be seen.
        const int a = task->GetAmount(), b = straightTask->GetAmount();
        saved.Run(1);
        // On tick 0 the straight world catches up on the 450 ticks the other ran before its save
        // and takes one more. After tick n both have run 451 + n ticks, so equal tick numbers mean
        // equal moments. A pass ended too early in the straight run would show at tick 0.
        straight.Run(tick == 0 ? before + 1 : 1);
        if (task->GetAmount() != a)
            savedPasses.emplace_back(tick, task->GetAmount());
        if (straightTask->GetAmount() != b)
            straightPasses.emplace_back(tick, straightTask->GetAmount());
    }
    EXPECT_EQ(savedPasses, straightPasses);
    // The task's amount was 2. Without this check two empty lists would also count as equal.
    EXPECT_EQ(savedPasses.size(), 2u);
    // Sums a world up in numbers: the worker's cell, the logs on the tree's cell and how often
    // each of two random units was drawn from. Equal draw counts show that the load caused no
    // extra or skipped draws, even where the outcome looks the same.
    const auto world = [](TaskKit& kit, int memberID) {
        const boost::shared_ptr<VGO> worker = kit.Gom().GetObject(memberID);
        // A worker that is gone gives (-1, -1), so a death in one world only shows up as a
        // difference and not as a crash.
        const sf::Vector2i at = worker ? worker->GetPos() : sf::Vector2i(-1, -1);
        int logs = 0;
        for (int id : kit.IdsOn(6, 3)) {
            const boost::shared_ptr<VGO> o = kit.Gom().GetObject(id);
            // The null test comes first because an id listed on the cell need not name an object;
            // the whole condition is evaluated before the ? picks 1 or 0.
            logs += o && o->GetObjInfo() == ObjInfo("Wood", "Log") ? 1 : 0;
        }
        return std::vector<int>{at.x, at.y, logs, kit.Rand().m_objRand.GetCalls(),
                                kit.Rand().m_mapRand.GetCalls()};
    };
    // Object ids run on from one world to the next, so each world names its own member.
    EXPECT_EQ(world(saved, id), world(straight, straightID));
}

// A making read back with a total time of 0 (a damaged save) counts as done: the pass ends on
// the next step, where the same save read back whole still has work left.
TEST(AiPersistence, AMakingSavedWithNoTotalTimeEndsOnItsNextStep)
{
    // The undamaged round is the control. It goes through the same search, save and load, so a
    // pass that ends early can only come from the changed number.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        TaskKit kit;
        StartFelling(kit);
        const boost::shared_ptr<Task> task = kit.Tasks().GetTask(1);
        kit.Run(450);
        ASSERT_GT(task->m_taskProgress, 0);
        // Leaves room for the control: of 300 steps, three ticks are about one percent, so a
        // making below 90 cannot finish by itself in the three ticks run below.
        ASSERT_LT(task->m_taskProgress, 90);
        const int amount = task->GetAmount();
        const int id = kit.member->m_id;
        kit.member.reset();
        const auto edit = [damaged](const std::string& text) {
            // The making's total: "time" 600 at the axe's "Chopping" 2.
            std::string edited = text;
            // The spaces on both sides keep the search from stopping at a longer word that
            // contains the key. The total is then looked for from this point on, so an equal
            // number earlier in the save is left alone.
            const std::size_t making = edited.find(" GoalCreateOnTop ");
            const std::size_t total = edited.find(" 3.000000000e+02 ", making);
            if (making == std::string::npos || total == std::string::npos)
                return std::string();
            // Both numbers are 15 characters long, so the rest of the text keeps its place; the +
            // 1 steps over the leading space of the search string.
            if (damaged)
                edited.replace(total + 1, 15, "0.000000000e+00");
            return edited;
        };
        // The edit gives an empty text if the key or the total is not found, so a changed save
        // layout does not lead to some other number being altered.
        ASSERT_TRUE(kit.ReloadObjects(edit(SaveToText(&kit.Gom()))));
        const auto member = boost::dynamic_pointer_cast<Human>(kit.Gom().GetObject(id));
        ASSERT_TRUE(member);
        kit.Tasks().AssignTask(*member, task);
        kit.Run(3);
        // With 2 still to make, the damaged save leaves 1 and the whole one leaves 2.
        EXPECT_EQ(task->GetAmount(), damaged ? amount - 1 : amount);
    }
}

TEST(AiPersistence, AnInactiveBrainArbitratesOnItsFirstTickAfterALoad)
{
    TreeKit kit(kGoalRows.front());
    // The last creature of the kit, the bear.
    const int id = kit.ids.back();
    kit.BrainOf(id).RemoveAllSubgoals(); // saved without a goal, never run
    kit.creatures.clear();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    // Fetched after the reload, because the brain used above went with the old bear.
    GoalThink& loaded = kit.BrainOf(id);
    // The load itself must neither start the brain nor give it a goal; both are left to the first
    // tick.
    EXPECT_EQ(loaded.GetStatus(), eInactive);
    EXPECT_FALSE(loaded.HasSubgoals());
    kit.Tick();
    EXPECT_EQ(loaded.GetGoalCooldown(5), -1); // the 0-tick entry went on the first tick
    EXPECT_TRUE(loaded.HasSubgoals());        // and it arbitrated
}

// The saved text with the goal record after the class key changed: `edit` gets the tokens of
// the record's format number, type and status.
std::string EditGoalRecord(const std::string& text, const std::string& key, int type,
                           const std::function<void(std::string&, std::size_t)>& edit)
{
    std::string damaged = text;
    // The key only marks where to begin. In a tree with several goals, the same format and type
    // digits could also occur earlier in the text.
    const std::size_t at = damaged.find(" " + key + " ");
    // For GoalHide this is " 0 19 ": the format number 0, then the type.
    const std::string record = " 0 " + std::to_string(type) + " ";
    // If the key was missing, the start is npos and this search finds nothing either, so one check
    // afterwards covers both.
    const std::size_t found = damaged.find(record, at);
    if (at == std::string::npos || found == std::string::npos)
        return "";
    // The + 1 skips the leading space, so the edit gets the index of the format digit. For type 19
    // the format is at offset 0, the type at 2 and 3, and the status at 5.
    edit(damaged, found + 1);
    return damaged;
}

TEST(AiPersistence, ADamagedGoalTreeIsRefusedWithItsAlert)
{
    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
        const char* alert;
    };
    // Wraps an edit of the GoalHide record as a function from text to text. The edit is captured
    // by value, because the returned function outlives this call.
    const auto record = [](std::function<void(std::string&, std::size_t)> edit) {
        return
            [edit](const std::string& text) { return EditGoalRecord(text, "GoalHide", 19, edit); };
    };
    // The edits use offsets into "0 19 s": at + 0 is the format, at + 2 the two digits of the type
    // and at + 5 the status. Each replacement keeps the length, so only the named field is wrong
    // and what follows still lines up.
    const std::vector<Damage> damages = {
        {"newer format", record([](std::string& t, std::size_t at) { t[at] = '1'; }),
         "ERROR: Save format newer than this game reads"},
        {"status out of range",
         record([](std::string& t, std::size_t at) { t.replace(at + 5, 1, "7"); }),
         "ALERT: Exception caught"},
        {"another type in the class",
         record([](std::string& t, std::size_t at) { t.replace(at + 2, 2, "20"); }),
         "ALERT: Exception caught"},
        {"unknown class key",
         [](const std::string& text) {
             std::string damaged = text;
             // Both strings have 10 characters, so only the key changes and the reader meets a
             // class name that it cannot find.
             damaged.replace(damaged.find(" GoalHide "), 10, " GoalHidx ");
             return damaged;
         },
         "ALERT: Exception GoalComposite subgoal"},
        {"truncated tree",
         [](const std::string& text) { return text.substr(0, text.find(" GoalHide ") + 14); },
         "ALERT: Exception GoalComposite subgoal"},
    };
    // The damaged tree is one creature's: the member's, the foreign hominid's or the bear's,
    // read after the others' whole records, brains and families.
    for (std::size_t holder = 0; holder < 3; ++holder) {
        // Each damage gets a fresh kit, because a refused read must not influence the next case.
        for (const Damage& d : damages) {
            // The last row is GoalHide, the class that the damages search for; a row added after
            // it would break them.
            TreeKit kit(kGoalRows.back());
            // The other two creatures get the first row's goal instead. The edits take the first
            // GoalHide in the text, so it has to be in the holder's record and nowhere else.
            for (std::size_t other = 0; other < kit.ids.size(); ++other) {
                if (other == holder)
                    continue;
                GoalThink& brain = kit.BrainOf(kit.ids[other]);
                brain.RemoveAllSubgoals();
                (brain.*kGoalRows.front().add)();
            }
            const std::string damaged = d.apply(SaveToText(&kit.Gom()));
            // An empty text means the record was not found, in which case the read would fail for
            // the wrong reason.
            ASSERT_FALSE(damaged.empty()) << d.name;
            kit.ClearLog();
            {
                // As the game's loader reads a save: what a refused read holds goes with the
                // scope (the leak check sees what does not), after the root the archive hands
                // out before filling it.
                ReleaseOnRefusal release;
                // Starts as null because a read can fail before the archive has set it, and
                // deleting null does nothing.
                GOM* root = nullptr;
                try {
                    LoadFromText(damaged, root);
                    ADD_FAILURE() << d.name << ": the damaged tree was read";
                } catch (...) {
                }
                // Runs before the destructor of release, which comes at the closing brace.
                delete root;
            }
            // Lower bounds, since more than one level of the reading may log the same line. The
            // specific alert tells which check refused the tree; the general one is expected in
            // each case.
            EXPECT_GE(CountLines(kit.Log(), d.alert), 1) << d.name << "\n" << kit.Log();
            EXPECT_GE(CountLines(kit.Log(), "ALERT: Exception caught"), 1) << d.name;
        }
    }
}

} // namespace
} // namespace ai_test

namespace ai_test {
namespace {

TEST(AiPersistence, ADamagedSignalIsRefusedWithTheWaitsOwnLines)
{
    AiKit kit;
    const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 3, 3);
    GoalThink& brain = *bear->GetBrain();
    brain.RemoveAllSubgoals();
    brain.AddGoalSatisfyThirst();
    // The bare pointer is still used after AddSubgoal, and remains good as long as the parent
    // keeps the goal.
    auto* wait = new GoalWaitForAttackSignal(bear);
    dynamic_cast<GoalComposite&>(*brain.GetSubgoals().front()).AddSubgoal(wait);
    const std::string off = SaveToText(&kit.Gom());
    wait->HandleMessage(Telegram(0, bear->m_id, MsgType::eAttackSignal, -1));
    const std::string on = SaveToText(&kit.Gom());
    // The two saves differ only in the flag.
    const auto at = static_cast<std::size_t>(
        std::mismatch(off.begin(), off.end(), on.begin()).first - off.begin());
    // Reaching the end would mean equal texts, that is, a flag that was not saved at all.
    ASSERT_LT(at, off.size());
    // Equal tails show that the difference is one character wide, so at is the flag's own place
    // and can be overwritten safely by index.
    ASSERT_EQ(on.substr(at + 1), off.substr(at + 1));
    std::string notABool = on;
    notABool[at] = '7';
    // Two ways to spoil the flag: a digit that is no truth value, and a text that ends just before
    // it.
    for (const std::string& damaged : {notABool, on.substr(0, at)}) {
        kit.ClearLog();
        {
            ReleaseOnRefusal release;
            GOM* root = nullptr;
            EXPECT_ANY_THROW(LoadFromText(damaged, root));
            delete root;
        }
        const std::string log = kit.Log();
        // 56 is the type number of GoalWaitForAttackSignal, so the log names the goal that failed.
        EXPECT_GE(CountLines(log, "Alert is for: 56"), 1) << log;
        // Exactly one line for the flag and none for the goal as a whole: the failure is reported
        // where it happened and not a second time under the more general text.
        EXPECT_EQ(CountLines(log, "ALERT: Exception attacknow"), 1) << log;
        EXPECT_EQ(CountLines(log, "ALERT: Exception waitforsignal goal"), 0) << log;
    }
}

} // namespace
} // namespace ai_test
