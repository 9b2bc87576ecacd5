#pragma once

#include "core/EnginePtrs.h"
#include "core/RandGen.h"
#include "panels/query/QueryPanel.h"
#include "ui/hud/HitArea.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/ImagePicker.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class RenderTarget;
}
class Camera;
class MapCell;
class Task;
class TileEngine;

// The bar along the top edge: the manage buttons from its left end (the management panels),
// the speed buttons from its middle (the pause and the tick rates), and the query panel and
// image picker it holds.
//
// Threads: the logic thread only asks for the speed buttons to be disabled, through an atomic;
// the buttons, their looks and everything else are the main thread's, which applies the flag
// and the speed looks in UI::Update. A headless game loads the names and values without
// widgets.
class ManageBar {
public:
    ManageBar();
    ~ManageBar();
    ManageBar(const ManageBar&) = delete;
    ManageBar& operator=(const ManageBar&) = delete;

    void InitPtrs(const EnginePtrs& ptrs, TileEngine* engine);
    // The speed buttons ("speedButtons", type "FPS") and the manage buttons ("manageButtons",
    // type "Manage") of the UI sheet, in document order.
    void LoadFromXML();

    // -1 toggles the player's pause; any other value becomes the tick rate and ends the pause.
    void SetGameSpeed(int speed);
    // Logic thread or main thread; applied to the buttons by UpdateSpeedButtons.
    void SetSpeedButtonsDisabled(bool disabled) { m_speedDisabled.store(disabled); }
    bool AreSpeedButtonsDisabled() const { return m_speedDisabled.load(); }
    // Main thread, every frame: the pause button looks pressed while the game stands still, the
    // running rate's while it runs.
    void UpdateSpeedButtons();
    // The alert badge of the manage button of that name; no such button changes nothing.
    void SetManageButtonAlert(const std::string& button, bool on);
    bool HasManageButtonAlert(const std::string& button) const;
    // The manage buttons lose their chosen look (the panel closed).
    void BlurManageButtons();

    void SetPosition();
    sf::FloatRect GetBounds() const { return m_background.getGlobalBounds(); }
    void SetColour(const sf::Color& colour) { m_background.setColor(colour); }
    void Draw(sf::RenderTarget& target);
    // The open query window, drawn between the map menus of the two layers.
    void DrawQueryPanel(sf::RenderTarget& target);
    // Main thread, every frame: the relations button follows whether diplomacy is unlocked.
    void Update();

    void OnLeftRelease(Clicker* clicker);
    // Shortcuts, on the release of their key, also while the speed buttons are disabled: a speed
    // key sets its speed, a manage key opens its panel and gives its button the chosen look.
    void OnKeyPressed(const sf::Event& event);
    // The open query window's hover looks.
    void OnEvent(Clicker* clicker, const sf::Event& event);
    void UpdateTooltips(Clicker* clicker);
    std::string GetChosenManageButton() const { return m_chosenManageButton; }

    const ButtonList<Button, int>& GetSpeedButtons() const { return m_speedButtons; }
    const ButtonList<ButtonText, std::string>& GetManageButtons() const { return m_manageButtons; }

    // The bar, its open image picker or its open query panel lies under the point.
    bool IsMouseOverAny(sf::Vector2f point) const;
    bool IsQueryPanelOpen() const { return m_queryPanel != nullptr; }
    QueryPanel* GetQueryPanel() const { return m_queryPanel.get(); }
    // The query window of an object (a tribe member's for a Human), a cell or a task, in place
    // of the open one; an object no longer registered opens nothing.
    void OpenObjectQuery(int id);
    void OpenGroundQuery(MapCell* cell);
    void OpenTaskQuery(const boost::shared_ptr<Task>& task);
    // Opens the window on the selection: set up, titled and laid out.
    void ShowQueryPanel(std::unique_ptr<QueryPanel> panel, const QuerySelection& selection);
    // Per frame: the open window refreshes and lays itself out, and goes once it is closed.
    void UpdateQueryPanel(Camera* camera);
    // The window goes, and with it the selection marker and the task markers.
    void CloseQueryPanel();
    // The tab and "Filter stats" flag the next query window opens with.
    int GetQueryTab() const { return m_queryTab; }
    void SetQueryTab(int tab) { m_queryTab = tab; }
    bool GetQueryFilter() const { return m_queryFilter; }
    void SetQueryFilter(bool on) { m_queryFilter = on; }
    // The pictures of the building to place, in place of an open picker.
    void OpenPicker(const ButtonConfig& config);
    void ClosePicker();
    bool IsPickerOpen() const { return m_picker != nullptr; }
    ImagePicker* GetPicker() const { return m_picker.get(); }
    // The query window of one member of the combat selection, drawn at random, with a menu of
    // the whole selection beside it.
    void OpenQueryForSelection();

    // The bar's bounds, kept for the hit tests of the input.
    HitArea m_area;

private:
    void ChooseManageButton(const std::string& name);

    ButtonList<Button, int> m_speedButtons;
    ButtonList<ButtonText, std::string> m_manageButtons;
    // The speed entries' names and values in list order: the shortcuts' actions, also headless.
    std::vector<std::pair<std::string, int>> m_speedNames;
    sf::Sprite m_background;
    std::map<std::string, bool> m_buttonAlerts; // by button name
    std::string m_chosenManageButton;
    std::unique_ptr<QueryPanel> m_queryPanel; // null when none is open
    std::unique_ptr<ImagePicker> m_picker;    // null when none is open
    RandUnit m_pickRand; // the main thread's own: a pick changes no saved stream
    int m_queryTab = 0;
    bool m_queryFilter = false;
    std::atomic<bool> m_speedDisabled{false};
    TileEngine* m_engine = nullptr;
    EnginePtrs m_enginePtrs;
};
