/*
 * Keeps a tribe member's window current by taking one snapshot per update and handing it to the
 * routine of the open tab: information lines, thoughts or status. Thoughts and abilities get a row
 * on the first sight of their key, while the condition rows are left to ConditionList. Init has to
 * run first, as it sets up the lists and adds the two extra tabs. Drawing, clicks and hovering
 * then follow the same m_tab value that Update switches on.
 */
#include "panels/query/QueryHuman.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace {

const sf::Color kFeeling(0, 255, 0);
const sf::Color kAction(204, 119, 34);

} // namespace

QueryHuman::QueryHuman() = default;

// The body runs before any member is destroyed, so both lists are emptied while m_conditions still
// exists.
QueryHuman::~QueryHuman()
{
    m_painList.Clear();
    m_abilityList.Clear();
}

void QueryHuman::Init(const QuerySelection& selection, const EnginePtrs& ptrs)
{
    QueryObject::Init(selection, ptrs);
    // ConditionList needs its own pointers, because UpdateStatus passes it only the conditions and
    // the row list.
    m_conditions.InitPtrs(ptrs);
    if (ArtManager* art = ptrs.m_artManager) {
        m_thoughtList.List().Init(art, "Thoughts", true);
        m_painList.List().Init(art, "Pains", false);
        m_abilityList.List().Init(art, "Abilities", false);
        m_tabs.List().Init(art, "", false);
    }
    m_thoughtList.SetTitle("Thoughts");
    m_painList.SetTitle("Pains");
    m_abilityList.SetTitle("Abilities");
    m_thoughtList.List().m_rows = 18;
    m_painList.List().m_rows = 20;
    m_abilityList.List().m_rows = 20;
    m_tabs.List().m_horizontal = true;
    // The values go on from the base window's 0 without a gap. SelectTab compares a value with the
    // number of tabs, so a last tab numbered 3 among three tabs would be turned back to 0.
    AddTab("Thoughts", 1);
    AddTab("Status", 2);
    // The base Init has already called this, but with one tab a remembered 1 or 2 was out of range
    // and became 0. With three tabs in place the remembered tab is accepted.
    SelectTab();
}

void QueryHuman::Update()
{
    if (!IsAlive())
        return;
    const auto snapshot = TakeSnapshot(true);
    if (!snapshot)
        return;
    UpdateStoredLook(*snapshot);
    switch (m_tab) {
    case 0:
        ApplyLines(*snapshot);
        break;
    case 1: {
        Counter* clock = m_enginePtrs.m_counter;
        // Thoughts are merged only when this 300 ms interval has passed; without a clock none are
        // added.
        if (clock != nullptr && clock->IntervalPassedMs(300, "QueryThoughts"))
            UpdateThoughts(*snapshot);
        break;
    }
    case 2:
        UpdateStatus(*snapshot);
        break;
    default:
        break;
    }
}

void QueryHuman::UpdateThoughts(const QuerySnapshot& snapshot)
{
    UI* ui = m_enginePtrs.m_ui;
    for (const Thought& thought : snapshot.thoughts) {
        // The serial tells thoughts apart, so two thoughts with the same text get a row each.
        if (m_thoughtList.Has(thought.GetSerial()))
            continue;
        ButtonText* button =
            ui != nullptr ? ui->CreateButtonText(thought.GetText(), "Button192x36") : nullptr;
        QueryRows<int>::Row row;
        row.key = thought.GetSerial();
        row.label = thought.GetText();
        row.tip = "No description";
        const bool described =
            thought.GetKind() == Thought::eFeeling || thought.GetKind() == Thought::eAction;
        if (described) {
            row.colour = thought.GetKind() == Thought::eFeeling ? kFeeling : kAction;
            row.tip = thought.GetDetail();
        }
        if (button != nullptr) {
            button->Hide();
            if (described) {
                button->SetTextColour(row.colour);
                button->SetTip(row.tip);
            }
        }
        m_thoughtList.Add(row, button);
    }
}

void QueryHuman::UpdateStatus(const QuerySnapshot& snapshot)
{
    const ConditionSnapshot& c = snapshot.conditions;
    m_conditions.UpdateBleeding(c, m_painList);
    m_conditions.UpdateBereavement(c, m_painList);
    m_conditions.UpdatePregnancy(c, m_painList);
    m_conditions.UpdateInjuries(c, m_painList);
    m_conditions.UpdateStatuses(c, m_painList);
    m_conditions.UpdateSicknesses(c, m_painList);
    UpdateAbilities(snapshot);
}

void QueryHuman::UpdateAbilities(const QuerySnapshot& snapshot)
{
    UI* ui = m_enginePtrs.m_ui;
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    for (const auto& [name, value] : snapshot.abilities) {
        // This tab is refreshed on each update, so names already listed are passed over before the
        // sheet lookup and the making of a button.
        if (m_abilityList.Has(name))
            continue;
        const std::string tip =
            store != nullptr ? ReadCCCString(store->m_localMapSheet, "abilities", name, "tip") : "";
        // Damage is shown as an amount and every other ability as a factor: the same value ends in
        // " points" for the first and in "x" for the rest.
        const std::string text = FloatToString(value, 2) + (name == "Damage" ? " points" : "x");
        ButtonText* button = ui != nullptr ? ui->CreateButtonText(name, "Button192x36") : nullptr;
        if (button != nullptr) {
            button->SetValue(text, 160);
            button->Hide();
            button->SetTip(tip);
        }
        QueryRows<std::string>::Row row;
        row.key = name;
        row.label = name;
        row.value = text;
        row.tip = tip;
        m_abilityList.Add(row, button);
    }
}

void QueryHuman::Draw(sf::RenderTarget& target)
{
    QueryObject::Draw(target);
    if (m_tab == 1) {
        m_thoughtList.List().Draw(target);
    } else if (m_tab == 2) {
        m_painList.List().Draw(target);
        m_abilityList.List().Draw(target);
    }
}

void QueryHuman::SetPosition(Camera* camera)
{
    // The base call gives the background its texture and place, on which the width and corner read
    // below depend.
    QueryObject::SetPosition(camera);
    if (camera == nullptr)
        return;
    const float s = camera->GetUIScale();
    const sf::Vector2f corner = GetCorner();
    // The rows end as far inside the window's right edge as they start from its left.
    const float room = GetBackground().getLocalBounds().width - 2 * 8;
    // Local bounds leave out the scale, so the room is in unscaled units: a background 384 wide
    // gives 384 - 16 = 368.
    SetTextRoom(m_thoughtList.List(), room);
    SetTextRoom(m_painList.List(), room);
    SetTextRoom(m_abilityList.List(), room);
    auto& thoughts = m_thoughtList.List();
    thoughts.SetPosition(corner.x + 8 * s, corner.y + 32 * s, s);
    if (Button* up = thoughts.GetButtonUp()) {
        const sf::Vector2f at = up->GetPosition();
        const float u = up->GetScale();
        // Both buttons are placed from the one position read before the move, so the down button
        // ends up directly under the up button. With at.y = 100, u = 1 and a height of 32, they
        // stand at 676 and 708.
        up->SetPosition(at.x + 16 * u, at.y + 576 * u, u);
        if (Button* down = thoughts.GetButtonDown())
            down->SetPosition(at.x + 16 * u, at.y + 576 * u + up->GetSize().y * u, u);
    }
    m_painList.List().SetPosition(corner.x + 8 * s, corner.y + 32 * s, s);
    // The abilities stand a fixed distance below the pains, whatever the scale.
    m_abilityList.List().SetPosition(corner.x + 8 * s, corner.y + 32 * s + 256, s);
}

void QueryHuman::HandleClick(Clicker* clicker)
{
    // The base call may change m_tab, so the test below already sees the tab this click opened.
    QueryObject::HandleClick(clicker);
    if (m_tab == 1)
        m_thoughtList.List().GetClickedItem(*clicker);
}

void QueryHuman::Hover(Clicker* clicker)
{
    QueryObject::Hover(clicker);
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr)
        return;
    if (m_tab == 1) {
        if (ButtonText* row = m_thoughtList.List().GetHoveredItem(*clicker).button)
            ui->SetTooltipNow(row->GetTip());
    } else if (m_tab == 2) {
        if (ButtonText* row = m_painList.List().GetHoveredItem(*clicker).button)
            ui->SetTooltipNow(row->GetTip());
        if (ButtonText* row = m_abilityList.List().GetHoveredItem(*clicker).button)
            ui->SetTooltipNow(row->GetTip());
    }
}
