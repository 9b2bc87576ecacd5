/*
 * Tests of a member of the user's tribe from creation to death: what the factory sets up, the
 * small queries, the saved record, and the steps that a death sets off in the tasks, history,
 * tribe and sounds. Members live in the kit's object manager, and a test holds at most a pointer
 * beside it. Tests that reload the objects or watch a member end therefore drop their own shared
 * pointer first and go on with an id or a weak pointer.
 */
#include "CreatureKit.h"

#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using namespace creatures_test;

namespace {

// The tribe's choices come as a vector and a career's tools as a list; the two compare only once
// they have the same type.
std::list<ObjInfo> AsList(const std::vector<ObjInfo>& kinds)
{
    return std::list<ObjInfo>(kinds.begin(), kinds.end());
}

bool Listed(const std::list<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A task on the task manager's list, worked on by the member.
boost::shared_ptr<Task> GiveTask(CreatureKit& kit, Human& member, int id, int type)
{
    auto task = boost::make_shared<Task>();
    task->m_id = id;
    task->m_taskType = static_cast<TaskState::State>(type);
    // The task goes on the manager's list first and is then assigned, so a later failure finds it
    // in both places.
    kit.Tasks().AddTask(task, false);
    kit.Tasks().AssignTask(member, task);
    return task;
}

} // namespace

TEST(HumanLifecycle, FactoryGivesAdultsTheirProfessionsAndEveryoneTheTribesStart)
{
    CreatureKit kit;
    for (const int age : {20, 5}) {
        SCOPED_TRACE(age);
        const boost::shared_ptr<Human> member = Human::Create(
            ObjInitParams(3, 3, "Homo", "Human", kit.Ptrs()), FamilyParams{nullptr, age, true});
        ASSERT_TRUE(member);
        // The age of 20 gives an adult and 5 a child. The professions and the warrior check follow
        // this flag, while the expectations further down hold for both ages.
        const bool adult = member->m_age.IsAdult();
        EXPECT_EQ(adult, age == 20);
        EXPECT_EQ(member->m_career.HasProfession(Profession::eWarrior), adult);
        EXPECT_EQ(member->m_career.HasProfession(Profession::eCommon), adult);
        EXPECT_FALSE(member->m_career.HasProfession(Profession::eShaman));
        EXPECT_EQ(member->IsWarrior(), adult);

        EXPECT_EQ(member->m_category, ObjType::eHuman);
        EXPECT_EQ(member->GetTaskID(), -1);
        EXPECT_EQ(member->m_spareID, -1);
        EXPECT_EQ(member->GetComfort(), 0);
        EXPECT_TRUE(member->IsPlayerTribe());
        EXPECT_EQ(member->GetTribe(), kit.Gom().m_tribeM.m_userTribe);
        EXPECT_EQ(member->m_career.GetToolList(), AsList(kit.Tribe().GetEquipmentChoices()));
        EXPECT_FALSE(member->m_career.GetFlag());
        // The cast gives null for a brain of another type, so this checks the kind of brain as
        // well as its presence.
        EXPECT_TRUE(dynamic_cast<HumanGoalThink*>(member->GetBrain()));
        EXPECT_TRUE(Listed(kit.Tribe().GetMembers(), member->m_id));
    }
    // A new tribe allows the waterskin and the stone knife.
    EXPECT_EQ(kit.Tribe().GetEquipmentChoices(),
              (std::vector<ObjInfo>{ObjInfo("Bag", "Waterskin"), ObjInfo("Knife", "Stone")}));
}

TEST(HumanLifecycle, SmallQueriesReadTheirFields)
{
    CreatureKit kit;
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    // Task ids count from 1: both 0 and -1 mean that there is no task.
    for (const auto& [id, has] : {std::pair{-1, false}, {0, false}, {1, true}, {12, true}}) {
        member->SetTaskID(id);
        EXPECT_EQ(member->HasTask(), has) << id;
    }
    // This profession number has no setup, so the call logs an alert and leaves the career without
    // the shaman.
    member->InitProfession(1);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Init profession no defined"), 1);
    EXPECT_FALSE(member->m_career.HasProfession(Profession::eShaman));

    member->AddComfort(2);
    member->AddComfort(-1);
    EXPECT_EQ(member->GetComfort(), 1);
    member->ResetComfort();
    EXPECT_EQ(member->GetComfort(), 0);

    // Rewards of the same type add up, 0.25 + 0.25 = 0.5, and a type without a reward reads 0.
    kit.GiveReward("ThirstMod", 0.25f);
    kit.GiveReward("ThirstMod", 0.25f);
    EXPECT_FLOAT_EQ(member->GetRewardMod(RewardType::eThirstMod), 0.5f);
    EXPECT_FLOAT_EQ(member->GetRewardMod(RewardType::eHungerMod), 0.f);
}

// The whole record comes back through a save of the object manager: task, spare id, career,
// comfort and orders, the same tribe object as the tribes manager's, and no needed tools.
TEST(HumanLifecycle, TheRecordComesBackWithItsTribe)
{
    CreatureKit kit;
    boost::shared_ptr<Human> member = kit.Member(3, 3);
    const int id = member->m_id;
    // The task id, spare id and comfort get different values, 7, 4 and 3, so that a record read
    // back in the wrong order would show.
    member->SetTaskID(7);
    member->m_spareID = 4;
    member->AddComfort(3);
    member->m_career.AddProfession(Profession::eShaman);
    member->m_career.SetFlag(true);
    member->m_career.AddTool(ObjInfo("Weapon", "Spear"));
    // No object with this id is made here; the toolbox keeps plain ids, and it is the id that has
    // to come back.
    member->m_career.AddToToolbox(99);
    member->m_dCombatMod.AddMoveOrder(5, 3);
    // Filled before the save, or the empty list after loading would prove nothing.
    member->RefreshNeededTools();
    ASSERT_FALSE(member->GetNeededTools().empty());
    const std::list<ObjInfo> tools = member->m_career.GetToolList();
    member.reset();
    // Clears what the setup logged, so the alerts counted at the end come from the reload.
    kit.ClearLog();
    GOM* loaded = kit.ReloadObjects(&kit.Gom());
    ASSERT_TRUE(loaded);

    const auto back = boost::dynamic_pointer_cast<Human>(loaded->GetObject(id));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetTaskID(), 7);
    EXPECT_EQ(back->m_spareID, 4);
    EXPECT_EQ(back->GetComfort(), 3);
    EXPECT_TRUE(back->m_career.HasProfession(Profession::eShaman));
    EXPECT_TRUE(back->m_career.HasProfession(Profession::eWarrior));
    EXPECT_TRUE(back->m_career.GetFlag());
    EXPECT_EQ(back->m_career.GetToolList(), tools);
    EXPECT_EQ(back->m_career.GetToolbox(), std::vector<int>{99});
    EXPECT_EQ(back->m_dCombatMod.GetOrders(), (std::list<sf::Vector2i>{{5, 3}}));
    EXPECT_TRUE(back->GetNeededTools().empty());
    ASSERT_TRUE(back->GetTribe());
    // The same pointer, not an equal tribe: a member with its own copy would miss later changes to
    // the real one.
    EXPECT_EQ(back->GetTribe(), loaded->m_tribeM.m_userTribe);
    EXPECT_TRUE(Listed(loaded->m_tribeM.m_userTribe->GetMembers(), id));
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Human without"), 0) << kit.Log();
}

// A member's death, in order: remains and the death news, its task failed while it is still
// on the list, its line in the history, off the list, the tribe's mourning, its cry, its
// stowed tools on its cell, and it lets go of itself.
TEST(HumanLifecycle, ADeathFailsTheTaskAndTheTribeMourns)
{
    for (const bool male : {true, false}) {
        CreatureKit kit(16, 8, true);
        boost::shared_ptr<Human> member = Human::Create(
            ObjInitParams(3, 3, "Homo", "Human", kit.Ptrs()), FamilyParams{nullptr, 20, male});
        ASSERT_TRUE(member);
        const int id = member->m_id;
        const std::string name = member->GetName();
        const boost::shared_ptr<Task> task = GiveTask(kit, *member, 5, 5);
        const boost::shared_ptr<VGO> knife =
            kit.Gom().CreateObject(ObjInfo("Knife", "Stone"), 3, 3, -1);
        // The knife is taken in hand before it is stowed, so that the member really carries it
        // when it dies.
        ASSERT_TRUE(knife && member->TakeInHand(knife->m_id));
        member->StowTool(knife->m_id);
        // The cause is set by hand and must turn up word for word at the end of the history line.
        member->SetCauseOfDeath("Starvation");
        kit.Sounds();
        const std::size_t lines = kit.Events().m_timeline.GetEvents().size();
        // The weak pointer does not keep the member alive. With the strong one dropped, the last
        // check can tell whether anything else still holds it after the removal.
        boost::weak_ptr<Human> ended = member;
        member.reset();

        kit.Gom().RemoveObject(id);
        kit.Gom().ProcessRemovals();

        // A failed task is not lost: it is open again and has no assignee, so another member could
        // take it.
        EXPECT_EQ(kit.Tasks().GetOpenTasks(), std::vector<boost::shared_ptr<Task>>{task});
        EXPECT_EQ(task->m_assignee, -1);
        const auto& history = kit.Events().m_timeline.GetEvents();
        // Exactly one history line per death, hence the count taken beforehand.
        ASSERT_EQ(history.size(), lines + 1);
        EXPECT_EQ(history.back().m_kind, 1);
        EXPECT_EQ(history.back().m_text,
                  name + " of " + kit.Tribe().GetName() + " died of Starvation");
        EXPECT_FALSE(Listed(kit.Tribe().GetMembers(), id));
        EXPECT_FLOAT_EQ(kit.Tribe().GetProcreateModifier(), -0.12f);
        EXPECT_FLOAT_EQ(kit.Tribe().GetNomadModifier(), -0.25f);
        const std::vector<Audio::WorldCall> sounds = kit.Sounds();
        // Other sounds may have been played as well, so the test looks for the cry among them; its
        // name depends on the sex.
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const Audio::WorldCall& c) {
            return c.name == (male ? "sfxAargh" : "sfxAarghF");
        }));
        // The knife outlives its owner: it is in no container any more and lies on the cell where
        // the member died.
        EXPECT_EQ(knife->GetContainerID(), -1);
        const std::vector<int> onCell = kit.IdsOn(3, 3);
        EXPECT_TRUE(Listed(std::list<int>(onCell.begin(), onCell.end()), knife->m_id));
        const std::vector<std::string> texts = kit.EventTexts();
        // Counts the texts that begin with the name; a second death notice would make it 2.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [&](const std::string& t) { return t.find(name) == 0; }),
                  1);
        EXPECT_TRUE(ended.expired());
    }
}

// A member without a task dies without the task manager being asked; the game's teardown is
// no death at all.
TEST(HumanLifecycle, ATeardownIsNoDeath)
{
    CreatureKit kit;
    // Held weakly from the start, so the object manager decides how long the member lives.
    boost::weak_ptr<Human> member = kit.Member(3, 3);
    const std::size_t lines = kit.Events().m_timeline.GetEvents().size();
    // The member ends here as surely as in a removal, but the history must not grow by a line.
    kit.EndObjects();
    EXPECT_TRUE(member.expired());
    EXPECT_EQ(kit.Events().m_timeline.GetEvents().size(), lines);
    EXPECT_EQ(CountLines(kit.Log(), "FailTask"), 0);
}
