// The new-game screen's controls: built in their order with their ids, labels, tips, ranges and
// starting values, and released again.
#include "frontend/NewGamePanel.h"

#include "core/Conversions.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "shell/ArtManager.h"
#include "shell/GM.h"
#include "ui/widgets/ArrowButtons.h"
#include "ui/widgets/TextBox.h"

#include <tinyxml2.h>

#include <algorithm>

namespace {

// The longest tribe name the player can type; it is handed to the name box as its limit.
const int kNameLength = 30;
// Serves both as the end of the hue sliders and as the divisor for their random starts, so a start
// lies in 0..254 while the slider itself can reach 255.
const int kHueRange = 255;

// "tileEngine"/"isTutorial" of the options: missing, empty or not a number is off.
bool ReadTutorialOption(const XMLDoc* options)
{
    // Each lookup passes a null on to the next one, so a missing document, root or engine element
    // ends as a null given to ElemText and is not dereferenced on the way.
    const tinyxml2::XMLElement* root = options != nullptr ? options->RootElement() : nullptr;
    const tinyxml2::XMLElement* engine =
        root != nullptr ? root->FirstChildElement("tileEngine") : nullptr;
    const std::string text =
        ElemText(engine != nullptr ? engine->FirstChildElement("isTutorial") : nullptr);
    // The empty test comes first so that StringToInt is not asked to read an empty text. Any
    // number but zero counts as on, so "2" works like "1".
    return !text.empty() && StringToInt(text, "isTutID") != 0;
}

} // namespace

// Shared by BuildMapPage and HandleMapClick so that the title reads the same before and after a
// click: (128, 64) gives "Map Size 128 x 64".
std::string NewGamePanel::SizeTitle(sf::Vector2i size)
{
    return "Map Size " + IntToString(size.x) + " x " + IntToString(size.y);
}

// Has to run before Init, because the build steps already use the art manager and the GM. The
// panel only borrows these pointers: its destructor deletes none of them.
void NewGamePanel::InitPtrs(ArtManager* art, Audio* audio, ToolTip* toolTip, IntroState* introState,
                            Options* options, GM* gm)
{
    m_artManager = art;
    m_audio = audio;
    m_toolTip = toolTip;
    m_introState = introState;
    m_options = options;
    m_gm = gm;
}

// The store is kept first, since the build steps read their sheets through it. The order of the
// steps also fixes the order of the random draws: three for the name, then one each for the seed,
// skin hue, tattoo hue, hair colour and tattoo picture. Moving a step changes which draw each
// control gets.
void NewGamePanel::Init(XMLStore* store)
{
    m_xmlStore = store;
    BuildTabsAndBoxes();
    BuildMapPage();
    BuildSliders();
    BuildTribePage();
}

void NewGamePanel::BuildTabsAndBoxes()
{
    // A tab's value is the page number itself; HandleTabClick copies it straight into m_page.
    m_pageTabs.AddItem(CreateButtonTextLarge("Map", "Button192x48", m_artManager), kMapPage);
    m_pageTabs.AddItem(CreateButtonTextLarge("Devav", "Button192x48", m_artManager), kTribePage);
    m_pageTabs.m_horizontal = true;
    // The selected tab and m_page are set together, so the highlighted tab matches the page that
    // is drawn first.
    m_pageTabs.SelectValue(kMapPage);
    m_page = kMapPage;

    m_nameBox = TextBox::Create(m_artManager, "TextBox276x32");
    m_nameBox->SetLabel("Enter tribe name:");
    m_nameBox->CreateButton(m_artManager, "Button32x32", "#");
    m_nameBox->SetMaxLength(kNameLength);
    m_nameBox->SetText(RandomName());

    m_seedBox = TextBox::Create(m_artManager, "TextBox152x32");
    m_seedBox->SetLabel("World seed");
    m_seedBox->CreateButton(m_artManager, "Button32x32", "#");
    // The seed lives only as text in this box; StartGame turns it back into a number.
    m_seedBox->SetText(IntToString(m_gm->GetRandUnit()->Next()));

    m_startButton = CreateButtonTextLarge("Start Game", "Button192x48", m_artManager);
    m_chosenTutorial = ReadTutorialOption(m_xmlStore->m_optionsSheet);
    // Created without a label because SetTutorialLabel writes it from m_chosenTutorial, which
    // therefore has to be read before.
    m_tutorialButton = CreateButtonText("", "Button192x48", m_artManager);
    SetTutorialLabel();

    // The flag is set before the check box takes its start from it. HandleTribeClick later flips
    // both, so they stay equal only if they begin equal.
    m_tribeData.SetFlag(true);
    AddTribeOption("Diseases", m_tribeData.GetFlag(), "DISEASE",
                   "Disable/enable typhoid, hypothermia, hunger effects, etc");
}

// Fills the map page's lists. The biome comes from m_chosenBiome, and ApplyBiome may run only
// after the world options exist, because it looks up their check boxes by id.
void NewGamePanel::BuildMapPage()
{
    m_chosenBiome = "Default";
    // Must be one of the sizes in the table below, here the medium one: its button is looked up
    // and used without a null test.
    m_chosenSize = sf::Vector2i(128, 64);
    m_mapSizeList.Init(m_artManager, SizeTitle(m_chosenSize), false);
    const std::pair<const char*, sf::Vector2i> sizes[] = {
        {"Tiny", {64, 32}}, {"Small", {96, 48}}, {"Medium", {128, 64}}, {"Large", {160, 80}}};
    for (const auto& size : sizes) {
        m_mapSizeList.AddItem(CreateButtonText(size.first, "Button128x32", m_artManager),
                              size.second);
    }
    m_mapSizeList.FindItem(m_chosenSize).button->DimIfEnabled();

    m_biomeList.Init(m_artManager, "Select Biome:", false);
    // The sheet decides which biomes are offered; each text serves as the button's label and as
    // the value that ends up in m_chosenBiome.
    for (const std::string& biome :
         ReadCCValuesGivenAtt(m_xmlStore->m_localMapSheet, "gen", "group", "biome")) {
        m_biomeList.AddItem(MakeButton(biome), biome);
    }
    m_biomeList.m_rows = 12;
    // Unlike the sizes, the biomes come from data, so the sheet may have no "Default" and the
    // lookup is tested.
    if (ButtonText* chosen = m_biomeList.FindItem(m_chosenBiome).button) {
        chosen->DimIfEnabled();
    }

    // River and coastline are passed as unchecked, but ApplyBiome sets them again below from the
    // biome's data. Only lightning keeps the value given here.
    m_worldOptions.Init(m_artManager, "", false);
    AddWorldOption("River", false, "ISRIVER",
                   "Rivers are a source of fresh water. The water level fluctuates depending on "
                   "the biome type.");
    AddWorldOption("Coastline", false, "ISCOAST",
                   "Create map next to the coast. Tidal waves cause the water level to fluctuate");
    AddWorldOption("Lightning", false, "ISLIGHTNING",
                   "Lightning can strike when it rains, with the possibility of setting plants "
                   "on fire");
    m_detailsList.Init(m_artManager, "Details", false);
    ApplyBiome();
}

void NewGamePanel::BuildSliders()
{
    m_sliders.Init(m_artManager, "", false);
    m_sliders.m_columns = 2;
    m_sliders.m_rows = 2;
    m_sliders.m_spacingX = 288;
    m_sliders.m_spacingY = 64;
    // Set before the table, because both values are also the starting positions of their sliders.
    m_chosenAggression = 100;
    m_chosenSpawnRate = 1;
    // One row of the slider table; "whole" makes the slider round to whole numbers.
    struct SliderSpec {
        const char* id;
        const char* label;
        float min, max, value;
        bool whole;
        const char* tip;
    };
    // The ids are compared as text in DragMapSlider, and StartGame looks up two of them, so a
    // renamed id has to change in those places too.
    const SliderSpec specs[] = {{"NUMFOREIGN", "Num Foreign Tribes", 0, 6, 3, true,
                                 "Set number of nearby tribes you can meet"},
                                {"AVGPROSPERITY", "Average Prosperity", 3000, 20000, 6000, true,
                                 "Set average starting prosperity of foreign tribes"},
                                {"AGGRESSIVESLIDER", "Max Animal Aggression", 0, 100,
                                 static_cast<float>(m_chosenAggression), true,
                                 "0 = Only peaceful animals spawn,\n100 = All animals can spawn"},
                                {"SPAWNRATESLIDER", "Animal Spawn Rate", 0, 3,
                                 static_cast<float>(m_chosenSpawnRate), false,
                                 "0 = Rare animal spawns,\n3.0 = 3x normal spawn rate"}};
    for (const SliderSpec& spec : specs) {
        ButtonSlider* slider =
            CreateSlider(m_artManager, spec.label, spec.value, spec.min, spec.max);
        slider->SetRoundToInt(spec.whole);
        slider->SetLabelAbove(true);
        slider->SetTip(spec.tip);
        m_sliders.AddItem(slider, spec.id);
    }
}

// The sliders and the hair list come before BuildPreview, which ends in ApplyColours and so reads
// the two hue sliders and the selected hair.
void NewGamePanel::BuildTribePage()
{
    m_chosenFamilies = 3;
    m_familiesSlider = CreateSlider(m_artManager, "Starting number of families",
                                    static_cast<float>(m_chosenFamilies), 0, 4);
    m_familiesSlider->SetRoundToInt(true);
    m_familiesSlider->SetLabelAbove(true);
    m_familiesSlider->SetTip("A starting family is one adult male and one adult female");

    RandUnit* rand = m_gm->GetRandUnit();
    // The remainder folds the draw into the slider's range: a draw of 300 starts the hue at 300 %
    // 255 = 45.
    const int skin = rand->Next() % kHueRange;
    const int tattoo = rand->Next() % kHueRange;
    m_skinSlider = CreateSlider(m_artManager, "Hue", "Skin Color", "Slider",
                                static_cast<float>(skin), 0, kHueRange);
    m_tattooColourSlider = CreateSlider(m_artManager, "Hue", "Tattoo Color", "Slider",
                                        static_cast<float>(tattoo), 0, kHueRange);
    BuildHairColours();
    BuildPreview();
    BuildPickers();
    BuildTraits();
}

void NewGamePanel::BuildHairColours()
{
    m_hairColourList.Init(m_artManager, "Hair Color", false);
    m_hairColourList.m_horizontal = true;
    m_hairColourList.m_spacingX = 32;
    m_hairColourList.m_spacingY = 32;
    m_hairColourList.m_columns = 4;
    m_hairColourList.m_rows = 6;
    m_hairColourList.Title().setCharacterSize(static_cast<unsigned>(m_artManager->GetTextSize()));
    const XMLDoc* map = m_xmlStore->m_localMapSheet;
    for (const std::string& key : ReadCCValuesGivenAtt(map, "hair", "type", "colour")) {
        // A channel outside 0..255 in the sheet is held at the nearer end.
        const auto channel = [&](const char* name) {
            // The limit is applied before the cast, since an sf::Uint8 wraps around: 300 would
            // turn into 44 instead of 255.
            return static_cast<sf::Uint8>(
                std::clamp(TruncToInt(ReadCCCFloat(map, "hair", key, name)), 0, 255));
        };
        AddHairColour(sf::Color(channel("r"), channel("g"), channel("b"), 255));
    }
    // Drawn before the list is tested, so an empty list uses up a draw as well and the tattoo pick
    // after it does not shift.
    const int draw = m_gm->GetRandUnit()->Next();
    const auto& swatches = m_hairColourList.GetItems();
    // No colours, no pick: the tribe keeps its default hair.
    if (!swatches.empty()) {
        // The draw chooses an index and the selection is then made by that entry's colour: a draw
        // of 10 among 4 swatches takes index 2.
        m_hairColourList.SelectValue(
            swatches[static_cast<std::size_t>(draw) % swatches.size()].value);
    }
    PaintHairSwatches();
}

// Gives the figures their textures, except for the tattoos, which get theirs from SetTattoo. An
// sf::Sprite keeps only a pointer to its texture, so the art manager's textures have to outlive
// the panel's drawing.
void NewGamePanel::BuildPreview()
{
    m_maleBody.setTexture(m_artManager->GetTerrainTexture("HumanM"), true);
    m_femaleBody.setTexture(m_artManager->GetTerrainTexture("HumanF"), true);
    m_maleCover.setTexture(m_artManager->GetTerrainTexture("HumanMCover"), true);
    m_femaleCover.setTexture(m_artManager->GetTerrainTexture("HumanFCover"), true);
    m_maleHair.setTexture(m_artManager->GetTerrainTexture("HumanMHair"), true);
    m_femaleHair.setTexture(m_artManager->GetTerrainTexture("HumanFHair"), true);
    ApplyColours();
}

// The offset is the negated index of the starting choice, so index 3 is passed as -3;
// HandlePickers turns it back. The caller owns the result.
ArrowButtons* NewGamePanel::MakeArrows(int offset) const
{
    ArrowButtons* arrows = ArrowButtons::Create(m_artManager);
    arrows->SetSteps(0, 1);
    arrows->SetWrap(true);
    arrows->SetVerticalOffset(offset);
    return arrows;
}

void NewGamePanel::BuildPickers()
{
    m_tattooNames = ReadCCCTexts(m_xmlStore->m_tribesSheet, "tattoos", "select", "body");
    const int draw = m_gm->GetRandUnit()->Next();
    const int count = static_cast<int>(m_tattooNames.size());
    // A draw of 17 with 5 names gives index 2 and so offset -2. The test for an empty list avoids
    // a remainder by zero.
    m_tattooArrows = MakeArrows(count > 0 ? -(draw % count) : 0);
    if (count > 0) {
        SetTattoo(m_tattooNames[static_cast<std::size_t>(-m_tattooArrows->GetVerticalOffset())]);
    }
    // All three choosers read the same images; the different indices let them start on different
    // ones when there are at least three.
    BuildBorderPicker(m_border, "Devav Border", 0);
    BuildBorderPicker(m_stockBorder, "Stock Border", 1);
    BuildBorderPicker(m_workBorder, "Work Border", 2);
}

void NewGamePanel::BuildBorderPicker(Picker& picker, const std::string& label, int index)
{
    picker.label = CreateButtonText(label, "", m_artManager);
    picker.names = ReadCCCTexts(m_xmlStore->m_localMapSheet, "border", "influence", "image");
    // Fewer images than choosers: the later ones start on the last image.
    const int last = static_cast<int>(picker.names.size()) - 1;
    // With two images, last is 1 and index 2 starts at 1. With none, last is -1 and the outer max
    // lifts the start to 0.
    const int start = std::max(0, std::min(index, last));
    // The arrows are made even without images, because placing, drawing and event handling use
    // them untested.
    picker.arrows = MakeArrows(-start);
    if (last < 0) {
        return;
    }
    const std::string& name = picker.names[static_cast<std::size_t>(start)];
    // The chooser is recognised by its address, so the argument has to be one of the panel's three
    // members; anything else would be taken for the work border.
    if (&picker == &m_border) {
        SetBorder(name);
    } else if (&picker == &m_stockBorder) {
        SetStockBorder(name);
    } else {
        SetWorkBorder(name);
    }
}

void NewGamePanel::BuildTraits()
{
    m_maxTraits = kMaxTraits;
    m_traitList.Init(m_artManager, "", false);
    m_traitList.SetTitle("Traits (" + IntToString(m_maxTraits) + " remaining)");
    const XMLDoc* tribes = m_xmlStore->m_tribesSheet;
    // The key becomes the check box's id, with which StartGame later reads the trait's "amt" from
    // the same sheet.
    for (const std::string& key : ReadCCValuesGivenAtt(tribes, "traits", "type", "trait")) {
        AddTraitOption(key, ReadCCCString(tribes, "traits", key, "title"),
                       ReadCCCString(tribes, "traits", key, "tip"));
    }
}

ButtonText* NewGamePanel::MakeButton(const std::string& label) const
{
    return CreateButtonText(label, "Button128x32", m_artManager);
}

ButtonCheckBox* NewGamePanel::MakeCheckBox(const std::string& label, bool checked,
                                           const std::string& tip, int shift) const
{
    ButtonCheckBox* box = CreateCheckBox("ButtonCheck0", "ButtonCheck1", m_artManager, checked);
    box->SetLabel(label);
    box->SetTip(tip);
    box->SetTextShift(shift);
    return box;
}

void NewGamePanel::AddWorldOption(const std::string& label, bool checked, const std::string& id,
                                  const std::string& tip)
{
    m_worldOptions.AddItem(MakeCheckBox(label, checked, tip, -48), id);
}

void NewGamePanel::AddTribeOption(const std::string& label, bool checked, const std::string& id,
                                  const std::string& tip)
{
    m_tribeOptions.AddItem(MakeCheckBox(label, checked, tip, -48), id);
}

void NewGamePanel::AddTraitOption(const std::string& id, const std::string& label,
                                  const std::string& tip)
{
    m_traitList.AddItem(MakeCheckBox(label, false, tip, -36), id);
}

// The colour is stored as the entry's value as well as the tint, so PaintHairSwatches can restore
// it and ApplyColours can read the choice.
void NewGamePanel::AddHairColour(const sf::Color& colour)
{
    Button* swatch = Button::Create("ButtonCheck0", m_artManager);
    swatch->SetColour(colour);
    m_hairColourList.AddItem(swatch, colour);
}

void NewGamePanel::PaintHairSwatches()
{
    for (const auto& entry : m_hairColourList.GetItems()) {
        entry.button->SetColour(entry.value);
    }
}

std::string NewGamePanel::RandomNamePart(const std::string& key) const
{
    const std::vector<std::string> parts =
        ReadCCCTexts(m_xmlStore->m_tribesSheet, "allNames", "tribeNames", key);
    // Drawn even for an empty list, so that the later draws do not shift.
    const int draw = m_gm->GetRandUnit()->Next();
    if (parts.empty()) {
        return "";
    }
    return parts[static_cast<std::size_t>(draw) % parts.size()];
}

std::string NewGamePanel::RandomName() const
{
    // The parts are drawn in separate statements because C++ does not fix the order in which the
    // operands of + are evaluated. A missing part keeps its space, so three empty lists give two
    // blanks, which StartGame treats as no name.
    const std::string one = RandomNamePart("one");
    const std::string two = RandomNamePart("two");
    return one + " " + two + " " + RandomNamePart("three");
}

NewGamePanel::~NewGamePanel()
{
    m_mapSizeList.Clear();
    m_worldOptions.Clear();
    m_biomeList.Clear();
    m_pageTabs.Clear();
    m_hairColourList.Clear();
    m_traitList.Clear();
    m_detailsList.Clear();
    m_sliders.Clear();
    delete m_skinSlider;
    delete m_tattooColourSlider;
    delete m_startButton;
    delete m_tutorialButton;
    delete m_nameBox;
    delete m_familiesSlider;
    m_tribeOptions.Clear();
    delete m_seedBox;
    for (Picker* picker : {&m_border, &m_stockBorder, &m_workBorder}) {
        delete picker->label;
        // Deleting a null pointer does nothing, but calling DeleteButtons needs an object, hence
        // the test. The buttons go first, while the arrows that know them still exist.
        if (picker->arrows != nullptr) {
            picker->arrows->DeleteButtons();
        }
        delete picker->arrows;
    }
    if (m_tattooArrows != nullptr) {
        m_tattooArrows->DeleteButtons();
    }
    delete m_tattooArrows;
}
