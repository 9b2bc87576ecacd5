#pragma once

// The task tests' world: the creature tests' world (the player's tribe, members made by their
// factory, the path engine's grids) on a 20 x 12 map, with small work sheets in place of the
// shipped ones, so each kind's lists are known here.

#include "ai/framework/GoalType.h"
#include "creatures/CreatureKit.h"
#include "support/ScriptedGoals.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tasks_test {

using creatures_test::CreatureKit;
using testing_support::CountLines;

// Resources: fires with fuel and a fire that asks for two kinds; a deposit with two extractions and
// one without any. Wood and chunks are the shipped items. Remains: carcasses with and without their
// own butchering. Buildings: a hut with its craft and extract, an oversize lodge, a fire place and
// a trap. The shipped items stay: a stone knife has "Cutting" 2.
const char* const kResources = R"(<resources>
  <Fire type="obj"><category>Fire</category>
    <Wild type="obj"><craft><material><type>Wood</type><name>Twig</name><amount>2</amount></material>
      <ability>Cutting</ability></craft></Wild>
    <Camp type="obj"><stats><canCookMeat>1</canCookMeat></stats><craft><material><type>Wood</type><name>Twig</name></material>
      <material><type>Chunk</type><name>Flint</name></material></craft></Camp>
  </Fire>
  <Deposit type="obj"><category>Resource</category>
    <Flint type="obj"><extract><material><type>Chunk</type><name>Flint</name><amount>2</amount></material>
      <ability>Cutting</ability><available>2</available></extract></Flint>
    <Bare type="obj"/></Deposit>
</resources>)";

const char* const kRemains = R"(<remains>
  <Carcass type="obj"><category>Carcass</category>
    <butcher><ability>Cutting</ability></butcher>
    <Animal type="obj"><butcher><material><type>Meat</type><name>Raw</name><amount>2</amount></material></butcher></Animal>
    <Deer type="obj"><butcher><material><type>Meat</type><name>Raw</name></material></butcher></Deer>
    <Rabbit type="obj"/>
  </Carcass>
</remains>)";

const char* const kBuildings = R"(<buildings>
  <Hut type="obj"><category>Home</category>
    <Grass type="obj"><craft><material><type>Wood</type><name>Twig</name><amount>3</amount></material>
      <ability>Cutting</ability></craft>
      <extract><material><type>Wood</type><name>Twig</name></material></extract></Grass>
    <Lodge type="obj"><stats><overSize>1</overSize></stats></Lodge>
  </Hut>
  <Meeting type="obj"><category>Meeting</category>
    <Main type="obj"><fire><controlled><type>Fire</type><name>Camp</name></controlled></fire></Main>
  </Meeting>
  <Trap type="obj"><category>Trap</category><Snare type="obj"/></Trap>
  <Area type="obj"><category>Area</category><Work type="obj"/></Area>
</buildings>)";

const char* const kUI = R"(<UI><stateToImage>
  <taskStartFire>TaskStartFire</taskStartFire><taskExtract>TaskExtract</taskExtract>
  <taskGather>TaskGather</taskGather><taskButcher>TaskButcher</taskButcher>
  <taskMake>TaskMake</taskMake><taskResetTrap>TaskResetTrap</taskResetTrap>
</stateToImage></UI>)";

struct TaskKit : CreatureKit {
    TaskKit() : CreatureKit(20, 12)
    {
        UseSheet(Store().m_resourcesSheet, Store().m_resourcesEntries, kResources);
        UseSheet(Store().m_remainsSheet, Store().m_remainsEntries, kRemains);
        UseSheet(Store().m_buildingSheet, Store().m_buildingEntries, kBuildings);
        testing_support::LoadText(Store().m_uiSheet, kUI);
        ClearLog();
    }

    TaskManager& T() const { return Tasks(); }
    boost::shared_ptr<VGO> Obj(const std::string& type, const std::string& name, int x, int y,
                               int container = -1)
    {
        return Create(type, name, x, y, container);
    }
    // An idle adult member on the cell.
    boost::shared_ptr<Human> Idle(int x, int y)
    {
        boost::shared_ptr<Human> member = Member(x, y);
        testing_support::Pursue(*member, GoalType::eHumanIdle);
        return member;
    }
    // A filed task of the type at the cell (open, no duplicate test).
    boost::shared_ptr<Task> Filed(TaskState::State type, int x, int y)
    {
        return FileTask(type, x, y);
    }
    int Lines(const std::string& text) const { return CountLines(Log(), text); }
    bool HasOverlay(int x, int y, const std::string& image) const
    {
        const auto overlays = Cell(x, y).GetOverlays();
        return std::any_of(overlays.begin(), overlays.end(),
                           [&](const auto& overlay) { return overlay.first == image; });
    }
    std::vector<int> OpenIds() const { return Ids(T().GetOpenTasks()); }
    std::vector<int> AssignedIds() const { return Ids(T().GetAssignedTasks()); }
    static std::vector<int> Ids(const std::vector<boost::shared_ptr<Task>>& tasks)
    {
        std::vector<int> ids;
        for (const auto& task : tasks)
            ids.push_back(task->m_id);
        return ids;
    }
    // The one task of the type, or none.
    boost::shared_ptr<Task> Only(TaskState::State type) const
    {
        boost::shared_ptr<Task> found;
        for (const auto& task : T().GetAllTasks()) {
            if (task->m_taskType == type) {
                EXPECT_FALSE(found) << "two tasks of type " << type;
                found = task;
            }
        }
        return found;
    }
};

// The map tests' fixtures (ground that may be dug: "Bedrock" and "Loam") with the player's
// tribe, every cell on one level of bedrock with its extractions.
struct GroundKit {
    GroundKit() : world(Start())
    {
        LayerGround& layer = world.Map().m_groundLayer;
        for (const GroundData& ground : layer.GetGroundDataList()) {
            if (ground.GetGroundType() == "Bedrock")
                bedrock = ground.GetGroundID();
        }
        world.Floor(bedrock);
        for (int x = 0; x < world.Width(); ++x)
            for (int y = 0; y < world.Height(); ++y)
                layer.SetExtractable(x, y, 2);
        testing_support::LoadText(world.Store().m_uiSheet, kUI);
        world.ClearLog();
    }
    static testing_support::TestWorld::Start Start()
    {
        testing_support::TestWorld::Start start = testing_support::TestWorld::MapStart(12, 8);
        start.tribes = true;
        return start;
    }

    testing_support::TestWorld world;
    int bedrock = 0;
};

} // namespace tasks_test
