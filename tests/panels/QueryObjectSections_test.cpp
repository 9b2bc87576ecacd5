// What an object's window lists, by category and under the filter, as the logic thread's copy
// shows it one pass later.

#include "QueryKit.h"

#include "core/Conversions.h"
#include "core/ObjType.h"
#include "creatures/CreatureFactory.h"
#include "creatures/Mammal.h"
#include "objects/fire/Fire.h"
#include "objects/items/Storage.h"
#include "objects/manager/GOM.h"

#include <gtest/gtest.h>

using namespace query_test;

TEST(QueryObjectSections, EachCategoryListsItsLinesInTheBuildersOrder)
{
    struct Case {
        const char* type;
        const char* name;
        std::vector<std::string> labels;
    };
    const std::vector<std::string> reservation = {"Forbid", "For Task", "In Use"};
    const auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Case cases[] = {
        {"Fire", "Camp",
         join({{"Fuel", "Sustain fire?", "Cook Meat?"}, reservation, {"Durability", "Status: "}})},
        {"Wood", "Log", join({{"Durability", "Value"}, reservation, {"Status: "}})},
        {"Bag", "Waterskin",
         join({{"Durability"}, reservation, {"Aqua Amount", "Storage space", "Water Status"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QueryKit k;
        const auto object = k.world.Create(c.type, c.name, 4, 4);
        ASSERT_TRUE(object);
        QueryObject& window = k.OpenObject<QueryObject>(object);
        k.Frame();
        EXPECT_TRUE(Labels(window).empty()); // nothing before the logic thread's copy
        k.PassAndFrame();
        EXPECT_EQ(Labels(window), c.labels);
    }
}

namespace {

// A frame after the next pass: what the window shows of the object as it now stands.
void Refresh(QueryKit& k)
{
    k.Frame();
    k.PassAndFrame();
}

} // namespace

TEST(QueryObjectSections, TheFilterHidesWhatIsUnremarkable)
{
    QueryKit k;
    k.SetFilter(true);
    const auto deer = CreateCreature<Mammal>(ObjInitParams(5, 5, "Deer", "Red", k.world.Ptrs()),
                                             FamilyParams{nullptr, 10, true});
    ASSERT_TRUE(deer);
    deer->m_maxHealth = 100;
    deer->m_health = 60;
    QueryObject& window = k.OpenObject<QueryObject>(deer);
    Refresh(k);
    EXPECT_EQ(Value(window, "Health"), "<none>");
    for (const char* combat : {"Damage", "Average Defense", "Dodge Chance"})
        EXPECT_EQ(Value(window, combat), "<none>") << combat;

    deer->m_health = 50; // at most half of the maximum
    k.world.Gom().m_combatSelection.SetActive(true);
    Refresh(k);
    EXPECT_EQ(Value(window, "Health"), "50");
    const auto labels = Labels(window);
    ASSERT_GE(labels.size(), 3u);
    // Lines that appear late go to the end, whatever the builders' order.
    EXPECT_EQ(std::vector<std::string>(labels.end() - 3, labels.end()),
              (std::vector<std::string>{"Damage", "Average Defense", "Dodge Chance"}));
    EXPECT_EQ(labels.back(), "Dodge Chance");

    // Harvest chance: never without gather materials; under the filter not at 0.
    const auto rock = k.world.Create("Rock", "Boulder", 6, 6);
    k.SetFilter(false);
    QueryObject& rockWindow = k.OpenObject<QueryObject>(rock);
    Refresh(k);
    EXPECT_EQ(Value(rockWindow, "Harvest Chance"), "<none>");
    const auto oak = k.world.Create("Tree", "Oak", 7, 7);
    QueryObject& oakWindow = k.OpenObject<QueryObject>(oak);
    Refresh(k);
    EXPECT_EQ(Value(oakWindow, "Harvest Chance"),
              IntToString(static_cast<int>(oak->m_gatherBase)) + "%");
    oak->m_gatherBase = 0.f;
    k.SetFilter(true);
    k.Bar().OpenObjectQuery(oak->m_id);
    Refresh(k);
    EXPECT_EQ(Value(*k.Window(), "Harvest Chance"), "<none>");
}

// Objects decay once an hour: the daily change is 24 steps.
TEST(QueryObjectSections, DurabilityShowsTheChangePerDayOfTheLastDecayStep)
{
    QueryKit k;
    const auto log = k.world.Create("Wood", "Log", 5, 5);
    log->m_durability = 80.25f;
    log->m_lastDecay = 0.f;
    QueryObject& window = k.OpenObject<QueryObject>(log);
    Refresh(k);
    EXPECT_EQ(Value(window, "Durability"), FloatToString(80.25f, 1));
    log->m_lastDecay = -0.5f;
    Refresh(k);
    EXPECT_EQ(Value(window, "Durability"), FloatToString(80.25f, 1) + " (-12/day)");
}
