/*
 * Runs the new-game screen once its controls are built: events, clicks, tips and drawing branch on
 * m_page, which is the map page, the tribe page or the started state. Some choices go into the
 * tribe data at once, while others wait in members or in the controls themselves. StartGame
 * gathers the rest and hands the map and tribe data to the GM. Init has to come before the other
 * calls, since they use the controls largely without null tests.
 */
#include "frontend/NewGamePanel.h"

#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "frontend/IntroState.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/GM.h"
#include "shell/Options.h"
#include "ui/widgets/ArrowButtons.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/ToolTip.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace {

const int kTutorialAggression = 20;
const int kGatherRegrowth = 20;
// Saturation and value are fixed, so the sliders change only the hue. The lower saturation keeps
// skin paler than a tattoo of the same hue.
const int kSkinSaturation = 128;
const int kTattooSaturation = 192;
const int kFullValue = 255;

// A template because the lists hold different button and value types. With nothing under the
// pointer it returns an empty text, which ShowTip ignores.
template <class List> std::string HoveredTip(const List& list, const Clicker& clicker)
{
    const auto entry = list.GetHoveredItem(clicker);
    return entry.button != nullptr ? entry.button->GetTip() : std::string();
}

} // namespace

// The start and tutorial buttons are updated outside the page test because they are visible on
// both pages. The rest goes only to the controls of the current page.
void NewGamePanel::HandleEvent(Clicker* clicker, const sf::Event& event)
{
    m_tutorialButton->UpdatePressed(*clicker);
    m_startButton->UpdatePressed(*clicker);
    if (m_page == kMapPage) {
        m_seedBox->HandleEvent(clicker, event);
        // The box's message may be empty; ShowTip then leaves the tip as it is.
        ShowTip(m_seedBox->TakeNotice());
        // DragMapSlider does not look at the mouse button itself, so it is tested here;
        // DragTribeSliders has its own test.
        if (IsLeftMouseDown()) {
            DragMapSlider(clicker);
        }
    } else if (m_page == kTribePage) {
        m_nameBox->HandleEvent(clicker, event);
        ShowTip(m_nameBox->TakeNotice());
        DragTribeSliders(clicker);
        // This only refreshes the arrows' pressed look; the choice changes in HandlePickers, on a
        // click.
        for (ArrowButtons* arrows :
             {m_tattooArrows, m_border.arrows, m_stockBorder.arrows, m_workBorder.arrows}) {
            arrows->UpdatePressed(*clicker);
        }
    }
}

// Moves the slider under the pointer, so a drag ends as soon as the pointer leaves that slider.
// The entry's value is the id given in BuildSliders and decides where the number is stored.
void NewGamePanel::DragMapSlider(Clicker* clicker)
{
    const auto entry = m_sliders.GetHoveredItem(*clicker);
    if (entry.button == nullptr) {
        return;
    }
    entry.button->UpdateDrag(*clicker);
    // Read after UpdateDrag, so that the stored number is the new position and not the one before
    // it.
    const float value = entry.button->GetValue();
    if (entry.value == "NUMFOREIGN") {
        m_tribeData.SetNumForeignTribes(static_cast<int>(value));
    } else if (entry.value == "AVGPROSPERITY") {
        m_tribeData.SetAvgProsperity(value);
    } else if (entry.value == "AGGRESSIVESLIDER") {
        m_chosenAggression = static_cast<int>(value);
    } else if (entry.value == "SPAWNRATESLIDER") {
        m_chosenSpawnRate = static_cast<int>(value);
    }
}

void NewGamePanel::DragTribeSliders(Clicker* clicker)
{
    if (!IsLeftMouseDown()) {
        return;
    }
    if (m_familiesSlider->IsMouseOver(*clicker)) {
        m_familiesSlider->UpdateDrag(*clicker);
        // StartGame takes the number of families from this member, not from the slider, so it has
        // to follow each drag.
        m_chosenFamilies = static_cast<int>(m_familiesSlider->GetValue());
    }
    for (ButtonSlider* slider : {m_skinSlider, m_tattooColourSlider}) {
        if (slider->IsMouseOver(*clicker)) {
            slider->UpdateDrag(*clicker);
            // One call serves both sliders, since ApplyColours reads every colour control afresh.
            ApplyColours();
        }
    }
}

void NewGamePanel::Update(Clicker* clicker)
{
    // Tips wait until the tool tip reports that the time set in the options has passed.
    if (!m_toolTip->HasElapsed(m_options->toolTipTime)) {
        return;
    }
    // Holds one text for each place a tip can come from, empty where the pointer is elsewhere.
    // They are shown in order, so if two were filled the later one would be set last.
    std::vector<std::string> tips;
    if (m_page == kMapPage) {
        tips = {HoveredTip(m_sliders, *clicker), HoveredTip(m_worldOptions, *clicker)};
    } else if (m_page == kTribePage) {
        tips = {m_familiesSlider->IsMouseOver(*clicker) ? m_familiesSlider->GetTip() : "",
                HoveredTip(m_tribeOptions, *clicker), HoveredTip(m_traitList, *clicker)};
    }
    for (const std::string& tip : tips) {
        ShowTip(tip);
    }
}

// Skipping empty texts lets callers pass on whatever they got. It also means that this method
// never clears a tip.
void NewGamePanel::ShowTip(const std::string& tip) const
{
    if (m_toolTip != nullptr && !tip.empty()) {
        m_toolTip->SetText(tip);
    }
}

// The tabs are handled first, so the page tests below already see the page the click has chosen.
void NewGamePanel::HandleClick(Clicker* clicker)
{
    HandleTabClick(clicker);
    if (m_startButton->IsClicked(*clicker)) {
        StartGame();
        // With this value neither page's branch matches any more, so the page controls are no
        // longer drawn or offered events. The return keeps this click from reaching them too.
        m_page = kStarted;
        return;
    }
    if (m_tutorialButton->IsClicked(*clicker)) {
        m_chosenTutorial = !m_chosenTutorial;
        SetTutorialLabel();
    }
    if (m_page == kMapPage) {
        HandleMapClick(clicker);
    } else if (m_page == kTribePage) {
        HandleTribeClick(clicker);
    }
}

void NewGamePanel::HandleTabClick(Clicker* clicker)
{
    const auto tab = m_pageTabs.GetClickedItem(*clicker);
    // An entry with no button and value 0 means that no tab was hit, and the page stays. The lists
    // of sizes and biomes are tested the same way, with (0, 0) and an empty text.
    if (tab.button != nullptr || tab.value != 0) {
        m_page = tab.value;
        m_pageTabs.UpdateHover(*clicker);
    }
}

void NewGamePanel::HandleMapClick(Clicker* clicker)
{
    const auto size = m_mapSizeList.GetClickedItem(*clicker);
    if (size.button != nullptr || size.value != sf::Vector2i(0, 0)) {
        m_chosenSize = size.value;
        m_mapSizeList.SetTitle(SizeTitle(m_chosenSize));
        m_mapSizeList.UpdateHover(*clicker);
    }
    const auto biome = m_biomeList.GetClickedItem(*clicker);
    if (biome.button != nullptr || !biome.value.empty()) {
        m_chosenBiome = biome.value;
        m_biomeList.UpdateHover(*clicker);
        // Picking a biome sets the river and coastline boxes again, which overwrites what the
        // player had chosen there.
        ApplyBiome();
    }
    const auto option = m_worldOptions.GetClickedItem(*clicker);
    if (option.button != nullptr &&
        (option.value == "ISRIVER" || option.value == "ISCOAST" || option.value == "ISLIGHTNING")) {
        // The state is kept in the check box alone; StartGame reads it from there.
        option.button->SetChecked(!option.button->IsChecked(), m_artManager);
    }
    if (m_seedBox->IsButtonClicked(clicker)) {
        m_seedBox->SetText(IntToString(m_gm->GetRandUnit()->Next()));
    }
}

void NewGamePanel::HandleTribeClick(Clicker* clicker)
{
    const auto option = m_tribeOptions.GetClickedItem(*clicker);
    if (option.button != nullptr && option.value == "DISEASE") {
        option.button->SetChecked(!option.button->IsChecked(), m_artManager);
        // Flipped together with the check box, which started from the same flag, so the two agree.
        m_tribeData.SetFlag(!m_tribeData.GetFlag());
    }
    if (m_nameBox->IsButtonClicked(clicker)) {
        m_nameBox->SetText(RandomName());
    }
    const auto hair = m_hairColourList.GetClickedItem(*clicker);
    // The clicked colour is not passed on: ApplyColours asks the list for its current choice.
    if (hair.button != nullptr || hair.value != sf::Color()) {
        ApplyColours();
    }
    // Called for every click on this page, because the arrows find out for themselves whether they
    // were hit.
    HandlePickers(clicker);
    HandleTraitClick(clicker);
}

void NewGamePanel::HandlePickers(Clicker* clicker)
{
    // The index of a list's choice: the arrows' offset, held inside the list.
    const auto pick = [clicker](ArrowButtons* arrows, const std::vector<std::string>& names) {
        const int count = static_cast<int>(names.size());
        arrows->ProcessClick(*clicker, 0, count, 0, 9999);
        // Offsets count downwards, so -2 means index 2. An offset of 1 is held at index 0, and one
        // below -(count - 1) at the last name. std::clamp needs count to be at least 1, so callers
        // rule out empty lists first.
        const int index = std::clamp(-arrows->GetVerticalOffset(), 0, count - 1);
        return names[static_cast<std::size_t>(index)];
    };
    if (m_tattooArrows != nullptr && !m_tattooNames.empty()) {
        SetTattoo(pick(m_tattooArrows, m_tattooNames));
    }
    // Ties a chooser to its log text and setter, so one loop serves all three. The reference makes
    // the loop work on the panel's own arrows, and the member pointer selects the setter.
    struct Choice {
        Picker& picker;
        const char* line;
        void (NewGamePanel::*set)(const std::string&);
    };
    const Choice choices[] = {
        {m_border, "Setting current border in thing", &NewGamePanel::SetBorder},
        {m_stockBorder, "Setting current stockpile border in thing", &NewGamePanel::SetStockBorder},
        {m_workBorder, "Setting current work border in thing", &NewGamePanel::SetWorkBorder}};
    for (const Choice& choice : choices) {
        if (choice.picker.arrows == nullptr || choice.picker.names.empty()) {
            continue;
        }
        // The name is logged and set again after any click on the page, even if the arrows did not
        // move.
        const std::string name = pick(choice.picker.arrows, choice.picker.names);
        Log(choice.line, name);
        (this->*choice.set)(name);
    }
}

void NewGamePanel::HandleTraitClick(Clicker* clicker)
{
    const auto trait = m_traitList.GetClickedItem(*clicker);
    if (trait.button == nullptr) {
        return;
    }
    // Unchecking is always allowed, while checking needs a free place: with a limit of 3 and 3
    // selected, a fourth is refused but any of the three can be taken back.
    if (trait.button->IsChecked() || CountSelectedTraits() < m_maxTraits) {
        trait.button->SetChecked(!trait.button->IsChecked(), m_artManager);
    } else {
        ShowTip("Cannot select more traits");
    }
    // Counted again after the change, so the title shows the places left now.
    m_traitList.SetTitle("Traits (" + IntToString(m_maxTraits - CountSelectedTraits()) +
                         " remaining)");
}

// Counts the check boxes themselves, so there is no separate counter that could drift from what is
// shown.
int NewGamePanel::CountSelectedTraits() const
{
    const auto& traits = m_traitList.GetItems();
    return static_cast<int>(std::count_if(
        traits.begin(), traits.end(), [](const auto& entry) { return entry.button->IsChecked(); }));
}

void NewGamePanel::SetTutorialLabel()
{
    m_tutorialButton->SetLabel("Tutorial is " + BoolToOnOff(m_chosenTutorial));
}

// A biome allows a coast or river if its entry in the map sheet has a section of that name. An
// allowed box is checked and enabled, the other unchecked and disabled, so StartGame reads a
// disabled option as off. Lightning is not in the table and stays as the player left it.
void NewGamePanel::ApplyBiome()
{
    const std::vector<std::string> sections =
        ReadCCCValueList(m_xmlStore->m_localMapSheet, "gen", m_chosenBiome);
    const auto allows = [&sections](const char* name) {
        return std::find(sections.begin(), sections.end(), name) != sections.end();
    };
    const std::pair<const char*, const char*> boxes[] = {{"ISCOAST", "coastLine"},
                                                         {"ISRIVER", "river"}};
    for (const auto& box : boxes) {
        ButtonCheckBox* option = m_worldOptions.FindItem(box.first).button;
        if (option == nullptr) {
            continue;
        }
        const bool allowed = allows(box.second);
        option->SetChecked(allowed, m_artManager);
        if (allowed) {
            option->Enable();
        } else {
            option->Disable();
        }
    }
    UpdateBiomeDetails();
}

// Takes the colours from the controls and gives the same ones to both figures and to the tribe
// data, so the preview matches what the game receives. Needs the two hue sliders and the hair list
// to exist.
void NewGamePanel::ApplyColours()
{
    const sf::Color skin =
        HSVToRGB(static_cast<int>(m_skinSlider->GetValue()), kSkinSaturation, kFullValue);
    m_maleBody.setColor(skin);
    m_femaleBody.setColor(skin);
    m_tribeData.SetColour(skin);
    const sf::Color tattoo =
        HSVToRGB(static_cast<int>(m_tattooColourSlider->GetValue()), kTattooSaturation, kFullValue);
    m_maleTattoo.setColor(tattoo);
    m_femaleTattoo.setColor(tattoo);
    m_tribeData.SetTattooColour(tattoo);
    // Without hair colours in the data there is no choice: the tribe keeps its default.
    const auto hair = m_hairColourList.GetClicked();
    if (hair.button != nullptr) {
        m_maleHair.setColor(hair.value);
        m_femaleHair.setColor(hair.value);
        m_tribeData.SetHairColour(hair.value);
    }
}

// The name is both the texture's key and the value stored for the tribe. Passing true makes the
// sprite take the new texture's full size instead of keeping the rectangle of the last one.
void NewGamePanel::SetTattoo(const std::string& name)
{
    m_maleTattoo.setTexture(m_artManager->GetTerrainTexture(name), true);
    m_femaleTattoo.setTexture(m_artManager->GetTerrainTexture(name), true);
    m_tribeData.SetTattoo(name);
}

// The three border setters differ in their preview and in the overlay they store; unlike the
// tattoos, they take object textures.
void NewGamePanel::SetBorder(const std::string& name)
{
    m_border.preview.setTexture(m_artManager->GetObjectTexture(name), true);
    m_tribeData.SetInfluenceOverlay(name);
}

void NewGamePanel::SetStockBorder(const std::string& name)
{
    m_stockBorder.preview.setTexture(m_artManager->GetObjectTexture(name), true);
    m_tribeData.SetStockpileOverlay(name);
}

void NewGamePanel::SetWorkBorder(const std::string& name)
{
    m_workBorder.preview.setTexture(m_artManager->GetObjectTexture(name), true);
    m_tribeData.SetWorkAreaOverlay(name);
}

// Collects the choices that still sit in members and controls and passes both records to the GM at
// the end, once every field is filled.
void NewGamePanel::StartGame()
{
    m_mapData.m_size = m_chosenSize;
    m_mapData.m_biome = m_chosenBiome;
    m_mapData.m_gatherRegrowth = kGatherRegrowth;
    m_mapData.m_maxAggression = m_chosenAggression;
    m_mapData.m_spawnRate = m_chosenSpawnRate;
    // The three lookups are used untested, which relies on BuildMapPage having added exactly these
    // ids.
    m_mapData.m_isRiver = m_worldOptions.FindItem("ISRIVER").button->IsChecked();
    m_mapData.m_isCoast = m_worldOptions.FindItem("ISCOAST").button->IsChecked();
    m_mapData.m_isLightning = m_worldOptions.FindItem("ISLIGHTNING").button->IsChecked();
    m_mapData.m_isTutorial = m_chosenTutorial;
    const std::string seed = m_seedBox->GetText();
    // An emptied seed box means a fresh random seed; otherwise the text is converted, whether it
    // was typed or drawn.
    m_mapData.m_seed = seed.empty() ? m_gm->GetRandUnit()->Next() : StringToInt(seed, "seedStr");
    Log("World seed", m_mapData.m_seed);

    // Read again although dragging stores these too: a slider that was never touched has stored
    // nothing, and its starting value, 6000 or 3, would not reach the tribe data.
    m_tribeData.SetAvgProsperity(m_sliders.FindItem("AVGPROSPERITY").button->GetValue());
    m_tribeData.SetNumForeignTribes(
        static_cast<int>(m_sliders.FindItem("NUMFOREIGN").button->GetValue()));
    m_tribeData.SetStartMembers(m_chosenFamilies);
    // A name of blanks is no name either.
    const std::string name = m_nameBox->GetText();
    // The search finds nothing in an empty text as well as in blanks, so both give "Zun". Any
    // other name is kept as typed, including its blanks.
    m_tribeData.SetName(name.find_first_not_of(' ') == std::string::npos ? "Zun" : name);
    // Traits are added only now and not when clicked, so unchecking one never has to take it out
    // of the tribe data.
    for (const auto& trait : m_traitList.GetItems()) {
        if (trait.button->IsChecked()) {
            m_tribeData.AddTrait(
                trait.value, ReadCCCFloat(m_xmlStore->m_tribesSheet, "traits", trait.value, "amt"));
        }
    }
    m_gm->SetMapData(m_mapData);
    m_gm->SetTribeData(m_tribeData);
}

// Sets only these map fields; the others keep what m_mapData already holds, and no tribe data is
// passed on here.
void NewGamePanel::StartTutorial()
{
    m_mapData.m_size = sf::Vector2i(128, 64);
    m_mapData.m_maxAggression = kTutorialAggression;
    m_mapData.m_isTutorial = true;
    m_mapData.m_isRiver = true;
    m_mapData.m_isCoast = false;
    m_gm->SetMapData(m_mapData);
}

// Offsets are written for scale 1 and multiplied by s, then added to the window box's position. It
// has to be called again whenever the box or the scale changes.
void NewGamePanel::SetPosition(const Camera& camera)
{
    const sf::Vector2f box = m_introState->GetWindowBoxPosition();
    const sf::FloatRect bounds = m_introState->GetWindowBoxBounds();
    const float s = camera.GetUIScale();
    // The distance between columns, cut to whole pixels: a scale of 1.1 gives 316 from 316.8. The
    // third column starts two such steps to the right.
    const int p = static_cast<int>(288 * s);
    const float X = box.x;
    const float Y = box.y;

    m_pageTabs.SetPosition(X, Y - 48 * s, s);
    const float start = m_startButton->GetSize().y;
    const float tutorial = m_tutorialButton->GetSize().y;
    // Level with the box's bottom at every scale: the box's drawn height is scaled already.
    m_startButton->SetPosition(X + bounds.width, Y + bounds.height - s * start, s);
    // Stacked on the start button: with both 48 high at scale 1, the tops lie 48 and 96 above the
    // box's bottom.
    m_tutorialButton->SetPosition(X + bounds.width, Y + bounds.height - s * (start + tutorial), s);

    m_mapSizeList.SetPosition(X + 16 * s, Y + 16 * s, s);
    m_biomeList.SetPosition(X + 16 * s + p, Y + 16 * s, s);
    m_worldOptions.SetPosition(X + 16 * s + 2 * p, Y + 48 * s, s);
    m_sliders.SetPosition(X + 16 * s, Y + 256 * s, s);
    m_seedBox->SetPosition(sf::Vector2f(X + 96 * s + 2 * p, Y + 256 * s), s);
    // A long description ends inside the box, as far from its right edge as the rows start
    // from its left.
    SetTextRoom(m_detailsList, m_introState->GetWindowBoxSize().x - 2 * 16);
    m_detailsList.SetPosition(X + 16 * s, Y + 384 * s, s);
    PlaceTribePage(box, s);
}

void NewGamePanel::PlaceTribePage(sf::Vector2f box, float s)
{
    const float X = box.x;
    const float Y = box.y;
    m_nameBox->SetPosition(sf::Vector2f(X + 192 * s, Y + 32 * s), s);
    m_traitList.SetPosition(X + 16 * s, Y + 96 * s, s);
    m_familiesSlider->SetPosition(X + 16 * s, Y + 512 * s, s);
    m_tribeOptions.SetPosition(X + 304 * s, Y + 512 * s, s);
    m_skinSlider->SetPosition(X + 704 * s, Y + 160 * s, s);
    m_tattooColourSlider->SetPosition(X + 704 * s, Y + 192 * s, s);
    m_hairColourList.SetPosition(X + 604 * s, Y + 224 * s, s);
    const sf::Vector2f male(X + 672 * s, Y + 32 * s);
    const sf::Vector2f female(X + 736 * s, Y + 32 * s);
    // Body, cover and hair share one position and scale, so the layers stay on top of each other.
    for (sf::Sprite* sprite : {&m_maleBody, &m_maleCover, &m_maleHair}) {
        sprite->setPosition(male);
        sprite->setScale(1.5f * s, 1.5f * s);
    }
    for (sf::Sprite* sprite : {&m_femaleBody, &m_femaleCover, &m_femaleHair}) {
        sprite->setPosition(female);
        sprite->setScale(1.5f * s, 1.5f * s);
    }
    // The tattoo has half the body's scale and is moved by 30, which at the body's 1.5 is 20
    // pixels of the body's texture. Changing the body's scale means changing these numbers too.
    m_maleTattoo.setPosition(male + sf::Vector2f(30 * s, 30 * s));
    m_femaleTattoo.setPosition(female + sf::Vector2f(30 * s, 30 * s));
    m_maleTattoo.setScale(0.75f * s, 0.75f * s);
    m_femaleTattoo.setScale(0.75f * s, 0.75f * s);
    m_tattooArrows->SetPosition(X + 832 * s, Y + 32 * s, s);
    // The choosers stand 128 apart. Only the height differs, as PlacePicker adds the horizontal
    // offsets itself.
    PlacePicker(m_border, sf::Vector2f(X, Y + 320 * s), s);
    PlacePicker(m_stockBorder, sf::Vector2f(X, Y + 448 * s), s);
    PlacePicker(m_workBorder, sf::Vector2f(X, Y + 576 * s), s);
}

void NewGamePanel::PlacePicker(Picker& picker, sf::Vector2f at, float s)
{
    picker.label->SetPosition(at.x + 696 * s, at.y, s);
    picker.preview.setPosition(at.x + 702 * s, at.y + 30 * s);
    // Flattens the border image into a strip: at scale 1, a picture of 100 by 100 is shown as 150
    // by 30.
    picker.preview.setScale(1.5f * s, 0.3f * s);
    picker.arrows->SetPosition(at.x + 832 * s, at.y, s);
}

void NewGamePanel::Draw(sf::RenderTarget& target)
{
    m_tutorialButton->Draw(target);
    m_startButton->Draw(target);
    m_pageTabs.Draw(target);
    if (m_page == kMapPage) {
        m_mapSizeList.Draw(target);
        m_biomeList.Draw(target);
        m_worldOptions.Draw(target);
        m_sliders.Draw(target);
        m_seedBox->Draw(target);
        m_detailsList.Draw(target);
    } else if (m_page == kTribePage) {
        DrawTribePage(target);
    }
}

// The order of the draws is the order of the layers: bodies first, then tattoos, then covers and
// hair, so a cover hides the part of a tattoo beneath it.
void NewGamePanel::DrawTribePage(sf::RenderTarget& target)
{
    m_nameBox->Draw(target);
    m_familiesSlider->Draw(target);
    m_tribeOptions.Draw(target);
    m_skinSlider->Draw(target);
    m_tattooColourSlider->Draw(target);
    m_hairColourList.Draw(target);
    for (const sf::Sprite* sprite : {&m_maleBody, &m_femaleBody}) {
        target.draw(*sprite);
    }
    // Without tattoo names the tattoos have no picture to show.
    if (!m_tattooNames.empty()) {
        target.draw(m_maleTattoo);
        target.draw(m_femaleTattoo);
    }
    for (const sf::Sprite* sprite : {&m_maleCover, &m_femaleCover, &m_maleHair, &m_femaleHair}) {
        target.draw(*sprite);
    }
    m_tattooArrows->Draw(target);
    for (Picker* picker : {&m_border, &m_stockBorder, &m_workBorder}) {
        DrawPicker(*picker, target);
    }
    m_traitList.Draw(target);
}

void NewGamePanel::DrawPicker(Picker& picker, sf::RenderTarget& target)
{
    picker.label->Draw(target);
    // Without names no setter has run and the preview has no texture; the label and arrows are
    // still drawn.
    if (!picker.names.empty()) {
        target.draw(picker.preview);
    }
    picker.arrows->Draw(target);
}
