/*
 * Checks where an object's values come from when it is created or loaded: its own sheet entry
 * first, then its group's, then a default. A small item sheet is put into the store, so the
 * expected numbers can be read off its text. Further tests cover creation inside a container, the
 * number and repeatability of the random draws made during creation, and the phase that an
 * object's random seed gives to its periodic work.
 */
#include "support/TestWorld.h"

#include "objects/items/Item.h"
#include "objects/items/Storage.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A fixture item sheet: group defaults, the durability rules, truncations, a value that is not
// a number, a rotating kind, a kind without an image and one of an unknown category.
const char* const kSheet = R"(<items>
  <Kit type="obj">
    <category>Piece</category>
    <stats><weight>5</weight><value>12.9</value><flammable>-3.7</flammable><volume>0.5</volume></stats>
    <decay><bacteria>2</bacteria><water>1</water></decay>
    <sound><ambient>kitHum</ambient></sound>
    <image><default>KitImage</default></image>
    <Plain type="obj"/>
    <Zero type="obj"><stats><durability>0</durability></stats></Zero>
    <Half type="obj"><stats><durability>0.5</durability><weight>2</weight></stats></Half>
    <Junk type="obj"><stats><durability>many</durability></stats></Junk>
    <Turned type="obj"><image><allowRotation>1</allowRotation></image></Turned>
  </Kit>
  <Bare type="obj"><category>Piece</category><Thing type="obj"/></Bare>
  <Odd type="obj"><category>Nonsense</category><Thing type="obj"/></Odd>
  <Sack type="obj"><category>Bag</category><Big type="obj"/></Sack>
</items>)";

// The sheet is swapped in after the base world is built and before a test creates anything,
// because objects take their values from it at creation.
struct SetupKit : TestWorld {
    SetupKit() : TestWorld(TestWorld::ObjectsStart())
    {
        UseSheet(Store().m_itemSheet, Store().m_itemEntries, kSheet);
    }
};

} // namespace

TEST(VgoSetup, ValuesComeFromTheEntryOrItsGroup)
{
    SetupKit kit;
    struct Case {
        const char* type;
        const char* name;
        float weight;
        int value;
        int flammable;
        float durability;
        const char* log; // a line the set-up writes, or ""
    };
    // Fractions are cut towards zero, so 12.9 gives 12 and -3.7 gives -3. Half overrides the
    // group's weight of 5 with 2 and still inherits the rest. A durability of zero, of text that
    // is no number, or none at all becomes 100, while 0.5 is kept.
    const Case cases[] = {
        {"Kit", "Plain", 5.f, 12, -3, 100.f, ""},
        {"Kit", "Zero", 5.f, 12, -3, 100.f, ""},
        {"Kit", "Half", 2.f, 12, -3, 0.5f, ""},
        {"Kit", "Junk", 5.f, 12, -3, 100.f, "ERROR: ValidateFloatText not valid: many"},
        {"Bare", "Thing", 0.f, 0, 0, 100.f, "ALERT: Default sprite not found"},
        {"", "", 0.f, 0, 0, 100.f, "ERROR: VGO not defined properly in LoadVGO: 3 4"},
    };
    for (const Case& c : cases) {
        kit.ClearLog();
        boost::shared_ptr<VGO> object = kit.Create(c.type, c.name, 3, 4);
        // Even an empty type and name must yield an object; that case is reported in the log with
        // its cell, 3 4.
        ASSERT_TRUE(object) << c.name;
        EXPECT_FLOAT_EQ(object->m_weight, c.weight) << c.name;
        EXPECT_EQ(object->m_value, c.value) << c.name;
        EXPECT_EQ(object->m_flammable, c.flammable) << c.name;
        EXPECT_FLOAT_EQ(object->m_durability, c.durability) << c.name;
        EXPECT_EQ(object->m_reservedTaskID, -1) << c.name;
        EXPECT_FALSE(object->IsReserved()) << c.name;
        // An empty log text means the case makes no claim about the log, not that the log must
        // stay empty.
        if (*c.log != '\0') {
            EXPECT_EQ(CountLines(kit.Log(), c.log), 1) << c.name << kit.Log();
        }
    }

    boost::shared_ptr<VGO> plain = kit.Create("Kit", "Plain", 5, 5);
    // Plain has no image, category or stats of its own, so these come from the group. Its display
    // name puts the entry before the group.
    EXPECT_EQ(plain->m_sprite.GetImage(), "KitImage");
    EXPECT_EQ(plain->m_category, ObjType::ePiece);
    EXPECT_EQ(plain->GetName(), "Plain Kit");

    // An unknown category is reported and the object is still made, as a plain item.
    kit.ClearLog();
    boost::shared_ptr<VGO> odd = kit.Create("Odd", "Thing", 5, 5);
    ASSERT_TRUE(boost::dynamic_pointer_cast<Item>(odd));
    EXPECT_EQ(odd->m_category, ObjType::eUndefined);
    // The category lookup may report more than once during a creation, so this is a lower bound;
    // the creation error must appear exactly once.
    EXPECT_GE(CountLines(kit.Log(), "ALERT: Could not find obj category for string: Nonsense"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Create object type not defined"), 1);
}

TEST(VgoSetup, LoadReadsTheUnsavedValuesAgain)
{
    SetupKit kit;
    boost::shared_ptr<VGO> object = kit.Create("Kit", "Plain", 2, 2);
    EXPECT_FLOAT_EQ(object->m_volume, 0.5f);
    EXPECT_FLOAT_EQ(object->m_decayBacteria, 2.f);
    EXPECT_FLOAT_EQ(object->m_decayWater, 1.f);
    EXPECT_EQ(object->m_ambientSound, "kitHum");

    // The current sheet wins over what the object had.
    std::string changed = kSheet;
    // The lengths 20, 6 and 38 must equal those of the texts searched for, or the sheet's markup
    // would be damaged. If a text is not found, replace throws, so an edit to the sheet above
    // cannot pass unnoticed.
    changed.replace(changed.find("<volume>0.5</volume>"), 20,
                    "<volume>3</volume><moveCost>2</moveCost><moveSpeed>-1</moveSpeed>");
    changed.replace(changed.find("kitHum"), 6, "kitBuzz");
    changed.replace(changed.find("<bacteria>2</bacteria><water>1</water>"), 38,
                    "<bacteria>7</bacteria><water>8</water>");
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, changed);
    // The qualified call runs VGO's own Load, whatever class the object has. It must overwrite
    // values that are already set and also pick up moveCost and moveSpeed, which the first sheet
    // did not have.
    object->VGO::Load();
    EXPECT_FLOAT_EQ(object->m_volume, 3.f);
    EXPECT_FLOAT_EQ(object->m_moveCost, 2.f);
    EXPECT_FLOAT_EQ(object->m_moveSpeed, -1.f);
    EXPECT_FLOAT_EQ(object->m_decayBacteria, 7.f);
    EXPECT_FLOAT_EQ(object->m_decayWater, 8.f);
    EXPECT_EQ(object->m_ambientSound, "kitBuzz");
}

TEST(VgoSetup, CreatedInsideARegisteredContainer)
{
    SetupKit kit;
    boost::shared_ptr<VGO> sack = kit.Create("Sack", "Big", 4, 7);
    ASSERT_TRUE(boost::dynamic_pointer_cast<Storage>(sack));
    boost::shared_ptr<VGO> first = kit.Create("Kit", "Plain", 4, 7, sack->m_id);
    boost::shared_ptr<VGO> second = kit.Create("Kit", "Half", 4, 7, sack->m_id);
    // Contents are listed in the order of creation.
    EXPECT_EQ(sack->m_contents, (std::vector<int>{first->m_id, second->m_id}));
    EXPECT_EQ(second->m_containerID, sack->m_id);
    EXPECT_EQ(kit.IdsOn(4, 7), std::vector<int>{sack->m_id}) << "contents stay off the cell";

    // A container id that names no object leaves the new object on its cell.
    boost::shared_ptr<VGO> loose = kit.Create("Kit", "Plain", 4, 7, 987654);
    // The unknown id is not kept: the container is reset to -1, and the object joins the cell
    // after the sack.
    EXPECT_EQ(loose->m_containerID, -1);
    EXPECT_EQ(kit.IdsOn(4, 7).back(), loose->m_id);
}

TEST(VgoSetup, ObjectUnitDrawsPerCreation)
{
    SetupKit kit;
    RandUnit& unit = kit.Rand().m_objRand;
    struct Case {
        const char* name;
        float chance;
        int draws; // the roll, m_randSeed, the animation frame, and the facing where allowed
        bool made;
    };
    const Case cases[] = {
        {"Plain", 1.f, 3, true},
        {"Turned", 1.f, 4, true},
        {"Plain", 0.f, 1, false},
    };
    // The call counter keeps running, so each case compares it with its own starting value. The
    // chance is rolled even at 1, and a failed roll ends the creation, so a chance of 0 costs a
    // single draw.
    for (const Case& c : cases) {
        ObjInfo kind("Kit", c.name);
        kind.m_chance = c.chance;
        const int before = unit.GetCalls();
        boost::shared_ptr<VGO> object = kit.Gom().CreateObject(kind, 1, 1, -1);
        EXPECT_EQ(unit.GetCalls() - before, c.draws) << c.name << " " << c.chance;
        EXPECT_EQ(static_cast<bool>(object), c.made) << c.name << " " << c.chance;
    }

    // The same seed and calls give the same draws.
    auto run = [](SetupKit& k) {
        std::vector<int> seeds;
        // Kinds with and without a facing draw alternate, so one draw too many or too few would
        // shift the seeds that follow.
        for (const char* name : {"Plain", "Turned", "Half", "Turned"}) {
            boost::shared_ptr<VGO> object = k.Create("Kit", name, 2, 3);
            seeds.push_back(object->GetRandSeed());
            seeds.push_back(object->m_sprite.GetFacing());
        }
        return seeds;
    };
    // Two separate worlds are needed, since a second run in the same one would continue the
    // sequence instead of repeating it.
    SetupKit a;
    SetupKit b;
    EXPECT_EQ(run(a), run(b));
}

TEST(VgoSetup, PeriodsFollowTheObjectsPhase)
{
    SetupKit kit;
    boost::shared_ptr<VGO> object = kit.Create("Kit", "Plain", 1, 1);
    object->SetRandSeed(100);
    std::vector<int> hits;
    for (int tick = 0; tick <= 800; ++tick) {
        // The check comes before the clock moves, so tick 0 is tested too and each recorded number
        // is the tick at which the check held.
        if (object->IsPeriod(24))
            hits.push_back(tick);
        kit.Clock().Tick();
    }
    // With a seed of 100 the hits fall where tick plus seed is a multiple of 300: 200 + 100 = 300,
    // 500 + 100 = 600, 800 + 100 = 900. Tick 0 is no hit, and the loop has to include 800 to catch
    // the last one.
    EXPECT_EQ(hits, (std::vector<int>{200, 500, 800}));
}
