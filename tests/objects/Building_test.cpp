// Buildings on a small map: what creation counts and marks, the cells a building covers and
// gives back, the stockpile it joins and leaves, the burial history, occupants and traps.

#include "support/TestWorld.h"

#include "core/Conversions.h"
#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/buildings/Building.h"
#include "support/ArchiveText.h"
#include "support/HitDraws.h"

#include <gtest/gtest.h>

#include <sstream>

using testing_support::CountLines;
using testing_support::LoadFromText;
using testing_support::SaveToText;
using testing_support::TestWorld;

namespace {

// Googletest builds the fixture anew for every test, so buildings, counters, log lines and cell
// owners of one test never reach the next. The map is 16 cells wide and 8 high, which bounds the
// coordinates used below.
class Buildings : public testing::Test {
protected:
    Buildings() : kit(TestWorld::TribesStart(16, 8)) {}

    // The cast gives a null pointer when the created object is no Building, so a test whose type
    // or name may fail should assert the result before using it.
    boost::shared_ptr<Building> Make(const std::string& type, const std::string& name, int x, int y)
    {
        return boost::dynamic_pointer_cast<Building>(kit.Create(type, name, x, y));
    }

    TestWorld kit;
};

} // namespace

TEST_F(Buildings, CreationCountsAchievementsAndChoosesTheFirstImage)
{
    struct Case {
        const char* type;
        const char* name;
        const char* stat; // counted once, or none
        bool active;
        const char* image;
    };
    const Case cases[] = {
        {"Hut", "Grass", "ach_huts", false, "HutGrass"},
        {"Bed", "Straw", "ach_bed", false, "BedStraw"},
        {"Monument", "Totem", "ach_monuments", false, "MonumentTotem"},
        {"Trap", "Snare", nullptr, true, "TrapSnare"},
        {"Pit", "Storage", nullptr, false, "PitStorage"},
    };
    // With steps of 3 the five buildings stand at x 2, 5, 8, 11 and 14, each on a cell of its own.
    // A sixth case would land on 17, beyond the 16 columns.
    int x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name);
        boost::shared_ptr<Building> building = Make(c.type, c.name, x, 4);
        x += 3;
        ASSERT_TRUE(building);
        EXPECT_EQ(building->IsActive(), c.active);
        EXPECT_EQ(building->m_sprite.GetImage(), c.image);
        EXPECT_EQ(building->m_occupant, -1);
        // The marker travels through the HUD's request queue, so the queue has to run before the
        // minimap is asked.
        kit.RunHudRequests();
        EXPECT_TRUE(kit.Hud().m_miniMap.HasMarker(building->m_id));
    }
    // Checked after the whole loop, so that a counter raised by some other building as well would
    // show as 2 here.
    for (const char* stat : {"ach_huts", "ach_bed", "ach_monuments"})
        EXPECT_EQ(kit.Achievements().GetStat(stat), 1) << stat;

    // Without Steam nothing is counted.
    kit.Achievements().SetSteamActive(false);
    // With Steam switched off this second hut must leave the counter at 1.
    Make("Hut", "Grass", 1, 1);
    EXPECT_EQ(kit.Achievements().GetStat("ach_huts"), 1);
}

TEST_F(Buildings, OversizeCoversSevenCellsClearsTheirPlantsAndGivesBackOnlyItsOwn)
{
    // Plants on the centre, a neighbour and two steps away.
    const int oak = kit.Place(ObjType::ePlant, 6, 4)->m_id;
    const int bush = kit.Place(ObjType::ePlant, 6, 3)->m_id;
    const int far = kit.Place(ObjType::ePlant, 6, 2)->m_id;
    // Another building already holds the cell south of the centre.
    boost::shared_ptr<Building> hut = Make("Hut", "Grass", 6, 5);
    // Cleared here so that the alert counted below can only come from placing the longhouse.
    kit.ClearLog();

    // The centre (6,4) and its six neighbours make seven cells, but the hut holds (6,5). The
    // longhouse therefore gets six of them and logs one alert, and it is still created.
    boost::shared_ptr<Building> longhouse = Make("Hut", "Longhouse", 6, 4);
    ASSERT_TRUE(longhouse);
    EXPECT_TRUE(longhouse->m_overSize);
    EXPECT_EQ(longhouse->m_maxVolume, 30.f);
    // Removals wait in a queue until this pass, so the plants can be looked for only afterwards.
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(oak));
    EXPECT_FALSE(kit.Gom().GetObject(bush));
    EXPECT_TRUE(kit.Gom().GetObject(far));

    const std::vector<sf::Vector2i> around = kit.Map().GetNeighbourCells(6, 4);
    ASSERT_EQ(around.size(), 6u);
    EXPECT_EQ(kit.Cell(6, 4).GetBuildingID(), longhouse->m_id);
    for (const sf::Vector2i& cell : around) {
        const int owner = cell == sf::Vector2i(6, 5) ? hut->m_id : longhouse->m_id;
        EXPECT_EQ(kit.Cell(cell.x, cell.y).GetBuildingID(), owner) << cell.x << "," << cell.y;
    }
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Already building in cell"), 1);

    // Giving the cells back must compare owners: six cells return to 0, which stands for no
    // building, while (6,5) keeps the hut's id.
    kit.Gom().RemoveObject(longhouse->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_EQ(kit.Cell(6, 4).GetBuildingID(), 0);
    for (const sf::Vector2i& cell : around) {
        const int owner = cell == sf::Vector2i(6, 5) ? hut->m_id : 0;
        EXPECT_EQ(kit.Cell(cell.x, cell.y).GetBuildingID(), owner) << cell.x << "," << cell.y;
    }
    kit.RunHudRequests();
    // The local pointer keeps the removed longhouse alive, so its id can still be read here.
    EXPECT_FALSE(kit.Hud().m_miniMap.HasMarker(longhouse->m_id));

    // A regular building covers its own cell only.
    const int grass = kit.Place(ObjType::ePlant, 2, 2)->m_id;
    const int beside = kit.Place(ObjType::ePlant, 2, 1)->m_id;
    Make("Bed", "Straw", 2, 2);
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(grass));
    EXPECT_TRUE(kit.Gom().GetObject(beside));
    EXPECT_EQ(kit.Cell(2, 1).GetBuildingID(), 0);
}

TEST_F(Buildings, StoresJoinTheStockpileAndTheirRemovalTellsThePlayer)
{
    UserTribe& tribe = kit.Tribe();
    const int food = tribe.GetDefaultStockpile();
    ASSERT_GT(food, 0);
    EXPECT_EQ(tribe.GetStockpile(food)->m_name, "Food Pile");

    boost::shared_ptr<Building> hut = Make("Hut", "Grass", 3, 3);
    // The hut's cell goes to the default stockpile, whereas the bed below stores nothing and
    // leaves its cell out of any stockpile.
    EXPECT_EQ(tribe.GetStockpileIdAt(3, 3), food);
    Make("Bed", "Straw", 4, 4);
    EXPECT_FALSE(tribe.IsStockpileCell(4, 4));

    // A pit on a cell that a stockpile already holds leaves that stockpile as it is.
    tribe.AddStockpileCell(8, 2, food);
    boost::shared_ptr<Building> pit = Make("Pit", "Storage", 8, 2);
    // The two cells are (3,3) from the hut and (8,2) added by hand. A pit that added its cell
    // again would make it three.
    EXPECT_EQ(tribe.GetStockpile(food)->m_cells.size(), 2u);

    // The hut goes first and the pit second, and the events are expected in that order: texts[0]
    // names (3,3) and texts[1] names (8,2).
    for (const auto& building : {hut, pit})
        kit.Gom().RemoveObject(building->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(tribe.IsStockpileCell(3, 3));
    // This cell was put into the stockpile by hand before the pit came, yet it leaves with the
    // pit.
    EXPECT_FALSE(tribe.IsStockpileCell(8, 2));
    const std::vector<std::string> texts = kit.EventTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find(PointToString(3, 3)), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find(PointToString(8, 2)), std::string::npos) << texts[1];
    // The placeholder in the message text must have been replaced by the coordinates, not merely
    // followed by them.
    EXPECT_EQ(texts[0].find("[position]"), std::string::npos);
    EXPECT_EQ(kit.Events().GetEvents().front().m_title, "Stockpile reduced");
}

TEST_F(Buildings, BurialWritesTheDeadIntoTheTimelineAndNothingElse)
{
    // Two days are let pass first, so that a line stamped with the starting day instead of the
    // current one would fail.
    kit.Clock().Advance(kit.Clock().GetTicksPerDay() * 2);
    const int today = kit.Clock().GetDay();
    boost::shared_ptr<Building> grave = Make("Burial", "Grave", 5, 5);
    boost::shared_ptr<VGO> carcass = kit.Place(ObjType::eCarcass, 5, 5);
    carcass->m_group = "Carcass";
    carcass->m_name = "Deer";
    boost::shared_ptr<VGO> twig = kit.Create("Wood", "Twig", 5, 5);
    // A new game's timeline already holds the tribe's founding.
    const std::size_t before = kit.Events().m_timeline.GetEvents().size();
    // The twig goes in first and must write nothing; the carcass then adds exactly one line.
    // Comparing with the count taken before keeps the founding entry out of the result.
    grave->AddContent(twig->m_id);
    EXPECT_EQ(kit.Events().m_timeline.GetEvents().size(), before);
    grave->AddContent(carcass->m_id);
    ASSERT_EQ(kit.Events().m_timeline.GetEvents().size(), before + 1);
    const TimelineEvent line = kit.Events().m_timeline.GetEvents().back();
    EXPECT_EQ(line.m_text, carcass->GetName() + " was buried");
    EXPECT_EQ(line.m_day, today);
    EXPECT_EQ(line.m_kind, 0);

    // Room is never negative: the grave holds 2 and both objects are counted in order.
    carcass->m_volume = 3.f;
    // The carcass alone now takes 3 of the 2 available, so a plain subtraction would give -1 or
    // less; the result is held at 0.
    EXPECT_EQ(grave->GetFreeVolume(), 0.f);
}

TEST_F(Buildings, ASecondOccupantIsRefusedAndUnhandledMessagesAreLogged)
{
    boost::shared_ptr<Building> bed = Make("Bed", "Straw", 1, 1);
    bed->SetOccupant(40);
    kit.ClearLog();
    // The first occupant stays: the second call changes nothing but the log. Whoever wants the
    // place must wait for ClearOccupant().
    bed->SetOccupant(41);
    EXPECT_EQ(bed->m_occupant, 40);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: building already in use: " + bed->GetPosText()), 1);
    bed->ClearOccupant();
    EXPECT_FALSE(bed->IsOccupied());

    // No building knows message 77, so the call returns false and leaves one line in the log.
    EXPECT_FALSE(bed->HandleMessage(Telegram(1, bed->m_id, 77, -1)));
    EXPECT_EQ(CountLines(kit.Log(), "Message Not Handled Building"), 1);
}

// Two questions are kept apart here: who springs the trap, and whom it harms. A mammal of 60
// springs it but is too heavy for the limit of 40, so it is neither hurt nor held, while a tribe
// member of 20 does not set it off at all.
TEST_F(Buildings, TrapSpringsOnTheFirstAnimalOrStrangerAndHurtsOnlyTheLight)
{
    struct Case {
        const char* what;
        const char* trap;
        int kind; // 0 mammal, 1 stranger, 2 tribe member
        float weight;
        bool sprung;
        bool hurt;
        bool held;
    };
    const Case cases[] = {
        {"light mammal", "Snare", 0, 20.f, true, true, true},
        {"heavy mammal", "Snare", 0, 60.f, true, false, false},
        {"stranger", "Snare", 1, 39.f, true, true, true},
        {"tribe member", "Snare", 2, 20.f, false, false, false},
        {"no capture", "Pitfall", 0, 20.f, true, true, false},
    };
    // The pitfall gets the snare's blow and weight limit here, but does not hold on.
    int x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boost::shared_ptr<Building> trap = Make("Trap", c.trap, x, 3);
        trap->m_damage = 15;
        trap->m_maxWeight = 40.f;
        // The branches yield pointers to three different classes, and the conditional operator
        // needs one common type, hence the conversion to Animal in each.
        boost::shared_ptr<Animal> creature =
            c.kind == 0   ? boost::shared_ptr<Animal>(kit.Place<Mammal>(ObjType::eMammal, x, 3))
            : c.kind == 1 ? boost::shared_ptr<Animal>(kit.Place<Homo>(ObjType::eHomo, x, 3))
                          : boost::shared_ptr<Animal>(kit.Place<Human>(ObjType::eHuman, x, 3));
        creature->m_weight = c.weight;
        // Each trap gets a column of its own, 1 to 9 in steps of 2, so no creature stands on the
        // trap of another case.
        x += 2;
        const float durability = trap->m_durability;
        // The expected loss is worked out from the generator the blow will draw on, so this must
        // come before Update(), with no other draw in between.
        const int loss = testing_support::DrawnHealthLoss(kit.Rand().m_objRand, 15.f, 1.f, 0.f);
        kit.ClearLog();
        trap->Update();
        trap->Update(); // a sprung trap waits to be reset
        EXPECT_EQ(trap->IsActive(), !c.sprung);
        // Two updates cost 5 once, not 10, because the second finds the trap already sprung.
        EXPECT_EQ(trap->m_durability, durability - (c.sprung ? 5.f : 0.f));
        if (std::string(c.trap) == "Snare") {
            EXPECT_EQ(trap->m_sprite.GetImage(), c.sprung ? "TrapSnareSprung" : "TrapSnare");
        }
        // Holding depends on the trap's capture setting as well as on the weight: the pitfall
        // hurts its mammal of 20 but lets it go.
        EXPECT_EQ(creature->m_motor.IsHeld(), c.held);
        // The trap's blow of 15 against no defence; the trap is named when it kills.
        EXPECT_EQ(creature->GetHealth(), c.hurt ? -loss : 0);
        EXPECT_EQ(creature->GetCauseOfDeath(),
                  c.hurt ? "Killed by " + trap->GetName() : std::string("Unknown"));
        // A single line after two updates shows that the blow fell once.
        if (c.hurt) {
            EXPECT_EQ(CountLines(kit.Log(), "Returning damage info: 15"), 1);
        }
    }
}

TEST_F(Buildings, StoresOnSoakedGroundGetWet)
{
    // Each of the other two differs from the hut in one point: the bed stands on equally soaked
    // ground but is no store, and the pit is a store whose ground has a saturation of 1 instead of
    // 2. Only the hut may get wet.
    boost::shared_ptr<Building> hut = Make("Hut", "Grass", 4, 2);
    boost::shared_ptr<Building> bed = Make("Bed", "Straw", 6, 2);
    boost::shared_ptr<Building> dry = Make("Pit", "Storage", 8, 2);
    for (int x : {4, 6})
        kit.Map().m_waterLayer.AddSaturation(x, 2, 2);
    kit.Map().m_waterLayer.AddSaturation(8, 2, 1);
    // The updates run over a forty-eighth of a day, with the clock moved after each round, so that
    // a check made only on certain ticks gets its turn.
    for (int tick = 0; tick < kit.Clock().GetTicksPerDay() / 48; ++tick) {
        for (const auto& building : {hut, bed, dry})
            building->Update();
        kit.Clock().Tick();
    }
    EXPECT_TRUE(hut->HasStatus(ObjectStatus::eWet));
    EXPECT_FALSE(bed->HasStatus(ObjectStatus::eWet));
    EXPECT_FALSE(dry->HasStatus(ObjectStatus::eWet));
}

TEST_F(Buildings, AMeetingPlaceTakesItsFireAlongAndALoadKeepsOnlyOccupantAndImage)
{
    boost::shared_ptr<Building> meeting = Make("Meeting", "Main", 10, 4);
    boost::shared_ptr<VGO> fire = kit.Create("Fire", "Camp", 10, 4);
    // Only the meeting place is removed by hand; the fire on its cell has to go in the same pass.
    kit.Gom().RemoveObject(meeting->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(fire->m_id));

    boost::shared_ptr<Building> trap = Make("Trap", "Snare", 12, 6);
    trap->SetOccupant(7);
    trap->SetImage(false);
    // Damage and capture are set away from the sheet's values before saving. Getting 15 and true
    // back, not 99 and false, shows that the load takes them from the sheet.
    trap->m_damage = 99;
    trap->m_capture = false;
    // Saved through a VGO pointer because it is loaded into one below; both sides of the archive
    // must use the same pointer type.
    const std::string text = SaveToText(boost::shared_ptr<VGO>(trap));
    // The old trap has to leave first, so that cell (12,6) is free for the loaded one to claim.
    kit.Gom().RemoveObject(trap->m_id);
    kit.Gom().ProcessRemovals();
    boost::shared_ptr<VGO> loaded;
    LoadFromText(text, loaded);
    auto again = boost::dynamic_pointer_cast<Building>(loaded);
    ASSERT_TRUE(again);
    // The world's pointers are handed over before Load(), which reads the sheet and claims the
    // cell.
    again->InitPtrs(kit.Ptrs());
    again->Load();
    EXPECT_EQ(again->m_occupant, 7);
    EXPECT_FALSE(again->IsActive());
    EXPECT_EQ(again->m_sprite.GetImage(), "TrapSnareSprung");
    EXPECT_EQ(again->m_damage, 15);
    EXPECT_TRUE(again->m_capture);
    EXPECT_EQ(again->GetMaxWeight(), 40.f);
    EXPECT_EQ(kit.Cell(12, 6).GetBuildingID(), again->m_id);
    // The loaded trap was never added to the object manager, so no removal pass would reach it and
    // it gives up its cell through a direct call.
    again->Remove();
}
