/*
 * Checks a world's containment from both ends and returns what disagrees as lines of text. It
 * first gathers the registered objects into a map by id, and the later checks look ids up there.
 * One pass follows the links between containers and their goods; another collects which cells list
 * which ids; the last compares that with where the objects themselves say they lie. A fault does
 * not end the run, so one broken link can give several lines.
 */
#include "support/Containment.h"

#include "creatures/Animal.h"
#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "objects/items/Weapon.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <map>
#include <set>

namespace testing_support {

namespace {

// Whether the object lies on its map cell and so is on that cell's list: buildings cover cells
// without lying on them, and goods in a container, creatures away and weapons in the air lie
// on none.
bool LiesOnCell(const VGO& object, const LocalMap& map)
{
    // Null for anything but a weapon, so the flight test below applies to weapons alone.
    const auto* weapon = dynamic_cast<const Weapon*>(&object);
    const sf::Vector2i cell = object.GetPos();
    return !object.IsInContainer() && !object.IsInBuilding() &&
           dynamic_cast<const Building*>(&object) == nullptr &&
           !(weapon != nullptr && weapon->IsInFlight()) && map.IsInMap(cell.x, cell.y);
}

} // namespace

std::vector<std::string> ContainmentFaults(const EnginePtrs& ptrs)
{
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what, int id) {
        faults.push_back(what + " " + std::to_string(id));
    };
    GOM& gom = *ptrs.m_gom;
    std::map<int, boost::shared_ptr<VGO>> objects;
    // Ids without an object are skipped, and the shared pointers kept in the map hold the objects
    // alive through the checks.
    for (int id = 1; id <= GOM::GetLastObjectID(); ++id) {
        if (boost::shared_ptr<VGO> object = gom.GetObject(id)) {
            objects[id] = object;
            if (object->m_id != id)
                fault("found under another id:", id);
        }
    }
    for (const auto& [id, object] : objects) {
        const std::vector<int> contents = object->GetContents();
        for (int content : contents) {
            auto it = objects.find(content);
            if (it == objects.end())
                fault("content names no object: " + std::to_string(id) + " lists", content);
            else if (it->second->GetContainerID() != id)
                fault("content names another container: " + std::to_string(id) + " lists", content);
            // Counted at each occurrence, so an id listed twice is reported twice.
            if (std::count(contents.begin(), contents.end(), content) > 1)
                fault("content listed twice: " + std::to_string(id) + " lists", content);
        }
        if (!object->IsInContainer())
            continue;
        auto container = objects.find(object->GetContainerID());
        if (container == objects.end()) {
            fault("container is not registered:", id);
            continue;
        }
        const std::vector<int> holder = container->second->GetContents();
        const auto* creature = dynamic_cast<const Animal*>(container->second.get());
        // Worn or held goods may be missing from the creature's contents, but even they must not
        // be listed more than once.
        const bool onBody =
            creature != nullptr && (creature->m_body.IsWorn(id) || creature->m_body.IsHeld(id));
        const auto listed = std::count(holder.begin(), holder.end(), id);
        if (listed > 1 || (listed == 0 && !onBody))
            fault("container does not list it once, wear or hold it:", id);
        // Walks outward until a container has no positive container id or is not registered. The
        // set starts with the object itself: if 5 lies in 7 and 7 in 5, the walk adds 7, comes to
        // 5 again and stops there instead of looping forever.
        std::set<int> chain{id};
        for (int at = object->GetContainerID(); at > 0;) {
            if (!chain.insert(at).second) {
                fault("containers come back on themselves:", id);
                break;
            }
            auto next = objects.find(at);
            at = next != objects.end() ? next->second->GetContainerID() : -1;
        }
    }
    const LocalMap& map = *ptrs.m_localMap;
    // Holds one entry for each listing, so an id that stands twice on the same cell also counts as
    // more than one below.
    std::map<int, std::vector<sf::Vector2i>> listedOn;
    for (int x = 0; x < map.m_mapData.m_size.x; ++x) {
        for (int y = 0; y < map.m_mapData.m_size.y; ++y) {
            for (int id : map.m_cells[x][y].GetObjectIDs()) {
                listedOn[id].emplace_back(x, y);
                auto it = objects.find(id);
                if (it == objects.end())
                    fault("cell lists no object:", id);
                else if (it->second->IsInContainer())
                    fault("goods in a container stand on a cell:", id);
            }
        }
    }
    // Every cell lists exactly the objects that lie on it.
    for (const auto& [id, object] : objects) {
        const auto listed = listedOn.find(id);
        const bool lies = LiesOnCell(*object, map);
        if (listed == listedOn.end()) {
            if (lies)
                fault("lies on a cell that does not list it:", id);
        } else if (listed->second.size() > 1) {
            fault("listed on more than one cell:", id);
        } else if (lies && listed->second.front() != object->GetPos()) {
            fault("listed on a cell it does not lie on:", id);
        } else if (!lies && !object->IsInContainer()) {
            // Goods in a container that a cell lists were already reported in the walk over the
            // cells, so they are left out here.
            fault("listed on a cell while it lies on none:", id);
        }
    }
    return faults;
}

} // namespace testing_support
