#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
class ArtManager;

// The label above a map object: a text on a half-transparent background sized to it. Set on the
// logic thread and drawn on the main thread; the object manager's lock keeps the two apart. A
// font fills its glyph cache when a text is measured, which only the main thread may do, so a
// new text is only stored and is measured when it is next drawn.
class ObjLabel {
public:
    // Font "FONT1" at the art manager's text size on the "Black" UI texture, then the text.
    void Init(const ArtManager* art, const std::string& text);
    // Stores the text; the background is sized to it when it is drawn.
    void SetText(const std::string& text);
    std::string GetPendingText() const { return m_pending; }
    // Background at (x, y), the text slightly right of and above it, both scaled.
    void SetPosition(int x, int y, float scale);
    // Main thread: sizes the background to a new text, then draws background and text.
    void Draw(sf::RenderTarget& target);
    const sf::Sprite& GetBackground() const { return m_background; }
    const sf::Text& GetText() const { return m_text; }

private:
    // Takes the stored text into the drawable and sizes the background to it.
    void Measure();

    sf::Sprite m_background;
    sf::Text m_text;
    std::string m_pending;
    bool m_measured = true;
};
