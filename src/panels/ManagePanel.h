#pragma once

#include "core/EnginePtrs.h"
#include "ui/hud/HandlerCalls.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
class Button;
class Clicker;

// An open management panel (tribe, stock, tasks, relations, a weather chart). It pauses the game
// while open. For now its background "Back1440x810" centred by the UI, its name as a title, its
// close button "ButtonX" and the events it is handed; the pages come with the management work.
// Main thread only; the logic thread asks the UI whether one is open.
class ManagePanel {
public:
    // A bare panel over the rectangle (a headless game's, placed by hand).
    explicit ManagePanel(const sf::IntRect& background = sf::IntRect());
    ManagePanel(const ManagePanel&) = delete;
    ManagePanel& operator=(const ManagePanel&) = delete;
    virtual ~ManagePanel();

    // The background, the title and the close button; nothing without art.
    void Init(const EnginePtrs& ptrs);
    void SetName(const std::string& name);
    std::string GetName() const { return m_name; }
    // Places the panel in the UI's centred panel rectangle.
    virtual void SetPosition();
    virtual void Draw(sf::RenderTarget& target);
    // A left press on the close button: the panel reports itself closed.
    virtual void ProcessEvent(Clicker* clicker, const sf::Event& event);
    virtual void HandleClick(Clicker*) { m_calls.Record("HandleClick"); }
    virtual void HandleRightClick(Clicker*) { m_calls.Record("HandleRightClick"); }
    // Sliders follow a held button; nothing else does.
    virtual void HandleMouseHeld(Clicker*) { m_calls.Record("HandleMouseHeld"); }
    // Every frame while open.
    virtual void Refresh() {}
    void HandleEvent() { m_calls.Record("HandleEvent"); }

    bool IsClosed() const { return m_closed; }
    sf::FloatRect GetBounds() const { return sf::FloatRect(m_bounds); }
    // The point lies inside the panel's background.
    bool Contains(int x, int y) const { return m_bounds.contains(x, y); }
    // The stockpile the player chose to extend from the stock panel; 0 none.
    int GetDesignationRequest() const { return m_designationRequest; }
    void SetDesignationRequest(int stockpile) { m_designationRequest = stockpile; }

    HandlerCalls m_calls;

protected:
    EnginePtrs m_enginePtrs;

private:
    sf::IntRect m_bounds;
    std::string m_name;
    sf::Sprite m_background;
    sf::Text m_title;
    Button* m_closeButton = nullptr; // owned
    bool m_closed = false;
    int m_designationRequest = 0;
};
