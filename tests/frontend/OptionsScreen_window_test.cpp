// The options screen: what it shows from the options and what its controls change, and the
// "Controls" tab's key binding.
#include "core/Conversions.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "frontend/OptionsPanel.h"
#include "ui/widgets/BasicPanel.h"
#include "ui/widgets/Latin1.h"

#include "FrontEndKit.h"

#include <gtest/gtest.h>

using frontend_test::FrontEnd;

namespace {

// Shortcuts over the kit for the options screen. Open and ShowTab both end with a Pass, so the
// tests read the panel only after the menu has handled the choice or the click.
struct Screen : FrontEnd {
    using FrontEnd::FrontEnd;
    // Asked of the intro anew on each call. It is null once the screen has been left, which the
    // leaving tests check, so fetch the panel again after reopening.
    OptionsPanel* Panel() { return Intro().GetOptionsPanel(); }
    void Open()
    {
        Choose(IntroMenuState::eOptions);
        Pass();
    }
    void ShowTab(int tab)
    {
        Click(Panel()->GetTabs().FindItem(tab).button);
        Pass();
    }
    // Reads the key name from the options document held in memory, not from the live key map. A
    // binding can thus be told apart from one already written: after F7 is bound the document
    // still says PageUp until the screen is left.
    std::string DocumentKey(const std::string& action)
    {
        return ReadCCCCString(gm.GetXMLStore()->m_optionsSheet, "controls", "keyMap", action,
                              "key");
    }
};

// The labels of the dimmed entries, in list order. The lists dim the entry that equals the stored
// value, so the result is empty when no entry matches.
template <class List> std::vector<std::string> Dimmed(const List& list)
{
    std::vector<std::string> labels;
    for (const auto& entry : list.GetItems()) {
        if (entry.button->IsDimmed()) {
            labels.push_back(entry.button->GetLabel());
        }
    }
    return labels;
}

} // namespace

TEST(OptionsScreen, TitlesAndChoicesFollowTheStoredValues)
{
    struct Row {
        int dimX, dimY, autosave;
        std::string resolution, autosaveTitle;
        std::vector<std::string> dimmed;
    };
    // In the first row both values match an entry. In the second neither does: nothing is dimmed,
    // yet the titles still show the stored numbers. In the third 9999 by 9999 is full screen, and
    // 600 seconds is the entry of 10 minutes.
    const std::vector<Row> rows = {
        {1366,
         768,
         -1,
         "Resolution: 1366 x 768",
         "Autosave every -1 seconds",
         {"1366x768", "None"}},
        {1600, 900, 0, "Resolution: 1600 x 900", "Autosave every 0 seconds", {}},
        {9999,
         9999,
         600,
         "Resolution: Fullscreen",
         "Autosave every 600 seconds",
         {"Full Screen", "10 minutes"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.resolution);
        Screen front;
        // Set before the screen opens, so the test covers what the panel makes of stored values,
        // not how it follows a later change.
        front.Opts().dimX = row.dimX;
        front.Opts().dimY = row.dimY;
        front.Opts().autosave = row.autosave;
        front.Open();
        OptionsPanel* panel = front.Panel();
        EXPECT_EQ(panel->GetResolutionList().Title().getString(), row.resolution);
        EXPECT_EQ(panel->GetAutosaveList().Title().getString(), row.autosaveTitle);
        std::vector<std::string> dimmed = Dimmed(panel->GetResolutionList());
        // Autosave labels go after the resolution labels, because the comparison with the row is
        // by order as well as by content.
        for (const std::string& label : Dimmed(panel->GetAutosaveList())) {
            dimmed.push_back(label);
        }
        EXPECT_EQ(dimmed, row.dimmed);
        EXPECT_EQ(panel->GetTab(), OptionsPanel::kSettings);
    }
}

TEST(OptionsScreen, ControlsChangeTheOptionsAtOnce)
{
    Screen front;
    // 144 is neither of the box's two values. The box must start unchecked, and the two clicks
    // lead from 144 to 30 and then to 60, not back to 144.
    front.Opts().drawFPSTarget = 144;
    front.Open();
    OptionsPanel* panel = front.Panel();
    ButtonCheckBox* fps = panel->GetCheckBoxes().FindItem("30FPS").button;
    EXPECT_FALSE(fps->IsChecked());
    front.Click(fps);
    EXPECT_EQ(front.Opts().drawFPSTarget, 30);
    front.Click(fps);
    EXPECT_EQ(front.Opts().drawFPSTarget, 60);

    // Kept before the click, since the test asks only that the click flips the setting, whichever
    // way it is shipped.
    const bool fahrenheit = front.Opts().fahrenheit;
    ButtonCheckBox* degrees = panel->GetCheckBoxes().FindItem("FAHRENHEIT").button;
    // The literal is split because a hex escape takes in every hex digit that follows it: unsplit,
    // the F would be read as part of the escape.
    EXPECT_EQ(degrees->GetLabel(), "Use Fahrenheit \xB0"
                                   "F");
    // "Use Fahrenheit " is 15 characters long, so the degree sign stands at index 15. Finding the
    // code point 0xB0 there shows that the drawn text holds it as one character.
    EXPECT_EQ(degrees->GetLabelText().getString().find(sf::String(sf::Uint32(0xB0))), 15u);
    front.Click(degrees);
    EXPECT_NE(front.Opts().fahrenheit, fahrenheit);

    // The scroll speeds are whole numbers; the tooltip delay is not.
    const auto drag = [&front](const Button* slider, float fraction) {
        const sf::FloatRect bar = slider->GetGlobalBounds();
        const sf::Vector2f at(bar.left + fraction * bar.width, bar.top + bar.height / 2);
        front.Drag(at, at);
    };
    drag(panel->GetSliders().FindItem("KeyScroll").button, 0.52f);
    EXPECT_EQ(front.Opts().keyScroll, 16);
    drag(panel->GetSliders().FindItem("EgdeScroll").button, 0.98f);
    EXPECT_EQ(front.Opts().mapScroll, 32);
    // The tooltip delay runs from the shipped 0.1 s, which its slider reaches and shows.
    const ButtonSlider* tip = panel->GetSliders().FindItem("ToolTip").button;
    // With the low end at 0.1, a middle of 1.55 puts the high end near 3 on an even scale. The
    // tolerance allows for the pixel the pointer lands on.
    drag(tip, 0.5f);
    EXPECT_NEAR(front.Opts().toolTipTime, 1.55f, 0.05f);
    // Just inside the left end, where the value must be the shipped 0.1 itself, both in the option
    // and in the text beside the slider.
    drag(tip, 0.01f);
    EXPECT_FLOAT_EQ(front.Opts().toolTipTime, 0.1f);
    EXPECT_EQ(tip->GetValueText().getString(), "0.1");
}

// The scale slider stops at the largest scale whose front end fits the window and says which;
// at that scale the window box and its tabs stand below the slider, inside the window.
TEST(OptionsScreen, TheScaleStopsWhereTheWindowHoldsTheScreens)
{
    Screen front;
    front.Open();
    OptionsPanel* panel = front.Panel();
    const float largest = front.gm.GetCamera()->GetLargestUIScale();
    // The test needs a window that cannot hold scale 2. Otherwise the drag below might never meet
    // the limit, so it ends here instead of passing for nothing.
    ASSERT_LT(largest, 2.f);
    // Measured before the drag, for the comparison that shows the frame has grown.
    const float boxWidth = front.Intro().GetWindowBoxBounds().width;
    const sf::FloatRect bar = panel->GetScaleSlider()->GetGlobalBounds();
    // At 0.97 of the bar the pointer asks for more than the window holds, so the option must stop
    // at the largest scale.
    const sf::Vector2f end(bar.left + 0.97f * bar.width, bar.top + bar.height / 2);
    front.Drag(end, end);
    EXPECT_FLOAT_EQ(front.Opts().uiScale, largest);
    EXPECT_EQ(panel->GetScaleSlider()->GetLabelText().getString(),
              "Scale UI Size (max " + FloatToString(largest, 2) + ")");
    // The option and the label change with the drag itself. The bounds below are read only after
    // another pass, when the frame has been laid out at the new scale.
    front.Pass();
    // The frame grew with the scale; the slider itself stays at scale 1.
    const sf::FloatRect box = front.Intro().GetWindowBoxBounds();
    EXPECT_GT(box.width, boxWidth);
    EXPECT_FLOAT_EQ(panel->GetScaleSlider()->GetScale(), 1.0f);
    const sf::FloatRect tabs = panel->GetTabs().GetItems().front().button->GetGlobalBounds();
    const sf::Vector2f corner(front.gm.GetCamera()->GetWindowPosition());
    // The bottom right corner, not a size: widget bounds are measured from the same origin as the
    // camera's window position, which need not be 0, 0.
    const sf::Vector2f window = corner + front.gm.GetCamera()->GetWindowSize();
    EXPECT_GE(tabs.top, bar.top + bar.height);
    EXPECT_GE(box.left, corner.x);
    EXPECT_LE(box.top + box.height, window.y);
    EXPECT_LE(box.left + box.width, window.x);
}

// A saved scale the window cannot hold is brought down to the largest it holds when the window
// opens, and the log says so; one that fits is kept.
TEST(OptionsScreen, ASavedScaleTooLargeForTheWindowIsBroughtDownAtStart)
{
    // One scale above the limit and one below it. Both differ from the 0.8 in the shipped file, so
    // either result also shows that the edited file was read.
    for (const char* saved : {"1.5", "0.6"}) {
        SCOPED_TRACE(saved);
        // The edit is handed to the constructor because the options are read while the kit starts.
        // The checks below come without opening the options screen.
        Screen front([saved](const testing_support::TempWorkDir& dir) {
            frontend_test::EditData(dir, "options.xml", "<uiScale>0.8</uiScale>",
                                    std::string("<uiScale>") + saved + "</uiScale>");
        });
        const float largest = front.gm.GetCamera()->GetLargestUIScale();
        const std::string line = "WARNING: UI scale 1.50 is too large for the 1280 x 720 window, "
                                 "using " +
                                 FloatToString(largest, 2);
        // Compared as a std::string, since == on two char pointers would compare addresses.
        if (std::string(saved) == "1.5") {
            EXPECT_FLOAT_EQ(front.Opts().uiScale, largest);
            EXPECT_EQ(front.LogCount(line), 1);
        } else {
            EXPECT_FLOAT_EQ(front.Opts().uiScale, 0.6f);
            // Only the fixed part of the message is searched for, so a warning with other numbers
            // would be caught too.
            EXPECT_EQ(front.LogCount("too large for the"), 0);
        }
    }
}

TEST(OptionsScreen, LeavingWritesTheKeyMapAndExitWritesTheOptions)
{
    // Escape and the Back button must end alike, so both go through the same checks with a fresh
    // front end.
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "escape" : "back");
        Screen front;
        front.Open();
        front.ShowTab(OptionsPanel::kControls);
        front.Click(front.Panel()->GetKeyList().FindItem("KMZoomIn").button);
        // The release is what binds the key; no press is sent.
        front.Release(sf::Keyboard::F7);
        // Controls of the hidden tab react to nothing.
        const bool vsync = front.Opts().vsync;
        // The hidden tab's check box can still be found and has bounds to click, so it is the
        // panel that must ignore the click.
        front.Click(front.Panel()->GetCheckBoxes().FindItem("VSYNC").button);
        EXPECT_EQ(front.Opts().vsync, vsync);
        EXPECT_EQ(front.DocumentKey("KMZoomIn"), "PageUp");
        if (escape) {
            front.Release(sf::Keyboard::Escape);
        } else {
            front.Click(front.Panel()->GetBackButton());
        }
        EXPECT_EQ(front.LogCount("Go back hit"), 1);
        EXPECT_EQ(front.Intro().GetOptionsPanel(), nullptr);
        EXPECT_EQ(front.DocumentKey("KMZoomIn"), "F7");
        // Changed after the screen has closed, so only the shutdown can bring the 7 into the file.
        // The key goes there in two steps: leaving puts it in the document, and the shutdown
        // writes the document out.
        front.Opts().keyScroll = 7;
        front.gm.Shutdown(); // the kit's second shutdown finds nothing left to do
        const std::string file = front.dir.ReadFile("data/options.xml");
        EXPECT_NE(file.find("<key>F7</key>"), std::string::npos);
        EXPECT_NE(file.find("<keyScroll>7</keyScroll>"), std::string::npos);
    }
}

TEST(KeyAssign, TheListShowsEveryActionAndBindsTheNextKey)
{
    Screen front;
    front.Open();
    front.ShowTab(OptionsPanel::kControls);
    OptionsPanel* panel = front.Panel();
    auto& list = panel->GetKeyList();
    const auto& map = front.gm.GetKeyMap()->GetMap();
    // Must hold before the loop, which walks list and map in step and moves the entry on without
    // looking for the list's end.
    ASSERT_EQ(list.GetItems().size(), map.size());
    EXPECT_EQ(list.GetPageSize(), 32);
    auto entry = list.GetItems().begin();
    for (const auto& binding : map) {
        EXPECT_EQ(entry->value, binding.first);
        EXPECT_EQ(entry->button->GetValue(), KeyToKeyName(binding.second));
        ++entry;
    }
    // A copy of the entry, whose button pointer serves through the tab changes below. It is not
    // read after the last step, which closes the panel.
    const auto zoom = list.FindItem("KMZoomIn");
    EXPECT_EQ(zoom.button->GetLabel(), "Zoom in");

    // A named key binds at once, with no test of the other actions' keys.
    front.Click(zoom.button);
    EXPECT_TRUE(panel->IsWaitingForKey());
    EXPECT_TRUE(panel->HasKeyPrompt());
    // A key already taken by another action, so that both actions end up with the same key and
    // neither loses its own.
    const sf::Keyboard::Key zoomOut = front.gm.GetKeyMap()->GetKey("KMZoomOut");
    front.Release(zoomOut);
    EXPECT_FALSE(panel->HasKeyPrompt());
    EXPECT_EQ(front.gm.GetKeyMap()->GetKey("KMZoomIn"), zoomOut);
    EXPECT_EQ(front.gm.GetKeyMap()->GetKey("KMZoomOut"), zoomOut);
    EXPECT_EQ(zoom.button->GetValue(), KeyToKeyName(zoomOut));

    // An unnamed key is refused and the binding stays.
    front.Click(zoom.button);
    front.Release(sf::Keyboard::Unknown);
    EXPECT_EQ(front.LogCount("ERROR: Key not recognised"), 1);
    EXPECT_EQ(front.gm.GetKeyMap()->GetKey("KMZoomIn"), zoomOut);
    EXPECT_FALSE(panel->IsWaitingForKey());

    // On the Settings tab releases are ignored; the wait holds until the Controls tab is back.
    front.Click(zoom.button);
    front.ShowTab(OptionsPanel::kSettings);
    front.Release(sf::Keyboard::F9);
    EXPECT_TRUE(panel->IsWaitingForKey());
    front.ShowTab(OptionsPanel::kControls);
    front.Release(sf::Keyboard::Left);
    EXPECT_EQ(front.gm.GetKeyMap()->GetKey("KMZoomIn"), sf::Keyboard::Left);
    EXPECT_EQ(zoom.button->GetValue(), "Left");

    // A released Escape binds and leaves.
    front.Click(zoom.button);
    // The binding has to come before the leaving, because leaving writes the key map to the
    // document. The other way round the document would miss Escape.
    front.Release(sf::Keyboard::Escape);
    EXPECT_EQ(front.gm.GetKeyMap()->GetKey("KMZoomIn"), sf::Keyboard::Escape);
    EXPECT_EQ(front.Intro().GetOptionsPanel(), nullptr);
    EXPECT_EQ(front.DocumentKey("KMZoomIn"), "Escape");
}
