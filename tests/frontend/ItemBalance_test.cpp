// The item balance check at engine start: the lines it writes for a small sheet of crafted
// kinds, and the draws it takes for materials given by type alone.

#include "support/TestWorld.h"

#include "core/RandGen.h"
#include "core/XMLStore.h"
#include "frontend/DebugPanel.h"
#include "ui/hud/UI.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Value, crafting time and materials of each example, with the figures the check works out.
const char* const kSheet = R"(<items>
  <Pebble type="obj">
    <Grey type="obj"><stats><value>5</value></stats></Grey>
    <Brown type="obj"><stats><value>5</value></stats></Brown>
  </Pebble>
  <Void type="obj"><stats><value>10</value></stats></Void>
  <Raw type="obj">
    <Clay type="obj"><stats><value>20</value></stats></Clay>
    <Ore type="obj"><stats><value>40</value></stats></Ore>
    <Dust type="obj"/>
  </Raw>
  <Ware type="obj">
    <Balanced type="obj"><stats><value>30</value></stats><craft><time>1000</time>
      <material><type>Pebble</type></material><material><type>Pebble</type></material>
    </craft></Balanced>
    <Cheap type="obj"><stats><value>30</value></stats><craft><time>1000</time>
      <material><type>Raw</type><name>Clay</name></material></craft></Cheap>
    <Quick type="obj"><stats><value>100</value></stats><craft><time>10</time>
      <material><type>Raw</type><name>Ore</name></material></craft></Quick>
    <Free type="obj"><stats><value>30</value></stats><craft><time>100</time>
      <material><type>Raw</type><name>Dust</name></material></craft></Free>
    <Plain type="obj"><stats><value>30</value></stats><craft><time>1000</time></craft></Plain>
    <Hollow type="obj"><stats><value>30</value></stats><craft><time>1000</time>
      <material><type>Void</type></material></craft></Hollow>
    <Untimed type="obj"><stats><value>30</value></stats><craft>
      <material><type>Raw</type><name>Clay</name></material></craft></Untimed>
  </Ware>
</items>)";

std::vector<std::string> AllLines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(ItemBalance, WritesTheFindingsOfEachKindAndDrawsOncePerTypeOnlyMaterial)
{
    testing_support::TestWorld world;
    XMLStore& store = world.Store();
    world.UseSheet(store.m_itemSheet, store.m_itemEntries, kSheet);
    for (std::list<ObjInfo>* entries :
         {&store.m_animalEntries, &store.m_buildingEntries, &store.m_floraEntries,
          &store.m_remainsEntries, &store.m_resourcesEntries})
        entries->clear();
    const int draws = world.Rand().m_objRand.GetCalls();
    world.ClearLog();
    world.Hud().m_debugPanel.CheckItemBalance();

    // Two Pebbles for Balanced and one Void for Hollow; the kinds without materials none.
    EXPECT_EQ(world.Rand().m_objRand.GetCalls() - draws, 3);
    const std::vector<std::string> expected = {
        "",
        // Balanced: ratio 30 / 10 = 3 and rate 20 / 1000 pass.
        // Cheap: ratio 30 / 20.
        "Materials ratio: 1.50000000", "Should be between 2 and 3", "Cheap Ware Value: 30", "",
        // Quick: ratio 2.5 passes, rate (100 - 40) / 10.
        "Time for value increase: 6.00000000", "Should be between 0.03 and 0.000833",
        "Quick Ware Value: 100", "",
        // Free: its material has no value; rate 30 / 100.
        "WARNING: Materials are free for: Free Ware", "Material front: Dust Raw",
        "Time for value increase: 0.30000001", "Should be between 0.03 and 0.000833",
        "Free Ware Value: 30", "",
        // Hollow: a group without entries reads its own value, 10: balanced.
        "ERROR: Could not find random with type: Void",
        // Plain has no materials and Untimed no time: nothing.
    };
    EXPECT_EQ(AllLines(world.Log()), expected) << world.Log();
}
