/*
 * Reads the member once in Init to fill a name box, a goal text and the status lines, then lays
 * them out over a background sprite. ProcessEvent feeds the name box, and a text confirmed there
 * goes through Rename to the object manager as a queued request. Init has to come before the other
 * calls, since it stores the engine pointers, the member and the background that they use.
 */
#include "panels/manage/TribePanelElem.h"

#include "ai/framework/GoalThink.h"
#include "ai/framework/GoalType.h"
#include "core/Conversions.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "panels/query/QuerySnapshot.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/TextBox.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace {

// The published type of the member's top goal; a member without a brain is "Busy".
int TopGoalType(const VGO& member)
{
    // Brains are reached under gomMutex, under which their creatures' pointers change.
    LockGuard lock(GOM::GetMutex());
    const auto* animal = dynamic_cast<const Animal*>(&member);
    const GoalThink* brain = animal != nullptr ? animal->GetBrain() : nullptr;
    return brain != nullptr ? brain->GetPublishedTopType() : 3;
}

} // namespace

TribePanelElem::~TribePanelElem()
{
    // The box leaves the UI before it is freed, because Unregister needs a live object. The
    // pointer is null if Init never ran.
    if (m_nameBox != nullptr) {
        m_nameBox->Unregister(m_enginePtrs.m_ui);
        delete m_nameBox;
    }
}

void TribePanelElem::Init(const boost::shared_ptr<VGO>& member, const EnginePtrs& ptrs)
{
    // Both are stored first, because BuildStatusList below reads them from the row instead of
    // taking parameters.
    m_enginePtrs = ptrs;
    m_member = member;
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art != nullptr)
        m_background.setTexture(art->GetUITexture("PanelElem576x102"), true);
    m_goalText = member ? GoalTypeToString(TopGoalType(*member)) : "";
    m_goalButton.reset(CreateButtonText(m_goalText, "Button192x36", art));
    if (m_goalButton)
        m_goalButton->Hide();
    m_nameBox = TextBox::Create(art, m_enginePtrs.m_ui, "TextBox152x32");
    if (m_nameBox != nullptr) {
        m_nameBox->SetLabel(member ? member->GetName() : "");
        m_nameBox->SetActive(false);
        m_nameBox->SetLabelInside(true);
    }
    if (art != nullptr)
        m_statusList.Init(art, "", false);
    m_statusList.m_rows = 4;
    BuildStatusList();
}

void TribePanelElem::BuildStatusList()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    // The cast also passes a null member on as null, so the list stays empty for a missing member
    // and for one that is not an Animal.
    const auto* animal = dynamic_cast<const Animal*>(m_member.get());
    if (animal == nullptr)
        return;
    std::string statuses = JoinNameList(animal->m_status);
    if (statuses.empty())
        statuses = "None";
    // Sicknesses are read through Bipedal only; for another Animal the count shown is 0.
    const auto* bipedal = dynamic_cast<const Bipedal*>(animal);
    const int sicknesses =
        bipedal != nullptr ? static_cast<int>(bipedal->m_diseaseM.GetSicknesses().size()) : 0;
    const std::pair<std::string, std::string> lines[] = {
        {"Status: " + statuses, "Status"},
        {"Health: " + FloatToString(static_cast<float>(animal->GetHealth()), 1), "Health"},
        {"Sickness: " + IntToString(sicknesses), "Sicknesses"},
    };
    for (const auto& [text, key] : lines) {
        ButtonText* line = CreateButtonText(text, "Button128x24", art);
        if (line != nullptr)
            line->Hide();
        m_statusList.AddItem(line, key);
    }
}

void TribePanelElem::ProcessEvent(Clicker* clicker, const sf::Event& event)
{
    if (m_nameBox == nullptr)
        return;
    m_nameBox->HandleEvent(clicker, event);
    m_nameBox->ShowNoticeIn(m_enginePtrs.m_ui);
    if (!m_nameBox->HasConfirmedText())
        return;
    const std::string name = m_nameBox->TakeConfirmedText();
    // An empty confirmed text ends here, so neither the member's name nor the box's label is
    // touched.
    if (name.empty())
        return;
    Rename(name);
    m_nameBox->SetLabel(name);
    m_nameBox->SetActive(false);
}

void TribePanelElem::Rename(const std::string& name)
{
    // The member is the logic thread's: its new name is set there, between ticks.
    GOM* gom = m_enginePtrs.m_gom;
    const boost::shared_ptr<Bipedal> member = boost::dynamic_pointer_cast<Bipedal>(m_member);
    if (gom == nullptr || !member)
        return;
    // The lambda holds its own copies of the name and the shared pointer, so it stays valid even
    // if this row is destroyed before the request runs. The lock is taken when the request runs,
    // not while it is queued.
    gom->QueueRequest([member, name] {
        LockGuard world(worldMutex);
        member->m_firstName = name;
    });
}

void TribePanelElem::HandleClick(Clicker* clicker)
{
    if (m_nameBox != nullptr && clicker != nullptr && m_nameBox->IsMouseOver(clicker))
        m_nameBox->SetActive(!m_nameBox->IsActive());
}

// Offsets are in unscaled background pixels and grow with the scale: at x = 100 and s = 0.5 the
// status list starts at 100 + 296 * 0.5 = 248.
void TribePanelElem::SetPosition(float x, float y, float s)
{
    m_background.setPosition(x, y);
    m_background.setScale(s, s);
    if (m_nameBox != nullptr)
        m_nameBox->SetPosition(sf::Vector2f(x + 8 * s, y + 8 * s), s);
    if (m_goalButton)
        m_goalButton->SetPosition(x + 8 * s, y + 40 * s, s);
    m_statusList.SetPosition(x + 296 * s, y + 8 * s, s);
}

void TribePanelElem::Draw(sf::RenderTarget& target)
{
    target.draw(m_background);
    const PanelScope panel(target, m_background, "member row");
    if (m_goalButton)
        m_goalButton->Draw(target);
    if (m_nameBox != nullptr)
        m_nameBox->Draw(target);
    m_statusList.Draw(target);
}

bool TribePanelElem::Contains(const Clicker& clicker) const
{
    return GetBounds().contains(clicker.GetPosition());
}

sf::Vector2i TribePanelElem::GetSize() const
{
    // A 576 x 102 background at scale 0.7 measures 403.2 x 71.4 and is reported as 403 x 71.
    const sf::FloatRect bounds = GetBounds();
    return sf::Vector2i(static_cast<int>(bounds.width), static_cast<int>(bounds.height));
}

void TribePanelElem::SetHighlighted(bool highlighted)
{
    // The sprite colour multiplies the texture, so 127 of 255 shows it at about half brightness
    // and white shows it unchanged.
    m_background.setColor(highlighted ? sf::Color(127, 127, 127, 255) : sf::Color::White);
}
