/*
 * Keeps a text and its background together, and puts off the sizing until the label is drawn.
 * SetText stores the string and clears m_measured; the next Draw sees that and runs Measure once,
 * so later draws of the same text skip it.
 */
#include "render/ObjLabel.h"

#include "shell/ArtManager.h"

#include <SFML/Graphics/RenderTarget.hpp>

void ObjLabel::Init(const ArtManager* art, const std::string& text)
{
    // Without an art manager the label gets no font or texture, but the text is still stored.
    if (art != nullptr) {
        m_background.setTexture(art->GetUITexture("Black"));
        m_background.setColor(sf::Color(255, 255, 255, 127));
        m_text.setFont(art->GetFont("FONT1"));
        m_text.setCharacterSize(static_cast<unsigned>(art->GetTextSize()));
    }
    SetText(text);
}

void ObjLabel::SetText(const std::string& text)
{
    m_pending = text;
    m_measured = false;
}

void ObjLabel::Measure()
{
    m_text.setString(m_pending);
    m_measured = true;
    // An empty text measures nothing; skipping the measurement keeps the font from building its
    // glyph page.
    const sf::FloatRect bounds = m_pending.empty() ? sf::FloatRect() : m_text.getLocalBounds();
    // The padding grows with the scale: bounds of 100 x 20 at scale 0.5 give a 102 x 21 rectangle,
    // which the sprite then scales to 51 x 10.5.
    const sf::Vector2f scale = m_background.getScale();
    m_background.setTextureRect(sf::IntRect(0, 0, static_cast<int>(bounds.width + 4.f * scale.x),
                                            static_cast<int>(bounds.height + 2.f * scale.y)));
}

void ObjLabel::SetPosition(int x, int y, float scale)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    m_background.setPosition(fx, fy);
    m_background.setScale(scale, scale);
    m_text.setPosition(fx + 2.f * scale, fy - 8.f * scale);
    m_text.setScale(scale, scale);
}

void ObjLabel::Draw(sf::RenderTarget& target)
{
    if (!m_measured)
        Measure();
    target.draw(m_background);
    target.draw(m_text);
}
