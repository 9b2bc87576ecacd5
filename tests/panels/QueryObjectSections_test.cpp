// What an object's window lists, by category and under the filter, as the logic thread's copy
// shows it one pass later.

#include "QueryKit.h"

#include "core/ObjType.h"
#include "objects/fire/Fire.h"
#include "objects/items/Storage.h"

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
