/*
 * Turns kinds of object into live objects. CreateObject rolls the kind's chance, looks up its
 * category and hands filled parameters to the factory for that category; the other creators here
 * go through it, so they too can come back with nothing. CreateObjFromList is the production step:
 * it finds a task's reserved materials around a cell, removes them and then makes the products.
 * MatchObjectList works the other way round and tells which required kinds a set of existing
 * objects leaves uncovered.
 */
#include "core/Log.h"
#include "core/RandGen.h"
#include "objects/buildings/Building.h"
#include "objects/core/ObjInitParams.h"
#include "objects/core/VGO.h"
#include "objects/fire/Fire.h"
#include "objects/flora/Plant.h"
#include "objects/items/Consumable.h"
#include "objects/items/Item.h"
#include "objects/items/Storage.h"
#include "objects/items/Weapon.h"
#include "objects/items/Wearable.h"
#include "objects/manager/GOM.h"
#include "objects/remains/Remains.h"
#include "objects/resources/Resource.h"
#include "tribes/Task.h"
#include "world/map/LocalMap.h"

#include <algorithm>

// Several categories share one class, so the object's category says more than its C++ type. The
// category arrives as a plain int, and a value outside the cases ends in the default branch.
boost::shared_ptr<VGO> CreateObjectOfCategory(int category, const ObjInitParams& params)
{
    switch (category) {
    case ObjType::eArea:
    case ObjType::eBed:
    case ObjType::eBurial:
    case ObjType::eHome:
    case ObjType::eMeeting:
    case ObjType::ePath:
    case ObjType::ePit:
    case ObjType::eStructure:
    case ObjType::eTrap:
        return Building::Create(params);
    case ObjType::eBag:
        return Storage::Create(params, "");
    case ObjType::eEdible:
    case ObjType::eRawFood:
        return Consumable::Create(params, "");
    case ObjType::eFire:
        return Fire::Create(params);
    case ObjType::ePiece:
    case ObjType::eTrinket:
    case ObjType::eWood:
        return Item::Create(params, "");
    case ObjType::eProjectile:
    case ObjType::eWeapon:
        return Weapon::Create(params, "");
    case ObjType::eResource:
        return Resource::Create(params);
    case ObjType::eClothing:
        return Wearable::Create(params, "");
    // The spawner and dying creatures call these factories themselves; here they serve the
    // debug panel's creation: a plant grows in play, a body is an adult's.
    case ObjType::ePlant:
        return Plant::Create(params, true);
    case ObjType::eCarcass:
        return Remains::Create(params, "Mature");
    default:
        // Creatures have factories of their own that their owners call; here, like an unknown
        // kind, they still yield an object.
        Log("ERROR: Create object type not defined");
        return Item::Create(params, "");
    }
}

// Gives null when the chance fails or the factory gives none, so callers have to check the result.
boost::shared_ptr<VGO> GOM::CreateObject(const ObjInfo& kind, int x, int y, int containerID)
{
    // One draw whatever the chance: a loaded game replays the unit's count.
    if (!m_enginePtrs.m_randGen->m_objRand.Chance(kind.m_chance))
        return nullptr;
    // A kind that no sheet holds comes back as undefined here and so ends in the default branch
    // above, as an Item.
    const ObjType::Type category = m_catalogue.GetCategory(kind);
    ObjInitParams params(x, y, kind.m_type, kind.m_name, m_enginePtrs);
    params.m_containerID = containerID;
    return CreateObjectOfCategory(category, params);
}

// Drops the pointer, so the caller does not learn whether the chance let the object come into
// being.
void GOM::CreateObjectAt(const ObjInfo& kind, int x, int y)
{
    CreateObject(kind, x, y, -1);
}

// The image is set after the factory has run and so replaces the one the object was created with.
boost::shared_ptr<VGO> GOM::CreateObjectWithImage(const ObjInfo& kind, int x, int y,
                                                  int containerID, const std::string& image)
{
    boost::shared_ptr<VGO> object = CreateObject(kind, x, y, containerID);
    if (!object)
        return object;
    object->m_sprite.SetBaseImage(image);
    object->m_sprite.FindObjectImage(image);
    // Comes after the image change, so that the map's vertex for a structure is updated with the
    // new image in place.
    if (IsStructureType(object->m_category))
        m_enginePtrs.m_localMap->UpdateObjectVertex(object->m_id);
    return object;
}

// Each kind is rolled on its own: the result keeps the order of the kinds but may be shorter, and
// a kind listed twice gets two rolls.
std::vector<boost::shared_ptr<VGO>> GOM::CreateObjects(const std::vector<ObjInfo>& kinds, int x,
                                                       int y)
{
    std::vector<boost::shared_ptr<VGO>> created;
    for (const ObjInfo& kind : kinds) {
        if (boost::shared_ptr<VGO> object = CreateObject(kind, x, y, -1))
            created.push_back(object);
    }
    return created;
}

// All or nothing for the materials, which are object ids: with materials {4, 9} and only 4 found,
// 1 < 2 ends the call and object 4 stays. An empty result has several causes: no task, too few
// materials, or products whose chance failed after the materials were used up.
std::vector<boost::shared_ptr<VGO>> GOM::CreateObjFromList(const std::vector<int>& materials,
                                                           const std::vector<ObjInfo>& products,
                                                           int searchX, int searchY, int x, int y,
                                                           const boost::shared_ptr<Task>& task)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    std::vector<sf::Vector2i> cells;
    // A search cell off the map leaves the list of cells empty. Any materials asked for are then
    // not found and the call fails at the count below, while an empty materials list still passes.
    if (map->IsInMap(searchX, searchY)) {
        cells.emplace_back(searchX, searchY);
        for (const sf::Vector2i& cell : map->GetNeighbourCells(searchX, searchY))
            cells.push_back(cell);
    }
    std::vector<boost::shared_ptr<VGO>> found;
    for (const sf::Vector2i& cell : cells) {
        for (int id : map->m_cells[cell.x][cell.y].GetObjectIDs()) {
            boost::shared_ptr<VGO> object = GetObject(id);
            if (!object)
                continue;
            if (!task) {
                Log("WARNING: No task set in createobjfromlist - is this dangerous?", x, y);
                continue;
            }
            // Both conditions count: an object reserved for this task but not listed in the
            // materials stays where it is, as does a listed one reserved for another task.
            if (object->GetReservedTaskID() == task->m_id &&
                std::find(materials.begin(), materials.end(), id) != materials.end())
                found.push_back(object);
        }
    }
    // Has to come before the count check, which reads the task's id.
    if (!task)
        return {};
    if (found.size() < materials.size()) {
        Log("ALERT: Not enough reserved materials", task->m_id);
        Log("Materialsize", static_cast<int>(materials.size()));
        Log("ReserveSize", static_cast<int>(found.size()));
        return {};
    }
    // Removal waits until the full count is known, and stays out of the cell walk so that no
    // cell's id list changes while it is being read.
    for (const boost::shared_ptr<VGO>& material : found) {
        Log("CreateObj removing", material->m_id);
        RemoveObject(material->m_id);
    }
    // Only a single product can take its image from the task's object name; none or several are
    // made with their usual images.
    if (products.size() != 1)
        return CreateObjects(products, x, y);
    const std::string image = task->GetObjectName();
    boost::shared_ptr<VGO> product = image.empty()
                                         ? CreateObject(products.front(), x, y, -1)
                                         : CreateObjectWithImage(products.front(), x, y, -1, image);
    if (!product)
        return {};
    return {product};
}

// Each object covers at most one requirement, the first open one it matches, so the order of the
// requirements matters when an object fits more than one. Null objects cover nothing.
std::vector<ObjInfo> GOM::MatchObjectList(const std::vector<ObjInfo>& required,
                                          const std::vector<int>& ids)
{
    std::vector<ObjInfo> open = required;
    for (int id : ids) {
        boost::shared_ptr<VGO> object = GetObject(id);
        if (!object)
            continue;
        auto covered = std::find_if(open.begin(), open.end(), [&object](const ObjInfo& kind) {
            return VGO::MatchesObjInfo(kind, object);
        });
        if (covered != open.end())
            open.erase(covered);
    }
    // Repeats are folded: if two equal kinds and one other stay open, the result holds two
    // entries. The caller learns which kinds are missing, not how many of each.
    std::vector<ObjInfo> missing;
    for (const ObjInfo& kind : open) {
        if (std::find(missing.begin(), missing.end(), kind) == missing.end())
            missing.push_back(kind);
    }
    return missing;
}
