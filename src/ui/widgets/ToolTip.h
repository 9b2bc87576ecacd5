#pragma once

#include "ui/widgets/WidgetThread.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf {
class RenderWindow;
}
class ArtManager;
class Camera;
class Clicker;

// The one hover-text box: small text on a half-transparent black box beside the cursor. It
// vanishes as soon as the mouse moves; callers ask HasElapsed before they set a new text.
// Main thread only.
class ToolTip {
public:
    ToolTip() { DOZ_ASSERT_WIDGET_THREAD(); }
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    void InitPtrs(ArtManager* art, Camera* camera, Clicker* clicker);
    // Font and background; needs the art manager's fonts object, not yet the loaded font.
    void Init();
    // Shows the text wrapped at 20 characters; an empty text hides the box.
    void SetText(const std::string& text);
    // The same without wrapping, for texts that carry their own line breaks.
    void Show(const std::string& text);
    // Once a pass: a moved mouse hides the box and restarts the rest clock.
    void Update(float delaySeconds);
    // The mouse has rested for longer than that.
    bool HasElapsed(float seconds) const;
    void Draw(sf::RenderWindow& window) const;
    bool IsVisible() const { return m_visible; }
    const sf::Text& GetText() const { return m_text; }
    const sf::Sprite& GetBackground() const { return m_background; }

private:
    void SetString(const std::string& text);
    void Reposition();

    sf::Vector2f m_lastMousePos;
    sf::Clock m_idleClock;
    sf::Sprite m_background;
    sf::Text m_text;
    bool m_visible = false;
    ArtManager* m_art = nullptr;
    Camera* m_camera = nullptr;
    Clicker* m_clicker = nullptr;
};
