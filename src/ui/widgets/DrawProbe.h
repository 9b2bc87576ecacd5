#pragma once

#include <SFML/Graphics/Rect.hpp>

#include <string>

namespace sf {
class RenderTarget;
class Sprite;
class Text;
} // namespace sf

// A watcher of what the widgets draw, for the layout tests: while one is set, each text, each
// control's picture and each panel's ground that the interface draws is reported with its
// rectangle in window pixels, so a test checks the layout the player sees, not one of its own.
// The game sets none, and the draw path then costs one test per item. Main thread only.
class DrawProbe {
public:
    virtual ~DrawProbe() = default;
    // A panel's ground (null for a panel that has none): the texts and controls drawn until
    // ClosePanel belong to it.
    virtual void OpenPanel(const std::string& name, const sf::FloatRect& rect,
                           const sf::Sprite* ground) = 0;
    virtual void ClosePanel() = 0;
    // A control's picture that is seen, drawn with its colour.
    virtual void Control(const std::string& name, const sf::FloatRect& rect,
                         const sf::Sprite& picture) = 0;
    // A text; `control` is the picture of the control that holds it, null for a text of the
    // panel itself.
    virtual void Text(const std::string& text, const sf::FloatRect& rect,
                      const sf::Sprite* control) = 0;
};

// The picture has a texture and is more than faintly drawn: rows that keep an all but
// invisible picture (alpha 1) for its hit area show their texts on nothing.
bool IsSeen(const sf::Sprite& picture);

// Null removes the probe.
void SetDrawProbe(DrawProbe* probe);
// A probe is set: names for it are worth making.
bool IsDrawProbed();

// The sprite's bounds in the target's window pixels.
sf::FloatRect PixelBounds(const sf::RenderTarget& target, const sf::FloatRect& bounds);

// Draws the text; `control` as for DrawProbe::Text.
void DrawText(sf::RenderTarget& target, const sf::Text& text, const sf::Sprite* control = nullptr);
// Draws a control's picture; the probe hears of it only while it is seen.
void DrawControl(sf::RenderTarget& target, const sf::Sprite& picture, const std::string& name);

// Holds a panel open for the probe, as the owner of what is drawn until the scope ends; the
// ground, drawn before, gives the panel's rectangle.
class PanelScope {
public:
    PanelScope(const sf::RenderTarget& target, const sf::Sprite& ground, const std::string& name);
    // A panel without a ground of its own: its rectangle alone.
    PanelScope(const sf::RenderTarget& target, const sf::FloatRect& bounds,
               const std::string& name);
    ~PanelScope();
    PanelScope(const PanelScope&) = delete;
    PanelScope& operator=(const PanelScope&) = delete;

private:
    bool m_open = false;
};
