// The side sub-menu driven by clicks where its layout put the buttons: the page of each mode, the
// designations with their overlay and cursor, the display switches, the stockpile page and the
// attempts sliders.

#include "PanelWindowKit.h"

#include "tribes/TribeM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <vector>

using panel_test::PanelWindowKit;

namespace {

std::vector<std::string> Labels(const ButtonList<ButtonText, int>& list)
{
    std::vector<std::string> labels;
    for (const auto& entry : list.GetItems())
        labels.push_back(entry.button != nullptr ? entry.button->GetLabel() : "<none>");
    return labels;
}

// Looks a button up by the mode it sets, not by its place in the list. The list keeps the button,
// so look it up again after a click that changes the page.
const ButtonText* ModeButton(const SideSubMenu& menu, int mode)
{
    return menu.GetModeList().FindItem(mode).button;
}

const ButtonCheckBox* Box(const SideSubMenu& menu, const std::string& key)
{
    return menu.GetOptionList().FindItem(key).button;
}

} // namespace

TEST(SideSubMenu, EachModeOpensItsPage)
{
    // The starting values differ on purpose: 7 against 2 tells the two amounts apart, and a false
    // between two trues shows a stockpile box wired to a neighbour's flag. They are set before the
    // menu opens, since the boxes and sliders are read as first shown.
    PanelWindowKit k;
    UserTribe& tribe = k.Tribe();
    tribe.SetInfluenceDisplayed(true);
    tribe.SetStockpilesDisplayed(false);
    tribe.SetWorkAreasDisplayed(true);
    tribe.m_tracker.SetExtractAmount(7);
    tribe.m_tracker.SetGatherAmount(2);
    tribe.m_tracker.SetExGroundAllowed(false);

    // Each reference returned by OpenMenu is used up before the next OpenMenu call; keep it that
    // way when adding checks.
    SideSubMenu& designate = k.OpenMenu(14);
    EXPECT_EQ(
        Labels(designate.GetModeList()),
        (std::vector<std::string>{"Water Supply", "Work Area", "Stockpiles", "Expand Influence",
                                  "Movement", "Forbid Objects", "Allow Objects"}));
    // The values run parallel to the labels above and are not in numeric order: "Water Supply" is
    // 15, "Forbid Objects" is 12 and "Allow Objects" is 13.
    EXPECT_EQ(designate.GetModeList().GetValues(), (std::vector<int>{15, 18, 19, 22, 16, 12, 13}));
    EXPECT_EQ(ModeButton(designate, 12)->GetTip(),
              "Forbid tribe members from using all objects on a cell");
    EXPECT_TRUE(Box(designate, "DISPLAYINFLUENCE")->IsChecked());
    EXPECT_FALSE(Box(designate, "DISPLAYSTOCKPILES")->IsChecked());
    EXPECT_TRUE(Box(designate, "DISPLAYWORKAREAS")->IsChecked());
    EXPECT_EQ(designate.GetSlider(), nullptr);
    EXPECT_FALSE(designate.GetForbidObjects());
    k.Shoot("sub_designate");

    SideSubMenu& extract = k.OpenMenu(3);
    // Asserted rather than expected, because the next line dereferences the slider and the
    // designation page above has none.
    ASSERT_NE(extract.GetSlider(), nullptr);
    EXPECT_FLOAT_EQ(extract.GetSlider()->GetValue(), 7.f);
    EXPECT_EQ(extract.GetOptionList().GetValues(), std::vector<std::string>{"ExGroundAllowed"});
    EXPECT_FALSE(Box(extract, "ExGroundAllowed")->IsChecked());
    EXPECT_TRUE(extract.GetModeList().GetItems().empty());
    k.Shoot("sub_extract");

    SideSubMenu& gather = k.OpenMenu(8);
    ASSERT_NE(gather.GetSlider(), nullptr);
    EXPECT_FLOAT_EQ(gather.GetSlider()->GetValue(), 2.f);
    EXPECT_TRUE(gather.GetOptionList().GetItems().empty());
    k.Shoot("sub_gather");

    SideSubMenu& build = k.OpenMenu(6);
    EXPECT_EQ(build.GetTierList().GetValues(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(build.GetBuildList().GetItems().empty());
    EXPECT_TRUE(build.GetModeList().GetItems().empty());
    k.Shoot("sub_build");
}

// Each designation button sets its mode and cursor; the painting ones choose their overlay, the
// object ones the forbid flag and leave the overlay as it was.
TEST(SideSubMenu, DesignationButtonsSetModeFlagOverlayAndCursor)
{
    struct Case {
        int mode;
        bool forbid;
        const char* overlay; // "Height": left as it was
        const char* cursor;  // the "stateToImage" picture
    };
    const Case cases[] = {
        {12, true, "Height", "MouseHover"},
        {13, false, "Height", "MouseHover"},
        {15, false, "WaterSupply", "CursorWaterSupply"},
        {16, false, "MovementForbid", "CursorForbid"},
        {18, false, "WorkArea", "CursorWorkArea"},
        {22, false, "Influence", "MouseHover"},
        {19, false, "OSP", "CursorStockpile"},
    };
    // A new kit for each case keeps the mode, flag, overlay and cursor of one button from passing
    // for the work of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PanelWindowKit k;
        SideSubMenu& menu = k.OpenMenu(14);
        // The forbid flag is false when the menu opens, so mode 13 alone would prove nothing.
        // Clicking 12 first turns it on, and the false expected afterwards must then come from the
        // click on 13.
        if (c.mode == 13)
            k.ClickOn(ModeButton(menu, 12));
        // Set after the preparatory click and just before the tested one, so that "Height" still
        // standing afterwards means this click left the overlay alone.
        k.Hud().m_dataOverlay.SetMode("Height", false);
        k.ClickOn(ModeButton(menu, c.mode));
        EXPECT_EQ(k.Hud().GetMouseMode(), c.mode);
        EXPECT_EQ(menu.GetForbidObjects(), c.forbid);
        EXPECT_EQ(k.Hud().m_dataOverlay.GetMode(), c.overlay);
        EXPECT_EQ(k.clicker.GetCursorImage(), c.cursor);
        // Mode 19 replaces the mode buttons with the pile page, so it has no mode button left
        // whose dimming could be asked.
        if (c.mode != 19) {
            EXPECT_TRUE(ModeButton(menu, c.mode)->IsDimmed());
        }
    }
}

TEST(SideSubMenu, ADisplayBoxTogglesWithTheTribesFlag)
{
    PanelWindowKit k;
    k.Tribe().SetStockpilesDisplayed(true);
    SideSubMenu& menu = k.OpenMenu(14);
    // The flag starts as true, so the first click must give false and the second true again. The
    // box is looked up anew for every check, and both it and the tribe's flag have to follow.
    for (bool expected : {false, true}) {
        k.ClickOn(Box(menu, "DISPLAYSTOCKPILES"));
        EXPECT_EQ(Box(menu, "DISPLAYSTOCKPILES")->IsChecked(), expected);
        EXPECT_EQ(k.Tribe().IsStockpilesDisplayed(), expected);
    }
    // The other flags stay.
    EXPECT_EQ(Box(menu, "DISPLAYWORKAREAS")->IsChecked(), k.Tribe().IsWorkAreasDisplayed());
}

TEST(SideSubMenu, WithoutPilesTheStockpilePageSaysWhereToMakeThem)
{
    // Built with false, the kit has a tribe without piles; the kits built without an argument have
    // at least the default one.
    PanelWindowKit k(false);
    SideSubMenu& menu = k.OpenMenu(14);
    k.ClickOn(ModeButton(menu, 19));
    EXPECT_TRUE(menu.GetStockpileList().GetItems().empty());
    // With nothing to list, the title carries the advice, including its line breaks and the spaces
    // before them.
    EXPECT_EQ(menu.GetStockpileList().Title().getString().toAnsiString(),
              "No stockpiles \ncreated. \nUse the \n'Stockpiles' tab");
    EXPECT_TRUE(menu.GetModeList().GetItems().empty());
    EXPECT_TRUE(menu.GetOptionList().GetItems().empty());
    k.Shoot("sub_stockpiles_none");
}

TEST(SideSubMenu, TheStockpilePageListsThePilesAndChoosesOne)
{
    PanelWindowKit k;
    UserTribe& tribe = k.Tribe();
    // The default pile exists before the test makes its own two, so the page is expected to list
    // three, in the order default, first, second.
    const int food = tribe.GetDefaultStockpile();
    const int first = tribe.CreateStockpile();
    const int second = tribe.CreateStockpile();
    tribe.RenameStockpile(second, "Wood pile");
    // Choosing a pile other than the default one shows that the dimmed button follows the tribe's
    // selection and not the first entry.
    tribe.SetSelectedStockpile(first);
    SideSubMenu& menu = k.OpenMenu(14);
    k.ClickOn(ModeButton(menu, 19));
    const auto& piles = menu.GetStockpileList();
    EXPECT_EQ(piles.GetValues(), (std::vector<int>{food, first, second}));
    EXPECT_EQ(piles.FindItem(second).button->GetLabel(), "Wood pile");
    EXPECT_TRUE(piles.FindItem(first).button->IsDimmed());
    EXPECT_FALSE(piles.FindItem(second).button->IsDimmed());
    // The press on "Stockpiles" chose no pile, though one now lies under it.
    EXPECT_EQ(tribe.GetSelectedStockpile(), first);
    k.Shoot("sub_stockpiles");

    // Choosing a pile moves the dimming from the first button to the second and keeps mode 19, so
    // painting can go on with the new pile.
    k.ClickOn(piles.FindItem(second).button);
    EXPECT_EQ(tribe.GetSelectedStockpile(), second);
    EXPECT_TRUE(piles.FindItem(second).button->IsDimmed());
    EXPECT_FALSE(piles.FindItem(first).button->IsDimmed());
    EXPECT_EQ(k.Hud().GetMouseMode(), 19);
}

// The stock panel hands a pile over: mode 19 and the pile page twice in a row, each time with
// fresh scroll buttons in place of the old (run under the address sanitizer for the leak).
TEST(SideSubMenu, TheHandOverShowsThePilePageTwiceWithOnePairOfScrollButtons)
{
    PanelWindowKit k;
    const int pile = k.Tribe().CreateStockpile();
    SideSubMenu& menu = k.OpenMenu(14);
    // The mode is set before the page is shown, as in the hand-over; ShowStockpiles then gets the
    // pile that has to appear chosen.
    menu.SetState(19);
    menu.ShowStockpiles(pile);
    menu.ShowStockpiles(pile);
    EXPECT_NE(menu.GetStockpileList().GetButtonUp(), nullptr);
    EXPECT_NE(menu.GetStockpileList().GetButtonDown(), nullptr);
    const std::vector<int> values = menu.GetStockpileList().GetValues();
    // The second call must start from an emptied list: if it merely added its entries, this pile
    // would be counted twice.
    EXPECT_EQ(std::count(values.begin(), values.end(), pile), 1);
    EXPECT_TRUE(menu.GetStockpileList().FindItem(pile).button->IsDimmed());
}

// The attempts slider stores whole numbers, the ends of the bar 0 and 10.
TEST(SideSubMenu, TheAttemptsSliderReachesTheTracker)
{
    for (int mode : {3, 8}) {
        SCOPED_TRACE(mode);
        PanelWindowKit k;
        SideSubMenu& menu = k.OpenMenu(mode);
        const sf::FloatRect bar = menu.GetSlider()->GetGlobalBounds();
        // Reads the amount that belongs to the mode under test, so a slider that wrote to the
        // other amount would fail.
        const auto stored = [&] {
            return mode == 3 ? k.Tribe().m_tracker.GetExtractAmount()
                             : k.Tribe().m_tracker.GetGatherAmount();
        };
        const float y = bar.top + bar.height / 2;
        // On a bar running from 0 to 10 over its width, 0.43 stands for 4.3 and is stored as 4.
        // The ends are tried one pixel inside so the pointer stays on the bar; just short of the
        // right end must still give 10, not 9.
        for (const auto& [x, expected] :
             std::vector<std::pair<float, int>>{{bar.left + 1, 0},
                                                {bar.left + bar.width - 1, 10},
                                                {bar.left + bar.width * 0.43f, 4}}) {
            k.clicker.MoveTo(sf::Vector2f(x, y));
            // The slider is driven through the held-mouse call alone, without a click before it.
            menu.HandleMouseHeld(&k.clicker);
            EXPECT_EQ(stored(), expected) << x;
        }
    }
}

TEST(SideSubMenu, UncheckingAllowDiggingStopsGroundExtraction)
{
    PanelWindowKit k;
    // Turned on before the menu opens, so that the box starts checked and the click has something
    // to take away.
    k.Tribe().m_tracker.SetExGroundAllowed(true);
    SideSubMenu& menu = k.OpenMenu(3);
    k.ClickOn(Box(menu, "ExGroundAllowed"));
    EXPECT_FALSE(k.Tribe().m_tracker.GetExGroundAllowed());
    EXPECT_FALSE(Box(menu, "ExGroundAllowed")->IsChecked());
}

TEST(SideSubMenu, LeavingTheModeDeletesTheMenuAndClearsTheOverlay)
{
    PanelWindowKit k;
    SideSubMenu& menu = k.OpenMenu(14);
    k.ClickOn(ModeButton(menu, 15));
    // Confirms that an overlay was on, without which the empty mode at the end would prove
    // nothing.
    EXPECT_EQ(k.Hud().m_dataOverlay.GetMode(), "WaterSupply");
    // The menu is gone after this call, so the reference to it must not be used any more; the last
    // checks go through the HUD instead.
    k.Hud().m_uiState.ExitSubMenu();
    EXPECT_EQ(k.Hud().m_uiState.GetSubMenu(), nullptr);
    EXPECT_EQ(k.Hud().m_dataOverlay.GetMode(), "");
}
