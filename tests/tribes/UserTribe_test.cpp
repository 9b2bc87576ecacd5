// The player's tribe as a new game makes it, its work areas, cell lists and meeting point, and
// its record in the current and an older format.

#include "UserTribeKit.h"

#include "core/Archive.h"
#include "objects/buildings/Building.h"
#include "support/ArchiveText.h"
#include "support/LogLines.h"

#include <algorithm>

using tribe_test::UserTribeKit;

namespace {

bool IsFoodCategory(ObjType::Type type)
{
    return type == ObjType::eEdible || type == ObjType::eRawFood;
}

// Walks all buildings instead of asking the cell, because a cell names one building and could hide
// a second sign or a sign beside a hut. Dead signs are left out, as a killed one may still be in
// the list. Each building adds 0 or 1.
int CountSigns(const testing_support::TestWorld& world, const sf::Vector2i& cell)
{
    int signs = 0;
    for (const auto& building : world.Gom().GetBuildings())
        signs += building->GetPos() == cell && !building->IsDead() &&
                 VGO::MatchesObjInfo(ObjInfo("Area", "Work"), building);
    return signs;
}

} // namespace

// Checks what a tribe owns before the player has done anything: one stockpile with id 1 that is
// also the default, a filter for it, the clothing and equipment choices, no meeting point, no
// influence, and all three displays switched on.
TEST(UserTribe, ANewTribeHasItsFoodPileChoicesAndNoArea)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    ASSERT_EQ(tribe.GetStockpileIds(), std::list<int>({1}));
    EXPECT_EQ(tribe.GetDefaultStockpile(), 1);
    const auto pile = tribe.GetStockpile(1);
    ASSERT_TRUE(pile);
    EXPECT_EQ(pile->m_name, "Food Pile");
    // Every carriable kind is listed, and exactly those of categories 6 and 18 are accepted.
    const ObjTypeTable& types = kit.world.Gom().GetCatalogue().GetTypeTable();
    // Counts the accepted kinds so that the loop cannot pass on a filter that refuses everything
    // in a catalogue without food.
    int accepted = 0;
    ASSERT_FALSE(pile->m_filter.empty());
    for (const auto& [kind, allowed] : pile->m_filter) {
        EXPECT_EQ(allowed, IsFoodCategory(types.InfoToEnum(kind))) << kind.m_type << kind.m_name;
        accepted += allowed;
    }
    EXPECT_GT(accepted, 0);

    // Clothing: every kind the items list for the default parts, in part order, each once.
    std::vector<ObjInfo> clothing;
    // The expected list is built the slow way. A kind worn on two parts stays at the place of the
    // first part that lists it, since later finds are skipped; the comparison below is of vectors,
    // so this order matters.
    for (BodyPart::Part part : BodyPart::DefaultPartList())
        for (const ObjInfo& kind : kit.world.Gom().GetWearablesForBodyPart(part))
            if (std::find(clothing.begin(), clothing.end(), kind) == clothing.end())
                clothing.push_back(kind);
    // Two empty lists would compare equal, so the expected one must hold something first.
    EXPECT_FALSE(clothing.empty());
    EXPECT_EQ(tribe.GetClothingChoices(), clothing);
    EXPECT_EQ(tribe.GetEquipmentChoices(),
              std::vector<ObjInfo>({ObjInfo("Bag", "Waterskin"), ObjInfo("Knife", "Stone")}));

    EXPECT_FALSE(tribe.HasMeetingPoint());
    // (-1, -1) lies outside the map and stands for "no meeting point"; the free work area search
    // uses the same answer for "none found".
    EXPECT_EQ(tribe.GetMeetingPoint(), sf::Vector2i(-1, -1));
    EXPECT_EQ(tribe.GetInfluenceArea(), 0);
    EXPECT_EQ(tribe.GetUsedInfluence(), 0);
    EXPECT_TRUE(tribe.IsInfluenceDisplayed());
    EXPECT_TRUE(tribe.IsStockpilesDisplayed());
    EXPECT_TRUE(tribe.IsWorkAreasDisplayed());
}

TEST(UserTribe, ChoicesAreSwitchedOnOnceAndOffEverywhere)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    const ObjInfo spear("Weapon", "Spear");
    tribe.SetEquipmentChoice(spear, true);
    // The second call must not store the kind again. If it did, the single switch-off below would
    // have to remove every copy for the choice to be gone.
    tribe.SetEquipmentChoice(spear, true);
    const std::vector<ObjInfo> choices = tribe.GetEquipmentChoices();
    EXPECT_EQ(std::count(choices.begin(), choices.end(), spear), 1);
    EXPECT_TRUE(tribe.HasEquipmentChoice(spear));
    tribe.SetEquipmentChoice(spear, false);
    EXPECT_FALSE(tribe.HasEquipmentChoice(spear));
    // Equipment and clothing are kept in separate lists, so switching the spear on and off as
    // equipment never makes it a clothing choice.
    EXPECT_FALSE(tribe.HasClothingChoice(spear));
}

// The sign of a work area is made once, and removing the area lets only that sign die: a hut
// built on the cell since stays.
TEST(UserTribe, WorkAreasMakeOneSignAndRemovingOneKillsOnlyTheSign)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    const sf::Vector2i cell(5, 5);
    tribe.AddWorkArea(cell);
    // Adding the same cell again must leave one list entry and one sign; a second sign would have
    // no work area of its own to remove it.
    tribe.AddWorkArea(cell);
    EXPECT_TRUE(tribe.IsWorkArea(5, 5));
    EXPECT_EQ(tribe.GetWorkAreas(), std::vector<sf::Vector2i>({cell}));
    EXPECT_EQ(CountSigns(kit.world, cell), 1);
    // The cell refers to its building by id, and 0 means that none stands there. The sign takes
    // the cell when it is made and gives it back when the area is removed.
    EXPECT_GT(kit.world.Cell(5, 5).GetBuildingID(), 0);

    tribe.RemoveWorkArea(5, 5);
    EXPECT_FALSE(tribe.IsWorkArea(5, 5));
    EXPECT_EQ(CountSigns(kit.world, cell), 0);
    EXPECT_EQ(kit.world.Cell(5, 5).GetBuildingID(), 0);

    // A hut stands on the work area's cell.
    const sf::Vector2i hutCell(8, 6);
    // The hut is placed first, so the cell already belongs to it when the work area is added.
    const auto hut = kit.world.Gom().CreateObject(ObjInfo("Hut", "Grass"), 8, 6, -1);
    ASSERT_TRUE(hut);
    tribe.AddWorkArea(hutCell);
    // The case depends on this: the cell still names the hut, not a sign. A removal that simply
    // killed the building named by the cell would take the hut down with the area.
    ASSERT_EQ(kit.world.Cell(8, 6).GetBuildingID(), hut->m_id);
    tribe.RemoveWorkArea(8, 6);
    EXPECT_FALSE(hut->IsDead());
    EXPECT_EQ(kit.world.Cell(8, 6).GetBuildingID(), hut->m_id);
    EXPECT_EQ(CountSigns(kit.world, hutCell), 0);
    // Not a work area: nothing happens.
    tribe.RemoveWorkArea(8, 6);
    EXPECT_FALSE(hut->IsDead());
}

// Each case starts from (4, 4) with work areas at (5, 5) and (12, 5). The near one wins unless its
// sign has an occupant or a craft task lies on its cell; either is enough to send the search to
// the far one.
TEST(UserTribe, AFreeWorkAreaIsTheNearestWithAFreeSignAndNoCraftTask)
{
    struct Case {
        const char* name;
        bool occupyNear, craftAtNear;
        sf::Vector2i from, expected;
    };
    const Case cases[] = {
        {"nearest", false, false, {4, 4}, {5, 5}},
        {"occupied sign skipped", true, false, {4, 4}, {12, 5}},
        {"craft task skipped", false, true, {4, 4}, {12, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps an occupant or a task from one case out of the next.
        UserTribeKit kit;
        UserTribe& tribe = kit.Tribe();
        // Asked before any work area exists, the search answers (-1, -1), so callers must check
        // for that before using the cell.
        EXPECT_EQ(tribe.FindFreeWorkArea(4, 4), sf::Vector2i(-1, -1));
        tribe.AddWorkArea({5, 5});
        tribe.AddWorkArea({12, 5});
        // The cell hands out a general object, while the occupant belongs to Building, hence the
        // cast. The assertion stops the case if no sign was made, before the pointer is used.
        const auto near = boost::dynamic_pointer_cast<Building>(kit.world.Cell(5, 5).GetBuilding());
        ASSERT_TRUE(near);
        if (c.occupyNear)
            near->SetOccupant(99);
        if (c.craftAtNear)
            kit.world.FileTask(TaskState::eCraft, 5, 5);
        EXPECT_EQ(tribe.FindFreeWorkArea(c.from.x, c.from.y), c.expected);
    }
}

// From (8, 5) both areas are two columns away. The later one in the list wins, so the order in
// which areas are added decides ties, and a change to the comparison in the search would send
// workers elsewhere.
TEST(UserTribe, TiedWorkAreasGoToTheLaterOne)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    tribe.AddWorkArea({6, 5});
    tribe.AddWorkArea({10, 5});
    EXPECT_EQ(tribe.FindFreeWorkArea(8, 5), sf::Vector2i(10, 5));
    // A craft task on the later one leaves the earlier.
    kit.world.FileTask(TaskState::eCraft, 10, 5);
    EXPECT_EQ(tribe.FindFreeWorkArea(8, 5), sf::Vector2i(6, 5));
}

// Covers two cell lists that treat repeated adding differently by name; what counts for callers is
// that one AllowCell is enough after two ForbidCell calls, and that a water cell added twice is
// listed once.
TEST(UserTribe, ForbiddenCellsStackWaterSupplyCellsDoNot)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    tribe.ForbidCell(3, 4);
    tribe.ForbidCell(3, 4);
    EXPECT_TRUE(tribe.IsForbiddenCell(3, 4));
    tribe.AllowCell(3, 4);
    EXPECT_FALSE(tribe.IsForbiddenCell(3, 4));

    tribe.AddWaterSupplyCell(2, 2);
    tribe.AddWaterSupplyCell(2, 2);
    tribe.AddWaterSupplyCell(2, 3);
    EXPECT_EQ(tribe.GetWaterSupplyCells(), std::list<sf::Vector2i>({{2, 2}, {2, 3}}));
    // AddWater changes the level by an amount, so the present level is subtracted to land on an
    // exact one: 4 here and 3 in the next cell. The total of 7 also shows that the cell added
    // twice is counted once.
    kit.world.Map().m_waterLayer.AddWater(2, 2, 4 - kit.world.Map().m_waterLayer.GetWater(2, 2));
    kit.world.Map().m_waterLayer.AddWater(2, 3, 3 - kit.world.Map().m_waterLayer.GetWater(2, 3));
    EXPECT_EQ(tribe.GetWaterSupplyTotal(), 7);
    tribe.RemoveWaterSupplyCell(2, 2);
    EXPECT_FALSE(tribe.IsWaterSupplyCell(2, 2));
    EXPECT_TRUE(tribe.IsWaterSupplyCell(2, 3));
}

TEST(UserTribe, TheMeetingPointFreesTheHudAndIsCounted)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    UI& hud = kit.world.Hud();
    // The HUD is first locked down to a single button with the speed buttons off, so that the
    // checks below can see the meeting point undo both.
    hud.m_uiState.SetOnlyButtonEnabled(9);
    hud.m_manageBar.SetSpeedButtonsDisabled(true);
    tribe.SetMeetingPoint(4, 5);
    // The tribe does not touch the HUD directly; its requests are carried out here, so this call
    // has to come before the HUD is checked.
    kit.world.RunHudRequests();
    EXPECT_EQ(tribe.GetMeetingPoint(), sf::Vector2i(4, 5));
    EXPECT_TRUE(tribe.HasMeetingPoint());
    EXPECT_EQ(hud.m_uiState.GetOnlyEnabledMode(), UIState::kAllEnabled);
    EXPECT_FALSE(hud.m_manageBar.AreSpeedButtonsDisabled());
    EXPECT_EQ(testing_support::CountLines(kit.world.Log(), "Setting meeting pt: 4 5"), 1)
        << kit.world.Log();
    // The tracker counts each setting of the point, not whether one exists: moving it to another
    // cell below brings the count to 2.
    EXPECT_EQ(tribe.m_tracker.GetCount(ObjType::eMeeting), 1);
    tribe.SetMeetingPoint(6, 7);
    EXPECT_EQ(tribe.m_tracker.GetCount(ObjType::eMeeting), 2);
}

namespace {

// The record of an older game, format 3: no clothing choices and no death modifiers yet.
struct FormatThreeRecord {
    // Borrowed from the test, which must keep the tribe alive until the record has been written.
    // What is not made up in serialize is taken from this tribe.
    UserTribe* tribe;
    // One cost per cell, row after row: cell (x, y) is at x + y * width. Tests may give the grids
    // a wrong length on purpose.
    std::vector<int> influence;
    std::vector<int> workGrid;
    bool pileLost = false; // a damaged save: an id whose stockpile is missing

    // Meant for writing only: the values go through locals, so reading with it would not change
    // the tribe's lists. The order of the fields is the format itself. Moving one would make the
    // loader read it as its neighbour.
    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        // The format number goes first because the loader has to know it before it can tell which
        // fields follow.
        int format = 3;
        ar& format;
        ar& static_cast<GenTribe&>(*tribe);
        std::list<sf::Vector2i> water = tribe->GetWaterSupplyCells();
        std::list<std::pair<int, int>> forbidden = {{1, 2}};
        std::vector<sf::Vector2i> workAreas = tribe->GetWorkAreas();
        std::list<std::pair<int, boost::shared_ptr<OpenStockpile>>> stockpiles;
        for (int id : tribe->GetStockpileIds())
            stockpiles.emplace_back(id, tribe->GetStockpile(id));
        // Adds an id with a null stockpile behind it. The last id given out stays at 1 all the
        // same, which lets the damaged-record test tell the saved counter from the highest id in
        // the list.
        if (pileLost)
            stockpiles.emplace_back(7, nullptr);
        int lastStockpile = 1;
        // Several values differ from those of a new tribe, which shows influence and stockpiles
        // and carries a bag and a knife. A loader that skipped these fields would leave the
        // defaults and be noticed.
        bool showInfluence = false;
        bool diplomacy = true;
        sf::Vector2i meeting(3, 4);
        int defaultStockpile = 1;
        bool showStockpiles = false;
        bool showWorkAreas = true;
        std::vector<ObjInfo> equipment = {ObjInfo("Weapon", "Spear")};
        ar& water& forbidden& workAreas& stockpiles& lastStockpile& influence& showInfluence;
        ar& diplomacy& meeting& workGrid & tribe->m_tracker& defaultStockpile;
        ar& showStockpiles& showWorkAreas& equipment;
    }
};

} // namespace

TEST(UserTribe, AFormatThreeRecordLoadsWithoutClothingOrModifiers)
{
    UserTribeKit kit(12, 10);
    UserTribe& tribe = kit.Tribe();
    tribe.AddWaterSupplyCell(2, 2);
    // The older record has no place for this modifier. It is set on the source so that the 0
    // expected after the load shows that nothing was carried over by accident.
    tribe.AddNomadModifier(-0.25f);
    FormatThreeRecord old{&tribe, std::vector<int>(120, 0), std::vector<int>(120, 0)};
    // 5 + 4 x 12 = 53 is the cell (5, 4) on this map of 12 x 10 = 120 cells. A lone cell with six
    // neighbours outside costs 1 + 6 = 7.
    old.influence[5 + 4 * 12] = 7;

    UserTribe loaded;
    testing_support::LoadFromText(testing_support::SaveToText(old), loaded);
    // A loaded tribe is not ready yet: it first gets the world's pointers, then Prepare fits the
    // grids to the map and builds the cell index. Queries on the area come after both.
    loaded.SetPointers(kit.world.Ptrs());
    loaded.Prepare();
    EXPECT_EQ(loaded.GetEquipmentChoices(), std::vector<ObjInfo>({ObjInfo("Weapon", "Spear")}));
    EXPECT_TRUE(loaded.GetClothingChoices().empty());
    EXPECT_FLOAT_EQ(loaded.GetNomadModifier(), 0.f);
    EXPECT_FLOAT_EQ(loaded.GetProcreateModifier(), 0.f);
    EXPECT_FALSE(loaded.IsStockpilesDisplayed());
    EXPECT_TRUE(loaded.IsWorkAreasDisplayed());
    EXPECT_TRUE(loaded.IsDiplomacyUnlocked());
    EXPECT_TRUE(loaded.IsForbiddenCell(1, 2));
    EXPECT_EQ(loaded.GetMeetingPoint(), sf::Vector2i(3, 4));
    EXPECT_EQ(loaded.GetWaterSupplyCells(), std::list<sf::Vector2i>({{2, 2}}));
    EXPECT_EQ(loaded.GetInfluenceCost(5, 4), 7);
    // The list of area cells is not in the record; it is rebuilt from the grid, where a cost above
    // 0 marks a cell of the area.
    EXPECT_EQ(loaded.GetInfluenceCells(), std::vector<sf::Vector2i>({{5, 4}}));
    EXPECT_EQ(loaded.GetStockpile(1)->m_name, "Food Pile");
    EXPECT_EQ(loaded.GetName(), tribe.GetName());
}

// The current record keeps every saved field; the area index and the work grid come back with
// the grid.
TEST(UserTribe, TheRecordKeepsItsFieldsAndTheAreaIndexFollowsTheGrid)
{
    UserTribeKit kit(20, 16);
    UserTribe& tribe = kit.Tribe();
    tribe.ExpandInfluence(8, 8, 3, false);
    tribe.AddWorkArea({9, 9});
    tribe.ForbidCell(1, 1);
    tribe.AddNomadModifier(-0.25f);
    tribe.AddProcreateModifier(-0.12f);
    tribe.SetEquipmentChoice(ObjInfo("Weapon", "Spear"), true);
    // A second stockpile makes the last id given out differ from the first, so the check on the
    // next id below can tell a saved counter from one that started again.
    const int second = tribe.CreateStockpile();
    tribe.AddStockpileCell(2, 2, second);
    tribe.SetMeetingPoint(8, 8);

    UserTribe loaded;
    testing_support::LoadFromText(testing_support::SaveToText(tribe), loaded);
    loaded.SetPointers(kit.world.Ptrs());
    loaded.Prepare();
    // Vectors compare in order, so the rebuilt index must list the cells in the same sequence as
    // the original, which grew by expansion, and not just hold the same set.
    EXPECT_EQ(loaded.GetInfluenceCells(), tribe.GetInfluenceCells());
    EXPECT_EQ(loaded.GetUsedInfluence(), tribe.GetUsedInfluence());
    EXPECT_EQ(loaded.GetNearestInfluenceCell(0, 0, false, false),
              tribe.GetNearestInfluenceCell(0, 0, false, false));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ(loaded.IsInWorkGrid(x, y), tribe.IsInWorkGrid(x, y)) << x << " " << y;
    EXPECT_EQ(loaded.GetWorkAreas(), tribe.GetWorkAreas());
    EXPECT_TRUE(loaded.IsForbiddenCell(1, 1));
    EXPECT_FLOAT_EQ(loaded.GetNomadModifier(), -0.25f);
    EXPECT_FLOAT_EQ(loaded.GetProcreateModifier(), -0.12f);
    EXPECT_EQ(loaded.GetEquipmentChoices(), tribe.GetEquipmentChoices());
    EXPECT_EQ(loaded.GetClothingChoices(), tribe.GetClothingChoices());
    EXPECT_EQ(loaded.GetStockpileIds(), std::list<int>({1, second}));
    EXPECT_TRUE(loaded.GetStockpile(second)->HasCell(2, 2));
    EXPECT_EQ(loaded.CreateStockpile(), second + 1);
    EXPECT_EQ(loaded.GetMeetingPoint(), sf::Vector2i(8, 8));
    // The count stays at 1: loading restores the meeting point without setting it anew, which
    // would have been counted a second time.
    EXPECT_EQ(loaded.m_tracker.GetCount(ObjType::eMeeting), 1);
}

// A damaged record: grids not of the map's size come back resized, logged, and an id whose
// stockpile is missing is dropped, logged; the game goes on with the rest.
TEST(UserTribe, ADamagedRecordLoadsMendedAndLogged)
{
    UserTribeKit kit(12, 10);
    UserTribe& tribe = kit.Tribe();
    // The map needs 120 entries per grid; the influence grid gets 30 and the work grid 7. The last
    // value switches on the stockpile entry without a stockpile.
    FormatThreeRecord damaged{&tribe, std::vector<int>(30, 0), std::vector<int>(7, 1), true};
    // Index 5 is in the first row, so it is the cell (5, 0). Filling the grid up at its end leaves
    // this index, and so the cell, where it was.
    damaged.influence[5] = 3;

    UserTribe loaded;
    testing_support::LoadFromText(testing_support::SaveToText(damaged), loaded);
    loaded.SetPointers(kit.world.Ptrs());
    loaded.Prepare();
    const std::string log = kit.world.Log();
    EXPECT_EQ(
        testing_support::CountLines(log, "ALERT: Stockpile entries without a stockpile dropped: 1"),
        1)
        << log;
    EXPECT_EQ(testing_support::CountLines(log, "ALERT: Influence grid resized to the map: 30 120"),
              1)
        << log;
    EXPECT_EQ(loaded.GetStockpileIds(), std::list<int>({1}));
    // The next id follows the saved counter, 1, so it is 2. Had it been taken from the dropped
    // entry with id 7, it would be 8.
    EXPECT_EQ(loaded.CreateStockpile(), 2);
    EXPECT_EQ(loaded.GetInfluenceCost(5, 0), 3);
    EXPECT_EQ(loaded.GetInfluenceArea(), 1);
    // The cells filled in by the resize must be outside the area, so the one saved cell is all
    // that may answer yes.
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 10; ++y)
            EXPECT_FALSE(loaded.IsInInfluence(x, y) && (x != 5 || y != 0));
    // Column 12 is one past the last. Turned into an index without a check it would be 12 + 9 x 12
    // = 120, just beyond the grid's 120 entries.
    EXPECT_FALSE(loaded.IsInInfluence(12, 9));
    // Grids of the map's size again: usable and saved as such.
    loaded.ExpandInfluence(6, 6, 1, false);
    // The saved cell (5, 0) plus a centre with one ring of six: 1 + 7 = 8. The two do not overlap.
    EXPECT_EQ(loaded.GetInfluenceArea(), 8);
}
