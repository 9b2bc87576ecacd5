// The build page of the side sub-menu over a small building sheet: the tiers with the third one
// locked, which entries each tier lists, the tooltips, and a click that chooses the building and
// opens the image picker. Over the shipped sheet, every building tells its value and fits its row.

#include "PanelWindowKit.h"

#include "events/AchieveMg.h"
#include "events/Objective.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using panel_test::PanelWindowKit;

namespace {

// Tier 0: Grass Hut and the flag that is no number; tier 1: the 1.9 group; tier 2: the totem.
// "Shed" is not buildable, "Store" names no flag at all.
const char* const kSheet = R"(<buildings>
  <Hut type="obj">
    <stats><buildable>1</buildable><value>12</value></stats>
    <image><default>HutGrass</default></image>
    <Grass type="obj">
      <image><default>HutGrass</default></image>
      <tipString>A small hut of grass and twigs for two sleepers</tipString>
      <craft><material><type>Wood</type><name>Twig</name><amount>4</amount></material></craft>
    </Grass>
    <Long type="obj"><stats><group>1.9</group><overSize>1</overSize></stats>
      <image><default>HutLonghouse</default></image></Long>
    <Shed type="obj"><stats><buildable>0</buildable></stats></Shed>
    <Odd type="obj"><stats><buildable>yes</buildable></stats></Odd>
  </Hut>
  <Pit type="obj">
    <Store type="obj"><image><default>PitStorage</default></image></Store>
  </Pit>
  <Totem type="obj">
    <stats><buildable>1</buildable><group>2</group><unique>1</unique><isSoil>1</isSoil></stats>
    <Big type="obj"><image><defaultUI>Button48x48</defaultUI><default>MonumentTotem</default></image></Big>
  </Totem>
</buildings>)";

// The first win step done: the third tier opens.
void UnlockTierTwo(testing_support::TestWorld& world)
{
    // The achievement is recognised by its name, so the name is set before it is inserted; what it
    // counts doesn't matter, since it is completed directly by its id. The tests open the menu
    // after calling this, so that the page is built with the third tier open.
    Achievement first =
        Achievement::MakeCategoryCount(ObjType::eUndefined, AchievementType::eProsperity, 0, "");
    first.SetName("AchieveFirstToWin");
    world.Achievements().InsertObjective(first, EventGeneric(), 0);
    world.Achievements().CompleteObjective(first.GetID());
}

// Swaps in the small sheet while the kit is being built, before any menu is opened, so the build
// page lists these buildings and not the shipped ones.
struct BuildKit : PanelWindowKit {
    BuildKit()
    {
        XMLStore& store = world.Store();
        world.UseSheet(store.m_buildingSheet, store.m_buildingEntries, kSheet);
    }
    // The leading colons are needed: the member hides the free function of the same name, and
    // without them the call would look for a member that takes a world.
    void UnlockTierTwo() { ::UnlockTierTwo(world); }
};

// The values come in the order of the rows, so comparing the whole vector checks both which
// buildings are listed and how they are ordered.
std::vector<ObjInfo> Listed(const SideSubMenu& menu)
{
    return menu.GetBuildList().GetValues();
}

const ButtonText* Tier(const SideSubMenu& menu, int tier)
{
    return menu.GetTierList().FindItem(tier).button;
}

} // namespace

TEST(BuildList, TiersListTheirBuildableEntriesAndTheThirdWaitsForTheFirstWin)
{
    BuildKit k;
    SideSubMenu& menu = k.OpenMenu(6);
    EXPECT_EQ(menu.GetTier(), 0);
    // The button of the tier being shown is dimmed, while a locked tier is disabled; the two
    // states are checked apart because only the second one refuses clicks.
    EXPECT_TRUE(Tier(menu, 0)->IsDimmed());
    EXPECT_TRUE(Tier(menu, 2)->IsDisabled());
    EXPECT_EQ(Tier(menu, 1)->GetTip(), "Tier 1: the longhouse, pitfalls, the altar and walls");
    // Shed is left out by its flag of 0, which overrides the 1 of its type, and Long by its tier.
    // Odd stays although its flag is the word "yes": a flag that is no number still counts as set.
    EXPECT_EQ(Listed(menu), (std::vector<ObjInfo>{{"Hut", "Grass"}, {"Hut", "Odd"}}));
    const ButtonText* grass = menu.GetBuildList().FindItem(ObjInfo("Hut", "Grass")).button;
    EXPECT_EQ(grass->GetLabel(), "Grass Hut");

    k.ClickOn(Tier(menu, 1));
    EXPECT_EQ(menu.GetTier(), 1);
    // The group of 1.9 lands in tier 1 because the fraction is dropped; rounding would have put
    // the longhouse into the locked tier 2.
    EXPECT_EQ(Listed(menu), std::vector<ObjInfo>{ObjInfo("Hut", "Long")});
    EXPECT_TRUE(Tier(menu, 1)->IsDimmed());
    EXPECT_FALSE(Tier(menu, 0)->IsDimmed());

    // The locked tier takes no click: the list stays.
    k.ClickOn(Tier(menu, 2));
    EXPECT_EQ(menu.GetTier(), 1);
    EXPECT_EQ(Listed(menu), std::vector<ObjInfo>{ObjInfo("Hut", "Long")});

    k.UnlockTierTwo();
    // The menu is opened again after the unlock and the tier button is looked up afresh in it.
    SideSubMenu& unlocked = k.OpenMenu(6);
    EXPECT_FALSE(Tier(unlocked, 2)->IsDisabled());
    k.ClickOn(Tier(unlocked, 2));
    // Big itself has neither a buildable flag nor a group; both come from the Totem entry above
    // it.
    EXPECT_EQ(Listed(unlocked), std::vector<ObjInfo>{ObjInfo("Totem", "Big")});
}

TEST(BuildList, ATooltipReadsDescriptionTipRecipeAndValue)
{
    BuildKit k;
    SideSubMenu& menu = k.OpenMenu(6);
    const ButtonText* grass = menu.GetBuildList().FindItem(ObjInfo("Hut", "Grass")).button;
    // The parts follow in a fixed order: label, wrapped description, recipe and value, with an
    // empty line before the recipe and before the value. The description breaks after "grass and",
    // between words. The value of 12 is taken from the Hut type, as Grass gives none of its own.
    EXPECT_EQ(grass->GetTip(), "Grass Hut\n"
                               "A small hut of grass and\ntwigs for two sleepers\n"
                               "\n"
                               "===Requires:===\nAbility:\n None\nMaterials:\n 100% chance\n"
                               "  Twig Wood         x4\nBase Time:\n 0.0 hours\n"
                               "\n"
                               "Value: 12");
    k.clicker.MoveTo(PanelWindowKit::Middle(*grass));
    k.Hud().m_uiState.UpdateTooltips(&k.clicker);
    const std::vector<std::string> shown = k.Hud().GetTooltips();
    // Guards the call to back() below, which must not be made on an empty list. The button's tip
    // is expected last, so other tooltips may stand before it.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), grass->GetTip());
}

TEST(BuildList, AClickChoosesTheBuildingAndOpensItsPicker)
{
    BuildKit k;
    SideSubMenu& menu = k.OpenMenu(6);
    EXPECT_FALSE(menu.HasBuilding());
    k.ClickOn(menu.GetBuildList().FindItem(ObjInfo("Hut", "Grass")).button);
    ButtonConfig choice = menu.GetBuildChoice();
    EXPECT_EQ(choice.type, "Hut");
    EXPECT_EQ(choice.name, "Grass");
    // Neither Hut nor Grass sets these flags, so a missing flag reads as false.
    EXPECT_FALSE(choice.overSize || choice.isSoil || choice.unique);
    ASSERT_TRUE(k.Hud().m_manageBar.IsPickerOpen());
    // The picker offers exactly the images the sheet names for this building, and the cursor takes
    // the first of them at once.
    EXPECT_EQ(k.Hud().m_manageBar.GetPicker()->GetList().GetValues(),
              std::vector<std::string>{"HutGrass"});
    EXPECT_EQ(k.clicker.GetCursorImage(), "HutGrass");
    k.Shoot("sub_build_picker");

    k.UnlockTierTwo();
    SideSubMenu& again = k.OpenMenu(6);
    k.ClickOn(Tier(again, 2));
    k.ClickOn(again.GetBuildList().FindItem(ObjInfo("Totem", "Big")).button);
    choice = again.GetBuildChoice();
    EXPECT_EQ(choice.type + " " + choice.name, "Totem Big");
    EXPECT_FALSE(choice.overSize);
    // Both flags are set on the Totem type and reach Big from there, just as its tier does.
    EXPECT_TRUE(choice.isSoil && choice.unique);
    // Big also names a defaultUI image, Button48x48, but the picker lists only the default one.
    EXPECT_EQ(k.Hud().m_manageBar.GetPicker()->GetList().GetValues(),
              std::vector<std::string>{"MonumentTotem"});
}

TEST(BuildList, TheHoveredBuildingIsTinted)
{
    BuildKit k;
    SideSubMenu& menu = k.OpenMenu(6);
    const ButtonText* grass = menu.GetBuildList().FindItem(ObjInfo("Hut", "Grass")).button;
    const ButtonText* odd = menu.GetBuildList().FindItem(ObjInfo("Hut", "Odd")).button;
    k.clicker.MoveTo(PanelWindowKit::Middle(*odd));
    // Moving the cursor alone changes no colour; the tint is set while the HUD handles an event,
    // and an empty one will do, since only the cursor's position matters.
    k.Hud().OnEvent(&k.clicker, sf::Event());
    EXPECT_EQ(odd->GetColour(), sf::Color(220, 220, 220, 255));
    EXPECT_EQ(odd->GetTextColour(), sf::Color(220, 220, 220, 255));
    EXPECT_EQ(grass->GetColour(), sf::Color::White);
    k.clicker.MoveTo(PanelWindowKit::Middle(*grass));
    k.Hud().OnEvent(&k.clicker, sf::Event());
    // The tint moves with the cursor: the row that was left goes back to white in the same pass
    // that tints the new one.
    EXPECT_EQ(odd->GetColour(), sf::Color::White);
    EXPECT_EQ(grass->GetColour(), sf::Color(220, 220, 220, 255));
}

// Each shipped building of every tier ends its tooltip with the prosperity it adds, and its
// picture stays within its row of the list (an oversize one shows its small picture).
TEST(BuildingTips, EveryBuildingTellsItsValueAndFitsItsRow)
{
    // Uses the plain kit, without the small sheet, so that the shipped buildings are listed.
    PanelWindowKit k;
    // Must come before the menu is opened. With the third tier still locked, the click on it would
    // leave tier 1 showing, whose buildings would be collected twice while those of tier 2 would
    // be absent.
    UnlockTierTwo(k.world);
    SideSubMenu& menu = k.OpenMenu(6);
    std::vector<ObjInfo> listed;
    for (int tier = 0; tier < 3; ++tier) {
        k.ClickOn(Tier(menu, tier));
        const auto& list = menu.GetBuildList();
        for (const auto& entry : list.GetItems()) {
            SCOPED_TRACE(entry.value.GetDesc());
            listed.push_back(entry.value);
            const std::string tip = entry.button->GetTip();
            // Searching from the end finds the last value line, even if the description has
            // similar words. The marker is 8 characters long, counting the line break and the
            // space, so the number starts at 8 past it.
            const std::string::size_type at = tip.rfind("\nValue: ");
            ASSERT_NE(at, std::string::npos) << tip;
            const std::string value = tip.substr(at + 8);
            EXPECT_FALSE(value.empty());
            // Digits alone up to the end of the text also show that nothing follows the value.
            EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << value;
            EXPECT_GT(std::atoi(value.c_str()), 0);
            // The spacing of the list is the room for one row, so a larger button would run into
            // its neighbours.
            EXPECT_LE(entry.button->GetSize().y, list.m_spacingY);
            EXPECT_LE(entry.button->GetSize().x, list.m_spacingX);
        }
    }
    const XMLStore& store = k.world.Store();
    std::vector<ObjInfo> buildable;
    // Builds the expected list straight from the sheet, without the menu, so a building that no
    // tier shows is noticed.
    for (const ObjInfo& kind : store.m_buildingEntries) {
        if (ReadCCCCFloat(store.m_buildingSheet, kind.m_type, kind.m_name, "stats", "buildable"))
            buildable.push_back(kind);
    }
    // The collected list is grouped by tier and the other follows the sheet, so both are sorted by
    // description before they are compared. Equality then rules out missing buildings as well as
    // repeated ones.
    const auto byName = [](const ObjInfo& a, const ObjInfo& b) {
        return a.GetDesc() < b.GetDesc();
    };
    std::sort(listed.begin(), listed.end(), byName);
    std::sort(buildable.begin(), buildable.end(), byName);
    EXPECT_EQ(listed, buildable);
}
