#pragma once

#include "core/EnginePtrs.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class ObjInfo;
class TileEngine;
class UI;
class UserTribe;
class VGO;

// The running game's mouse and keyboard handler. Every window event of the running game comes
// here: it decides whether the mouse belongs to a HUD element or to the map, hands HUD clicks to
// the UI and turns presses and drags on the map into the current mouse mode's action (selection,
// designations, combat orders, panning, the debug tools); it runs the game's hotkeys and, after
// the tooltip delay, describes the cell under the cursor.
//
// Threads: main thread only, inside the event pass (which holds worldMutex). It takes no lock of
// its own: the managers it calls take theirs. The mouse, the held buttons and keys and the
// window's position and focus are read through the cursor object and the input tests, so a
// headless game (or a test) sets them there. Changes to map objects and draws from a world
// random unit go through the object manager's request queue and happen at the next tick.
class GameInput {
public:
    void InitPtrs(const EnginePtrs& ptrs, TileEngine* engine, Camera* camera, Clicker* clicker);

    // Once per frame, before the events: the cursor's movement and the pressed cells.
    void TrackCursorTile();
    // First handler of every event.
    void HandleHotkeys(const sf::Event& event);
    // Every event while the cursor is inside the window.
    void HandleMouse(const sf::Event& event);
    // Once per frame, after the events and the camera keys.
    void UpdateHover();

    // 1 when the cursor is over the map and over no HUD element, else 0.
    int IsMouseOverMap() const;

    // The single designations: each asks the task manager about the cell, then creates the task
    // and counts it, or refuses with a tooltip and the error sound.
    void DesignateBurn(int column, int row);
    void DesignateExtract(int column, int row);
    void DesignateButcher(int column, int row);
    void DesignateBuild(int column, int row, const std::string& type, const std::string& name,
                        bool oversize);
    void DesignateGather(int column, int row);
    void DesignateStockpile(int column, int row, const std::vector<int>& categories);
    void DesignateResetTrap(int column, int row);

    // The description of the cell under the cursor in the work modes, as the tooltip.
    void BuildHoverText();

private:
    // The cell under the cursor.
    sf::Vector2i CursorCell() const;
    bool InMap(sf::Vector2i cell) const;
    bool IsCombatMode() const;
    UserTribe* Tribe() const;
    void PlaySound(const std::string& name) const;
    // A refusal: the word-wrapped tooltip and, when named, a sound.
    void Refuse(const std::string& text, const std::string& sound) const;

    // Routing steps of HandleMouse; each true when it has taken the event. A press on the query
    // window or the map menu is theirs alone, before the events panel and all below.
    bool RouteWindowPress(const sf::Event& event);
    bool RouteEventsPanel(const sf::Event& event);
    bool RouteWinPage(const sf::Event& event);
    bool RouteManagePanel(const sf::Event& event);
    void RouteMapOrHud(const sf::Event& event);
    void RouteManagePanelClick(const sf::Event& event);
    // Tilde, while the options allow debugging: the debug panel, and every creature's goal tree
    // beside it.
    void ToggleDebug();

    void HandleLeftClick();
    void ApplyDebugChoice(sf::Vector2i cell);
    void HandleRightClick();
    void ResetModeOnRightClick();
    void CombatRightClick(int column, int row);
    // In combat mode: grows the selection rectangle while the left button is held, and takes
    // the selection when a drag ends.
    void ServeSelectionRect(const sf::Event& event);
    void TakeSelection();
    void DragCamera();
    void EdgeScroll();

    // Designations: paint (the press on the map and every event with the left button held over
    // it, each cell of the stroke once) and click.
    void PaintDesignation();
    bool DecidePolarity(int mode, sf::Vector2i cell) const;
    void PaintCell(int mode, sf::Vector2i cell);
    void PaintStockpileCell(sf::Vector2i cell);
    void PaintBuild(sf::Vector2i cell);
    bool IsSiteReserved(int column, int row, bool oversize) const;
    // Removals release workers, which moves what they carry: they run at the next tick.
    void RemoveTasksAt(sf::Vector2i cell, std::vector<int> types);
    void CancelTasksAt(sf::Vector2i cell);
    void ExpandInfluence(sf::Vector2i cell);
    void ApplyDesignation();
    void PlaceMeetingPoint(sf::Vector2i cell);
    void ToggleWorkArea(sf::Vector2i cell);
    void SetObjectsForbidden(sf::Vector2i cell, bool forbidden);

    // Hover texts, one per mode.
    void HoverBurn(sf::Vector2i cell);
    void HoverExtract(sf::Vector2i cell);
    void HoverGather(sf::Vector2i cell);
    void HoverStore(sf::Vector2i cell);
    void HoverTrap(sf::Vector2i cell);
    void HoverObject(const boost::shared_ptr<VGO>& object, const std::string& section,
                     const std::string& title);
    std::string HoverHeading(const VGO& object, const std::string& section,
                             const std::string& title) const;
    std::string RecipeText(const ObjInfo& kind, const std::string& section,
                           const std::string& title) const;

    bool m_paintAdds = true;         // polarity of the current paint drag
    sf::Vector2i m_dragAnchor{0, 0}; // first cell of the current paint drag; (-1, -1): none yet
    // The cell painted by the latest event of this press; (-1, -1) after a press, so that a drag
    // begun on the HUD starts where it reaches the map.
    sf::Vector2i m_lastPainted{-1, -1};
    sf::Vector2i m_lastWindowPos{-99, -99};
    // The event whose panel this press began on and left open, else -1: only such a press drags
    // the panel, never a stroke that slides over it or a panel that opens under a held button.
    int m_draggedPanelEvent = -1;
    int m_hoverMode = 0;       // the mouse mode of the previous frame's hover
    bool m_hoverPanel = false; // a manage panel was open in the previous frame's hover
    Clicker* m_clicker = nullptr;
    TileEngine* m_engine = nullptr;
    Camera* m_camera = nullptr;
    EnginePtrs m_enginePtrs;
};
