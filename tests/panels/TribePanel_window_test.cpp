// The tribe panel driven by clicks where its layout put the widgets: the tabs, the member rows
// with their arrows, highlight and rename, the prosperity figures, the equipment, clothing and
// profession tables, and what their toggles reach once the logic thread has run its queue.

#include "PanelWindowKit.h"

#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "objects/core/ObjInitParams.h"
#include "panels/manage/TribePanel.h"
#include "panels/query/QuerySnapshot.h"
#include "support/ArchiveText.h"
#include "tribes/TribeM.h"
#include "ui/widgets/TextBox.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using panel_test::PanelWindowKit;

namespace {

// A kit with a tribe of ready-made adults and helpers to open and click the tribe panel. The scale
// is stored before Open is called, since the layout checked in the tests depends on it. Changes to
// members wait in a queue, so a test has to call Pass before it reads them back.
struct TribeKit : PanelWindowKit {
    explicit TribeKit(int members = 3, float uiScale = 1.f)
    {
        options.uiScale = uiScale;
        // Twelve members stand in a row before the next row starts: member 11 is at (13, 2),
        // member 12 at (2, 3).
        for (int i = 0; i < members; ++i)
            Member(2 + i % 12, 2 + i / 12, 20);
    }
    boost::shared_ptr<Human> Member(int x, int y, int age)
    {
        auto member = Human::Create(ObjInitParams(x, y, "Homo", "Human", world.Ptrs()),
                                    FamilyParams{nullptr, age, true});
        const auto listed = Tribe().GetMemberObjects();
        // Adds the member only if the tribe does not list it yet, so nobody gets two rows whether
        // or not creating a human already enlisted it.
        if (std::find(listed.begin(), listed.end(), member) == listed.end())
            Tribe().AddMember(member->m_id);
        return member;
    }
    TribePanel& Open()
    {
        Hud().OpenTribePanel();
        return dynamic_cast<TribePanel&>(*Hud().GetManagePanel());
    }
    // The logic thread's pass: the queued member changes run.
    void Pass() { world.Gom().ProcessRemovals(); }
    void ClickPanel(TribePanel& panel, const Button* button)
    {
        // Checked before Middle dereferences the button. A failed ASSERT leaves just this helper,
        // so the calling test goes on after the failure is recorded.
        ASSERT_NE(button, nullptr);
        clicker.MoveTo(Middle(*button));
        panel.HandleClick(&clicker);
        // Lays the panel out again after the click, so that widgets the click created or moved are
        // in place before the next one is aimed at them.
        panel.SetPosition();
    }
    // Takes the tab's value, not its place in the row: 4 is "Profession" and 3 is "Prosperity",
    // although 4 stands before 3.
    void ClickTab(TribePanel& panel, int tab)
    {
        ClickPanel(panel, panel.GetTabs().FindItem(tab).button);
    }
};

std::vector<std::string> TabLabels(const TribePanel& panel)
{
    std::vector<std::string> labels;
    for (const auto& entry : panel.GetTabs().GetItems())
        labels.push_back(entry.button->GetLabel());
    return labels;
}

// Finds a table cell by its column key and its row's kind. The key is a member's id, or 0 for the
// "Default" column. A key without a column gives null, which ClickPanel reports.
ButtonText* Cell(ButtonTable<ObjInfo>& table, int key, const ObjInfo& kind)
{
    for (auto& column : table.Columns()) {
        if (column.key == key)
            return column.list.FindItem(kind).button;
    }
    return nullptr;
}

// The same search for the profession table, whose rows are keyed by the profession's number
// instead of an object kind.
ButtonText* Cell(ButtonTable<int>& table, int key, int profession)
{
    for (auto& column : table.Columns()) {
        if (column.key == key)
            return column.list.FindItem(profession).button;
    }
    return nullptr;
}

// Needs a cell that exists and is a check box: another kind of button makes the reference cast
// throw, and a null pointer is not caught here.
bool Checked(const ButtonText* cell)
{
    return dynamic_cast<const ButtonCheckBox&>(*cell).IsChecked();
}

} // namespace

TEST(TribePanel, TabsStandInOrderAndOpenOnDevav)
{
    TribeKit k;
    TribePanel& panel = k.Open();
    EXPECT_EQ(TabLabels(panel), (std::vector<std::string>{"Devav", "Equipment", "Clothing",
                                                          "Profession", "Prosperity"}));
    // Values and screen order differ at the end: "Profession" is 4 but comes before "Prosperity",
    // which is 3. Code that treats the value as an index would open the wrong one of the two.
    EXPECT_EQ(panel.GetTabs().GetValues(), (std::vector<int>{0, 1, 2, 4, 3}));
    EXPECT_EQ(panel.GetTab(), 0);
    EXPECT_TRUE(panel.GetTabs().FindItem(0).button->IsDimmed());
    EXPECT_FALSE(panel.GetTabs().FindItem(3).button->IsDimmed());
    const sf::FloatRect back = panel.GetBounds();
    EXPECT_FLOAT_EQ(panel.GetTabs().FindItem(0).button->GetPosition().x, back.left + 8);
    EXPECT_FLOAT_EQ(panel.GetTabs().FindItem(0).button->GetPosition().y, back.top + 8);
    EXPECT_EQ(panel.GetRows().size(), 3u);
    k.Shoot("tribe_devav");

    for (int tab : {1, 2, 4, 3}) {
        k.ClickTab(panel, tab);
        EXPECT_EQ(panel.GetTab(), tab);
        EXPECT_TRUE(panel.GetTabs().FindItem(tab).button->IsDimmed());
        EXPECT_FALSE(panel.GetTabs().FindItem(0).button->IsDimmed());
        // Member rows belong to tab 0 and are dropped when another tab opens, so references to
        // them do not outlive a tab change.
        EXPECT_TRUE(panel.GetRows().empty());
        k.Shoot("tribe_tab" + std::to_string(tab));
    }
}

// The rows follow the member list one under another; 102 px apart at scale 1, 127 at 1.25.
TEST(TribePanel, RowsStandFromTheTabsAndStepByTheirTruncatedHeight)
{
    // The height of a row is 102 px times the scale, with the fraction cut off: 1.25 gives 127.5
    // and so 127, while 1.5 gives exactly 153. Both gaps are measured, so a fraction carried along
    // from row to row would show.
    for (const auto& [scale, pitch] :
         std::vector<std::pair<float, float>>{{1.f, 102}, {1.25f, 127}, {1.5f, 153}}) {
        SCOPED_TRACE(scale);
        TribeKit k(3, scale);
        TribePanel& panel = k.Open();
        const sf::FloatRect back = panel.GetBounds();
        std::vector<float> ys;
        for (const TribePanelElem& row : panel.GetRows()) {
            // The 192 and 16 are scaled together and without truncation: 208 px at scale 1, 260 at
            // 1.25 and 312 at 1.5.
            EXPECT_FLOAT_EQ(row.GetBounds().left, back.left + (192 + 16) * scale);
            ys.push_back(row.GetBounds().top);
        }
        ASSERT_EQ(ys.size(), 3u);
        EXPECT_FLOAT_EQ(ys[0], back.top + 8 * scale);
        EXPECT_FLOAT_EQ(ys[1] - ys[0], pitch);
        EXPECT_FLOAT_EQ(ys[2] - ys[1], pitch);
    }
}

// The down arrow steps 7 rows while the offset stays above minus the row count.
TEST(TribePanel, TheRowArrowsStopBeforeTheLastPage)
{
    // With 16 members the offset goes to -7 and -14, but -21 is not above -16, so the third click
    // changes nothing. With 14 members the second step would reach -14, which equals the limit and
    // is refused too, so the offset stays at -7.
    for (const auto& [members, offsets] :
         std::vector<std::pair<int, std::vector<int>>>{{16, {-7, -14, -14}}, {14, {-7, -7, -7}}}) {
        SCOPED_TRACE(members);
        TribeKit k(members);
        TribePanel& panel = k.Open();
        for (int expected : offsets) {
            k.ClickPanel(panel, panel.GetRowArrows().GetDown());
            EXPECT_EQ(panel.GetRowArrows().GetVerticalOffset(), expected);
        }
        // Only the rows wholly inside the panel are drawn: none partly below its bottom.
        const sf::FloatRect back = panel.GetBounds();
        int inside = 0;
        for (const TribePanelElem& row : panel.GetRows()) {
            const sf::FloatRect b = row.GetBounds();
            inside += panel.ContainsRect(b.left, b.top, b.width, b.height) ? 1 : 0;
            // The expected value looks at top and bottom alone, as the rows fit the panel's width;
            // just the vertical offset can push one out.
            EXPECT_EQ(panel.ContainsRect(b.left, b.top, b.width, b.height),
                      b.top >= back.top && b.top + b.height <= back.top + back.height);
        }
        // Without this the loop would also pass if every row had been scrolled out of the panel.
        EXPECT_GT(inside, 0);
    }
}

TEST(TribePanel, ARowClickHighlightsAndOpensTheMemberARightClickForgetsIt)
{
    TribeKit k;
    TribePanel& panel = k.Open();
    const TribePanelElem& second = *std::next(panel.GetRows().begin());
    // At scale 1 a row is 576 by 102 px, so this point lies well inside it, near its lower edge.
    k.clicker.MoveTo(sf::Vector2f(second.GetBounds().left + 400, second.GetBounds().top + 90));
    panel.HandleClick(&k.clicker);
    EXPECT_EQ(panel.GetSelectedMember(), second.GetMember());
    // The highlight is a grey tint on the row's background; white, checked further down, means no
    // tint.
    EXPECT_EQ(second.GetBackground().getColor(), sf::Color(127, 127, 127, 255));
    EXPECT_TRUE(k.Hud().m_manageBar.IsQueryPanelOpen());

    // A right click closes the window and forgets the member; the highlight waits for a click.
    panel.HandleRightClick(&k.clicker);
    EXPECT_FALSE(k.Hud().m_manageBar.IsQueryPanelOpen());
    EXPECT_EQ(panel.GetSelectedMember(), nullptr);
    EXPECT_EQ(second.GetBackground().getColor(), sf::Color(127, 127, 127, 255));
    EXPECT_TRUE(k.Hud().IsManagePanelOpen());
    // Rows begin 208 px from the panel's left edge and are 576 px wide, so they end at 784; 1300
    // is clear of them. A click that hits no row is what removes the tint.
    k.clicker.MoveTo(sf::Vector2f(panel.GetBounds().left + 1300, panel.GetBounds().top + 700));
    panel.HandleClick(&k.clicker);
    EXPECT_EQ(second.GetBackground().getColor(), sf::Color::White);

    // "Devav" again: the rows are read anew, at the top, with nothing chosen.
    k.ClickPanel(panel, panel.GetRowArrows().GetDown());
    // The rows are replaced by this click, so the reference to the second row must not be used
    // from here on.
    k.ClickTab(panel, 0);
    EXPECT_EQ(panel.GetRowArrows().GetVerticalOffset(), 0);
    EXPECT_EQ(panel.GetSelectedMember(), nullptr);
    EXPECT_EQ(panel.GetRows().size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// One member's row

TEST(TribePanelElem, TheRowReadsStatusHealthSicknessAndGoal)
{
    // Starts without members, so the two added by hand are the only rows and their statuses are
    // known.
    TribeKit k(0);
    const auto wet = k.Member(3, 3, 20);
    // Set before the panel opens, because the row takes its texts from the member at that time.
    wet->m_status = {ObjectStatus::eWet, ObjectStatus::eExposed};
    const auto plain = k.Member(4, 3, 20);
    plain->m_status.clear();
    TribePanel& panel = k.Open();
    ASSERT_EQ(panel.GetRows().size(), 2u);
    for (const TribePanelElem& row : panel.GetRows()) {
        const auto& member = dynamic_cast<const Human&>(*row.GetMember());
        // The expected texts come from the member the row itself names, so the checks in this loop
        // hold in whatever order the rows stand.
        const std::string statuses =
            member.m_status.empty() ? "None" : JoinNameList(member.m_status);
        EXPECT_EQ(row.GetStatusList().GetValues(),
                  (std::vector<std::string>{"Status", "Health", "Sicknesses"}));
        EXPECT_EQ(row.GetStatusList().FindItem("Status").button->GetLabel(), "Status: " + statuses);
        // Health is a whole number shown with a fixed ".0", so 80 reads "Health: 80.0".
        EXPECT_EQ(row.GetStatusList().FindItem("Health").button->GetLabel(),
                  "Health: " + std::to_string(member.GetHealth()) + ".0");
        EXPECT_EQ(row.GetStatusList().FindItem("Sicknesses").button->GetLabel(),
                  "Sickness: " + std::to_string(member.m_diseaseM.GetSicknesses().size()));
        // No tick has run: no brain has published a goal.
        EXPECT_EQ(row.GetGoalText(), "Busy");
    }
    // Pins the two rows to the two members: the loop takes its expectation from the same data, and
    // here the first row must show some status and the second none. This relies on rows following
    // the order in which members were added.
    EXPECT_NE(panel.GetRows().front().GetStatusList().FindItem("Status").button->GetLabel(),
              "Status: None");
    EXPECT_EQ(
        std::next(panel.GetRows().begin())->GetStatusList().FindItem("Status").button->GetLabel(),
        "Status: None");
}

TEST(TribePanelElem, RenamingTakesAConfirmedNameOnceTheQueueRuns)
{
    TribeKit k(1);
    TribePanel& panel = k.Open();
    const TribePanelElem& row = panel.GetRows().front();
    const auto member = row.GetMember();
    const std::string before = member->GetName();
    const sf::FloatRect label = row.GetNameBox()->GetLabelText().getGlobalBounds();
    // Two pixels in from the left and half-way down, so the point is on the name even when the
    // name is short.
    const sf::Vector2f onName(label.left + 2, label.top + label.height / 2);
    // Clicks a point instead of a button, since the name is plain text, and lays the panel out
    // again as ClickPanel does.
    const auto press = [&](sf::Vector2f at) {
        k.clicker.MoveTo(at);
        panel.HandleClick(&k.clicker);
        panel.SetPosition();
    };
    // Plays a whole entry: a mouse press in the box to give it the focus, one TextEntered event
    // for each letter, then the release of Return to confirm. The box listens to events, so
    // HandleClick alone would not put text into it.
    const auto type = [&](const std::string& text) {
        sf::Event focus;
        focus.type = sf::Event::MouseButtonPressed;
        focus.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Left, 0, 0};
        const sf::FloatRect box = row.GetNameBox()->GetBox().getGlobalBounds();
        k.clicker.MoveTo(sf::Vector2f(box.left + 4, box.top + 4));
        panel.ProcessEvent(&k.clicker, focus);
        for (char c : text) {
            sf::Event typed;
            // The cast suits plain ASCII text; a char above 127 may be negative and would turn
            // into a huge code.
            typed.type = sf::Event::TextEntered;
            typed.text.unicode = static_cast<sf::Uint32>(c);
            panel.ProcessEvent(&k.clicker, typed);
        }
        sf::Event enter;
        enter.type = sf::Event::KeyReleased;
        enter.key = sf::Event::KeyEvent{sf::Keyboard::Return, false, false, false, false};
        panel.ProcessEvent(&k.clicker, enter);
    };
    // The name clicked twice: the box on, then off again, nothing renamed.
    press(onName);
    EXPECT_TRUE(row.GetNameBox()->IsActive());
    press(onName);
    EXPECT_FALSE(row.GetNameBox()->IsActive());

    struct Case {
        const char* typed;
        const char* shown; // the box's label and, once the queue ran, the member's name
    };
    // The empty name is refused: member and label keep the old name and the box stays open, so
    // another press has to close it before the next case. "Ada" is accepted and closes the box by
    // itself. The empty case must come first, because `before` holds the name from before any
    // renaming.
    for (const Case& c : {Case{"", nullptr}, Case{"Ada", "Ada"}}) {
        SCOPED_TRACE(c.typed);
        press(onName);
        type(c.typed);
        // The new name waits in the queue, so the member keeps the old one until this pass.
        k.Pass();
        const std::string expected = c.shown != nullptr ? c.shown : before;
        EXPECT_EQ(member->GetName(), expected);
        EXPECT_EQ(row.GetNameBox()->GetLabelText().getString().toAnsiString(), expected);
        EXPECT_EQ(row.GetNameBox()->IsActive(), c.shown == nullptr);
        if (c.shown == nullptr)
            press(onName); // off again
    }
}

TEST(TribePanelElem, ARowHoldsItsTopAndLeftEdgesNotItsRightAndBottom)
{
    TribeKit k(1);
    TribePanel& panel = k.Open();
    const TribePanelElem& row = panel.GetRows().front();
    const sf::FloatRect b = row.GetBounds();
    // Left and top count as inside, right and bottom as outside, so a point on the border between
    // two touching rows belongs to exactly one of them. The steps of 0.01 px test just within and
    // just beyond the edges.
    for (const auto& [at, inside] : std::vector<std::pair<sf::Vector2f, bool>>{
             {{b.left, b.top}, true},
             {{b.left + b.width - 0.01f, b.top + b.height - 0.01f}, true},
             {{b.left + b.width, b.top + 10}, false},
             {{b.left + 10, b.top + b.height}, false},
             {{b.left - 0.01f, b.top + 10}, false}}) {
        k.clicker.MoveTo(at);
        EXPECT_EQ(row.Contains(k.clicker), inside) << at.x << "," << at.y;
    }
    EXPECT_EQ(row.GetSize(), sf::Vector2i(576, 102));
}

// ---------------------------------------------------------------------------------------------
// Prosperity

TEST(ProsperityTab, InfluenceFollowsProsperityAndMiscIsWhatTheKindsLeave)
{
    // The total is the base of 350 plus the share from prosperity: 350 + 150 = 500 for a
    // prosperity of 1000, and 350 + 0 = 350 for 600, where the share is nothing.
    for (const auto& [prosperity, total, prosper] :
         std::vector<std::tuple<int, int, int>>{{1000, 500, 150}, {600, 350, 0}}) {
        SCOPED_TRACE(prosperity);
        TribeKit k(1);
        // Set before the tab is opened, as the figures are read when it is built.
        k.Tribe().SetProsperity(prosperity);
        TribePanel& panel = k.Open();
        k.ClickTab(panel, 3);
        // In these lists an entry's value is the figure itself, so the search has to go by label.
        // A label that is not found gives -99999, a number no expected figure here has.
        const auto value = [](const ButtonList<ButtonText, int>& list, const std::string& label) {
            for (const auto& entry : list.GetItems()) {
                if (entry.button->GetLabel() == label)
                    return entry.value;
            }
            return -99999;
        };
        const auto& expansion = panel.GetExpansionList();
        EXPECT_EQ(value(expansion, "Total influence"), total);
        EXPECT_EQ(value(expansion, "Base"), 350);
        EXPECT_EQ(value(expansion, "Prosperity"), prosper);
        const auto& breakdown = panel.GetProsperityList();
        EXPECT_EQ(value(breakdown, "Total Prosperity"), prosperity);
        // "Misc" is what remains of "Objects Total" after the five named kinds, so the six entries
        // together add up to that total. A new kind with its own entry has to be subtracted here
        // as well.
        EXPECT_EQ(value(breakdown, "Misc"),
                  value(breakdown, "Objects Total") - value(breakdown, "Weapons") -
                      value(breakdown, "Clothing") - value(breakdown, "Food") -
                      value(breakdown, "Materials") - value(breakdown, "Trinkets"));
        EXPECT_EQ(panel.GetChanceList().GetValues(),
                  (std::vector<std::string>{"NOMADCHANCE", "NOMADMOD", "PROCREATECHANCE",
                                            "PROCREATEMOD"}));
        const ButtonText* nomads = panel.GetChanceList().FindItem("NOMADCHANCE").button;
        // The expected text goes through the same formatting function, so this checks which chance
        // is shown and not how it is written.
        EXPECT_EQ(nomads->GetValue(), FormatChance(k.Tribe().GetNomadChance(1)));
        EXPECT_EQ(panel.GetChanceList().FindItem("NOMADMOD").button->GetLabel(),
                  "          Death Modifier");
    }
}

// ---------------------------------------------------------------------------------------------
// Equipment and clothing

TEST(EquipClothTabs, EquipmentRowsColumnsAndLettersFollowTheToggles)
{
    // Eight members make more columns than the table can show at once, which the window check
    // below needs.
    TribeKit k(8);
    TribePanel& panel = k.Open();
    k.ClickTab(panel, 1);
    auto& table = panel.GetEquipmentTable();
    std::vector<ObjInfo> kinds = k.world.Gom().GetWeaponInfos();
    // The waterskin is no weapon but has its own row, after all the weapons.
    kinds.emplace_back("Bag", "Waterskin");
    EXPECT_EQ(table.m_header.GetValues(), kinds);
    // Nine columns are the "Default" one and one for each of the eight members.
    EXPECT_EQ(table.Columns().size(), 9u);
    // "Default" and the first five members are shown.
    int shown = 0;
    for (int k1 = 1; k1 <= 9; ++k1)
        shown += table.IsInWindow(k1) ? 1 : 0;
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(panel.GetLegendList().GetValues(), (std::vector<std::string>{"O", "L", "D"}));
    k.Shoot("tribe_equipment_8");

    const auto member = boost::dynamic_pointer_cast<Human>(k.Tribe().GetMemberObjects().front());
    const ObjInfo kind = kinds.front();
    // The member may start with this tool. It is then taken away and the tab opened again, so that
    // the cell is built unchecked and the clicks below start from a known state.
    if (member->m_career.HasTool(kind)) {
        member->m_career.RemoveTool(kind);
        k.ClickTab(panel, 1);
    }
    // Fetched after the tab may have been built again; a cell found earlier could belong to the
    // old table.
    ButtonText* cell = Cell(table, member->m_id, kind);
    ButtonText* defaults = Cell(table, 0, kind);
    EXPECT_EQ(defaults->GetValue(), "D");
    // The click changes the cell at once, but the member's career only when the queue runs. Box
    // and letter thus show the wish, and HasTool the state that follows it.
    k.ClickPanel(panel, cell);
    EXPECT_TRUE(Checked(cell));
    EXPECT_EQ(cell->GetValue(), "L");             // wanted, not owned
    EXPECT_FALSE(member->m_career.HasTool(kind)); // until the logic thread runs the queue
    k.Pass();
    EXPECT_TRUE(member->m_career.HasTool(kind));
    k.ClickPanel(panel, cell);
    EXPECT_FALSE(Checked(cell));
    EXPECT_EQ(cell->GetValue(), "");
    // Two clicks before the queue runs cancel out.
    k.ClickPanel(panel, cell);
    k.ClickPanel(panel, cell);
    k.Pass();
    EXPECT_FALSE(member->m_career.HasTool(kind));
    EXPECT_FALSE(Checked(cell));

    const bool chosen = k.Tribe().HasEquipmentChoice(kind);
    // The "Default" column writes to the tribe directly: the choice has changed without a pass in
    // between. Its letter stays "D" whether the box is checked or not.
    k.ClickPanel(panel, defaults);
    EXPECT_EQ(k.Tribe().HasEquipmentChoice(kind), !chosen);
    EXPECT_EQ(Checked(defaults), !chosen);
    EXPECT_EQ(defaults->GetValue(), "D");
}

TEST(EquipClothTabs, AGoneMembersCellChangesNothing)
{
    TribeKit k(1);
    TribePanel& panel = k.Open();
    k.ClickTab(panel, 1);
    const auto member = k.Tribe().GetMemberObjects().front();
    const int id = member->m_id;
    // Found while the member still exists. The table is not built again afterwards, so the column
    // stays although its id no longer leads to anyone.
    ButtonText* cell = Cell(panel.GetEquipmentTable(), id, ObjInfo("Bag", "Waterskin"));
    const bool before = Checked(cell);
    k.world.Gom().RemoveObject(id);
    // The removal has to run before the click, or the member would still be found.
    k.Pass();
    k.ClickPanel(panel, cell);
    EXPECT_EQ(Checked(cell), before);
}

TEST(EquipClothTabs, ClothingTogglesTheWearChoiceOfTheSheetsPartAndLeavesSavesAlone)
{
    TribeKit k(1);
    const auto member = boost::dynamic_pointer_cast<Human>(k.Tribe().GetMemberObjects().front());
    TribePanel& panel = k.Open();
    // Taken before the clothing tab opens, so that anything the tab created merely by being shown
    // would appear as a difference in the saved text.
    const std::string saved = testing_support::SaveToText(k.world.Gom());
    k.ClickTab(panel, 2);
    // Looking creates nothing: the bodies and the tribe save as before.
    EXPECT_EQ(testing_support::SaveToText(k.world.Gom()), saved);
    auto& table = panel.GetClothingTable();
    ASSERT_FALSE(table.m_header.GetItems().empty());
    const ObjInfo kind = table.m_header.GetItems().front().value;
    // The body part comes from the clothing's kind, and the wear choice is kept per part, so both
    // are needed to ask for it.
    const auto part = static_cast<BodyPart::Part>(ClothingPartOf(k.world.Ptrs(), kind));
    const bool before = member->m_body.HasWearChoice(part, kind);
    ButtonText* cell = Cell(table, member->m_id, kind);
    EXPECT_EQ(Checked(cell), before);
    k.ClickPanel(panel, cell);
    EXPECT_EQ(Checked(cell), !before);
    // As with equipment, the box turns at once and the member's choice follows when the queue
    // runs.
    k.Pass();
    EXPECT_EQ(member->m_body.HasWearChoice(part, kind), !before);
    k.Shoot("tribe_clothing");
}

TEST(EquipClothTabs, AnUnknownBodyPartFallsBackToTheTorso)
{
    TribeKit k(0);
    // Empties the log, so the alert found below must come from this one call.
    k.world.ClearLog();
    EXPECT_EQ(ClothingPartOf(k.world.Ptrs(), ObjInfo("Wood", "Twig")), BodyPart::eTorso);
    EXPECT_NE(k.world.Log().find("ALERT: Body part not covered"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Professions

TEST(ProfessionTab, CellsAreDimmedForChildrenAndTheUninitiated)
{
    struct Case {
        const char* who;
        int age;
        bool initiated;
        const char* warriorTip; // null: toggles, with the button's own tip
        const char* shamanTip;
    };
    // The child is marked initiated, so its age alone explains the dimmed cells. The uninitiated
    // adult can still become a warrior but not a shaman, and the last case shows both cells free.
    const Case cases[] = {
        {"child", 3, true, "Child has no profession", "Child has no profession"},
        {"adult, not initiated", 20, false, nullptr, "Radiru has not been initiated"},
        {"initiated adult", 20, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        TribeKit k(0);
        const auto member = k.Member(3, 3, c.age);
        member->m_career.SetFlag(c.initiated);
        TribePanel& panel = k.Open();
        k.ClickTab(panel, 4);
        auto& table = panel.GetProfessionTable();
        for (const auto& [profession, tip] :
             std::vector<std::pair<int, const char*>>{{0, c.warriorTip}, {1, c.shamanTip}}) {
            ButtonText* cell = Cell(table, member->m_id, profession);
            EXPECT_EQ(cell->IsDimmed(), tip != nullptr) << profession;
            // A null tip means the button keeps its own text, which this test does not compare.
            if (tip != nullptr) {
                EXPECT_EQ(cell->GetTip(), tip);
            }
            const auto type = static_cast<Profession::Type>(profession);
            // Read anew before each click. A free cell must flip this profession and a dimmed one
            // must leave it as it was, even after the pass.
            const bool had = member->m_career.HasProfession(type);
            k.ClickPanel(panel, cell);
            k.Pass();
            EXPECT_EQ(member->m_career.HasProfession(type), tip == nullptr ? !had : had);
            // Every click opens the member's window.
            EXPECT_TRUE(k.Hud().m_manageBar.IsQueryPanelOpen());
        }
    }
}

TEST(ProfessionTab, LabelsStandFurtherLeftWithMoreMembersAndShowTheirTips)
{
    // The gap between the labels and the first column is 128 px with one member and 32 px more
    // with two.
    for (const auto& [members, offset] : std::vector<std::pair<int, float>>{{1, 128}, {2, 160}}) {
        SCOPED_TRACE(members);
        TribeKit k(members);
        TribePanel& panel = k.Open();
        k.ClickTab(panel, 4);
        auto& table = panel.GetProfessionTable();
        const ButtonText* warrior = table.m_header.FindItem(0).button;
        const ButtonText* first = table.Columns().front().list.GetItems().front().button;
        EXPECT_FLOAT_EQ(first->GetPosition().x - warrior->GetPosition().x, offset);
        k.clicker.MoveTo(PanelWindowKit::Middle(*warrior));
        // Update with the pointer over a button is what adds its tip; the newest one stands last,
        // hence back().
        panel.Update(&k.clicker);
        EXPECT_EQ(k.Hud().GetTooltips().back(),
                  "Warriors answer the combat orders and defend the tribe");
        k.clicker.MoveTo(PanelWindowKit::Middle(*first));
        panel.Update(&k.clicker);
        EXPECT_EQ(k.Hud().GetTooltips().back(), first->GetTip());
    }
    // Without members the labels go as well as the columns, so code that reads the header's first
    // entry must allow for an empty list.
    TribeKit none(0);
    TribePanel& empty = none.Open();
    none.ClickTab(empty, 4);
    EXPECT_TRUE(empty.GetProfessionTable().Columns().empty());
    EXPECT_TRUE(empty.GetProfessionTable().m_header.GetItems().empty());
}
