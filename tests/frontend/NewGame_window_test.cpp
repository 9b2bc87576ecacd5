// The new-game screen driven through the front end: what it shows fresh, what its controls
// write, and what "Start Game" hands to the game manager.
#include "core/HexGeometry.h"
#include "frontend/NewGamePanel.h"
#include "ui/widgets/ArrowButtons.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/ToolTip.h"

#include "FrontEndKit.h"

#include <gtest/gtest.h>

#include <regex>

using frontend_test::EditData;
using frontend_test::FrontEnd;
using testing_support::TempWorkDir;

namespace {

// The screen open on its "Map" page, without the first-time prompt.
struct Screen : FrontEnd {
    // The function given is handed on to the front end, where it can edit the data files in the
    // work directory before they are read. The first-time flag is cleared before the screen is
    // chosen, as it decides what opening the screen shows.
    explicit Screen(const std::function<void(const TempWorkDir&)>& prepare = {}) : FrontEnd(prepare)
    {
        Opts().isFirstTime = false;
        Choose(IntroMenuState::eNewGame);
        Pass();
    }
    // The pointer is followed without a check, so this relies on the constructor having opened the
    // new-game screen.
    NewGamePanel& Panel() { return *Intro().GetNewGamePanel(); }
    // Controls of the tribe page have to be reached through this first, as the screen opens on the
    // map page. The extra pass lets the page change take effect before the next click.
    void ShowPage(int page)
    {
        Click(Panel().GetPageTabs().FindItem(page).button);
        Pass();
    }
    // The left button pressed on the slider's bar at that fraction of its width.
    void SetSlider(const Button* slider, float fraction)
    {
        // Pressing and releasing at one point sets the slider by position alone, so no test
        // depends on where the knob stood before. The height is the middle of the bar.
        const sf::FloatRect bar = slider->GetGlobalBounds();
        const sf::Vector2f at(bar.left + fraction * bar.width, bar.top + bar.height / 2);
        Drag(at, at);
    }
    // The click a little inside the corner gives the box the focus, without which the typed
    // characters would not reach it. The old text is cleared directly, so an empty text simply
    // leaves the box empty.
    void ReplaceText(TextBox* box, const std::string& text)
    {
        ClickAt(box->GetBox().getPosition() + sf::Vector2f(4, 4));
        box->SetText("");
        Type(text);
    }
    void Start() { Click(Panel().GetStartButton()); }
};

// A template because the option lists need not share one type; it only asks that FindItem takes
// the id and that the item's button is a check box.
template <class List> ButtonCheckBox* Box(List& list, const std::string& id)
{
    return list.FindItem(id).button;
}

} // namespace

TEST(NewGame, AFreshScreenShowsTheStartingChoices)
{
    Screen screen;
    NewGamePanel& panel = screen.Panel();
    EXPECT_EQ(panel.GetPage(), NewGamePanel::kMapPage);
    EXPECT_TRUE(panel.GetPageTabs().FindItem(0).button->IsDimmed());
    EXPECT_FALSE(panel.GetPageTabs().FindItem(1).button->IsDimmed());
    EXPECT_EQ(panel.GetMapSizeList().Title().getString(), "Map Size 128 x 64");
    for (const auto& size : panel.GetMapSizeList().GetItems()) {
        // A dimmed button marks the current choice. Comparing the two truth values checks both
        // directions: 128 x 64 is dimmed and no other size is.
        EXPECT_EQ(size.button->IsDimmed(), size.value == sf::Vector2i(128, 64));
    }
    for (const auto& biome : panel.GetBiomeList().GetItems()) {
        EXPECT_EQ(biome.button->IsDimmed(), biome.value == "Default") << biome.value;
    }
    // The shipped "Default" allows both river and coast.
    EXPECT_TRUE(Box(panel.GetWorldOptions(), "ISRIVER")->IsChecked());
    EXPECT_TRUE(Box(panel.GetWorldOptions(), "ISCOAST")->IsChecked());
    EXPECT_FALSE(Box(panel.GetWorldOptions(), "ISLIGHTNING")->IsChecked());
    const std::vector<std::pair<std::string, float>> sliders = {{"NUMFOREIGN", 3},
                                                                {"AVGPROSPERITY", 6000},
                                                                {"AGGRESSIVESLIDER", 100},
                                                                {"SPAWNRATESLIDER", 1}};
    for (const auto& slider : sliders) {
        EXPECT_FLOAT_EQ(panel.GetSliders().FindItem(slider.first).button->GetValue(), slider.second)
            << slider.first;
    }
    EXPECT_TRUE(Box(panel.GetTribeOptions(), "DISEASE")->IsChecked());
    EXPECT_FLOAT_EQ(panel.GetFamiliesSlider()->GetValue(), 3);
    EXPECT_EQ(panel.GetTraitList().Title().getString(), "Traits (3 remaining)");
    EXPECT_EQ(panel.GetTutorialButton()->GetLabel(), "Tutorial is OFF");
    // The seed box already holds a drawn number when the screen opens; std::stoi would throw on an
    // empty box and so fail the test.
    const int seed = std::stoi(panel.GetSeedBox()->GetText());
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 120000);
    // The fraction times 255 is the hue the slider stands for. The upper limit lets 254 through
    // with some rounding and rejects 255.
    for (const ButtonSlider* hue : {panel.GetSkinSlider(), panel.GetTattooColourSlider()}) {
        EXPECT_GE(hue->GetFraction() * 255, 0);
        EXPECT_LT(hue->GetFraction() * 255, 254.5f);
    }
}

TEST(NewGame, TheTutorialOptionSetsTheButton)
{
    // Only the text "1" switches the tutorial on. Zero, a word and a missing element all leave it
    // off.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"<isTutorial>1</isTutorial>", "ON"},
        {"<isTutorial>0</isTutorial>", "OFF"},
        {"<isTutorial>yes</isTutorial>", "OFF"},
        {"", "OFF"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        Screen screen([&row](const TempWorkDir& dir) {
            const std::string options = dir.ReadFile("data/options.xml");
            // The shipped element is removed first, so that afterwards the file holds just the
            // row's own element, or none for the last row. Otherwise the shipped value could
            // decide the outcome.
            dir.WriteFile(
                "data/options.xml",
                std::regex_replace(options, std::regex("<isTutorial>[^<]*</isTutorial>"), ""));
            EditData(dir, "options.xml", "<tileEngine>", "<tileEngine>" + row.first);
        });
        EXPECT_EQ(screen.Panel().GetTutorialButton()->GetLabel(), "Tutorial is " + row.second);
    }
}

TEST(NewGame, StartHandsTheChosenWorldAndTribeOver)
{
    struct Row {
        const char* size; // label clicked, or "" for none
        sf::Vector2i cells;
        std::string seed; // typed; "-" leaves the drawn seed
        int seedWanted;   // -1: a fresh draw
        std::string name;
        std::string nameWanted;
        bool tutorial;
    };
    // Seeds: a number is taken as it is, an empty box asks for a fresh draw, and "4x2" counts as 0
    // instead of being read as 4. Names: an empty or blank one is replaced by "Zun".
    const std::vector<Row> rows = {
        {"", {128, 64}, "42", 42, "Testers", "Testers", false},
        {"Large", {160, 80}, "", -1, "", "Zun", true},
        {"Tiny", {64, 32}, "4x2", 0, "Nine", "Nine", false},
        {"Small", {96, 48}, "7", 7, "   ", "Zun", false}, // blanks are no name either
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seed);
        // Each row gets its own front end, so no choice or log line carries over from the row
        // before.
        Screen screen;
        NewGamePanel& panel = screen.Panel();
        // The first row names no size, so nothing is clicked and the starting 128 x 64 has to be
        // handed over.
        for (const auto& size : panel.GetMapSizeList().GetItems()) {
            if (size.button->GetLabel() == row.size) {
                screen.Click(size.button);
            }
        }
        // Lightning starts unchecked, so one click turns it on. River and coast are left alone and
        // keep what the "Default" biome gave them.
        screen.Click(Box(panel.GetWorldOptions(), "ISLIGHTNING"));
        screen.ReplaceText(panel.GetSeedBox(), row.seed);
        if (row.tutorial) {
            screen.Click(panel.GetTutorialButton());
        }
        screen.ShowPage(NewGamePanel::kTribePage);
        screen.ReplaceText(panel.GetNameBox(), row.name);
        const auto& traits = panel.GetTraitList().GetItems();
        // The first and third traits are taken and the second is left out, so a mix-up of
        // neighbouring entries would show in the checks on the tribe below.
        screen.Click(traits[0].button);
        screen.Click(traits[2].button);
        screen.Start();

        // Read from the game manager and not from the panel, so these checks cover the hand-over
        // itself.
        const MapData& world = screen.gm.GetMapData();
        const TribeData& tribe = screen.gm.GetTribeData();
        EXPECT_EQ(world.m_size, row.cells);
        EXPECT_EQ(world.m_biome, "Default");
        EXPECT_TRUE(world.m_isRiver);
        EXPECT_TRUE(world.m_isCoast);
        EXPECT_TRUE(world.m_isLightning);
        EXPECT_EQ(world.m_isTutorial, row.tutorial);
        EXPECT_EQ(world.m_maxAggression, 100);
        EXPECT_EQ(world.m_spawnRate, 1);
        EXPECT_EQ(world.m_gatherRegrowth, 20);
        // A drawn seed cannot be foretold, so only its range is checked: the same 1 to 120000 as
        // on the fresh screen.
        if (row.seedWanted >= 0) {
            EXPECT_EQ(world.m_seed, row.seedWanted);
        } else {
            EXPECT_GE(world.m_seed, 1);
            EXPECT_LE(world.m_seed, 120000);
        }
        EXPECT_EQ(screen.LogCount("World seed: " + std::to_string(world.m_seed)), 1);
        // Only the seed that is typed but unreadable is reported. The empty box is an ordinary
        // request for a draw and must leave no such line.
        EXPECT_EQ(screen.LogCount("ALERT MYLEXICAL FAILED STRINGTOINT ID: seedStr"),
                  row.seed == "4x2" ? 1 : 0);
        EXPECT_EQ(tribe.GetName(), row.nameWanted);
        EXPECT_EQ(tribe.GetStartMembers(), 3);
        EXPECT_EQ(tribe.GetNumForeignTribes(), 3);
        EXPECT_FLOAT_EQ(tribe.GetAvgProsperity(), 6000);
        EXPECT_TRUE(tribe.GetFlag());
        // The first and third traits of the shipped data, with their "amt".
        EXPECT_FLOAT_EQ(tribe.GetTraitValue("TRAITLIFESPAN"), 0.2f);
        EXPECT_FLOAT_EQ(tribe.GetTraitValue("TRAITIMMUNE"), 0.3f);
        EXPECT_FALSE(tribe.HasTrait("TRAITCONSTITUTION"));
    }
}

// The tribe's name is erased by BackSpace's own events, and the box says when it is full.
TEST(NewGame, TheTribeNameIsErasedAndSaysWhenItIsFull)
{
    Screen screen;
    NewGamePanel& panel = screen.Panel();
    screen.ShowPage(NewGamePanel::kTribePage);
    TextBox* box = panel.GetNameBox();
    // With an empty name the erasing below would pass without proving anything.
    ASSERT_FALSE(box->GetText().empty());
    screen.ClickAt(box->GetBox().getPosition() + sf::Vector2f(4, 4));
    // One BackSpace for each character, so the box ends empty only if every event erases exactly
    // one.
    screen.Type(std::string(box->GetText().size(), '\b'));
    EXPECT_EQ(box->GetText(), "");
    const std::string thirty = "Folk of the long winter rivers";
    ASSERT_EQ(thirty.size(), 30u);
    // The first thirty characters fill the box. The "!" is the thirty-first: it must be dropped
    // and bring up the tool tip.
    screen.Type(thirty + "!");
    EXPECT_EQ(box->GetText(), thirty);
    const std::string tip = screen.gm.GetToolTip()->GetText().getString();
    EXPECT_NE(tip.find("At most 30"), std::string::npos) << tip;
}

TEST(NewGame, SlidersWriteTheirSettings)
{
    struct Row {
        const char* id;
        float fraction;
        int wanted;
    };
    // Whole numbers below; the spawn rate shows one decimal but keeps only the whole part, so
    // only the last 5 % of its bar gives 3.
    const std::vector<Row> rows = {
        {"SPAWNRATESLIDER", 0.94f, 2},    {"SPAWNRATESLIDER", 0.96f, 3},
        {"SPAWNRATESLIDER", 0.5f, 1},     {"AGGRESSIVESLIDER", 0.03f, 0},
        {"AGGRESSIVESLIDER", 0.97f, 100}, {"AGGRESSIVESLIDER", 0.505f, 50},
        {"NUMFOREIGN", 0.97f, 6},         {"AVGPROSPERITY", 0.02f, 3000}};
    Screen screen;
    NewGamePanel& panel = screen.Panel();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " at " << row.fraction);
        screen.SetSlider(panel.GetSliders().FindItem(row.id).button, row.fraction);
        const std::string id = row.id;
        const TribeData& tribe = panel.GetTribeData();
        // The panel keeps spawn rate and aggression itself, while the number of tribes and the
        // prosperity go into its tribe data. Any other id ends in the last branch and is compared
        // as prosperity, so a row for a further slider needs a branch of its own.
        if (id == "SPAWNRATESLIDER") {
            EXPECT_EQ(panel.GetChosenSpawnRate(), row.wanted);
        } else if (id == "AGGRESSIVESLIDER") {
            EXPECT_EQ(panel.GetChosenAggression(), row.wanted);
        } else if (id == "NUMFOREIGN") {
            EXPECT_EQ(tribe.GetNumForeignTribes(), row.wanted);
        } else {
            EXPECT_FLOAT_EQ(tribe.GetAvgProsperity(), static_cast<float>(row.wanted));
        }
    }
    screen.ShowPage(NewGamePanel::kTribePage);
    screen.SetSlider(panel.GetFamiliesSlider(), 0.02f);
    EXPECT_EQ(panel.GetChosenFamilies(), 0);
    // Skin and tattoo colours keep their saturations at full value.
    screen.SetSlider(panel.GetSkinSlider(), 0.4f);
    screen.SetSlider(panel.GetTattooColourSlider(), 0.7f);
    // The colours are turned back into hue, saturation and value, because the sliders set the hue
    // alone. The small tolerances absorb the rounding to whole colour channels; the skin's hue
    // should be near 0.4 * 255 = 102.
    const HSV skin = RGBToHSV(panel.GetTribeData().GetColour());
    const HSV tattoo = RGBToHSV(panel.GetTribeData().GetTattooColour());
    EXPECT_NEAR(skin.s, 128, 1);
    EXPECT_NEAR(tattoo.s, 192, 1);
    EXPECT_EQ(skin.v, 255);
    EXPECT_EQ(tattoo.v, 255);
    EXPECT_NEAR(skin.h, 0.4f * 255, 3);
    // The figure on the screen has to take the new skin colour as well, not just the data.
    EXPECT_EQ(panel.GetMaleBody().getColor(), panel.GetTribeData().GetColour());
}

TEST(NewGame, AtMostThreeTraits)
{
    Screen screen;
    NewGamePanel& panel = screen.Panel();
    screen.ShowPage(NewGamePanel::kTribePage);
    const auto& traits = panel.GetTraitList().GetItems();
    ASSERT_GE(traits.size(), 5u);
    // Four clicks for three places: the fourth trait must stay unchecked and the count stop at 0.
    for (int k = 0; k < 4; ++k) {
        screen.Click(traits[static_cast<std::size_t>(k)].button);
    }
    EXPECT_FALSE(traits[3].button->IsChecked());
    EXPECT_EQ(panel.GetTraitList().Title().getString(), "Traits (0 remaining)");
    // Giving a trait back frees one place, which the fifth trait can then take. The earlier
    // refusal therefore must not block later choices.
    screen.Click(traits[1].button);
    EXPECT_EQ(panel.GetTraitList().Title().getString(), "Traits (1 remaining)");
    screen.Click(traits[4].button);
    EXPECT_TRUE(traits[4].button->IsChecked());
    EXPECT_EQ(panel.GetTraitList().Title().getString(), "Traits (0 remaining)");
}

TEST(NewGame, TheBiomeSetsTheRiverAndCoastBoxes)
{
    // "Inland" has a river but no coast.
    Screen screen([](const TempWorkDir& dir) {
        // The opening tag of "Default" is replaced by the whole "Inland" entry followed by that
        // same tag, so "Default" itself stays intact behind it.
        EditData(dir, "localmap.xml", "<Default group=\"biome\">",
                 "<Inland group=\"biome\"><river/></Inland><Default group=\"biome\">");
    });
    NewGamePanel& panel = screen.Panel();
    ButtonCheckBox* coast = Box(panel.GetWorldOptions(), "ISCOAST");
    ButtonCheckBox* river = Box(panel.GetWorldOptions(), "ISRIVER");
    // Unchecked by hand first, so that the check mark seen at the end can only come from choosing
    // "Default" again.
    screen.Click(coast);
    EXPECT_FALSE(coast->IsChecked());
    screen.Click(panel.GetBiomeList().FindItem("Inland").button);
    EXPECT_FALSE(coast->IsChecked());
    EXPECT_TRUE(coast->IsDisabled());
    EXPECT_TRUE(river->IsChecked());
    screen.Click(coast); // disabled: stays off
    EXPECT_FALSE(coast->IsChecked());
    screen.Click(panel.GetBiomeList().FindItem("Default").button);
    // Choosing a biome sets the box afresh: the player's own unchecking is not remembered, and the
    // box can be used again.
    EXPECT_TRUE(coast->IsChecked());
    EXPECT_FALSE(coast->IsDisabled());
}

TEST(NewGame, PickersStepThroughTheirListsAndWrap)
{
    // Five tattoos; one name part of each kind.
    Screen screen([](const TempWorkDir& dir) {
        // This edit is written to the file before the file is read into the string below. The
        // other way round, the later write would put the removed tattoo back.
        EditData(dir, "tribes.xml", "<body>TattooCross</body>", "");
        std::string tribes = dir.ReadFile("data/tribes.xml");
        for (const char* part : {"one", "two", "three"}) {
            const std::string tag(part);
            // Every shipped name part goes before the three new ones are inserted; stripping
            // afterwards would remove those too. One part of each kind leaves a single possible
            // name.
            tribes = std::regex_replace(tribes, std::regex("<" + tag + ">[^<]*</" + tag + ">"), "");
        }
        dir.WriteFile("data/tribes.xml",
                      std::regex_replace(tribes, std::regex("<tribeNames>"),
                                         "<tribeNames><one>Red</one><two>Hill</two>"
                                         "<three>Folk</three>"));
    });
    NewGamePanel& panel = screen.Panel();
    screen.ShowPage(NewGamePanel::kTribePage);
    // With "TattooCross" gone, index 4 is the last entry.
    const std::vector<std::string> tattoos = {"TattooSpiral", "TattooBand", "TattooDots",
                                              "TattooSun", "TattooWaves"};
    ArrowButtons* arrows = panel.GetTattooArrows();
    // The offset is put back to 0 before each click, so that both clicks find the arrows in the
    // same place.
    arrows->SetVerticalOffset(0);
    screen.Click(arrows->GetUp());
    EXPECT_EQ(panel.GetTribeData().GetTattoo(), tattoos[4]);
    arrows->SetVerticalOffset(0);
    screen.Click(arrows->GetDown());
    EXPECT_EQ(panel.GetTribeData().GetTattoo(), tattoos[1]);
    // The three borders start on three different images.
    EXPECT_EQ(panel.GetTribeData().GetInfluenceOverlay(), "BorderInfluence");
    EXPECT_EQ(panel.GetTribeData().GetStockpileOverlay(), "BorderStockpile");
    EXPECT_EQ(panel.GetTribeData().GetWorkAreaOverlay(), "BorderWorkArea");

    // The name button: three parts, single spaces.
    panel.GetNameBox()->SetText("typed");
    // The box holds "typed" at this point, so the name expected below can only come from the
    // button.
    screen.Click(panel.GetNameBox()->GetButton());
    EXPECT_EQ(panel.GetNameBox()->GetText(), "Red Hill Folk");
}

// Hair colour channels outside 0..255 in the sheet are held at the nearer end, not wrapped
// around or converted beyond the int range.
TEST(NewGame, HairChannelsOutOfRangeAreHeldAtTheEnds)
{
    Screen screen([](const TempWorkDir& dir) {
        // Expected as (255, 255, 0): 300 and 1e30 are held at 255, and -5 at 0.
        EditData(dir, "localmap.xml", "<r>24</r><g>20</g><b>18</b>",
                 "<r>300</r><g>1e30</g><b>-5</b>");
        // Expected as (0, 0, 255): a value that is not a number counts as 0, -1e30 is held at 0,
        // and 255.9 loses its fraction.
        EditData(dir, "localmap.xml", "<r>60</r><g>40</g><b>26</b>",
                 "<r>nan</r><g>-1e30</g><b>255.9</b>");
    });
    const auto& swatches = screen.Panel().GetHairColourList().GetItems();
    ASSERT_GE(swatches.size(), 2u);
    EXPECT_EQ(swatches[0].value, sf::Color(255, 255, 0));
    EXPECT_EQ(swatches[1].value, sf::Color(0, 0, 255));
}

TEST(NewGame, ShortListsOpenAndStart)
{
    // No hair colours, no tattoos, two border images, no middle name part.
    Screen screen([](const TempWorkDir& dir) {
        const std::string map = dir.ReadFile("data/localmap.xml");
        const std::size_t from = map.find("<hair>");
        const std::size_t to = map.find("</hair>");
        // The piece cut out runs from the opening tag up to, but not including, the closing one.
        // Putting the opening tag back leaves an empty hair element, so the list is present but
        // has no entries. The tattoo list is emptied in the same way below.
        EditData(dir, "localmap.xml", map.substr(from, to - from), "<hair>");
        EditData(dir, "localmap.xml", "<image>BorderWorkArea</image>", "");
        const std::string tribes = dir.ReadFile("data/tribes.xml");
        const std::size_t select = tribes.find("<select>");
        const std::size_t end = tribes.find("</select>");
        EditData(dir, "tribes.xml", tribes.substr(select, end - select), "<select>");
        for (const char* two :
             {"of the", "under the", "beyond the", "beside the", "across the", "above the"}) {
            EditData(dir, "tribes.xml", std::string("<two>") + two + "</two>", "");
        }
    });
    NewGamePanel& panel = screen.Panel();
    // The two positions agree when the first space begins a double one, or when there is no space
    // at all. "Red  Folk" gives 3 and 3, whereas "Red Folk" would give npos and 3.
    EXPECT_EQ(panel.GetNameBox()->GetText().find("  "), panel.GetNameBox()->GetText().find(' '));
    screen.ShowPage(NewGamePanel::kTribePage);
    EXPECT_TRUE(panel.GetHairColourList().GetItems().empty());
    // Stepping through an empty list must neither fail nor set a tattoo. The drawing after it
    // covers the figures without one.
    screen.Click(panel.GetTattooArrows()->GetUp());
    screen.Intro().Draw(*screen.gm.GetWindow());
    screen.Start();
    const TribeData& tribe = screen.gm.GetTribeData();
    EXPECT_EQ(tribe.GetTattoo(), "");
    // With no swatch to choose from, the tribe keeps the colour that a newly made TribeData has.
    EXPECT_EQ(tribe.GetHairColour(), TribeData().GetHairColour());
    EXPECT_EQ(tribe.GetInfluenceOverlay(), "BorderInfluence");
    EXPECT_EQ(tribe.GetStockpileOverlay(), "BorderStockpile");
    // Two images for three borders: the third shares the second image instead of wrapping round to
    // the first.
    EXPECT_EQ(tribe.GetWorkAreaOverlay(), "BorderStockpile");
}
