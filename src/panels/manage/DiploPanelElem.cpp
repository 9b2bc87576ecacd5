/*
 * Builds one row of the foreign tribes' list, fills its texts from a tribe and the player's
 * relation to it, and lays them out in two columns. Build makes the row and its texts; Refresh
 * then stores the tribe and the engine pointers, which SetRelation reads, so Refresh has to come
 * first. Knowledge of the tribe decides whether its size and prosperity show as numbers or as
 * "Unknown".
 */
#include "panels/manage/DiploPanelElem.h"

#include "core/Conversions.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "tribes/HomoTribe.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "ui/widgets/DrawProbe.h"

namespace {

// Knowledge from which the player sees the size and the prosperity.
const float kSizeKnown = 0.5f;
const float kProsperityKnown = 1.0f;

std::unique_ptr<ButtonText> MakeText(const std::string& label, ArtManager* art)
{
    std::unique_ptr<ButtonText> text(CreateButtonText(label, "Button192x36", art));
    text->Hide();
    return text;
}

} // namespace

// A level other than 0 or 2 reads as neutral. Level 2 with -35.5 gives "Enemy (-35.50)".
std::string FormatRelation(int level, float relation)
{
    const char* state = level == 0 ? "Friend" : level == 2 ? "Enemy" : "Neutral";
    return std::string(state) + " (" + FloatToString(relation, 2) + ")";
}

DiploPanelElem* DiploPanelElem::Build(const std::string& image, ArtManager* art)
{
    if (art == nullptr)
        return nullptr;
    // The texts are made here, before the caller gets the row, because Draw and SetPosition use
    // them without a null check.
    auto* row = new DiploPanelElem();
    row->SetFont(art->GetFont("FONT1"));
    row->SetCharacterSize(static_cast<unsigned>(art->GetTextSize()));
    row->Init(image, art);
    row->m_relationText = MakeText("Relation:", art);
    row->m_nameText = MakeText("", art);
    row->m_discoveryText = MakeText("Discovery:", art);
    row->m_prosperityText = MakeText("Prosperity:", art);
    row->m_sizeText = MakeText("Size:", art);
    return row;
}

void DiploPanelElem::Refresh(const boost::shared_ptr<HomoTribe>& tribe, const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    m_tribe = tribe;
    // A null tribe leaves the texts as they were; the update methods below use the tribe unchecked
    // and rely on this return.
    if (!m_tribe)
        return;
    m_nameText->SetLabel(m_tribe->GetKnownName());
    UpdateDiscovery();
    UpdateProsperity();
    UpdateSize();
}

void DiploPanelElem::SetRelation()
{
    GOM* gom = m_enginePtrs.m_gom;
    UserTribe* player = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    // Without a tribe or a player the label stays "Relation:" with no value set.
    if (!m_tribe || player == nullptr)
        return;
    const int id = m_tribe->GetID();
    const int level = player->GetRelationLevel(id);
    m_relationText->SetValue(FormatRelation(level, player->GetRelation(id)), 96);
}

void DiploPanelElem::UpdateDiscovery()
{
    // Knowledge is a fraction shown as a percentage: 0.375 reads "37.5%".
    m_discoveryText->SetValue(FloatToString(m_tribe->GetKnowledge() * 100.f, 1) + "%", 128);
}

void DiploPanelElem::UpdateProsperity()
{
    // Prosperity needs more knowledge than size: at 0.75 the size is a number while this still
    // reads "Unknown".
    const bool known = m_tribe->GetKnowledge() >= kProsperityKnown;
    m_prosperityText->SetValue(known ? IntToString(m_tribe->GetProsperity()) : "Unknown", 128);
}

void DiploPanelElem::UpdateSize()
{
    const bool known = m_tribe->GetKnowledge() >= kSizeKnown;
    m_sizeText->SetValue(known ? IntToString(m_tribe->GetPopulation()) : "Unknown", 128);
}

void DiploPanelElem::Draw(sf::RenderTarget& target)
{
    // The row's own picture goes first so that the texts lie on top of it.
    ButtonText::Draw(target);
    const PanelScope row(target, Picture(), "relation row");
    for (ButtonText* text : {m_nameText.get(), m_relationText.get(), m_discoveryText.get(),
                             m_prosperityText.get(), m_sizeText.get()})
        text->Draw(target);
}

void DiploPanelElem::SetPosition(float x, float y, float s)
{
    // The name and the relation end before the second column, which ends inside the row.
    const float column = 256;
    const float row = GetSize().x - 8;
    // Room for text is in unscaled units: 256 - 8 - 8 leaves 240 for the first column. A row 576
    // wide leaves 576 - 8 - 256 = 312 for the second.
    for (ButtonText* text : {m_nameText.get(), m_relationText.get()})
        text->SetTextRoom(column - 8 - 8);
    for (ButtonText* text : {m_discoveryText.get(), m_prosperityText.get(), m_sizeText.get()})
        text->SetTextRoom(row - column);
    ButtonText::SetPosition(x, y, s);
    // Offsets inside the row grow with the scale: with x = 100 and s = 0.5 the name starts at 104
    // and the second column at 228.
    m_nameText->SetPosition(x + 8 * s, y + 8 * s, s);
    m_relationText->SetPosition(x + 8 * s, y + 32 * s, s);
    m_discoveryText->SetPosition(x + column * s, y + 8 * s, s);
    m_prosperityText->SetPosition(x + column * s, y + 32 * s, s);
    m_sizeText->SetPosition(x + column * s, y + 56 * s, s);
}
