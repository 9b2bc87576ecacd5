/*
 * Shows three figures of the player's tribe in a strip and keeps their texts even when there are
 * no widgets to show them. Init makes the widgets, the update methods write the texts, Update
 * drives the blinking, and SetPosition has to run before the strip is drawn or tested against the
 * mouse. Creating, deleting and drawing the widgets happen under uiMutex.
 */
#include "panels/hud/PanelSummary.h"

#include "core/Conversions.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "objects/manager/GOM.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/DrawProbe.h"

namespace {

// Passed with every SetValue, so that an update leaves the value in the column Init chose.
const int kValueColumn = 48;

} // namespace

PanelSummary::~PanelSummary()
{
    DeleteWidgets();
}

void PanelSummary::DeleteWidgets()
{
    LockGuard lock(uiMutex);
    delete m_waterRow;
    delete m_foodRow;
    delete m_prosperityIcon;
    delete m_background;
    // The pointers are cleared so that a second call, from Init or the destructor, deletes nothing
    // twice.
    m_waterRow = m_foodRow = m_prosperityIcon = nullptr;
    m_background = nullptr;
}

void PanelSummary::Init()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    UI* ui = m_enginePtrs.m_ui;
    if (art == nullptr || ui == nullptr)
        return; // a headless game keeps the texts only
    // Drops the widgets of an earlier Init, which would leak otherwise. DeleteWidgets takes
    // uiMutex itself, so it runs before the lock here.
    DeleteWidgets();
    LockGuard lock(uiMutex);
    m_background = Button::Create("PanelSummary", art);
    m_waterRow = ui->CreateButtonText("", "SummaryWater");
    m_waterRow->SetTip("Water in stockpiles");
    m_foodRow = ui->CreateButtonText("", "SummaryFood");
    m_foodRow->SetTip("Food in stockpiles");
    m_prosperityIcon = CreateButtonTextLarge("", "IconProsperity48x48", art);
    m_prosperityIcon->SetTip("Prosperity (Influence expansion ability in brackets)");
    for (ButtonText* row : {m_waterRow, m_foodRow, m_prosperityIcon})
        row->SetValue("", kValueColumn);
}

void PanelSummary::ShowValue(ButtonText* row, std::string& kept, const std::string& text)
{
    kept = text;
    if (row != nullptr)
        row->SetValue(text, kValueColumn);
}

void PanelSummary::UpdateWater()
{
    const GOM* gom = m_enginePtrs.m_gom;
    const UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    // Without a tribe the last text stays.
    if (tribe != nullptr)
        ShowValue(m_waterRow, m_waterText, IntToString(tribe->GetWaterSupplyTotal()));
}

void PanelSummary::UpdateProsperity()
{
    UpdateWater();
    // Comes before the tribe check because the food count is already at hand in m_food and needs
    // no tribe.
    ShowValue(m_foodRow, m_foodText, IntToString(m_food));
    const GOM* gom = m_enginePtrs.m_gom;
    const UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    if (tribe == nullptr)
        return;
    // A prosperity of 12 with 3 influence available reads "12 (3)".
    ShowValue(m_prosperityIcon, m_prosperityText,
              IntToString(tribe->GetProsperity()) + " (" +
                  IntToString(tribe->GetAvailableInfluence()) + ")");
}

// At 0 a normal row is dimmed and a dimmed one reset, so successive calls alternate. Once the
// amount is above 0, the next call restores the normal look, whichever phase the blink was in.
void PanelSummary::Blink(ButtonText* row, int amount)
{
    if (amount > 0 || row->IsDimmed())
        row->ResetLook();
    else
        row->DimIfEnabled();
}

void PanelSummary::Update()
{
    const GOM* gom = m_enginePtrs.m_gom;
    const UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    if (tribe == nullptr || m_foodRow == nullptr || m_waterRow == nullptr)
        return;
    Blink(m_foodRow, m_food);
    Blink(m_waterRow, tribe->GetWaterSupplyTotal());
}

void PanelSummary::SetPosition(const Camera& camera)
{
    // Init makes the four widgets together, so the background stands for the others, which are
    // used below without a check of their own.
    if (m_background == nullptr)
        return;
    const float s = camera.GetUIScale();
    const sf::Vector2f window(camera.GetWindowPosition());
    const sf::Vector2f size = camera.GetWindowSize();
    const sf::Vector2f strip = m_background->GetSize() * s;
    const sf::Vector2f offset = CentreIn(strip.x, strip.y, size.x, size.y, 0, 0);
    const float x0 = window.x + offset.x;
    const float y0 = window.y + 56 * s;
    m_background->SetPosition(x0, y0, s);
    // Despite its name, GetTextWidth gives a width and a height. The icon is centred by its text,
    // so a longer value shifts it and both rows the next time this runs.
    const sf::Vector2f text = m_prosperityIcon->GetTextWidth() * s;
    const sf::Vector2f centre = CentreIn(text.x, text.y, strip.x, strip.y, 0, 0);
    const float t = x0 + centre.x;
    const float u = y0 + centre.y;
    m_prosperityIcon->SetPosition(t, u - 24 * s, s);
    // Both rows keep 180 units from a point 48 to the right of the icon: at scale 1 with t at 500,
    // food stands at 368 and water at 728.
    m_foodRow->SetPosition(t - 180 * s + 48 * s, u - 20 * s, s);
    m_waterRow->SetPosition(t + 180 * s + 48 * s, u - 20 * s, s);
}

void PanelSummary::Draw(sf::RenderTarget& target)
{
    // DeleteWidgets takes the same lock, so no widget can disappear halfway through the drawing.
    LockGuard lock(uiMutex);
    if (m_background == nullptr)
        return;
    m_background->Draw(target);
    const PanelScope strip(target, m_background->GetGlobalBounds(), "summary strip");
    for (ButtonText* row : {m_waterRow, m_foodRow, m_prosperityIcon}) {
        if (row != nullptr)
            row->Draw(target);
    }
}

void PanelSummary::ShowTips(const Clicker& clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    for (const ButtonText* row : {m_foodRow, m_waterRow, m_prosperityIcon}) {
        if (ui != nullptr && row != nullptr && row->IsMouseOver(clicker))
            ui->SetTooltip(row->GetTip());
    }
}

void PanelSummary::Hover(const Clicker& clicker)
{
    if (m_background == nullptr)
        return;
    // The colour is set on every call, so the shade goes away only if this also runs after the
    // cursor has left.
    const bool over = IsMouseOver(clicker.GetPosition());
    m_background->SetColour(over ? sf::Color(220, 220, 220, 255) : sf::Color::White);
}

bool PanelSummary::IsMouseOver(sf::Vector2f point) const
{
    return m_background != nullptr && m_background->GetGlobalBounds().contains(point);
}
