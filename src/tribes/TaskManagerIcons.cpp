/*
 * Keeps the arrows that link a task's cell with its reserved materials, for drawing. The icon list
 * is shared under taskIconMutex, and objects are looked up before that lock is taken, never inside
 * it. RebuildIcons adds arrows for a task, UpdateIcons lets them follow moving objects, and
 * drawing and copying just read the list.
 */
#include "tribes/TaskManager.h"

#include "core/HexGeometry.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "render/Animate.h"
#include "tribes/Task.h"

#include <algorithm>

namespace {

// taskIconMutex, a leaf of core/GlobalLocks.h: only the icon list, nothing looked up under it.
std::mutex taskIconMutex;

const float kBuiltThickness = 4.f;

} // namespace

// Adds to the list without removing what is there, so call ClearIcons first unless the arrows of
// several tasks should show together. Calling it twice for one task doubles its arrows.
void TaskManager::RebuildIcons(int id)
{
    const boost::shared_ptr<Task> task = GetTask(id);
    if (!task || m_enginePtrs.m_gom == nullptr)
        return;
    const sf::Vector2i cell = task->GetCell();
    const sf::Vector2f origin = TileToPixel(cell.x, cell.y);
    std::vector<TaskIcon> built;
    for (int material : GetReservedMaterials(*task)) {
        const auto object = m_enginePtrs.m_gom->GetObject(material);
        // A reserved material that no longer exists simply gets no arrow.
        if (!object)
            continue;
        TaskIcon icon;
        icon.objectID = material;
        const sf::Vector2f target = object->GetAnimate().GetDrawPos();
        icon.arrow.SetPoints(target.x, target.y, origin.x, origin.y);
        icon.arrow.Reset();
        icon.arrow.SetThickness(kBuiltThickness);
        built.push_back(icon);
    }
    std::lock_guard<std::mutex> lock(taskIconMutex);
    m_icons.insert(m_icons.end(), built.begin(), built.end());
}

void TaskManager::ClearIcons()
{
    std::lock_guard<std::mutex> lock(taskIconMutex);
    m_icons.clear();
}

// Works in three steps: copy the ids under the lock, look up positions without it, then apply them
// under the lock again.
void TaskManager::UpdateIcons()
{
    std::vector<int> ids;
    {
        std::lock_guard<std::mutex> lock(taskIconMutex);
        for (const TaskIcon& icon : m_icons)
            ids.push_back(icon.objectID);
    }
    if (ids.empty() || m_enginePtrs.m_gom == nullptr)
        return;
    std::vector<std::pair<int, sf::Vector2f>> moved;
    for (int id : ids) {
        if (const auto object = m_enginePtrs.m_gom->GetObject(id))
            moved.emplace_back(id, object->GetAnimate().GetDrawPos());
    }
    std::lock_guard<std::mutex> lock(taskIconMutex);
    for (const auto& [id, position] : moved) {
        // Icons may have been cleared or added between the two locks, so they are matched by id
        // and not by index. An id that has gone matches nothing.
        for (TaskIcon& icon : m_icons) {
            if (icon.objectID == id)
                icon.arrow.SetTarget(position.x, position.y);
        }
    }
}

void TaskManager::DrawIcons(sf::RenderTarget& target) const
{
    std::lock_guard<std::mutex> lock(taskIconMutex);
    for (const TaskIcon& icon : m_icons)
        icon.arrow.Draw(target);
}

// Hands out a copy, so the caller can go through it after the lock is released.
std::vector<TaskIcon> TaskManager::GetIcons() const
{
    std::lock_guard<std::mutex> lock(taskIconMutex);
    return m_icons;
}
