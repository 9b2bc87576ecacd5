#pragma once

#include "core/EnginePtrs.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <vector>

namespace sf {
class RenderTarget;
}
class Clicker;
class Task;
class VGO;

// The pop-up list over the map of what the player can pick at one place: a cell's objects, tasks
// and ground, a container's contents, the combat selection or the targets of an attack. The kind
// is fixed when the menu is built; the UI owns at most one, draws it, feeds it the mouse and
// deletes it. A menu is not kept inside the window and has no pages: each column shows its first
// 20 entries.
//
// Threads: main thread only (the layout too). The lists take uiMutex in their draw, clear and
// removal; the cell's contents are copied when the menu is built.
class MapMenu {
public:
    enum Kind { eCellList = 0, eContains = 1, eSelect = 2, eSelectTarget = 3 };
    // The value of the ground entry of a cell menu.
    static constexpr int kGroundAction = 5;

    using TaskPtr = boost::shared_ptr<Task>;
    using ObjectList = ButtonList<ButtonText, int>;
    using TaskList = ButtonList<ButtonText, TaskPtr>;

    // A cell's objects (an id given twice listed once), its building once more, its tasks and its
    // ground.
    static std::unique_ptr<MapMenu> CreateCellMenu(const EnginePtrs& ptrs, int column, int row,
                                                   const std::vector<int>& ids,
                                                   const std::vector<TaskPtr>& tasks, float x,
                                                   float y);
    // "Contains:" with a container's contents, repeated ids too. The ids are the logic thread's
    // copy (the query window's snapshot): the tick changes the container's own list.
    static std::unique_ptr<MapMenu>
    CreateContentsMenu(const EnginePtrs& ptrs, const std::vector<int>& contents, float x, float y);
    // "Select:" with the combat selection; a right click on an entry drops it.
    static std::unique_ptr<MapMenu> CreateSelectMenu(const EnginePtrs& ptrs,
                                                     const std::list<int>& ids, float x, float y);
    // "Select Target:"; a click orders the selection to attack.
    static std::unique_ptr<MapMenu> CreateTargetMenu(const EnginePtrs& ptrs,
                                                     const std::vector<int>& ids, float x, float y);

    MapMenu(const MapMenu&) = delete;
    MapMenu& operator=(const MapMenu&) = delete;
    virtual ~MapMenu();

    // The hovered entry's tooltip.
    virtual void Hover(const Clicker& clicker);
    void Draw(sf::RenderTarget& target);
    // The columns side by side from the opening point: objects, tasks, ground.
    void SetPosition(float scale);
    // The entries under the cursor tinted, every other one plain.
    void HighlightHovered(const Clicker& clicker);
    // The cursor is on an entry of any list.
    bool Contains(const Clicker& clicker) const;
    // A left press: the first list with a clicked entry acts by the menu's kind.
    void HandleClick(Clicker& clicker);
    // Removes the object entry under the cursor and gives its id; -1 when none is.
    int TakeHoveredEntry(const Clicker& clicker);
    // Selected objects' entries green, the others white.
    void RefreshEntries();
    // The per-frame hook while the player paints on the map; there is nothing to follow.
    void Update(Clicker*) {}

    void SetLayer(int layer) { m_layer = layer; }
    int GetLayer() const { return m_layer; }
    int GetKind() const { return m_kind; }
    sf::Vector2f GetPosition() const { return m_position; }
    sf::Vector2i GetCell() const { return sf::Vector2i(m_cellX, m_cellY); }
    const ObjectList& GetObjects() const { return m_objects; }
    const TaskList& GetTasks() const { return m_tasks; }
    const ObjectList& GetActions() const { return m_actions; }
    std::string GetTitle() const { return m_title; }
    // The ids of the object entries, in their order.
    std::vector<int> GetObjectIDs() const { return m_objects.GetValues(); }

private:
    MapMenu(const EnginePtrs& ptrs, int kind, sf::Vector2f position);
    void SetTitle(const std::string& title);
    // An object entry with the object's name; null button in a headless game.
    ButtonText* AddObjectEntry(const VGO& object);
    // The "tipString" of the object's entry, else of its group, else empty.
    std::string ReadTip(const VGO& object) const;
    void ClickObject(int id);

    int m_kind;
    sf::Vector2f m_position;
    int m_cellX = -1;
    int m_cellY = -1;
    int m_layer = 0;
    ObjectList m_objects;
    TaskList m_tasks;
    ObjectList m_actions;
    EnginePtrs m_enginePtrs;
    std::string m_title; // of the object list
};
