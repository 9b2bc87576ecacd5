/*
 * Exercises a list that lays out buttons in a paged grid and ties each to a value. Entries fill
 * the grid in order; SetPosition places the current page, ScrollPage or the scroll buttons change
 * it, and a click or hover is answered with the entry under the cursor. The last clicked or
 * selected entry is remembered until it is removed or replaced. Removing an entry hands its button
 * back to the caller, so the tests copy the entry first and delete the button themselves.
 */
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include "WidgetKit.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

using widget_test::WidgetKit;

namespace {

using List = ButtonList<Button, int>;

// Entries valued 1..count on the picture.
void Fill(List& list, WidgetKit& kit, int count, const std::string& image = "Button24x24")
{
    for (int v = 1; v <= count; ++v)
        list.AddItem(Button::Create(image, &kit.art), v);
}

// The value must be in the list and have a button, since the pointer is used unchecked.
sf::Vector2f At(const List& list, int value)
{
    return list.FindItem(value).button->GetPosition();
}

// The values of the entries on the page shown.
std::vector<int> Shown(const List& list)
{
    std::vector<int> values;
    for (std::size_t k = 0; k < list.GetItems().size(); ++k)
        if (list.IsOnPage(k))
            values.push_back(list.GetItems()[k].value);
    return values;
}

} // namespace

// Eight rows by two columns hold 16 entries, so the 17th opens a second page. Entries run down a
// column first: entry 8 is at 92 + 7 x 24 = 260, and entry 9 starts the next column at 100 + 192 =
// 292.
TEST(ButtonList, VerticalColumnsUnderATitleWithScrollButtons)
{
    WidgetKit kit;
    List list;
    list.m_rows = 8;
    list.m_columns = 2;
    list.m_spacingX = 192;
    list.m_spacingY = 24;
    list.Init(&kit.art, "Stock", true);
    Fill(list, kit, 17);
    list.SetPosition(100, 50, 1);
    // Title height 34 + 8.
    EXPECT_EQ(At(list, 1), sf::Vector2f(100, 92));
    EXPECT_EQ(At(list, 8), sf::Vector2f(100, 260));
    EXPECT_EQ(At(list, 9), sf::Vector2f(292, 92));
    EXPECT_EQ(At(list, 16), sf::Vector2f(292, 260));
    EXPECT_EQ(Shown(list).back(), 16); // 17 is on page 1
    EXPECT_EQ(list.GetButtonUp()->GetPosition(), sf::Vector2f(388, 92));
    EXPECT_EQ(list.GetButtonDown()->GetPosition(), sf::Vector2f(388, 92 + 32));

    // Built again with scroll buttons, as panels do on every rebuild: the old pair goes.
    list.Init(&kit.art, "Stock", true);
    // Clear drops the entries but not the title or the scroll buttons, so a panel can refill the
    // list without another Init.
    list.Clear();
    EXPECT_EQ(list.Title().getString(), "Stock");
    EXPECT_NE(list.GetButtonUp(), nullptr);
    EXPECT_TRUE(list.GetItems().empty());
}

TEST(ButtonList, HorizontalLinesStepsFromSizeAndRightTitle)
{
    WidgetKit kit;
    List lines;
    // In a horizontal list m_rows counts the entries along a line and m_columns the lines. Entry 5
    // has index 4, so it is at 4 % 3 = 1 step across and 4 / 3 = 1 line down; at scale 2 that is
    // (80, 60).
    lines.m_horizontal = true;
    lines.m_rows = 3;
    lines.m_columns = 2;
    lines.m_spacingX = 40;
    lines.m_spacingY = 30;
    Fill(lines, kit, 7);
    lines.SetPosition(0, 0, 2);
    const std::vector<sf::Vector2f> expected = {{0, 0},  {80, 0},  {160, 0},
                                                {0, 60}, {80, 60}, {160, 60}};
    for (int v = 1; v <= 6; ++v)
        EXPECT_EQ(At(lines, v), expected[v - 1]) << v;
    // -1 turns to the next page. Laid out again, entry 7 takes the first slot there, the same
    // place entry 1 has on page 0.
    lines.ScrollPage(-1);
    lines.SetPosition(0, 0, 2);
    EXPECT_EQ(At(lines, 7), sf::Vector2f(0, 0));

    // No spacing is set here, so the step comes from the button's own height: 32 x 1.5 = 48.
    List stack;
    Fill(stack, kit, 3, "Button128x32");
    stack.SetPosition(10, 10, 1.5f);
    EXPECT_EQ(At(stack, 2) - At(stack, 1), sf::Vector2f(0, 48));
    EXPECT_EQ(At(stack, 3) - At(stack, 2), sf::Vector2f(0, 48));

    List titled;
    titled.m_rightTitle = true;
    titled.m_spacingX = 192;
    titled.Init(&kit.art, "Priorities", false);
    titled.SetPosition(10, 10, 1.5f);
    // Local bounds are free of the scale, which is applied once in the formula below. A title 60
    // wide would start at 10 + (192 - 60 - 12) x 1.5 = 190.
    const float w = titled.Title().getLocalBounds().width;
    EXPECT_FLOAT_EQ(titled.Title().getPosition().x, 10 + (192 - w - 12) * 1.5f);
}

// The sign of the argument is that of the scroll direction: -1 goes one page on, 1 goes one back
// and 0 stays. Seven entries at six to a page make pages 0 and 1, and steps past either end are
// ignored.
TEST(ButtonList, PagesStayWithinTheEntries)
{
    WidgetKit kit;
    List list;
    list.m_rows = 3;
    list.m_columns = 2;
    Fill(list, kit, 7);
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    list.ScrollPage(-1);
    EXPECT_EQ(Shown(list), std::vector<int>{7});
    list.ScrollPage(-1);
    EXPECT_EQ(list.GetPage(), 1);
    list.ScrollPage(0);
    EXPECT_EQ(list.GetPage(), 1);
    list.ScrollPage(1);
    list.ScrollPage(1);
    EXPECT_EQ(list.GetPage(), 0);
}

TEST(ButtonList, ScrollButtonsPageEvenWithoutARowHeight)
{
    // Twenty entries at eight to a page give pages 0, 1 and 2. A row height of 0 must not upset
    // the page turning, so the same clicks are run with and without one.
    for (float spacingY : {24.0f, 0.0f}) {
        SCOPED_TRACE(spacingY);
        WidgetKit kit;
        List list;
        list.m_rows = 8;
        list.m_spacingX = 192;
        list.m_spacingY = spacingY;
        list.Init(&kit.art, "", true);
        Fill(list, kit, 20);
        list.SetPosition(0, 0, 1);
        const sf::Vector2f down = list.GetButtonDown()->GetPosition() + sf::Vector2f(4, 4);
        kit.MoveTo(down.x, down.y);
        // A press on a scroll button turns the page inside this call and returns an empty entry,
        // so callers do not take it for a choice.
        EXPECT_EQ(list.GetClickedItem(kit.clicker), List::Entry());
        EXPECT_EQ(list.GetPage(), 1);
        list.GetClickedItem(kit.clicker);
        EXPECT_EQ(list.GetPage(), 2);
        list.GetClickedItem(kit.clicker);
        EXPECT_EQ(list.GetPage(), 2); // the last page
        const sf::Vector2f up = list.GetButtonUp()->GetPosition() + sf::Vector2f(4, 4);
        kit.MoveTo(up.x, up.y);
        list.GetClickedItem(kit.clicker);
        EXPECT_EQ(list.GetPage(), 1);
        // Three presses on the down button and one on the up button: the press on the last page
        // sounds although the page does not change.
        EXPECT_EQ(kit.Sounds().size(), 4u);
    }
}

TEST(ButtonList, ClicksFindTheShownPageAndSkipDisabledEntries)
{
    WidgetKit kit;
    List list;
    list.m_rows = 3;
    list.m_spacingY = 30;
    Fill(list, kit, 4);
    list.SetPosition(0, 0, 1);
    list.ScrollPage(-1);
    // Only the shown page is laid out, so two buttons now share a spot. The click must be decided
    // by page and not just by position.
    list.SetPosition(0, 0, 1); // entry 1 stays where page 1 puts entry 4
    ASSERT_EQ(At(list, 4), At(list, 1));
    kit.MoveTo(5, 5);
    EXPECT_EQ(list.GetClickedItem(kit.clicker).value, 4);
    EXPECT_EQ(list.GetClicked().value, 4);
    EXPECT_EQ(kit.Sounds().size(), 2u); // both sound

    list.FindItem(4).button->Disable();
    // A disabled button neither answers nor sounds, and the press leaves the remembered entry as
    // it was.
    EXPECT_EQ(list.GetClickedItem(kit.clicker), List::Entry());
    EXPECT_EQ(kit.Sounds().size(), 1u); // entry 1 sounds, but lies on another page
    EXPECT_EQ(list.GetClicked().value, 4);

    list.m_visible = false; // hidden lists still answer
    // Hovering differs from clicking: the entry under the cursor is reported even while its button
    // is disabled.
    EXPECT_EQ(list.GetHoveredItem(kit.clicker).value, 4);
    list.UpdateHover(kit.clicker);
    EXPECT_TRUE(list.FindItem(1).button->IsDimmed());  // whatever its page
    EXPECT_FALSE(list.FindItem(4).button->IsDimmed()); // disabled
    EXPECT_FALSE(list.FindItem(2).button->IsDimmed());
}

TEST(ButtonList, RemovalsShiftTheRestAndForgetTheClickedEntry)
{
    WidgetKit kit;
    List list;
    list.m_spacingY = 40;
    Fill(list, kit, 5);
    list.SetPosition(0, 0, 1.5f);
    // Steps are 40 x 1.5 = 60, so entry 3 begins at y = 120 and the cursor is 5 pixels inside it.
    kit.MoveTo(5, 125); // entry 3
    const List::Entry third = list.GetClickedItem(kit.clicker);
    ASSERT_EQ(third.value, 3);
    // Taking out the clicked entry also clears the remembered one, which would otherwise point to
    // a button the caller is about to delete.
    list.RemoveItem(third);
    EXPECT_EQ(list.GetClicked(), List::Entry());
    delete third.button; // the caller's, once
    EXPECT_EQ(list.GetValues(), (std::vector<int>{1, 2, 4, 5}));
    // RemoveItem moves the later entries up by one scaled step of 60; those before the gap, such
    // as entry 2, stay put.
    EXPECT_EQ(At(list, 4), sf::Vector2f(0, 180 - 60));
    EXPECT_EQ(At(list, 5), sf::Vector2f(0, 240 - 60));
    EXPECT_EQ(At(list, 2), sf::Vector2f(0, 60));

    // The entry is copied before the removal because the list gives up its pointer there, and the
    // button could not be deleted afterwards.
    const List::Entry second = list.FindItem(2);
    list.RemoveValue(2);
    delete second.button;
    // RemoveValue moves the rest by the plain spacing of 40, not by the scaled 60 of RemoveItem:
    // entry 4 goes from 120 to 80.
    EXPECT_EQ(At(list, 4), sf::Vector2f(0, 120 - 40)); // unscaled
    EXPECT_EQ(list.FindItem(4).button->GetScale(), 1.5f);
    list.RemoveValue(99);
    // An unknown value or entry changes nothing, so both calls leave the three remaining values in
    // order.
    list.RemoveItem(List::Entry{nullptr, 42});
    EXPECT_EQ(list.GetValues(), (std::vector<int>{1, 4, 5}));
}

TEST(ButtonList, AnEmptiedPageIsLeftByTheUpButton)
{
    WidgetKit kit;
    List list;
    list.m_rows = 3;
    list.m_columns = 2;
    list.m_spacingY = 30;
    list.Init(&kit.art, "", true);
    Fill(list, kit, 8);
    list.ScrollPage(-1);
    // Page 1 holds just 7 and 8. Removing them does not turn the page back, so the list is left on
    // a page without entries.
    for (int v : {7, 8}) {
        const List::Entry e = list.FindItem(v);
        list.RemoveValue(v);
        delete e.button;
    }
    list.SetPosition(0, 0, 1);
    EXPECT_TRUE(Shown(list).empty());
    kit.MoveTo(5, 5);
    // The buttons of page 0 still exist, but hovering must not find them while another page is
    // shown.
    EXPECT_EQ(list.GetHoveredItem(kit.clicker), List::Entry());
    const sf::Vector2f up = list.GetButtonUp()->GetPosition() + sf::Vector2f(4, 4);
    kit.MoveTo(up.x, up.y);
    list.GetClickedItem(kit.clicker);
    EXPECT_EQ(list.GetPage(), 0);
}

TEST(ButtonList, MovesSelectionsAndClearing)
{
    WidgetKit kit;
    List list;
    list.m_rows = 2;
    list.Init(&kit.art, "Notes", true);
    Fill(list, kit, 4);
    list.MoveToFront(3);
    EXPECT_EQ(list.GetValues(), (std::vector<int>{3, 1, 2, 4}));
    // Moving the entry already in front is no failure and logs nothing; the one warning comes from
    // the unknown 99.
    list.MoveToFront(3);
    list.MoveToFront(99);
    EXPECT_EQ(list.GetValues(), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(kit.LogCount("WARNING: Reached end of buttonlist without button to move"), 1);

    list.SelectValue(2);
    EXPECT_TRUE(list.FindItem(2).button->IsDimmed());
    EXPECT_EQ(list.GetClicked().value, 2);
    // Selecting a value that is not listed works as a deselect: the old button is no longer dimmed
    // and the remembered entry becomes empty.
    list.SelectValue(99);
    EXPECT_FALSE(list.FindItem(2).button->IsDimmed());
    EXPECT_EQ(list.GetClicked(), List::Entry());

    list.ScrollPage(-1);
    list.Clear();
    // Clear also returns to page 0; a refilled, shorter list could otherwise open on a page it
    // does not have.
    EXPECT_EQ(list.GetPage(), 0);
    EXPECT_EQ(list.Title().getString(), "Notes");
    EXPECT_NE(list.GetButtonUp(), nullptr);
    kit.MoveTo(300, 5);
    list.SetPosition(0, 0, 1);
    EXPECT_EQ(list.GetClickedItem(kit.clicker), List::Entry()); // an empty list never pages
}

TEST(ButtonList, EntriesWithoutButtonsKeepTheirValues)
{
    WidgetKit kit;
    List list;
    list.m_spacingY = 30;
    list.AddItem(nullptr, 1);
    list.AddItem(Button::Create("Button24x24", &kit.art), 2);
    list.AddItem(nullptr, 3);
    list.SetPosition(0, 0, 1);
    EXPECT_EQ(At(list, 2), sf::Vector2f(0, 30)); // the slot is kept
    kit.MoveTo(5, 35);
    EXPECT_EQ(list.GetClickedItem(kit.clicker).value, 2);
    list.UpdateHover(kit.clicker);
    // Selecting works on the value, so an entry without a button can be remembered as well; there
    // is just nothing to dim.
    list.SelectValue(3);
    EXPECT_EQ(list.GetClicked(), (List::Entry{nullptr, 3}));
    list.RemoveValue(3);
    EXPECT_EQ(list.GetClicked(), List::Entry());
    // Entries are matched by button and value together, so a null button with the right value
    // finds its entry. Entry 2 then moves up by 30 to the top.
    list.RemoveItem(List::Entry{nullptr, 1});
    EXPECT_EQ(list.GetValues(), std::vector<int>{2});
    EXPECT_EQ(At(list, 2), sf::Vector2f(0, 0));
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    list.Draw(target);
}

// Labels beside their pictures run under the next column's buttons and the scroll buttons,
// which are drawn over them: a press on what is drawn on top is that button's.
TEST(ButtonList, APressGoesToTheButtonDrawnOnTopOfALongLabel)
{
    WidgetKit kit;
    ButtonList<ButtonText, int> list;
    list.m_rows = 2;
    list.m_columns = 2;
    list.m_spacingX = 128;
    list.m_spacingY = 32;
    list.Init(&kit.art, "", true);
    // Two rows by two columns hold four entries; the fifth gives the down button a second page to
    // turn to.
    for (int v = 1; v <= 5; ++v) {
        ButtonText* button =
            CreateButtonText("A label far longer than its picture", "Button128x32", &kit.art);
        button->SetTextShift(-136); // right of the picture, free to run on
        list.AddItem(button, v);
    }
    list.SetPosition(0, 0, 1);
    const auto middle = [](const Button& b) {
        const sf::FloatRect box = b.GetGlobalBounds();
        return sf::Vector2f(box.left + box.width / 2, box.top + box.height / 2);
    };
    // Entry 1's label runs on across the column of 3 and 4. A search that took the first entry
    // under the cursor would answer 1 for a press on 3.
    for (int v : {1, 3, 4}) {
        const sf::Vector2f at = middle(*list.FindItem(v).button);
        kit.MoveTo(at.x, at.y);
        EXPECT_EQ(list.GetClickedItem(kit.clicker).value, v);
        EXPECT_EQ(list.GetHoveredItem(kit.clicker).value, v);
    }
    const sf::Vector2f down = middle(*list.GetButtonDown());
    kit.MoveTo(down.x, down.y);
    // The second column's labels run under it.
    ASSERT_TRUE(list.FindItem(3).button->IsMouseOver(kit.clicker) ||
                list.FindItem(4).button->IsMouseOver(kit.clicker));
    // The empty entry and the turned page together show that the scroll button took the press and
    // the label beneath it did not.
    EXPECT_EQ(list.GetClickedItem(kit.clicker), (ButtonList<ButtonText, int>::Entry()));
    EXPECT_EQ(list.GetPage(), 1);
}
