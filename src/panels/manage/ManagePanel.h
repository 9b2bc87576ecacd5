#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
class Button;
class Clicker;
class ObjTypeTable;
class XMLStore;

// The base of the full-screen management panels (tasks, stock, tribe, relations, a weather
// chart). The UI holds at most one, opens it, hands it the events of the mouse, lays it out,
// draws it and deletes it; the game is paused while one is open. Every panel has the centred
// "Back1440x810" background at the UI scale and the close button "ButtonX" in its corner.
//
// Main thread only. The logic thread never reaches a panel: it asks the UI for a layout, which
// the main thread runs, so a layout never meets a list being rebuilt.
class ManagePanel {
public:
    ManagePanel() = default;
    ManagePanel(const ManagePanel&) = delete;
    ManagePanel& operator=(const ManagePanel&) = delete;
    virtual ~ManagePanel();

    // The background picture and the close button; nothing without art (a headless game).
    void Init(const EnginePtrs& ptrs);
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }

    // Every panel lays itself out after SetPositionBase.
    virtual void SetPosition() = 0;
    // The background, then the close button.
    virtual void Draw(sf::RenderTarget& target);
    virtual void ProcessEvent(Clicker*, const sf::Event&) {}
    // Closes the query window and the map menu when both are open and the cursor is on neither;
    // the close button closes the panel.
    virtual void HandleClick(Clicker* clicker);
    virtual void HandleMouseHeld(Clicker*) {}
    // The hover pass, once the cursor has rested.
    virtual void Update(Clicker*) {}
    // Closes the query window and the map menu, never the panel.
    virtual void HandleRightClick(Clicker* clicker);
    // Every frame while open.
    virtual void Refresh() {}

    // Right and bottom edges outside.
    bool Contains(int x, int y) const;
    // The rectangle lies wholly inside, edges included.
    bool ContainsRect(float x, float y, float w, float h) const;
    sf::FloatRect GetBounds() const { return m_bounds; }
    const sf::Sprite& GetBackground() const { return m_background; }
    bool IsClosed() const { return m_isClosed; }
    // The stockpile the stock panel hands to the designation; 0 none.
    int GetPendingStockpile() const { return m_pendingStockpile; }

    // The kind's detail text as the tooltip, unwrapped.
    void BuildItemDetails(const ObjInfo& kind);
    // "~Twig Wood~", the tip wrapped at 25, the abilities of a weapon, the value and the recipe.
    static std::string ItemDetailsText(const XMLStore& store, const ObjTypeTable& types,
                                       const ObjInfo& kind);

protected:
    // The background and the close button in the UI's centred panel rectangle.
    void SetPositionBase();
    // The background over the rectangle at the scale, the close button 8 pixels in from its
    // top-right corner (the margin is not scaled).
    void PlaceBackground(const sf::FloatRect& rect, float scale);
    void SetPendingStockpile(int stockpile) { m_pendingStockpile = stockpile; }
    float GetScale() const { return m_background.getScale().x; }

    EnginePtrs m_enginePtrs;

private:
    int m_pendingStockpile = 0;
    Button* m_closeButton = nullptr; // owned
    bool m_isClosed = false;
    std::string m_name;
    sf::Sprite m_background;
    sf::FloatRect m_bounds; // the background's, also without a picture
};
