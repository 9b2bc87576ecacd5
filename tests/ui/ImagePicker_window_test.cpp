/*
 * Opens image pickers over a small building sheet and checks what their lists hold, where their
 * parts land and what a click changes. The kit puts its own sheet into the store before a picker
 * is created, and Open both creates and places the picker, so the positions read afterwards are
 * screen positions. The picker's choices are read back from the clicker, as cursor image, cursor
 * size and rotation steps, and its requests for a new layout from the UI's counter.
 */
#include "ui/widgets/ImagePicker.h"

#include "core/XMLStore.h"
#include "ui/hud/UI.h"

#include <tinyxml2.h>

#include "WidgetKit.h"

#include <gtest/gtest.h>

#include <memory>

using widget_test::WidgetKit;

namespace {

// Six and Seven stand on either side of the limit at which scroll buttons appear. Seven names
// HutGrass twice, so it passes that limit only if a repeated picture keeps an entry of its own.
// Turn puts a rotate entry ahead of its picture, to show that sheet order is not list order.
const char* kBuildings = R"(<buildings><Hut type="obj">
  <Six type="obj"><image><default>HutGrass</default><default>HutLeaf</default>
    <default>MeetingMain</default><default>MeetingPoint</default><default>AreaWork</default>
    <default>WallPalisade</default></image></Six>
  <Seven type="obj"><image><default>HutLeaf</default><default>HutGrass</default>
    <default>MeetingMain</default><default>MeetingPoint</default><default>AreaWork</default>
    <default>WallPalisade</default><default>HutGrass</default></image></Seven>
  <Turn type="obj"><image><rotate>Left</rotate><default>WallPalisade</default>
    <rotate>Right</rotate></image></Turn>
  <Bare type="obj"><stats/></Bare>
</Hut></buildings>)";

// A picker over the fixture's building sheet, laid out at (100, 50), scale 1.5.
struct PickerKit : WidgetKit {
    tinyxml2::XMLDocument buildings;
    XMLDoc* shipped = nullptr;
    UI ui;
    EnginePtrs ptrs;

    PickerKit()
    {
        buildings.Parse(kBuildings);
        shipped = store.m_buildingSheet;
        store.m_buildingSheet = &buildings;
        ptrs.m_artManager = &art;
        ptrs.m_ui = &ui;
        ptrs.m_clicker = &clicker;
        ptrs.m_xmlStore = &store;
        ui.InitPtrs(ptrs, nullptr, nullptr);
    }
    // The body runs before the members are destroyed, so the store gets its old sheet back while
    // buildings is still alive and is not left pointing at a dead document.
    ~PickerKit() { store.m_buildingSheet = shipped; }

    std::unique_ptr<ImagePicker> Open(const std::string& name, bool overSize)
    {
        std::unique_ptr<ImagePicker> picker(
            ImagePicker::Create(ptrs, ButtonConfig{"Hut", name, overSize}));
        picker->SetPosition(100, 50, 1.5f);
        return picker;
    }
    // The nth entry's (from 0) button.
    static ButtonText* Entry(const ImagePicker& picker, std::size_t n)
    {
        // at() throws for an entry the list lacks, so a short list fails the test instead of
        // reading past its end.
        return picker.GetList().GetItems().at(n).button;
    }
};

} // namespace

TEST(ImagePicker, SevenPicturesBringScrollButtonsAtTheRightEdge)
{
    PickerKit kit;
    std::unique_ptr<ImagePicker> six = kit.Open("Six", false);
    EXPECT_EQ(six->GetList().GetItems().size(), 6u);
    EXPECT_EQ(six->GetList().GetButtonUp(), nullptr);
    EXPECT_EQ(six->GetList().GetButtonDown(), nullptr);

    std::unique_ptr<ImagePicker> seven = kit.Open("Seven", false);
    ASSERT_NE(seven->GetList().GetButtonUp(), nullptr);
    // A 240 x 192 box: 48 in from its right edge, 96 up from its bottom.
    EXPECT_EQ(seven->GetList().GetButtonUp()->GetPosition(),
              sf::Vector2f(100 + 192 * 1.5f, 50 + 96 * 1.5f));
    // The step from the upper button to the lower one is 48 screen pixels and is not scaled: (388,
    // 194), then (388, 242).
    EXPECT_EQ(seven->GetList().GetButtonDown()->GetPosition(),
              sf::Vector2f(100 + 192 * 1.5f, 50 + 96 * 1.5f + 48));
}

TEST(ImagePicker, OpeningChoosesTheFirstPictureAndTheBoxFollowsTheSize)
{
    // The box is the texture rectangle before scaling. Of the spacing only y is compared,
    // multiplied by the scale.
    struct Row {
        const char* name;
        bool overSize;
        std::string cursor;
        sf::IntRect box;
        sf::Vector2f spacing;
    };
    const std::vector<Row> rows = {
        {"Six", false, "HutGrass", {32, 32, 240, 192}, {80, 80}},
        {"Seven", true, "HutLeaf", {32, 32, 624, 384}, {176, 208}},
        {"Turn", true, "WallPalisade", {32, 32, 624, 384}, {176, 208}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PickerKit kit;
        std::unique_ptr<ImagePicker> picker = kit.Open(row.name, row.overSize);
        EXPECT_EQ(kit.clicker.GetCursorImage(), row.cursor);
        EXPECT_EQ(kit.clicker.IsLargeCursor(), row.overSize);
        EXPECT_TRUE(PickerKit::Entry(*picker, 0)->IsDimmed());
        EXPECT_EQ(picker->getTextureRect(), row.box);
        EXPECT_EQ(picker->getColor(), sf::Color(255, 255, 255, 127));
        // The second entry sits straight below the first: 80 * 1.5 = 120 pixels in the small box,
        // 208 * 1.5 = 312 in the large one.
        EXPECT_EQ(PickerKit::Entry(*picker, 1)->GetPosition() -
                      PickerKit::Entry(*picker, 0)->GetPosition(),
                  sf::Vector2f(0, row.spacing.y * 1.5f));
    }
    // "default" pictures come before the "rotate" entries.
    PickerKit kit;
    EXPECT_EQ(kit.Open("Turn", false)->GetList().GetValues(),
              (std::vector<std::string>{"WallPalisade", "Left", "Right"}));
}

TEST(ImagePicker, ClicksTurnOrChooseAndAMissDoesNothing)
{
    PickerKit kit;
    std::unique_ptr<ImagePicker> picker = kit.Open("Turn", false);
    // Read after opening, so layouts from the opening itself stay out of the count.
    const long layouts = kit.ui.GetLayoutCount();
    const auto click = [&](std::size_t n) {
        const sf::Vector2f at = PickerKit::Entry(*picker, n)->GetPosition() + sf::Vector2f(5, 5);
        kit.MoveTo(at.x, at.y);
        picker->ProcessClick(kit.clicker);
    };
    click(1); // "Left"
    EXPECT_EQ(kit.clicker.GetRotationSteps(), 1);
    // A turn takes the dimmed mark from the picture's entry but leaves the picture on the cursor.
    EXPECT_EQ(kit.clicker.GetCursorImage(), "WallPalisade");
    EXPECT_TRUE(PickerKit::Entry(*picker, 1)->IsDimmed());
    EXPECT_FALSE(PickerKit::Entry(*picker, 0)->IsDimmed());
    click(2); // "Right"
    click(2);
    // One left and two rights give 1 - 1 - 1 = -1: the count is signed and does not stop at zero.
    EXPECT_EQ(kit.clicker.GetRotationSteps(), -1);
    // One layout for each click, the second "Right" included, although its entry was chosen
    // already.
    EXPECT_EQ(kit.ui.GetLayoutCount(), layouts + 3);

    // Left of and above the picker's corner at (100, 50).
    kit.MoveTo(90, 40);
    EXPECT_FALSE(picker->IsMouseOver(kit.clicker));
    picker->ProcessClick(kit.clicker);
    EXPECT_EQ(kit.ui.GetLayoutCount(), layouts + 3);
    EXPECT_EQ(kit.clicker.GetRotationSteps(), -1);
    EXPECT_TRUE(PickerKit::Entry(*picker, 2)->IsDimmed());
    kit.MoveTo(105, 55);
    EXPECT_TRUE(picker->IsMouseOver(kit.clicker));
}

TEST(ImagePicker, ABuildingWithoutPicturesGivesAnEmptyPopup)
{
    PickerKit kit;
    // A known cursor set beforehand shows that a picker with nothing to choose leaves it alone.
    kit.clicker.SetCursor("MouseHover", false);
    // Bare has a node without an image element, NoSuchBuilding no node at all; both must open
    // without a failure.
    for (const char* name : {"Bare", "NoSuchBuilding"}) {
        std::unique_ptr<ImagePicker> picker = kit.Open(name, true);
        EXPECT_TRUE(picker->GetList().GetItems().empty());
        EXPECT_EQ(picker->GetList().GetButtonUp(), nullptr);
        EXPECT_EQ(kit.clicker.GetCursorImage(), "MouseHover");
    }
}
