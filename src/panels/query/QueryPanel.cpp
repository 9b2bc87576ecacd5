/*
 * Provides the frame that query windows share: background, tabs, close button, filter box,
 * information lines and action buttons. Init must come first, because it stores the engine
 * pointers the other methods read and builds the widgets; SetPosition then gives the background
 * its texture and places everything around it. Lines and actions are rows found by key, made on
 * first use and reused afterwards. The chosen tab and the filter are kept in the UI's ManageBar,
 * so they carry over from one window to the next, while m_tab is this window's own choice.
 */
#include "panels/query/QueryPanel.h"

#include "core/Conversions.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"
#include "ui/widgets/ButtonCheckBox.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

QueryPanel::QueryPanel()
{
    m_tabs.List().m_columns = 1;
    m_tabs.List().m_rows = 20;
}

QueryPanel::~QueryPanel()
{
    // The close button and the filter box are raw pointers this window owns. The lock covers only
    // this body: the row lists are destroyed after it is released.
    LockGuard lock(uiMutex);
    delete m_closeButton;
    delete m_filterBox;
}

void QueryPanel::Init(const QuerySelection&, const EnginePtrs& ptrs)
{
    // Stored first, because AddTab, SelectTab and IsFilterOn below all read it.
    m_enginePtrs = ptrs;
    ArtManager* art = ptrs.m_artManager;
    if (art != nullptr) {
        m_infoLines.List().Init(art, "", false);
        m_actions.List().Init(art, "", false);
    }
    m_infoLines.List().m_rows = 20;
    m_actions.List().m_rows = 8;
    m_actions.List().m_horizontal = true;
    m_closeButton = CreateButtonText("", "ButtonX", art);
    // The tab has to exist before SelectTab, which selects nothing while the list is empty.
    AddTab("Info", 0);
    SelectTab();
    m_filterBox = CreateCheckBox("ButtonCheck0", "ButtonCheck1", art, IsFilterOn());
    if (m_filterBox != nullptr)
        m_filterBox->SetTip("Filter stats");
}

void QueryPanel::AddTab(const std::string& label, int value)
{
    UI* ui = m_enginePtrs.m_ui;
    ButtonText* button = ui != nullptr ? ui->CreateButtonText(label, "Button96x32") : nullptr;
    QueryRows<int>::Row row;
    row.key = value;
    row.label = label;
    row.image = "Button96x32";
    // The row is added even when there is no UI to make a button, so the tab still counts in the
    // range check of SelectTab.
    m_tabs.Add(row, button);
}

ManageBar* QueryPanel::Bar() const
{
    return m_enginePtrs.m_ui != nullptr ? &m_enginePtrs.m_ui->m_manageBar : nullptr;
}

bool QueryPanel::IsFilterOn() const
{
    return Bar() != nullptr && Bar()->GetQueryFilter();
}

void QueryPanel::SelectTab()
{
    m_tab = Bar() != nullptr ? Bar()->GetQueryTab() : 0;
    // If 2 is remembered and this window has one tab, 2 >= 1 sends it to 0. Only m_tab changes:
    // the bar keeps its 2, so a later window with three tabs opens on that tab again.
    if (m_tab >= static_cast<int>(m_tabs.Size()) || m_tab < 0)
        m_tab = 0;
    if (m_tabs.Size() == 0)
        return;
    m_tabs.List().SelectValue(m_tab);
}

void QueryPanel::Draw(sf::RenderTarget& target)
{
    target.draw(m_background);
    m_tabs.List().Draw(target);
    if (m_closeButton != nullptr)
        m_closeButton->Draw(target);
    // What follows belongs to the information tab; a derived window draws its other tabs after
    // this call.
    if (m_tab != 0)
        return;
    // A window never pages its lines or actions: the first page is the one drawn.
    m_infoLines.List().Draw(target);
    m_actions.List().Draw(target);
    if (m_filterBox != nullptr)
        m_filterBox->Draw(target);
}

void QueryPanel::SetPosition(Camera* camera)
{
    UI* ui = m_enginePtrs.m_ui;
    ArtManager* art = m_enginePtrs.m_artManager;
    if (camera == nullptr || ui == nullptr || art == nullptr)
        return;
    const float s = camera->GetUIScale();
    const sf::FloatRect r = ui->GetCentredPanelRect();
    // The true resets the texture rectangle to the whole image, so the width read next is that of
    // the full background, without scale.
    m_background.setTexture(art->GetUITexture("Back384x768"), true);
    const float w = m_background.getLocalBounds().width;
    // With a panel rectangle from 0 to 1920, a background 384 wide and scale 1, x is 1920 - 384 -
    // 32 = 1504. Truncating puts the window on whole pixels at fractional scales too.
    const float x = std::trunc(r.left + r.width - s * w - 32 * s);
    const float y = std::trunc(14 * s + r.top);
    m_background.setScale(s, s);
    m_background.setPosition(x, y);
    // Global bounds include scale and position, so both must be set before this.
    m_area.Show(m_background.getGlobalBounds());
    m_tabs.List().SetPosition(x + 8 * s, y + 8 * s, s);
    if (m_closeButton != nullptr) {
        const float cw = m_closeButton->GetSize().x;
        m_closeButton->SetPosition(x + s * w - s * cw - 8 * s, y + 8 * s, s);
    }
    // The lines end as far inside the window's right edge as they start from its left.
    SetTextRoom(m_infoLines.List(), w - 2 * 16);
    m_infoLines.List().SetPosition(x + 16 * s, y + 80 * s, s);
    m_actions.List().SetPosition(x + 16 * s, y + 40 * s, s);
    if (m_filterBox != nullptr) {
        const float t = static_cast<float>(m_background.getTextureRect().width);
        const float fw = m_filterBox->GetSize().x;
        m_filterBox->SetPosition(x + s * t - s * fw - 8 * s, y + 80 * s, s);
    }
}

void QueryPanel::HandleClick(Clicker* clicker)
{
    ManageBar* bar = Bar();
    if (m_filterBox != nullptr && bar != nullptr && m_filterBox->IsClicked(*clicker)) {
        const bool on = !bar->GetQueryFilter();
        bar->SetQueryFilter(on);
        m_filterBox->SetChecked(on, m_enginePtrs.m_artManager);
        // Rows made under the old filter go at once, and the next updates build them anew in the
        // order of the new one.
        m_infoLines.Clear();
    }
    const auto tab = m_tabs.List().GetClickedItem(*clicker);
    if (tab.button != nullptr) {
        m_tab = tab.value;
        // Remembered for the next window, whose SelectTab reads it back.
        if (bar != nullptr)
            bar->SetQueryTab(m_tab);
        m_tabs.List().UpdateHover(*clicker);
    }
    // Only a flag is set, since overriding methods go on using the window after this call returns.
    if (m_closeButton != nullptr && m_closeButton->IsClicked(*clicker))
        m_isClosed = true;
}

void QueryPanel::Hover(Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    if (m_tab != 0 || ui == nullptr)
        return;
    const auto action = m_actions.List().GetHoveredItem(*clicker);
    if (action.button != nullptr)
        ui->SetTooltip(action.button->GetTip());
    if (m_filterBox != nullptr && m_filterBox->IsMouseOver(*clicker))
        ui->SetTooltip(m_filterBox->GetTip());
}

void QueryPanel::HighlightHovered(Clicker* clicker, const sf::Event&)
{
    // With nothing hovered this is null and matches no entry, because null buttons are skipped, so
    // every highlight is taken off.
    ButtonText* hovered = m_actions.List().GetHoveredItem(*clicker).button;
    for (const auto& entry : m_actions.List().GetItems()) {
        if (entry.button != nullptr)
            entry.button->SetHighlighted(entry.button == hovered);
    }
}

sf::Vector2f QueryPanel::GetMenuAnchor() const
{
    const float s = Scale();
    const sf::Vector2f corner = m_background.getPosition();
    // The anchor lies to the left of the window: a corner at (1504, 14) and scale 1 give (1312,
    // 78).
    return sf::Vector2f(corner.x - 192 * s, corner.y + 64 * s);
}

void QueryPanel::SetLineValue(const std::string& key, const std::string& value)
{
    // A background 384 wide gives 384 - 192 = 192, the same offset that is used before SetPosition
    // has set a texture.
    const int offset = m_background.getTexture() != nullptr
                           ? static_cast<int>(m_background.getLocalBounds().width - 192)
                           : 192;
    m_infoLines.SetValue(key, value, offset);
}

void QueryPanel::AddLine(const std::string& label, const std::string& value)
{
    // The label doubles as the key, so a button is made only on the first call and later calls
    // just set the value.
    if (!m_infoLines.Has(label)) {
        UI* ui = m_enginePtrs.m_ui;
        ButtonText* button = ui != nullptr ? ui->CreateButtonText(label, "Button128x32") : nullptr;
        if (button != nullptr)
            button->Hide();
        QueryRows<std::string>::Row row;
        row.key = label;
        row.label = label;
        m_infoLines.Add(row, button);
    }
    SetLineValue(label, value);
}

void QueryPanel::AddLine(const std::string& label, int value)
{
    AddLine(label, IntToString(value));
}

void QueryPanel::AddLine(const std::string& label, float value)
{
    AddLine(label, FloatToString(value, 2));
}

void QueryPanel::AddColouredLine(const std::string& label, const std::string& value,
                                 const std::string& key, const sf::Color& colour)
{
    // The separate key lets the label text change while the row stays the same. The colour counts
    // only when the row is made; an existing row keeps its first one.
    if (m_infoLines.Has(key)) {
        m_infoLines.SetLabel(key, label);
        SetLineValue(key, value);
        return;
    }
    UI* ui = m_enginePtrs.m_ui;
    ButtonText* button = ui != nullptr ? ui->CreateButtonText(label, "Button128x32") : nullptr;
    if (button != nullptr) {
        button->Hide();
        button->SetTextColour(colour);
    }
    QueryRows<std::string>::Row row;
    row.key = key;
    row.label = label;
    row.colour = colour;
    m_infoLines.Add(row, button);
    // The value is set by key, so the row has to be in the list first.
    SetLineValue(key, value);
}

void QueryPanel::RemoveLine(const std::string& key)
{
    m_infoLines.Remove(key);
}

ButtonText* QueryPanel::SetAction(const std::string& id, const std::string& label,
                                  const std::string& image, const std::string& tip, bool show)
{
    if (!show) {
        m_actions.Remove(id);
        return nullptr;
    }
    // A repeated id changes nothing and also returns null, so a null result does not mean that the
    // action has no button.
    if (m_actions.Has(id))
        return nullptr;
    // The fallback goes to both the button and the row, so the two name the same image.
    const std::string picture = image.empty() ? "Button48x48" : image;
    UI* ui = m_enginePtrs.m_ui;
    ButtonText* button = ui != nullptr ? ui->CreateButtonText(label, picture) : nullptr;
    if (button != nullptr)
        button->SetTip(tip);
    QueryRows<std::string>::Row row;
    row.key = id;
    row.label = label;
    row.image = picture;
    row.tip = tip;
    m_actions.Add(row, button);
    return button;
}
