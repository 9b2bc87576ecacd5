#pragma once

#include "core/EnginePtrs.h"
#include "panels/query/QueryRows.h"
#include "panels/query/QuerySelection.h"
#include "ui/hud/HitArea.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
class ButtonCheckBox;
class Camera;
class Clicker;
class ManageBar;

// The information window of the player's selection, at the right of the HUD: a title, tabs, a
// close button, a "Filter stats" box, a row of action buttons and keyed information lines that
// the subclasses refresh every frame. The manage bar opens one at a time, drives it each frame
// and deletes it once it reports itself closed. The last tab chosen and the filter flag live in
// the manage bar, so the next window opens with them.
//
// Threads: main thread only (the UI's update, draw, tooltip and input passes). Drawing the lists
// and removing their rows take uiMutex inside the lists.
class QueryPanel {
public:
    QueryPanel();
    virtual ~QueryPanel();
    QueryPanel(const QueryPanel&) = delete;
    QueryPanel& operator=(const QueryPanel&) = delete;

    // Refreshes the lines from the selection; nothing in the base.
    virtual void Update() {}
    // Builds the widgets; subclasses call it first, then add their tabs and actions.
    virtual void Init(const QuerySelection& selection, const EnginePtrs& ptrs);
    // The remembered tab, or 0 when this window has fewer tabs (the bar keeps the larger one).
    virtual void SelectTab();
    virtual void Draw(sf::RenderTarget& target);
    // Lays the window out at the right of the centred reference area; every frame.
    virtual void SetPosition(Camera* camera);
    // Filter box, tabs, close button; subclasses then handle their own buttons.
    virtual void HandleClick(Clicker* clicker);
    virtual void Hover(Clicker* clicker);
    virtual void UpdateTitle() {}
    virtual void HighlightHovered(Clicker* clicker, const sf::Event& event);

    bool IsClosed() const { return m_isClosed; }
    void SetClosed(bool closed) { m_isClosed = closed; }
    int GetTab() const { return m_tab; }
    bool IsFilterOn() const;
    // Left of the window's top: where a map menu opened from it stands.
    sf::Vector2f GetMenuAnchor() const;
    // The window's background lies under the point.
    virtual bool IsMouseOver(sf::Vector2f point) const { return m_area.Contains(point); }
    sf::Vector2f GetCorner() const { return m_background.getPosition(); }
    const sf::Sprite& GetBackground() const { return m_background; }
    std::string GetTitle() const { return m_infoLines.GetTitle(); }

    // The information lines, keyed by label but for coloured ones; the action buttons by id.
    const QueryRows<std::string>& GetLines() const { return m_infoLines; }
    const QueryRows<std::string>& GetActions() const { return m_actions; }
    const QueryRows<int>& GetTabs() const { return m_tabs; }
    ButtonText* GetCloseButton() const { return m_closeButton; }
    ButtonCheckBox* GetFilterBox() const { return m_filterBox; }

    // A line keeps its place from its creation; an existing one only changes its value.
    void AddLine(const std::string& label, const std::string& value);
    void AddLine(const std::string& label, int value);
    void AddLine(const std::string& label, float value);
    // A new line takes the colour; an existing one gets the label and value again.
    void AddColouredLine(const std::string& label, const std::string& value, const std::string& key,
                         const sf::Color& colour);
    void RemoveLine(const std::string& key);
    // Shown: a new action button, or null when the id is there already. Not shown: the id's
    // button goes. An empty image is "Button48x48".
    ButtonText* SetAction(const std::string& id, const std::string& label, const std::string& image,
                          const std::string& tip, bool show);

protected:
    // Appends a tab button of the value.
    void AddTab(const std::string& label, int value);
    ManageBar* Bar() const;
    float Scale() const { return m_background.getScale().x; }

    QueryRows<std::string> m_infoLines;
    QueryRows<std::string> m_actions;
    QueryRows<int> m_tabs;
    int m_tab = 0;
    EnginePtrs m_enginePtrs;
    sf::Sprite m_background;

private:
    void SetLineValue(const std::string& key, const std::string& value);

    bool m_isClosed = false;
    ButtonText* m_closeButton = nullptr;
    ButtonCheckBox* m_filterBox = nullptr;
    HitArea m_area; // the background, once laid out
};
