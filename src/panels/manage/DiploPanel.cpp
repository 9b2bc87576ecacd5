/*
 * Lists the foreign tribes and, for the one pressed, shows the raid chance, the effects on its
 * relation or discovery, and a portrait. HandleClick drives it: a tab press clears the pages and
 * rebuilds the rows, and a row press goes to ShowTribeDetails, which refills both lists and the
 * pictures. How much is revealed depends on the tribe's knowledge value. Rows are added to the
 * lists even when their button is null, so the values stay available without art.
 */
#include "panels/manage/DiploPanel.h"

#include "core/Conversions.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "tribes/HomoTribe.h"
#include "tribes/TribeDiscoverData.h"
#include "tribes/TribeM.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace {

// Knowledge needed for each step. At 0.3 the species and hair pictures show, but the tattoo is a
// question mark and the text still says "Unknown"; both change at 0.5. The relation effects
// replace the discovery ones at 1.
const float kSpeciesKnown = 0.25f;
const float kTattooKnown = 0.5f;
const float kRelationKnown = 1.0f;
const char* const kNetTip = "Net effect of all listed effects";

} // namespace

std::string FormatTrend(float rate, const std::string& label)
{
    // The limits themselves belong to the milder signs: -1 gives "(-) ", while 0 and 1 give "(+)
    // ". Only a rate beyond 1 in either direction gets the double sign.
    const char* prefix = rate < -1.f   ? "(--) "
                         : rate < 0.f  ? "(-) "
                         : rate <= 1.f ? "(+) "
                                       : "(++) ";
    return prefix + label;
}

std::string FormatRaidChance(float hostility)
{
    // Written as max(0, ...) so that a friendly tribe's -0 reads "0%".
    return FloatToString(std::max(0.f, std::min(100.f, hostility * 100.f)), 0) + "%";
}

DiploPanel::~DiploPanel()
{
    m_tabs.Clear();
    m_intelligence.Clear();
    m_breakdown.Clear();
    m_tribeRows.Clear();
}

// The result can be null, so callers check it before setting a value or tip.
ButtonText* DiploPanel::MakeText(const std::string& label) const
{
    ButtonText* text = CreateButtonText(label, "Button192x36", m_enginePtrs.m_artManager);
    if (text != nullptr)
        text->Hide();
    return text;
}

void DiploPanel::Init()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    m_tab = 0;
    m_tabs.AddItem(CreateButtonText("Your relations", "Button192x36", art), 0);
    m_tabs.SelectValue(m_tab);
    if (art != nullptr) {
        m_intelligence.Init(art, "Intelligence", false);
        m_breakdown.Init(art, "", false);
    }
    m_intelligence.m_visible = false;
    m_breakdown.m_visible = false;
    m_speciesText.reset(CreateButtonText("", "Button128x32", art));
    if (m_speciesText)
        m_speciesText->Hide();
    if (m_tab == 0)
        BuildTribeRows();
}

// Appends to m_tribeRows without clearing it, so a rebuild has to go through ClearPages first or
// each tribe would be listed twice. The TribeM lock is held for the whole walk over the tribes.
// Needs m_gom to be set.
void DiploPanel::BuildTribeRows()
{
    TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
    TribeM::Guard lock(TribeM::GetMutex());
    for (const auto& tribe : tribes.GetForeignTribes()) {
        DiploPanelElem* row = DiploPanelElem::Build("PanelElem576x102", m_enginePtrs.m_artManager);
        if (row != nullptr) {
            row->Refresh(tribe, m_enginePtrs);
            row->SetRelation();
        }
        m_tribeRows.AddItem(row, tribe->GetID());
    }
}

void DiploPanel::ClearPages()
{
    m_intelligence.Clear();
    m_intelligence.m_visible = false;
    m_breakdown.Clear();
    m_breakdown.m_visible = false;
    m_tribeRows.Clear();
}

void DiploPanel::AddBreakdownRow(float value, const std::string& key, const std::string& label,
                                 const std::string& tip)
{
    ButtonText* row = MakeText(label);
    if (row != nullptr) {
        // + 0 turns a modifier's -0 (a weight times no effect) into 0.
        row->SetValue(FloatToString(value + 0.f, 2) + "%/day", 384);
        row->SetTip(tip);
    }
    // Added outside the check, so the key is listed even when there is no button.
    m_breakdown.AddItem(row, key);
}

// Adds one row for the record and returns the figure shown, which the caller sums into the net
// row. A weight of 2 with an effect of 0.5 shows 1 but is still marked "(++) ", since the sign
// comes from the 2.
float DiploPanel::AddModifierRow(const TribeDiscoverData& record)
{
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_tribesSheet);
    const std::string label = ReadCCCString(sheet, "tribeRelation", record.m_type, "label");
    const std::string tip = ReadCCCString(sheet, "tribeRelation", record.m_type, "tipDiscovery");
    const float shown = record.m_value * m_enginePtrs.m_gom->m_tribeM.GetDiscoveryEffect(record);
    // The trend follows the record's own weight, not what the effect makes of it.
    AddBreakdownRow(shown, record.m_type, FormatTrend(record.m_value, label), tip);
    return shown;
}

// Fills the list without emptying it, which ShowTribeDetails does beforehand. For an id of 0 or
// less, or an unknown tribe, the list stays visible with nothing added.
void DiploPanel::ShowRelationBreakdown(int tribeID)
{
    m_breakdown.m_visible = true;
    const auto tribe = tribeID > 0 ? m_enginePtrs.m_gom->m_tribeM.GetForeignTribe(tribeID)
                                   : boost::shared_ptr<HomoTribe>();
    if (!tribe)
        return;
    float net = 0.f;
    std::string title;
    if (tribe->GetKnowledge() >= kRelationKnown) {
        const float colour = tribe->GetColourSimilarity();
        AddBreakdownRow(colour, "discrimination", FormatTrend(colour, "Colour Effect"),
                        "Relation effect based on colour difference between tribes");
        const float hair = tribe->GetHairSimilarity();
        AddBreakdownRow(hair, "hairDiscrimination", FormatTrend(hair, "Hair Effect"),
                        "Relation effect based on hair difference between tribes");
        // The net row is the sum of the rows above it: colour -0.5, hair 0.25 and one modifier of
        // 1 give 0.75.
        net = colour + hair;
        for (const TribeDiscoverData& record : tribe->GetRelationModifiers())
            net += AddModifierRow(record);
        AddBreakdownRow(net, "netrelation", "Net change", kNetTip);
        title = "Relation effects";
    } else {
        // Below full knowledge the colour and hair effects are left out, and the sum covers the
        // discovery records only.
        for (const TribeDiscoverData& record : tribe->GetDiscoveries())
            net += AddModifierRow(record);
        AddBreakdownRow(net, "netdiscover", "Net change", kNetTip);
        title = "Increase discovery";
    }
    m_breakdown.SetTitle(title);
}

void DiploPanel::ShowRaidChance(int tribeID)
{
    m_intelligence.Clear();
    m_intelligence.m_visible = true;
    TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
    // The list has been made visible already, so an unknown tribe leaves it shown but empty.
    if (!tribes.GetForeignTribe(tribeID))
        return;
    ButtonText* row = MakeText("Probability of raid in next 24 hours");
    if (row != nullptr)
        row->SetValue(FormatRaidChance(tribes.GetHostilityFactor(tribeID)), 384);
    m_intelligence.AddItem(row, "raidProb");
}

void DiploPanel::SetPicture(sf::Sprite& sprite, std::string& shown, const std::string& name,
                            const sf::Color& colour)
{
    // The name is kept even without art, so the choice of picture can be read where no texture is
    // loaded.
    shown = name;
    if (ArtManager* art = m_enginePtrs.m_artManager)
        sprite.setTexture(art->GetObjectTexture(name), true);
    sprite.setColor(colour);
}

void DiploPanel::ShowTribeDetails(int tribeID)
{
    TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
    // One lock spans the raid chance, the breakdown and the pictures, so they are read in a single
    // hold.
    TribeM::Guard lock(TribeM::GetMutex());
    m_intelligence.Clear();
    m_intelligence.m_visible = false;
    m_breakdown.Clear();
    m_breakdown.m_visible = false;
    ShowRaidChance(tribeID);
    ShowRelationBreakdown(tribeID);
    const auto tribe = tribes.GetForeignTribe(tribeID);
    // The lists are empty by now, but the pictures and the species text stay as they were.
    if (!tribe)
        return;
    const float k = tribe->GetKnowledge();
    const XMLDoc* animals = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_animalSheet);
    const ObjInfo species = tribe->GetSpecies();
    if (k < kSpeciesKnown) {
        SetPicture(m_speciesImage, m_speciesPicture, "QuestionMark", sf::Color::White);
        // The hair is a layer of its own over the species picture, so it must be replaced too, or
        // the last tribe's hair would lie over the question mark. Its colour is passed back
        // unchanged.
        SetPicture(m_hairImage, m_hairPicture, "Empty", m_hairImage.getColor());
    } else {
        SetPicture(m_speciesImage, m_speciesPicture,
                   ReadCCCCString(animals, species.m_type, species.m_name, "image", "default"),
                   tribe->GetColour());
        SetPicture(m_hairImage, m_hairPicture,
                   ReadCCCCString(animals, species.m_type, species.m_name, "image", "defaultHair"),
                   tribe->GetHairColour());
    }
    std::string speciesText = "Species:\nUnknown";
    if (k < kTattooKnown) {
        SetPicture(m_tattooImage, m_tattooPicture, "QuestionMark", sf::Color::White);
    } else {
        SetPicture(m_tattooImage, m_tattooPicture, tribe->GetTattoo(), tribe->GetTattooColour());
        speciesText = "Species:\n" + species.m_type + " " + species.m_name;
    }
    if (m_speciesText)
        m_speciesText->SetLabel(speciesText);
}

void DiploPanel::HandleClick(Clicker* clicker)
{
    ManagePanel::HandleClick(clicker);
    if (clicker == nullptr)
        return;
    const auto tab = m_tabs.GetClickedItem(*clicker);
    if (tab.button != nullptr) {
        // Clearing comes before the rebuild because BuildTribeRows only appends. A press on the
        // current tab takes the same path and so reads the tribes afresh.
        ClearPages();
        m_tab = tab.value;
        if (m_tab == 0)
            BuildTribeRows();
        m_tabs.UpdateHover(*clicker);
    }
    if (m_tab != 0)
        return;
    const auto row = m_tribeRows.GetClickedItem(*clicker);
    if (row.button == nullptr)
        return;
    row.button->DimIfEnabled();
    // The row's value is the tribe id given to it in BuildTribeRows.
    ShowTribeDetails(row.value);
    m_tribeRows.UpdateHover(*clicker);
}

void DiploPanel::Update(Clicker* clicker)
{
    ManagePanel::Update(clicker);
    UI* ui = m_enginePtrs.m_ui;
    // Only breakdown rows have tips here, so nothing is looked up while that list is hidden.
    if (clicker == nullptr || ui == nullptr || !m_breakdown.m_visible)
        return;
    if (const ButtonText* row = m_breakdown.GetHoveredItem(*clicker).button)
        ui->SetTooltip(row->GetTip());
}

void DiploPanel::Draw(sf::RenderTarget& target)
{
    ManagePanel::Draw(target);
    m_tabs.Draw(target);
    if (m_tab != 0)
        return;
    m_tribeRows.Draw(target);
    m_intelligence.Draw(target);
    m_breakdown.Draw(target);
    // The order makes the layers: species at the bottom, the tattoo on it, and the hair on top.
    target.draw(m_speciesImage);
    target.draw(m_tattooImage);
    target.draw(m_hairImage);
    if (m_speciesText)
        m_speciesText->Draw(target);
}

void DiploPanel::SetPosition()
{
    // The base places the panel first, because the bounds read below are the origin for everything
    // else.
    SetPositionBase();
    const float s = GetScale();
    const sf::FloatRect back = GetBounds();
    const float x0 = back.left + 8 * s;
    const float y0 = back.top + 8 * s;
    m_tabs.SetPosition(x0, y0, s);
    if (m_tab != 0)
        return;
    m_tribeRows.SetPosition(x0 + 264 * s, y0, s);
    m_breakdown.SetPosition(x0 + 896 * s, y0 + 160 * s, s);
    // Species and hair share one position and scale so that they line up. The tattoo sits 30 units
    // further in on both axes at half their scale, 0.75 against 1.5.
    m_speciesImage.setPosition(x0 + 1024 * s, y0 + 32 * s);
    m_speciesImage.setScale(1.5f * s, 1.5f * s);
    m_tattooImage.setPosition(x0 + 1054 * s, y0 + 62 * s);
    m_tattooImage.setScale(0.75f * s, 0.75f * s);
    m_hairImage.setPosition(x0 + 1024 * s, y0 + 32 * s);
    m_hairImage.setScale(1.5f * s, 1.5f * s);
    if (m_speciesText)
        m_speciesText->SetPosition(x0 + 1152 * s, y0 + 32 * s, s);
    m_intelligence.SetPosition(x0 + 896 * s, y0 + 512 * s, s);
}
