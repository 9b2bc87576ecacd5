/*
 * Drives the stock panel's page of current piles by clicks and compares what its rows show with
 * the filters the tribe's stockpiles hold. The kit opens the panel on that page; a test then
 * usually makes a pile, chooses it, and picks a category before it can click a kind. Rows are
 * looked up by id or label at each step, since a click can add or remove them. Some results, such
 * as tips and the hand-over to the map, appear only after a further frame.
 */
#include "ManageKit.h"

#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "panels/manage/StockPanel.h"
#include "support/LogLines.h"
#include "tribes/UserTribe.h"
#include "ui/widgets/TextBox.h"

#include <gtest/gtest.h>

using manage_test::ManageKit;

namespace {

struct PileKit : ManageKit {
    // Set once by the constructor and not owned here. It must not be used after the HUD has closed
    // the panel, which the designation test makes it do.
    StockPanel* panel = nullptr;
    PileKit()
    {
        Hud().OpenStockPanel(0);
        panel = &PanelAs<StockPanel>();
        ClickOn(*panel->GetTabs().GetItems().back().button); // "Current Piles"
    }
    UserTribe& Tribe() { return world.Tribe(); }
    // Gives null when no row has the id, which is how the tests see that a pile has left the list.
    // The id -1 is the row that makes a new pile.
    ButtonText* Pile(int id) { return ManageKit::RowOf(panel->GetPileList(), id); }
    // A new pile, chosen; its id.
    int NewPileChosen()
    {
        ClickOn(*Pile(-1));
        // New piles are added at the end, so the last row is the one just made. Making it does not
        // choose it, hence the second click.
        const int id = panel->GetPileList().GetItems().back().value;
        ClickOn(*Pile(id));
        return id;
    }
    // Clicks the first row with this label, looking through the categories, then the management
    // and option buttons, then the names. "Wood" therefore picks the category, while "Twig Wood"
    // is found only among the names. If no list has the label, the assertion fails and leaves this
    // helper, but the calling test goes on.
    void ClickLabelled(const std::string& label)
    {
        for (const auto* list : {&panel->GetCategoryList()}) {
            if (ButtonText* row = ManageKit::RowLabelled(*list, label))
                return ClickOn(*row);
        }
        for (const auto* list : {&panel->GetListManagement(), &panel->GetPileOptions()}) {
            if (ButtonText* row = ManageKit::RowLabelled(*list, label))
                return ClickOn(*row);
        }
        ButtonText* row = ManageKit::RowLabelled(panel->GetNameList(), label);
        ASSERT_NE(row, nullptr) << label;
        ClickOn(*row);
    }
    std::string CategoryFlag(const std::string& label)
    {
        // The category must be listed, so a pile has to be chosen before this is called.
        return ManageKit::RowLabelled(panel->GetCategoryList(), label)->GetValue();
    }
    // Asks the tribe's pile rather than the panel, so that the stored filter can be checked apart
    // from the flags on the rows.
    bool Allowed(int id, const ObjInfo& kind) { return Tribe().GetStockpile(id)->IsAllowed(kind); }
};

const ObjInfo kTwig("Wood", "Twig");

} // namespace

TEST(PileFilter, NewPilesAreListedLastWithAWarning)
{
    PileKit kit;
    const auto& piles = kit.panel->GetPileList();
    // The row for making a pile and at least one pile that is there from the start.
    ASSERT_GE(piles.GetItems().size(), 2u);
    EXPECT_EQ(piles.GetItems().front().value, -1);
    EXPECT_EQ(piles.GetItems().front().button->GetLabel(), "New stockpile");
    kit.ClickOn(*kit.Pile(-1));
    const auto newest = piles.GetItems().back();
    EXPECT_EQ(newest.button->GetLabel(), "Stockpile " + std::to_string(newest.value));
    // The warning marks a pile whose filter allows nothing; it goes as soon as one kind is
    // allowed.
    EXPECT_EQ(newest.button->GetValue(), "!!!");
    EXPECT_EQ(piles.GetClicked().button, nullptr);
    EXPECT_TRUE(kit.panel->GetCategoryList().GetItems().empty());
}

// The flags follow every edit: a kind, a category, the whole pile.
TEST(PileFilter, EditsSetTheFilterAndTheFlags)
{
    PileKit kit;
    const int id = kit.NewPileChosen();
    EXPECT_EQ(ManageKit::Labels(kit.panel->GetCategoryList()),
              (std::vector<std::string>{"Bag", "Carcass", "Clothing", "Edible", "Piece",
                                        "Projectile", "RawFood", "Trinket", "Weapon", "Wood"}));
    for (const auto& row : kit.panel->GetCategoryList().GetItems())
        EXPECT_EQ(row.button->GetValue(), "N");
    kit.ClickLabelled("Wood");
    // A click on a kind toggles it, so the same click further down forbids it again.
    kit.ClickLabelled("Twig Wood");
    EXPECT_TRUE(kit.Allowed(id, kTwig));
    EXPECT_EQ(ManageKit::RowOf(kit.panel->GetNameList(), kTwig)->GetValue(), "Y");
    EXPECT_EQ(kit.CategoryFlag("Wood"), "Y"); // one kind of it is enough
    EXPECT_EQ(kit.Pile(id)->GetValue(), "");
    kit.ClickLabelled("Twig Wood"); // back to where it was
    EXPECT_FALSE(kit.Allowed(id, kTwig));
    EXPECT_EQ(kit.CategoryFlag("Wood"), "N");
    EXPECT_EQ(kit.Pile(id)->GetValue(), "!!!");

    kit.ClickLabelled("Allow all");
    // Goes through the kinds of the game's data and not just those the panel lists. Kinds whose
    // type cannot be carried are passed over.
    for (const ObjInfo& kind : kit.world.Gom().GetAllInfos()) {
        const ObjType::Type type = kit.world.Gom().GetCatalogue().GetCategory(kind);
        if (IsCarriableType(type)) {
            EXPECT_TRUE(kit.Allowed(id, kind)) << kind.GetDesc();
        }
    }
    // Clears what "Allow all" set, so that the flags below come from "Allow category" alone. That
    // button acts on the chosen category, and Wood is still chosen from the earlier click, so only
    // Wood may read "Y".
    kit.ClickLabelled("Forbid all");
    kit.ClickLabelled("Allow category");
    for (const auto& row : kit.panel->GetCategoryList().GetItems())
        EXPECT_EQ(row.button->GetValue(), row.value == ObjType::eWood ? "Y" : "N")
            << row.button->GetLabel();
    EXPECT_TRUE(kit.Allowed(id, kTwig));
    EXPECT_EQ(kit.Pile(id)->GetValue(), "");
}

TEST(PileFilter, TheDefaultPileStaysAndOtherPilesGo)
{
    PileKit kit;
    const int fallback = kit.Tribe().GetDefaultStockpile();
    kit.ClickOn(*kit.Pile(fallback));
    kit.ClickOn(*kit.panel->GetDeletePileButton());
    kit.Frame();
    EXPECT_EQ(kit.Hud().GetTooltips().back(), "Cannot delete default stockpile");
    EXPECT_NE(kit.Pile(fallback), nullptr);
    // The refused delete still drops the choice, and the delete button goes with it.
    EXPECT_EQ(kit.panel->GetPileList().GetClicked().button, nullptr);
    EXPECT_EQ(kit.panel->GetDeletePileButton(), nullptr);

    const int id = kit.NewPileChosen();
    kit.ClickOn(*kit.panel->GetDeletePileButton());
    EXPECT_EQ(kit.Pile(id), nullptr);
    EXPECT_FALSE(kit.Tribe().GetStockpile(id));
}

// The button renames with the box as it is, even empty; Return only with a text.
TEST(PileFilter, RenameByButtonOrReturn)
{
    struct Case {
        const char* name;
        const char* typed;
        bool byButton;
        std::string expected;
    };
    for (const Case& c :
         {Case{"button", "Hut", true, "Hut"}, Case{"button, empty", "", true, ""},
          Case{"Return", "Hut", false, "Hut"}, Case{"Return, empty", "", false, "unchanged"}}) {
        SCOPED_TRACE(c.name);
        PileKit kit;
        const int id = kit.NewPileChosen();
        const std::string before = kit.Tribe().GetStockpile(id)->m_name;
        // The panel hands out its box as const, but the test has to type into it and give it the
        // focus.
        TextBox* box = const_cast<TextBox*>(kit.panel->GetRenameBox());
        ASSERT_NE(box, nullptr);
        box->SetText(c.typed);
        if (c.byButton) {
            kit.ClickOn(*box->GetButton());
        } else {
            // No click has given the box the focus, so it is set by hand. Return is then sent as a
            // key release through the HUD's own event handling.
            box->SetFocus(true);
            sf::Event release;
            release.type = sf::Event::KeyReleased;
            release.key = sf::Event::KeyEvent{sf::Keyboard::Return, false, false, false, false};
            kit.Hud().OnEvent(kit.clicker.get(), release);
        }
        // "unchanged" is only a marker in the table. The name it stands for holds the pile's id,
        // which is not known until the pile is made.
        const std::string expected = c.expected == "unchanged" ? before : c.expected;
        EXPECT_EQ(kit.Tribe().GetStockpile(id)->m_name, expected);
        EXPECT_EQ(kit.Pile(id)->GetLabel(), expected);
    }
}

// "Designate area": the next frame closes the panel and hands the pile to the map's
// designation, on the sub-menu's stockpile page.
TEST(PileFilter, DesignateHandsThePileToTheMap)
{
    PileKit kit;
    kit.Tribe().SetMeetingPoint(10, 8); // the side menu is free
    const int id = kit.NewPileChosen();
    kit.ClickOn(*kit.panel->GetDesignateButton());
    // Read before the frame: afterwards the panel is gone and the id is found as the tribe's
    // selected pile.
    EXPECT_EQ(kit.Panel()->GetPendingStockpile(), id);
    kit.Frame();
    EXPECT_EQ(kit.Panel(), nullptr);
    EXPECT_EQ(kit.Tribe().GetSelectedStockpile(), id);
    EXPECT_EQ(kit.Hud().GetMouseMode(), 19);
    EXPECT_NE(kit.Hud().m_uiState.GetSubMenu(), nullptr);
}

// A pile that goes while the page shows it: the next click starts the page again.
TEST(PileFilter, APileGoneUnderThePageRestartsIt)
{
    PileKit kit;
    const int id = kit.NewPileChosen();
    kit.ClickLabelled("Wood");
    // Deleted through the tribe, so the panel is not told: its rows are still there, and "Twig
    // Wood" can be clicked for a pile that no longer exists.
    kit.Tribe().DeleteStockpile(id);
    kit.ClickLabelled("Twig Wood");
    EXPECT_EQ(kit.Pile(id), nullptr);
    EXPECT_EQ(kit.panel->GetPileList().GetClicked().button, nullptr);
    EXPECT_TRUE(kit.panel->GetNameList().GetItems().empty());
    EXPECT_EQ(kit.panel->GetRenameBox(), nullptr);
    EXPECT_GE(testing_support::CountLines(kit.world.Log(), "ALERT: Openstockpile not found"), 1);
}

TEST(PileFilter, APileClickedTwiceKeepsOneSetOfWidgets)
{
    PileKit kit;
    const int id = kit.NewPileChosen();
    kit.ClickLabelled("Wood");
    kit.ClickOn(*kit.Pile(id));
    // Ten categories and two options make one set; widgets added without removing the old ones
    // would give 20 and 4. The names are gone because choosing the pile again drops the chosen
    // category.
    EXPECT_EQ(kit.panel->GetCategoryList().GetItems().size(), 10u);
    EXPECT_EQ(kit.panel->GetPileOptions().GetItems().size(), 2u);
    EXPECT_TRUE(kit.panel->GetListManagement().GetItems().empty());
    EXPECT_TRUE(kit.panel->GetNameList().GetItems().empty());
    EXPECT_NE(kit.panel->GetRenameBox(), nullptr);
}

TEST(PileFilter, TheWoodPileStepIsPostedOnce)
{
    PileKit kit;
    kit.Hud().SetTutorial(true);
    kit.Hud().LoadTutorial();
    kit.NewPileChosen();
    kit.ClickLabelled("Wood");
    // Choosing the category is not enough; the step ends when a kind of wood is allowed.
    EXPECT_TRUE(kit.Hud().IsTutorialStepPending("TutCreateWoodPile"));
    kit.ClickLabelled("Twig Wood");
    EXPECT_FALSE(kit.Hud().IsTutorialStepPending("TutCreateWoodPile"));
    // These two clicks forbid the twigs and allow them again. The condition is met a second time,
    // yet neither the log line nor the event may be repeated.
    kit.ClickLabelled("Twig Wood");
    kit.ClickLabelled("Twig Wood");
    const std::string log = kit.world.Log();
    EXPECT_EQ(testing_support::CountLines(log, "IsAllowed wood, activating woodpile tutorial"), 1);
    const auto texts = kit.world.EventTexts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("takes twigs") != t.npos; }),
              1);
}
