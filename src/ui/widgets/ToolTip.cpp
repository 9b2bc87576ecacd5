/*
 * Shows one text box beside the cursor and hides it as soon as the cursor moves. SetText and Show
 * both end in SetString, which sizes the background to the text and treats an empty string as
 * hidden. Update compares the cursor with its place on the previous pass, and a move restarts the
 * clock that HasElapsed reads. InitPtrs must run before Init, and both before a text is shown,
 * because placing the box reads the camera and the clicker.
 */
#include "ui/widgets/ToolTip.h"

#include "core/TextFormat.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"

#include <SFML/Graphics/RenderWindow.hpp>

namespace {

const unsigned kWrapWidth = 20;
const float kPadding = 12.0f;

} // namespace

void ToolTip::InitPtrs(ArtManager* art, Camera* camera, Clicker* clicker)
{
    m_art = art;
    m_camera = camera;
    m_clicker = clicker;
}

void ToolTip::Init()
{
    m_text.setString("The tooltip goes here, and shows something when you click on a button");
    m_text.setFont(m_art->GetFont("FONT3"));
    m_text.setCharacterSize(m_art->GetTextSize() * 2 / 3);
    m_background.setTexture(m_art->GetUITexture("Black"));
    // Nearly opaque: the tip lies over the HUD's own texts, which would read through it.
    m_background.setColor(sf::Color(255, 255, 255, 235));
}

void ToolTip::SetText(const std::string& text)
{
    SetString(WrapText(kWrapWidth, text));
}

void ToolTip::Show(const std::string& text)
{
    SetString(text);
}

void ToolTip::SetString(const std::string& text)
{
    m_visible = !text.empty();
    m_text.setString(Latin1ToString(text));
    const float scale = m_text.getScale().x;
    const sf::FloatRect bounds = m_text.getLocalBounds();
    // The bounds are local, so the sprite's own scale enlarges them later. At scale 1 a text 100
    // wide gets a box 112 wide, which Reposition starts 6 to the left of the text.
    m_background.setTextureRect(sf::IntRect(0, 0, static_cast<int>(bounds.width + kPadding * scale),
                                            static_cast<int>(bounds.height + kPadding * scale)));
    if (m_visible) {
        Reposition();
    }
}

void ToolTip::Reposition()
{
    const float scale = m_camera->GetUIScale();
    const sf::Vector2f mouse = m_clicker->GetPosition();
    float x = mouse.x + 24;
    float y = mouse.y + 12;
    const sf::IntRect box = m_background.getTextureRect();
    const float bottom = static_cast<float>(m_camera->GetWindowBottom());
    const float right = static_cast<float>(m_camera->GetWindowRight());
    // Pushes the box back inside the window: with the bottom at 720, the cursor at 700 and a box
    // 40 high at scale 1, y goes from 712 to 680.
    if (y + box.height * scale > bottom) {
        y = bottom - box.height * scale;
    }
    if (x + box.width * scale > right) {
        x = right - box.width * scale;
    }
    m_text.setPosition(x, y);
    m_text.setScale(scale, scale);
    m_background.setPosition(x - 6 * scale, y);
    m_background.setScale(scale, scale);
}

void ToolTip::Update(float delaySeconds)
{
    const sf::Vector2f mouse = m_clicker->GetPosition();
    if (mouse.x != m_lastMousePos.x || mouse.y != m_lastMousePos.y) {
        m_idleClock.restart();
        // The empty text replaces the old one, so after a move the box stays hidden until a caller
        // sets a text again.
        SetText("");
    }
    if (HasElapsed(delaySeconds) && m_visible) {
        Reposition();
    }
    m_lastMousePos = mouse;
}

bool ToolTip::HasElapsed(float seconds) const
{
    return m_idleClock.getElapsedTime().asSeconds() > seconds;
}

void ToolTip::Draw(sf::RenderWindow& window) const
{
    if (m_visible) {
        window.draw(m_background);
        const PanelScope panel(window, m_background, "tooltip");
        DrawText(window, m_text);
    }
}
