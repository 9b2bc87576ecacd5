// Prosperity from what the tribe owns, the hourly records, the chances of nomads and births and
// the shaman's initiation.

#include "UserTribeKit.h"

#include "creatures/FamilyUnit.h"
#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "support/LogLines.h"

#include <cmath>

using testing_support::CountLines;
using tribe_test::UserTribeKit;

namespace {

// Creating the human is enough to make it a member; no AddMember call follows. The checks are
// EXPECT because an ASSERT returns without a value and cannot be used in a function that returns
// one.
boost::shared_ptr<Human> Member(UserTribeKit& kit, int x, int y, bool male = false)
{
    const auto human = Human::Create(ObjInitParams(x, y, "Homo", "Human", kit.world.Ptrs()),
                                     FamilyParams{nullptr, 22, male});
    EXPECT_TRUE(human);
    EXPECT_TRUE(kit.Tribe().IsMember(human));
    return human;
}

// Sum of the values of the objects, by an independent walk.
int ValueOf(const std::vector<boost::shared_ptr<VGO>>& objects)
{
    // The objects are not checked for null here, so callers assert them first.
    int value = 0;
    for (const auto& object : objects)
        value += object->GetValue();
    return value;
}

} // namespace

// On the area lie 10 foods that feed and 5 that do not and a bag with a bead in it; off the area
// lies a log, and a member off the area carries a spear.
TEST(Prosperity, FoodObjectsAndBuildingsMakeProsperity)
{
    UserTribeKit kit(24, 24);
    UserTribe& tribe = kit.Tribe();
    GOM& gom = kit.world.Gom();
    // With nothing owned, the sum is 0 and not some base amount.
    tribe.UpdateProsperity();
    EXPECT_EQ(tribe.GetProsperity(), 0);

    tribe.ExpandInfluence(10, 10, 3, false);
    std::vector<boost::shared_ptr<VGO>> owned;
    // The columns run 9 to 11 and the rows 9 to 11, all within three hexes of (10, 10), so every
    // berry lies on the area.
    for (int i = 0; i < 10; ++i)
        owned.push_back(gom.CreateObject(ObjInfo("Berries", "Red"), 9 + i % 3, 9 + i / 4, -1));
    for (int i = 0; i < 5; ++i)
        owned.push_back(gom.CreateObject(ObjInfo("Herb", "Yarrow"), 10, 11, -1));
    const auto bag = gom.CreateObject(ObjInfo("Bag", "Basket"), 11, 10, -1);
    ASSERT_TRUE(bag);
    owned.push_back(bag);
    // The last argument is the id of the container, and -1 puts the object straight on the map.
    // The bead counts although it is inside the bag.
    owned.push_back(gom.CreateObject(ObjInfo("Trinket", "Bead"), 11, 10, bag->m_id));
    gom.CreateObject(ObjInfo("Wood", "Log"), 20, 20, -1);
    const auto member = Member(kit, 20, 2, true);
    // The spear is made on the member's cell, off the area, and is owned only because the member
    // then takes it in hand.
    const auto spear = gom.CreateObject(ObjInfo("Weapon", "Spear"), 20, 2, -1);
    member->TakeInHand(spear->m_id);
    ASSERT_EQ(member->GetContents(), std::vector<int>({spear->m_id}));
    owned.push_back(spear);
    for (const auto& object : owned)
        ASSERT_TRUE(object);

    tribe.UpdateProsperity();
    // Ten berries feed 3 each. The yarrow adds nothing here, yet it is of the edible kind and so
    // enters the kind value below with 4 apiece, against 2 for a berry.
    EXPECT_EQ(tribe.GetFoodSupplyValue(), 30);
    EXPECT_EQ(tribe.CountFoodItems(), 10);
    EXPECT_EQ(tribe.GetObjectsValue(), ValueOf(owned));
    EXPECT_EQ(tribe.GetKindValue(ObjType::eEdible), 10 * 2 + 5 * 4);
    EXPECT_EQ(tribe.GetKindValue(ObjType::eWeapon), spear->GetValue());
    // Food counts twice over on purpose of the rule: once for what it feeds, 30, and once for its
    // value as an object.
    EXPECT_EQ(tribe.GetProsperity(), 30 + ValueOf(owned));
    EXPECT_EQ(tribe.CountOwnedOfType(ObjType::eEdible), 15);
    EXPECT_EQ(tribe.CountBuildings(ObjInfo("Bag", "Basket")), 1);
    EXPECT_EQ(tribe.GetOwnedItems().size(), owned.size());
    // The berries are alike and fresh, so their average equals the durability of the first one.
    EXPECT_FLOAT_EQ(tribe.GetAverageFoodDurability(), owned.front()->m_durability);
    std::vector<int> ids = tribe.GetOwnedObjectIds();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(tribe.GetAreaObjectIds().size(), owned.size() - 1); // not what the member carries
}

// Food lies on the area, in a hut there, in the hand of a member on the area (found both on its
// cell and with the members) and in the hand of a member off it; more lies off the area. Each
// owned piece counts once, with its own durability.
TEST(Prosperity, FoodHeldAnywhereOwnedCountsOnceWithItsDurability)
{
    UserTribeKit kit(24, 24);
    UserTribe& tribe = kit.Tribe();
    GOM& gom = kit.world.Gom();
    tribe.ExpandInfluence(10, 10, 3, false);
    const ObjInfo berries("Berries", "Red");
    const auto hut = gom.CreateObject(ObjInfo("Hut", "Grass"), 11, 11, -1);
    ASSERT_TRUE(hut);
    const auto near = Member(kit, 9, 10);
    const auto far = Member(kit, 20, 2);
    // The order matters: the third piece lies on the cell of the member on the area and the fourth
    // on that of the member outside, and each member then takes its own by index.
    const std::vector<boost::shared_ptr<VGO>> owned = {
        gom.CreateObject(berries, 10, 10, -1), gom.CreateObject(berries, 11, 11, hut->m_id),
        gom.CreateObject(berries, 9, 10, -1), gom.CreateObject(berries, 20, 2, -1)};
    for (const auto& food : owned)
        ASSERT_TRUE(food);
    ASSERT_TRUE(near->TakeInHand(owned[2]->m_id));
    ASSERT_TRUE(far->TakeInHand(owned[3]->m_id));
    ASSERT_TRUE(gom.CreateObject(berries, 20, 20, -1));
    // The values are unequal so that a piece counted twice would show. The right average is 140 /
    // 4 = 35; counting the 40 again would give 180 / 5 = 36.
    const std::vector<float> durability = {10.f, 20.f, 40.f, 70.f};
    for (std::size_t i = 0; i < owned.size(); ++i)
        owned[i]->m_durability = durability[i];

    tribe.UpdateProsperity();
    EXPECT_EQ(tribe.CountFoodItems(), 4);
    EXPECT_EQ(tribe.GetFoodSupplyValue(), 3 * 4);
    EXPECT_FLOAT_EQ(tribe.GetAverageFoodDurability(), (10.f + 20.f + 40.f + 70.f) / 4.f);
    EXPECT_EQ(tribe.GetKindValue(ObjType::eEdible), ValueOf(owned));
}

TEST(Prosperity, AnOversizeBuildingCountsASeventhForEachAreaCellItCovers)
{
    struct Case {
        int value, radius;
        int expected;
    };
    // A seventh of the value, truncated, for each of the seven cells.
    for (const Case& c : {Case{700, 3, 700}, Case{10, 3, 7}}) {
        UserTribeKit kit(24, 24);
        UserTribe& tribe = kit.Tribe();
        tribe.ExpandInfluence(10, 10, c.radius, false);
        const auto house = boost::dynamic_pointer_cast<Building>(
            kit.world.Gom().CreateObject(ObjInfo("Hut", "Longhouse"), 10, 10, -1));
        ASSERT_TRUE(house);
        ASSERT_TRUE(house->m_overSize);
        house->m_value = c.value;
        int covered = 0;
        // Counts the footprint from the map's cells and so confirms that all seven lie on the area
        // before the value is compared.
        for (const auto& [x, y] : kit.AreaByCells())
            covered += kit.world.Cell(x, y).GetBuildingID() == house->m_id;
        ASSERT_EQ(covered, 7);
        EXPECT_EQ(tribe.GetBuildingsValue(), c.expected) << c.value;
    }
    // Partly off the area: only the covered area cells count.
    UserTribeKit kit(24, 24);
    kit.Tribe().ExpandInfluence(10, 13, 1, false);
    const auto house = boost::dynamic_pointer_cast<Building>(
        kit.world.Gom().CreateObject(ObjInfo("Hut", "Longhouse"), 10, 11, -1));
    ASSERT_TRUE(house);
    // 70 divides by seven without a remainder, so each covered cell is worth exactly 10 and
    // truncation plays no part.
    house->m_value = 70;
    int covered = 0;
    for (const auto& [x, y] : kit.AreaByCells())
        covered += kit.world.Cell(x, y).GetBuildingID() == house->m_id;
    // These two guards keep the case meaningful: with no cell covered, or all seven, it would not
    // show a partly covered building.
    ASSERT_GT(covered, 0);
    ASSERT_LT(covered, 7);
    EXPECT_EQ(kit.Tribe().GetBuildingsValue(), 10 * covered);
}

TEST(Prosperity, TheChancesFollowMembersProsperityAndHours)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    // Nomads: 10 member ids, living or not: a base of trunc(100 x 10^1.2) = 1584.
    for (int id = 1001; id <= 1010; ++id)
        tribe.AddMember(id);
    struct Nomads {
        int prosperity, hours;
        float chance;
    };
    // The chance is the prosperity above the base in thousandths, divided by the hours: (2584 -
    // 1584) / 1000 = 1, and half of that for two hours. At 1500, below the base, it is held at 0
    // and does not go negative.
    for (const Nomads& c : {Nomads{1500, 1, 0.f}, Nomads{2584, 1, 1.f}, Nomads{2584, 2, 0.5f}}) {
        tribe.SetProsperity(c.prosperity);
        EXPECT_FLOAT_EQ(tribe.GetNomadChance(c.hours), c.chance) << c.prosperity << " " << c.hours;
    }
    tribe.AddNomadModifier(-0.25f);
    EXPECT_FLOAT_EQ(tribe.GetNomadChance(1), 0.75f);
    // Modifiers add up: -0.25 + 0.5 = 0.25. Only a sum below 0 lowers the chance, so it returns to
    // its full value and not beyond.
    tribe.AddNomadModifier(0.5f); // above 0: no effect
    EXPECT_FLOAT_EQ(tribe.GetNomadChance(1), 1.f);

    // Births: 10 ids, 2 of them pregnant Humans: a base of trunc(100 x 12^1.15) = 1742.
    UserTribeKit births;
    UserTribe& ours = births.Tribe();
    // These two must be real humans, since a bare id cannot be pregnant. Each counts once as a
    // member and once more for the pregnancy, so the base uses 10 + 2 = 12.
    for (int i = 0; i < 2; ++i)
        Member(births, 3 + i, 3)->StartPregnancy();
    for (int id = 2001; id <= 2008; ++id)
        ours.AddMember(id);
    ASSERT_EQ(ours.GetPopulation(), 10);
    EXPECT_EQ(int(100.0 * std::pow(12.0, 1.15)), 1742);
    ours.SetProsperity(2000);
    // (2000 - 1742) / 1000 = 0.258, and half of it for two hours.
    EXPECT_NEAR(ours.GetProcreateChance(1), 0.258f, 1e-5f);
    EXPECT_NEAR(ours.GetProcreateChance(2), 0.129f, 1e-5f);
    ours.AddProcreateModifier(-0.12f);
    // The modifier scales the chance and is not subtracted from it: 0.258 x 0.88 is about 0.227,
    // where a subtraction would give 0.138.
    EXPECT_NEAR(ours.GetProcreateChance(1), 0.258f * 0.88f, 1e-5f);
    ours.SetProsperity(1700);
    EXPECT_FLOAT_EQ(ours.GetProcreateChance(1), 0.f);
}

TEST(Prosperity, TheShamanIsInitiatedOnceFromTheMapUnit)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    const std::vector<boost::shared_ptr<Human>> members = {Member(kit, 3, 3), Member(kit, 4, 3),
                                                           Member(kit, 5, 3)};
    // One below the threshold: no shaman is called and no draw is made.
    tribe.SetProsperity(1999);
    int draws = kit.world.Rand().m_mapRand.GetCalls();
    tribe.UpdateProsperity();
    EXPECT_EQ(kit.world.Rand().m_mapRand.GetCalls(), draws);
    EXPECT_FALSE(tribe.HasShaman());

    tribe.SetProsperity(2000);
    // The unit is copied before the update so that the copy foretells the choice. The draw is
    // taken modulo the number of member objects, so their order decides who is chosen.
    RandUnit next = kit.world.Rand().m_mapRand;
    const std::vector<boost::shared_ptr<VGO>> living = tribe.GetMemberObjects();
    const boost::shared_ptr<VGO> chosen = living[std::size_t(next.Next()) % living.size()];
    tribe.UpdateProsperity();
    EXPECT_TRUE(tribe.HasShaman());
    // Adding up the flags shows that exactly one member was initiated; the check after it shows
    // that it is the one foretold.
    int initiated = 0;
    for (const auto& member : members)
        initiated += member->m_career.GetFlag();
    EXPECT_EQ(initiated, 1);
    EXPECT_TRUE(boost::dynamic_pointer_cast<Human>(chosen)->m_career.GetFlag());
    EXPECT_EQ(CountLines(kit.world.Log(), "Setting shaman initiated: " + chosen->GetName()), 1)
        << kit.world.Log();
    const std::vector<std::string> texts = kit.world.EventTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts.front().find(chosen->GetName()), std::string::npos) << texts.front();
    // The placeholder must be gone from the text, replaced by the member's name.
    EXPECT_EQ(texts.front().find("[name]"), std::string::npos);

    // Prosperity at 2000 again: the shaman lives, nobody else is called and nothing is drawn.
    tribe.SetProsperity(2000);
    draws = kit.world.Rand().m_mapRand.GetCalls();
    tribe.UpdateProsperity();
    EXPECT_EQ(kit.world.Rand().m_mapRand.GetCalls(), draws);
    EXPECT_EQ(kit.world.EventTexts().size(), 1u);
}

TEST(Prosperity, WithoutMembersTheShamansDrawIsMadeAndNobodyIsCalled)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    for (int i = 0; i < 2; ++i) {
        // Set on each pass, because the update overwrites it. As nobody could be called, there is
        // still no shaman, and the second update draws once more.
        tribe.SetProsperity(2500);
        const int draws = kit.world.Rand().m_mapRand.GetCalls();
        tribe.UpdateProsperity();
        EXPECT_EQ(kit.world.Rand().m_mapRand.GetCalls(), draws + 1);
    }
    EXPECT_TRUE(kit.world.EventTexts().empty());
    EXPECT_EQ(CountLines(kit.world.Log(), "Setting shaman initiated"), 0);
}

// Every 45 ticks prosperity, every 300 the hourly records; on 900 both, prosperity first. The
// death modifiers drift 0.01 an hour towards 0.
TEST(Prosperity, TheTickUpdatesProsperityAndTheHoursRecords)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    testing_support::TestWorld& world = kit.world;
    tribe.ExpandInfluence(10, 10, 2, false);
    world.Gom().CreateObject(ObjInfo("Trinket", "Bead"), 10, 10, -1);
    world.Gom().CreateObject(ObjInfo("Berries", "Red"), 10, 11, -1);
    // The bead is worth 20, the berry 2, and the berry feeds 3.
    const int worth = 20 + 2 + 3;
    tribe.AddNomadModifier(-0.25f);
    tribe.AddProcreateModifier(0.005f);
    // The clock jumps straight to the tick and Update runs once there, so the ticks between are
    // not played. Ticks must be given in rising order.
    const auto tickTo = [&](int tick) {
        world.Clock().Advance(tick - world.Clock().GetTick());
        tribe.Update(&world.Gom(), &world.Map());
    };
    // The 5 is a marker that differs from the computed 25: as long as it stands, no update has
    // taken place.
    tribe.SetProsperity(5);
    tickTo(44);
    EXPECT_EQ(tribe.GetProsperity(), 5);
    tickTo(45);
    EXPECT_EQ(tribe.GetProsperity(), worth);
    tribe.SetProsperity(5);
    tickTo(300); // an hour, no prosperity update
    EXPECT_EQ(tribe.GetProsperity(), 5);
    {
        // The histories are read under the tribe mutex. The block ends before the clock moves on,
        // so the lock is not held during the next Update.
        TribeM::Guard guard(TribeM::GetMutex());
        ASSERT_FALSE(tribe.GetProsperityHistory()->GetPoints().empty());
        EXPECT_FLOAT_EQ(tribe.GetProsperityHistory()->GetPoints().back().second, 5.f);
        ASSERT_EQ(tribe.m_tracker.GetFoodHistory()->GetPoints().size(), 1u);
        // One berry makes one food item, so the record is the count and not the food's value of 3.
        EXPECT_FLOAT_EQ(tribe.m_tracker.GetFoodHistory()->GetPoints().back().second, 1.f);
        EXPECT_EQ(tribe.m_tracker.GetHuntHistory()->GetPoints().size(), 1u);
    }
    // One hour has passed: -0.25 + 0.01.
    EXPECT_FLOAT_EQ(tribe.GetNomadModifier(), -0.24f);
    EXPECT_FLOAT_EQ(tribe.GetProcreateModifier(), -0.005f); // crossed 0: it alternates
    // 900 is 20 x 45 and 3 x 300. The record holds 25 and not the marker 5, which shows that
    // prosperity was computed before it was recorded. Tick 600 was jumped over, so the food
    // history has two points, not three.
    tickTo(900);
    {
        TribeM::Guard guard(TribeM::GetMutex());
        EXPECT_FLOAT_EQ(tribe.GetProsperityHistory()->GetPoints().back().second, float(worth));
        EXPECT_EQ(tribe.m_tracker.GetFoodHistory()->GetPoints().size(), 2u);
    }
    EXPECT_FLOAT_EQ(tribe.GetNomadModifier(), -0.23f);
    // The step is a fixed 0.01 and does not stop at 0, so a modifier of 0.005 swings between the
    // two signs.
    EXPECT_FLOAT_EQ(tribe.GetProcreateModifier(), 0.005f);
}

TEST(Prosperity, ThresholdsKnowOnlyTheShaman)
{
    UserTribeKit kit;
    EXPECT_EQ(UserTribe::GetProsperityThreshold("Shaman"), 2000);
    // An unknown name gives 0 and an alert in the log. That makes it a threshold which a new tribe
    // with no prosperity already meets, while the 2000 for the shaman is out of its reach.
    EXPECT_EQ(UserTribe::GetProsperityThreshold("Chief"), 0);
    EXPECT_EQ(CountLines(kit.world.Log(), "ALERT: Prosperity type not covered"), 1);
    EXPECT_TRUE(kit.Tribe().HasProsperityFor("Chief"));
    EXPECT_FALSE(kit.Tribe().HasProsperityFor("Shaman"));
}
