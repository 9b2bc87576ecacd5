/*
 * Builds, places and draws a management panel with a background, a title and a close button. Init
 * loads the art, SetPosition fits the pieces to the UI's panel rectangle, and ProcessEvent only
 * raises a flag that the owner reads through IsClosed.
 */
#include "panels/ManagePanel.h"

#include "core/InputTests.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"
#include "ui/widgets/Button.h"

#include <SFML/Graphics/RenderTarget.hpp>

ManagePanel::ManagePanel(const sf::IntRect& background) : m_bounds(background)
{
}

ManagePanel::~ManagePanel()
{
    delete m_closeButton;
}

void ManagePanel::Init(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    m_designationRequest = 0;
    ArtManager* art = ptrs.m_artManager;
    // Without art the rectangle given to the constructor stays in force, so Contains keeps
    // working.
    if (art == nullptr)
        return;
    m_background.setTexture(art->GetUITexture("Back1440x810"), true);
    m_bounds = sf::IntRect(m_background.getGlobalBounds());
    m_title.setFont(art->GetFont("FONT2"));
    m_title.setCharacterSize(art->GetLargeTextSize());
    // Frees the button of an earlier Init, since the pointer is owned.
    delete m_closeButton;
    m_closeButton = Button::Create("ButtonX", art);
    if (m_closeButton != nullptr)
        m_closeButton->SetTip("Close");
}

void ManagePanel::SetName(const std::string& name)
{
    m_name = name;
    // "UIMStockPanel" reads "Stock" on the panel.
    std::string title = name;
    // "UIMStockPanel" loses its prefix, then its ending. The size test keeps a title that is just
    // "Panel" from becoming empty.
    if (title.rfind("UIM", 0) == 0)
        title = title.substr(3);
    if (title.size() > 5 && title.compare(title.size() - 5, 5, "Panel") == 0)
        title.resize(title.size() - 5);
    m_title.setString(title);
}

void ManagePanel::SetPosition()
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr || m_enginePtrs.m_camera == nullptr)
        return;
    const sf::FloatRect rect = ui->GetCentredPanelRect();
    const float s = ui->GetUIScale();
    m_background.setPosition(rect.left, rect.top);
    m_background.setScale(s, s);
    // Offsets grow with the UI scale: at 2 the title stands 48 right and 32 down.
    m_title.setPosition(rect.left + 24 * s, rect.top + 16 * s);
    m_title.setScale(s, s);
    if (m_closeButton != nullptr)
        m_closeButton->SetPosition(rect.left + rect.width - 48 * s, rect.top + 16 * s, s);
    // Read after the move and the scaling, so hit tests match the drawn background.
    m_bounds = sf::IntRect(m_background.getGlobalBounds());
}

void ManagePanel::Draw(sf::RenderTarget& target)
{
    target.draw(m_background);
    target.draw(m_title);
    if (m_closeButton != nullptr)
        m_closeButton->Draw(target);
}

void ManagePanel::ProcessEvent(Clicker* clicker, const sf::Event& event)
{
    if (IsLeftPressEvent(event) && clicker != nullptr && m_closeButton != nullptr &&
        m_closeButton->IsClicked(*clicker))
        m_closed = true;
}
