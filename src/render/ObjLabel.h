#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
class ArtManager;

// The label above a map object: a text on a half-transparent background sized to it. Set on the
// logic thread and drawn on the main thread; the object manager's lock keeps the two apart.
class ObjLabel {
public:
    // Font "FONT1" at the art manager's text size on the "Black" UI texture, then the text.
    void Init(const ArtManager* art, const std::string& text);
    // Sets the text and sizes the background to it.
    void SetText(const std::string& text);
    // Background at (x, y), the text slightly right of and above it, both scaled.
    void SetPosition(int x, int y, float scale);
    void Draw(sf::RenderTarget& target) const;

    const sf::Sprite& GetBackground() const { return m_background; }
    const sf::Text& GetText() const { return m_text; }

private:
    sf::Sprite m_background;
    sf::Text m_text;
};
