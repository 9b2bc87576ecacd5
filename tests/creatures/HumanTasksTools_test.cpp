/*
 * Runs a tribe member through tasks, crafting, burials and tools, with each test building its own
 * small world so that nothing carries over between them. Objects are mostly made on the member's
 * own cell, put in the hands or the toolbox through the helper kit, and then one member method is
 * called. Results are read back from the hands, the toolbox, the cell, the event list and the log.
 * Tests that depend on chance copy the random generator first and work out the coming draw, so the
 * expected answer is exact.
 */
#include "CreatureKit.h"

#include "core/Counter.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/items/Weapon.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using namespace creatures_test;

namespace {

// The member stands on cell (3, 3), which is also the default cell of Make and the one cell OnCell
// looks at. Changing one of the three means changing the others.
struct MemberKit : CreatureKit {
    MemberKit() { member = Member(3, 3); }
    // The task is filled in by hand, then added to the manager before it is assigned, so that the
    // member's task id can be looked up there. An objectID of -1 and an empty material list leave
    // the task without objects of its own.
    boost::shared_ptr<Task> GiveTask(int id, int type, int objectID = -1,
                                     std::vector<int> materials = {})
    {
        auto task = boost::make_shared<Task>();
        task->m_id = id;
        task->m_taskType = static_cast<TaskState::State>(type);
        task->taskObjectID = objectID;
        task->m_reservedMaterials = std::move(materials);
        Tasks().AddTask(task, false);
        Tasks().AssignTask(*member, task);
        return task;
    }
    boost::shared_ptr<VGO> Make(const ObjInfo& kind, int x = 3, int y = 3)
    {
        return Gom().CreateObject(kind, x, y, -1);
    }
    // A weapon of the damage on the member's cell.
    boost::shared_ptr<VGO> Weapon(const std::string& name, float damage)
    {
        // The leading :: is needed because this method has the same name as the class and hides it
        // inside the struct.
        const auto weapon = boost::dynamic_pointer_cast<::Weapon>(Make(ObjInfo("Weapon", name)));
        EXPECT_TRUE(weapon);
        weapon->m_damage = damage;
        weapon->m_shootRange = 0;
        return weapon;
    }
    void Hold(const boost::shared_ptr<VGO>& object)
    {
        EXPECT_TRUE(member->TakeInHand(object->m_id));
    }
    // The tool passes through a hand first because StowTool looks for it there and logs an alert
    // if it finds nothing. A test must therefore stow its tools before it fills both hands.
    void Stow(const boost::shared_ptr<VGO>& object)
    {
        Hold(object);
        member->StowTool(object->m_id);
    }
    bool OnCell(const boost::shared_ptr<VGO>& object)
    {
        const std::vector<int> ids = IdsOn(3, 3);
        return std::find(ids.begin(), ids.end(), object->m_id) != ids.end();
    }
    boost::shared_ptr<Human> member;
};

} // namespace

TEST(HumanTasksTools, DropForTaskPutsDownOnlyWhatTheTaskNeeds)
{
    MemberKit kit;
    const boost::shared_ptr<VGO> log = kit.Make(ObjInfo("Wood", "Twig"));
    const boost::shared_ptr<VGO> material = kit.Make(ObjInfo("Wood", "Twig"));
    kit.Hold(material); // right hand
    kit.Hold(log);      // left hand
    // One held object is named as the task's object and the other as a reserved material, so a
    // drop that looked at just one of the two would leave a hand full.
    kit.GiveTask(4, 9, log->m_id, {material->m_id});
    kit.member->DropForTask();
    EXPECT_FALSE(kit.member->m_body.IsRightHandFull());
    EXPECT_FALSE(kit.member->m_body.IsLeftHandFull());
    EXPECT_TRUE(kit.OnCell(log) && kit.OnCell(material));

    // The task is still assigned, but the bead is neither its object nor a material, so it must
    // stay in the hand.
    const boost::shared_ptr<VGO> other = kit.Make(ObjInfo("Trinket", "Bead"));
    kit.Hold(other);
    kit.member->DropForTask();
    EXPECT_TRUE(kit.member->m_body.IsHeld(other->m_id));

    // A task the manager no longer knows, or none: nothing is dropped.
    kit.member->SetTaskID(77);
    kit.member->DropForTask();
    EXPECT_TRUE(kit.member->m_body.IsHeld(other->m_id));
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: No task with ID: 77"), 1);
    // With -1 the member has no task at all, a different case from an id that the manager cannot
    // find.
    kit.member->SetTaskID(-1);
    kit.member->DropForTask();
    EXPECT_TRUE(kit.member->m_body.IsHeld(other->m_id));
}

TEST(HumanTasksTools, AFailedTaskIsToldWithTheMembersNameAndTheTaskType)
{
    MemberKit kit;
    kit.member->PostTaskFailEvent(); // no task: nothing
    EXPECT_TRUE(kit.EventTexts().empty());
    EXPECT_FALSE(kit.member->GetCurrentTask());
    // Both PostTaskFailEvent and GetCurrentTask have run without a task by now, yet one alert is
    // expected, so just one of the two may log it.
    EXPECT_EQ(CountLines(kit.Log(),
                         "ALERT: Trying to get curtask when none exists: " + kit.member->GetName()),
              1);

    // The type number given here decides the word in the message: 5 is told as "Gather".
    kit.GiveTask(3, 5);
    kit.member->PostTaskFailEvent();
    ASSERT_EQ(kit.EventTexts().size(), 1u);
    EXPECT_EQ(kit.EventTexts().back(), kit.member->GetName() + " could not finish: Gather.");
    // The event points the view at the member's cell, not at an object of the task.
    EXPECT_EQ(kit.Events().GetEvents().back().m_zoomCell, kit.member->GetPos());
}

TEST(HumanTasksTools, ProductsAreRecordedAndOnlyStructuresMakeHistory)
{
    struct Row {
        ObjInfo product;
        bool structure;
    };
    for (const Row& row :
         {Row{ObjInfo("Hut", "Grass"), true}, Row{ObjInfo("Knife", "Stone"), false}}) {
        SCOPED_TRACE(row.product.GetDesc());
        // A new kit for each row keeps the counts exact; with a shared one the knife's row would
        // still see the hut's history line and both used twigs.
        MemberKit kit;
        const boost::shared_ptr<VGO> twig = kit.Make(ObjInfo("Wood", "Twig"), 4, 4);
        const boost::shared_ptr<Task> task = kit.GiveTask(6, 9);
        // The ingredient is reserved under the same task id that is handed to CreateProducts
        // below.
        twig->SetReservedForTaskID(task->m_id);
        // The length is taken before the work because the timeline may already hold lines. The
        // check is on growth: one line for the hut, none for the knife.
        const std::size_t lines = kit.Events().m_timeline.GetEvents().size();
        const std::vector<boost::shared_ptr<VGO>> made =
            kit.member->CreateProducts({twig->m_id}, {row.product}, 4, 4, 4, 4, task);
        ASSERT_EQ(made.size(), 1u) << kit.Log();
        ASSERT_TRUE(made.front());
        const int category = made.front()->m_category;
        // This ties the row's flag to the real category, so the history check below cannot pass on
        // a wrongly marked row.
        EXPECT_EQ(IsStructureType(made.front()->m_category), row.structure);
        const auto& history = kit.Events().m_timeline.GetEvents();
        ASSERT_EQ(history.size(), lines + (row.structure ? 1 : 0));
        if (row.structure) {
            EXPECT_EQ(history.back().m_kind, 5);
            EXPECT_EQ(history.back().m_day, kit.Clock().GetDay());
            EXPECT_EQ(history.back().m_text,
                      kit.member->GetName() + " built a " + made.front()->GetObjInfo().GetDesc());
        }
        TribeTracker& tracker = kit.Tribe().m_tracker;
        EXPECT_EQ(tracker.GetCount(static_cast<ObjType::Type>(category)), 1);
        // The twig is on its way out, still there to be counted as used.
        EXPECT_EQ(tracker.GetCount2(ObjType::eWood), 1);
    }
}

TEST(HumanTasksTools, ProductsCountTowardsObjectives)
{
    MemberKit kit;
    // One objective asks for a whole category and the other for an exact kind. A single stone
    // knife fits both, so each must move from 0 to 1.
    Achievement byCategory;
    byCategory.m_type = AchievementType::eProduced;
    byCategory.m_category = ObjType::eWeapon; // a knife is one
    byCategory.m_id = 1;
    Achievement byKind;
    byKind.m_type = AchievementType::eProduced;
    byKind.m_objInfo = ObjInfo("Knife", "Stone");
    byKind.m_id = 2;
    kit.Achievements().AddObjective(byCategory, EventGeneric());
    kit.Achievements().AddObjective(byKind, EventGeneric());
    // The ingredient list is empty, so progress comes from the product alone.
    kit.member->CreateProducts({}, {ObjInfo("Knife", "Stone")}, 4, 4, 4, 4, kit.GiveTask(6, 8));
    for (const Objective& objective : kit.Achievements().GetObjectives())
        EXPECT_EQ(objective.m_achievement.GetProgress(), 1) << objective.m_achievement.m_name;
}

TEST(HumanTasksTools, TheEmptyBurialNearestIsChosenTheLaterOnATie)
{
    MemberKit kit;
    // With no burial in the world the answer is null.
    EXPECT_FALSE(kit.member->FindClosestEmptyBurial(8, 4));
    const boost::shared_ptr<VGO> full = kit.Make(ObjInfo("Burial", "Grave"), 8, 4);
    ASSERT_TRUE(full && full->m_category == ObjType::eBurial);
    // The last argument is the container, so the twig lies inside the grave. That grave is at
    // distance 0 from (8, 4) and would win every search from there if occupied ones were not
    // passed over.
    const boost::shared_ptr<VGO> body =
        kit.Gom().CreateObject(ObjInfo("Wood", "Twig"), 8, 4, full->m_id);
    ASSERT_FALSE(full->GetContents().empty());
    const boost::shared_ptr<VGO> west = kit.Make(ObjInfo("Burial", "Grave"), 6, 4);
    const boost::shared_ptr<VGO> east = kit.Make(ObjInfo("Burial", "Grave"), 10, 4);
    // From (8, 4) the graves at x 6 and x 10 are both 2 cells away, and the one created later
    // wins. From (7, 4) the distances are 1 and 3, so the tie rule plays no part.
    EXPECT_EQ(kit.member->FindClosestEmptyBurial(8, 4), east);
    EXPECT_EQ(kit.member->FindClosestEmptyBurial(7, 4), west);
    EXPECT_GE(CountLines(kit.Log(), "choice: Grave"), 2);
}

// The choice of a tool in the hands against the toolbox, by damage.
TEST(HumanTasksTools, ChooseToolTakesABetterToolboxToolAndKeepsWhatIsAllowed)
{
    {
        // A held spear of 20; toolbox a spear of 30, then an axe of 30.
        MemberKit kit;
        // Only the spear is on the tool list, which is why the weaker held spear of 20 may stay in
        // the hand.
        kit.member->m_career.AddTool(ObjInfo("Weapon", "Spear"));
        const boost::shared_ptr<VGO> held = kit.Weapon("Spear", 20.f);
        const boost::shared_ptr<VGO> spear = kit.Weapon("Spear", 30.f);
        const boost::shared_ptr<VGO> axe = kit.Weapon("Axe", 30.f);
        kit.Stow(spear);
        kit.Stow(axe);
        kit.Hold(held);
        kit.member->EquipWeapon();
        EXPECT_TRUE(kit.member->m_body.IsInRightHand(held->m_id));
        // Both stowed weapons do 30, more than the 20 in the hand. The one stowed first is taken
        // and the axe stays behind.
        EXPECT_TRUE(kit.member->m_body.IsInLeftHand(spear->m_id));
        EXPECT_EQ(kit.member->m_career.GetToolbox(), std::vector<int>{axe->m_id});
    }
    {
        // An allowed axe of 20 with no toolbox object and a stone in the hands; a spear of 30
        // stowed.
        MemberKit kit;
        kit.member->m_career.AddTool(ObjInfo("Weapon", "Axe"));
        const boost::shared_ptr<VGO> spear = kit.Weapon("Spear", 30.f);
        // The spear is stowed while the hands are still empty; afterwards the axe and the bead
        // fill both.
        kit.Stow(spear);
        const boost::shared_ptr<VGO> axe = kit.Weapon("Axe", 20.f);
        const boost::shared_ptr<VGO> stone = kit.Make(ObjInfo("Trinket", "Bead"));
        kit.Hold(axe);
        kit.Hold(stone);
        // The toolbox's 30 beats the axe's 20, but both hands are full and have to be cleared
        // first. The axe is of an allowed kind and goes into the toolbox, while the bead is not
        // and lands on the cell.
        EXPECT_EQ(kit.member->ChooseTool("Damage"), spear);
        EXPECT_EQ(CountLines(kit.Log(), "HoldTool still stuff in hands not wanted, drop all"), 1);
        EXPECT_TRUE(kit.OnCell(stone));
        EXPECT_TRUE(kit.member->m_body.IsInRightHand(spear->m_id));
        EXPECT_EQ(kit.member->m_career.GetToolbox(), std::vector<int>{axe->m_id});
    }
    {
        // Equal hands and an empty toolbox; a non-weapon counts 0.
        MemberKit kit;
        kit.Hold(kit.Weapon("Spear", 10.f));
        kit.Hold(kit.Weapon("Axe", 10.f));
        // At 10 against 10 neither hand is better, and the result is null rather than either
        // weapon.
        EXPECT_FALSE(kit.member->ChooseTool("Damage"));
    }
    {
        MemberKit kit;
        const boost::shared_ptr<VGO> spear = kit.Weapon("Spear", 5.f);
        kit.Hold(kit.Make(ObjInfo("Trinket", "Bead")));
        kit.Hold(spear);
        // The spear is in the hand filled second, and its 5 beats the bead's 0, so the order of
        // the hands does not decide.
        EXPECT_EQ(kit.member->ChooseTool("Damage"), spear);
    }
}

TEST(HumanTasksTools, StowingAndTakingOutLogWhatTheyCannotDo)
{
    MemberKit kit;
    // No held object has this id, so the call must log and leave the toolbox empty.
    kit.member->StowTool(1234);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Could not find tool to add in either hand"), 1);
    EXPECT_TRUE(kit.member->m_career.GetToolbox().empty());
    const boost::shared_ptr<VGO> knife = kit.Make(ObjInfo("Knife", "Stone"));
    kit.Stow(knife);
    kit.Hold(kit.Make(ObjInfo("Trinket", "Bead")));
    kit.Hold(kit.Make(ObjInfo("Trinket", "Bead")));
    // Two beads fill the hands, so there is no room for the knife. The failed call must leave it
    // in the toolbox instead of losing it.
    kit.member->TakeToolFromToolbox(knife->m_id);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Taketoolfromtoolbox failed"), 1);
    EXPECT_EQ(kit.member->m_career.GetToolbox(), std::vector<int>{knife->m_id});
    // The toolbox is part of the contents, and leaves with an item.
    const std::vector<int> contents = kit.member->GetContents();
    EXPECT_EQ(contents.back(), knife->m_id);
    kit.member->RemoveContent(knife->m_id);
    EXPECT_TRUE(kit.member->m_career.GetToolbox().empty());
}

// The wants come on their random periods only, and only inside the influence area.
TEST(HumanTasksTools, WantsComeOnTheirPeriodsInsideTheInfluenceArea)
{
    MemberKit kit;
    Human& member = *kit.member;
    // The generator is copied, so looking ahead does not use up a real draw. With base 30 and a
    // draw of 7 the period is 7 % 5 + 30 = 32, and the want is due when the tick plus the member's
    // seed divides evenly by 32.
    const auto passes = [&](int base) {
        RandUnit next = kit.Rand().m_objRand; // the draw the call will make
        const int period = next.Next() % 5 + base;
        return (kit.Clock().GetTick() + member.GetRandSeed()) % period == 0;
    };
    // Outside the area never; the tool period draws first, the wear period after the area test.
    int toolDraws = kit.Rand().m_objRand.GetCalls();
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(member.NeedsTools());
        EXPECT_FALSE(member.WantsToWear());
        kit.Clock().Tick();
    }
    // Fifty rounds of both calls cost fifty draws: NeedsTools draws even outside the area, while
    // WantsToWear gives up before drawing.
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - toolDraws, 50);

    kit.Tribe().ResizeInfluence(kit.Width(), kit.Height());
    kit.Tribe().SetInfluence(3, 3, 1);
    member.m_career.AddTool(ObjInfo("Weapon", "Spear")); // missing
    int toolHits = 0;
    int wearHits = 0;
    for (int i = 0; i < 400; ++i) {
        // Each prediction must come directly before the call it predicts. Any draw in between
        // would shift the sequence and make the expected period wrong.
        const bool toolDue = passes(30);
        EXPECT_EQ(member.NeedsTools(), toolDue);
        toolHits += toolDue;
        const bool wearDue = passes(90);
        // Being due is not enough for clothing; a body part must also be free to wear something.
        EXPECT_EQ(member.WantsToWear(), wearDue && !member.m_body.GetFreeWearParts().empty());
        wearHits += wearDue;
        kit.Clock().Tick();
    }
    // Without at least one hit, two methods that answered false every time would pass the loop.
    EXPECT_GT(toolHits, 0);
    EXPECT_GT(wearHits, 0);
    const std::vector<ObjInfo> needed = member.GetNeededTools();
    EXPECT_NE(std::find(needed.begin(), needed.end(), ObjInfo("Weapon", "Spear")), needed.end());
}

TEST(HumanTasksTools, TidyingKeepsOneOfEachAllowedKindAndWhatIsHeldOrChosen)
{
    MemberKit kit;
    Human& member = *kit.member;
    const ObjInfo knife("Knife", "Stone");
    // Assigning replaces the whole list, so the knife is the one allowed kind here.
    member.m_career.GetToolList().assign({knife});
    const boost::shared_ptr<VGO> first = kit.Make(knife);
    const boost::shared_ptr<VGO> second = kit.Make(knife);
    kit.Stow(first);
    kit.Stow(second);
    const boost::shared_ptr<VGO> bead = kit.Make(ObjInfo("Trinket", "Bead"));
    kit.Hold(bead);
    // The twig is created straight into the member's contents, without being held, so nothing
    // protects it from the tidying.
    const boost::shared_ptr<VGO> twig =
        kit.Gom().CreateObject(ObjInfo("Wood", "Twig"), 3, 3, member.m_id);
    member.m_career.AddToToolbox(4321); // names nothing
    member.DropUnwantedObjects();
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Idle allowed tools not exist: 4321"), 1);
    const std::vector<int> kept = member.GetContents();
    const auto has = [&](const boost::shared_ptr<VGO>& o) {
        return std::find(kept.begin(), kept.end(), o->m_id) != kept.end();
    };
    // Of two equal knives the one stowed first stays. The bead is not an allowed kind and stays
    // because it is in a hand.
    EXPECT_TRUE(has(first));
    EXPECT_TRUE(has(bead));
    EXPECT_FALSE(has(second));
    EXPECT_FALSE(has(twig));
    EXPECT_TRUE(kit.OnCell(second) && kit.OnCell(twig));
}
