#include "objects/manager/GOM.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/XMLStore.h"
#include "creatures/Human.h"
#include "objects/core/VGO.h"
#include "objects/items/Weapon.h"
#include "objects/stockpiles/StorageSearch.h"
#include "render/ShaderM.h"
#include "shell/ArtManager.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace {

// Ids are never reused within a run, so a second game continues where the first stopped.
int lastObjectID = 0;

// The lookup lock. Re-entrant, because code holding it may look up again.
std::recursive_mutex gomMutex;

// The objects the id tables hold before they first grow. Growing a hash table rebuilds it whole,
// a few milliseconds at ten thousand objects, within the one tick that adds an object; a played
// map stays well below this.
const std::size_t kObjectRoom = 1 << 16;

} // namespace

GOM::GOM()
{
    ReserveIds(kObjectRoom);
}

GOM::~GOM()
{
    m_destroying = true;
    m_combatSelection.Clear();
    // A copy: a removal may look objects up or queue more removals.
    std::vector<boost::shared_ptr<VGO>> objects;
    {
        LockGuard lock(gomMutex);
        for (const auto& entry : m_gameObjects)
            objects.push_back(entry.second);
    }
    for (const boost::shared_ptr<VGO>& object : objects) {
        if (object)
            object->Remove();
    }
    Log("GOM: Finished destroying");
}

void GOM::InitPtrs(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    m_objVertex.InitPtrs(ptrs);
    m_bodyVertex.InitPtrs(ptrs);
    m_tribeM.SetPointers(ptrs);
    m_familyM.InitPtrs(this);
    m_combatSelection.InitPtrs(ptrs);
    m_messenger.InitPtrs(this, ptrs.m_counter);
    m_spawner.InitPtrs(ptrs);
}

// ---------------------------------------------------------------------------------------------
// Registry

void GOM::AddObject(const boost::shared_ptr<VGO>& object)
{
    LockGuard world(worldMutex);
    LockGuard world2(worldMutex2);
    LockGuard lock(gomMutex);
    int id = ++lastObjectID;
    // Only a damaged save can leave the counter behind a registered id. Handing that id out
    // again would leave two objects answering to it, so the next free one is taken.
    while (m_gameObjects.count(id) != 0) {
        Log("ALERT: Object id already registered, taking the next", id);
        id = ++lastObjectID;
    }
    auto entry = m_gameObjects.emplace(id, object).first;
    m_index[id] = &entry->second;
    object->m_id = id;
    // New ids are above all others, except where a damaged save left the counter behind.
    if (!m_walkOrder.empty() && m_walkOrder.back()->m_id > id) {
        RebuildIndex();
    } else {
        m_walkOrder.push_back(object.get());
        m_ticks.Add(object.get());
    }
    if (id % 10000 == 0)
        Log("Object Count", id);
    // A note from before the id was given went nowhere.
    object->TakeQuadNote();
    NoteQuadChange(*object);
}

boost::shared_ptr<VGO> GOM::GetObject(int id)
{
    LockGuard lock(gomMutex);
    auto it = m_index.find(id);
    return it != m_index.end() ? *it->second : boost::shared_ptr<VGO>();
}

void GOM::DeliverTelegram(int receiverID, const Telegram& telegram)
{
    // The lock is held only inside GetObject: the handler runs with no lock held, since it
    // looks up other objects and dispatches.
    if (boost::shared_ptr<VGO> receiver = GetObject(receiverID))
        receiver->HandleMessage(telegram);
}

bool GOM::AnyObject(const std::function<bool(const VGO&)>& test)
{
    LockGuard lock(gomMutex);
    return std::any_of(m_walkOrder.begin(), m_walkOrder.end(),
                       [&test](const VGO* object) { return test(*object); });
}

int GOM::FirstObjectOf(const std::vector<int>& ids, const std::function<bool(const VGO&)>& test)
{
    LockGuard lock(gomMutex);
    for (int id : ids) {
        auto it = m_index.find(id);
        if (it != m_index.end() && test(**it->second))
            return id;
    }
    return -1;
}

void GOM::ForEachObjectOf(const std::vector<int>& ids, const std::function<void(const VGO&)>& visit)
{
    FirstObjectOf(ids, [&visit](const VGO& object) {
        visit(object);
        return false; // on to the next
    });
}

void GOM::EraseObject(int id)
{
    LockGuard world(worldMutex);
    LockGuard world2(worldMutex2);
    LockGuard lock(gomMutex);
    m_index.erase(id);
    m_gameObjects.erase(id);
    auto at = std::lower_bound(m_walkOrder.begin(), m_walkOrder.end(), id,
                               [](const VGO* object, int key) { return object->m_id < key; });
    if (at != m_walkOrder.end() && (*at)->m_id == id)
        m_walkOrder.erase(at);
    m_ticks.Remove(id);
    m_quadRefresh.Forget(id);
}

void GOM::RebuildIndex()
{
    LockGuard lock(gomMutex);
    m_index.clear();
    m_walkOrder.clear();
    m_ticks.Clear();
    ReserveIds(std::max(kObjectRoom, 2 * m_gameObjects.size()));
    for (const auto& entry : m_gameObjects) {
        m_index[entry.first] = &entry.second;
        m_walkOrder.push_back(entry.second.get());
        m_ticks.Add(entry.second.get());
    }
}

void GOM::ReserveIds(std::size_t objects)
{
    m_index.reserve(objects);
    m_ticks.Reserve(objects);
}

bool GOM::IsIndexWhole() const
{
    LockGuard lock(gomMutex);
    if (m_index.size() != m_gameObjects.size() || m_walkOrder.size() != m_gameObjects.size())
        return false;
    auto walk = m_walkOrder.begin();
    for (const auto& entry : m_gameObjects) {
        const auto indexed = m_index.find(entry.first);
        if (indexed == m_index.end() || indexed->second != &entry.second ||
            *walk++ != entry.second.get())
            return false;
    }
    return true;
}

void GOM::RemoveObject(int id)
{
    if (std::find(m_removeQueue.begin(), m_removeQueue.end(), id) == m_removeQueue.end())
        m_removeQueue.push_back(id);
}

void GOM::ProcessRemovals()
{
    std::vector<std::function<void()>> requests;
    {
        LockGuard lock(gomMutex);
        requests.swap(m_requests);
    }
    // Run without gomMutex: a request takes the world locks, which come before it.
    for (const auto& request : requests)
        request();

    LockGuard world(worldMutex);
    LockGuard world2(worldMutex2);
    while (!m_removeQueue.empty()) {
        // The id stays at the front while its object is removed, so a second request to remove
        // it is ignored; ids queued meanwhile go behind it, in this same pass.
        const int id = m_removeQueue.front();
        boost::shared_ptr<VGO> object = GetObject(id);
        if (!object) {
            Log("ALERT: Removing from list, but already removed!", id);
            m_removeQueue.pop_front();
            return;
        }
        object->Remove();
        object->CheckOwnPtr();
        EraseObject(id);
        m_removeQueue.pop_front();
    }
}

bool GOM::ContainsObject(const boost::shared_ptr<VGO>& object)
{
    LockGuard lock(gomMutex);
    for (const auto& entry : m_gameObjects) {
        if (entry.second == object)
            return true;
    }
    return false;
}

std::vector<boost::shared_ptr<VGO>> GOM::GetObjects(const std::vector<int>& ids)
{
    std::vector<boost::shared_ptr<VGO>> objects;
    objects.reserve(ids.size());
    LockGuard lock(gomMutex);
    for (int id : ids) {
        auto it = m_index.find(id);
        if (it != m_index.end())
            objects.push_back(*it->second);
    }
    return objects;
}

std::vector<std::pair<boost::shared_ptr<VGO>, int>>
GOM::GetObjectsWithin(const std::vector<int>& ids, sf::Vector2i cell, int steps)
{
    std::vector<std::pair<boost::shared_ptr<VGO>, int>> near;
    LockGuard lock(gomMutex);
    for (int id : ids) {
        auto it = m_index.find(id);
        if (it == m_index.end())
            continue;
        const sf::Vector2i at = (*it->second)->GetPos();
        const int distance = HexDistance(cell.x, cell.y, at.x, at.y);
        if (distance <= steps)
            near.emplace_back(*it->second, distance);
    }
    return near;
}

int GOM::GetObjectCount()
{
    LockGuard lock(gomMutex);
    return static_cast<int>(m_gameObjects.size());
}

int GOM::GetLastObjectID()
{
    LockGuard lock(gomMutex);
    return lastObjectID;
}

void GOM::SetLastObjectID(int id)
{
    LockGuard lock(gomMutex);
    lastObjectID = id;
}

std::recursive_mutex& GOM::GetMutex()
{
    return gomMutex;
}

void GOM::QueueRequest(std::function<void()> request)
{
    LockGuard lock(gomMutex);
    m_requests.push_back(std::move(request));
}

// ---------------------------------------------------------------------------------------------
// Lists

void GOM::AddAnimal(const boost::shared_ptr<VGO>& animal)
{
    if (animal)
        m_animalIDs.Add(animal->m_id);
}

void GOM::RemoveAnimal(const boost::shared_ptr<VGO>& animal)
{
    if (animal)
        m_animalIDs.Remove(animal->m_id);
}

std::list<int> GOM::GetAnimalIDs()
{
    return m_animalIDs.Copy();
}

void GOM::AddBuilding(const boost::shared_ptr<VGO>& building)
{
    if (building)
        m_buildingIDs.Add(building->m_id);
}

void GOM::RemoveBuilding(const boost::shared_ptr<VGO>& building)
{
    if (building)
        m_buildingIDs.Remove(building->m_id);
}

std::vector<boost::shared_ptr<VGO>> GOM::GetBuildings()
{
    std::vector<boost::shared_ptr<VGO>> buildings;
    for (int id : m_buildingIDs.Copy()) {
        if (boost::shared_ptr<VGO> building = GetObject(id))
            buildings.push_back(building);
    }
    return buildings;
}

void GOM::AddProjectile(const boost::shared_ptr<VGO>& projectile)
{
    if (projectile)
        m_projectiles.Add(projectile);
}

void GOM::RemoveProjectile(const boost::shared_ptr<VGO>& projectile)
{
    m_projectiles.Remove(projectile);
}

std::list<boost::shared_ptr<VGO>> GOM::GetProjectiles()
{
    return m_projectiles.Copy();
}

void GOM::ForEachProjectile(const std::function<void(const boost::shared_ptr<VGO>&)>& f)
{
    m_projectiles.ForEach(f);
}

void GOM::AddLabelled(const boost::shared_ptr<VGO>& object)
{
    if (object)
        m_labelled.AddOnce(object);
}

void GOM::RemoveLabelled(const boost::shared_ptr<VGO>& object)
{
    if (object)
        m_labelled.Remove(object);
}

std::list<boost::shared_ptr<VGO>> GOM::GetLabelled()
{
    return m_labelled.Copy();
}

void GOM::RemoveMessagesFor(int id)
{
    m_messenger.RemoveFor(id);
}

void GOM::UpdateLabelPositions()
{
    for (const boost::shared_ptr<VGO>& object : GetLabelled()) {
        const sf::Vector2i cell = object->GetPos();
        object->SetScreenPos(TileToPixel(cell.x, cell.y));
    }
}

// ---------------------------------------------------------------------------------------------
// A game's start and tick

void GOM::BuildCatalogue()
{
    if (m_enginePtrs.m_xmlStore != nullptr)
        m_catalogue.Build(*m_enginePtrs.m_xmlStore);
}

void GOM::InitTribes(const TribeData& tribeData)
{
    m_tribeData = tribeData;
    if (m_enginePtrs.m_xmlStore != nullptr)
        m_itemInfos = ListSheetEntries(m_enginePtrs.m_xmlStore->m_itemSheet);
    m_tribeM.CreateTribes(tribeData);
    if (m_enginePtrs.m_xmlStore != nullptr)
        m_weaponInfos = ListEntriesOfCategory(m_enginePtrs.m_xmlStore->m_itemSheet, "Weapon");
}

boost::shared_ptr<VGO> GOM::FindStorageBuilding(int x, int y, const ObjInfo& kind)
{
    const UserTribe* tribe = m_tribeM.m_userTribe.get();
    // The stockpiles' filters are read under the tribes lock, which comes before gomMutex.
    TribeM::Guard tribes(TribeM::GetMutex());
    return FindStorageAmong(
        GetBuildings(),
        [tribe](int column, int row) -> boost::shared_ptr<const OpenStockpile> {
            return tribe ? tribe->GetStockpileAt(column, row) : nullptr;
        },
        x, y, kind);
}

void GOM::InitGraphics()
{
    if (const ArtManager* art = m_enginePtrs.m_artManager) {
        m_objVertex.Init(art->m_objectAtlas, art->m_objectAtlasIndex, 80, 80);
        m_bodyVertex.Init(art->m_objectAtlas);
    }
    m_combatSelection.AfterLoad();
    m_tribeM.DistributePointers();
    m_spawner.Init();
}

std::vector<boost::shared_ptr<VGO>> GOM::AllObjects()
{
    std::vector<boost::shared_ptr<VGO>> objects;
    LockGuard lock(gomMutex);
    objects.reserve(m_gameObjects.size());
    for (const auto& entry : m_gameObjects)
        objects.push_back(entry.second);
    return objects;
}

void GOM::InitAfterLoad()
{
    // The loaded game numbers on from its own counter, taken now that the load is accepted.
    SetLastObjectID(m_loadedLastID);
    // The read of a save folder built it already; a registry filled otherwise has none.
    if (!IsIndexWhole())
        RebuildIndex();
    const std::vector<boost::shared_ptr<VGO>> objects = AllObjects();
    MendContainment(objects);
    BringOntoMap(objects);
    m_objVertex.ReserveQuads(objects.size()); // each object's Load adds its quad
    // A cell may have been saved over capacity when no neighbour had room: its goods come back
    // where they lay instead of being spilled again.
    m_loadingObjects = true;
    m_kindLoadMemo.emplace();
    try {
        for (const boost::shared_ptr<VGO>& object : objects)
            object->InitPtrs(m_enginePtrs);
        for (const boost::shared_ptr<VGO>& object : objects)
            object->Load();
        for (const boost::shared_ptr<VGO>& object : objects)
            object->RefreshBody();
    } catch (...) {
        m_loadingObjects = false;
        m_kindLoadMemo.reset();
        throw;
    }
    m_loadingObjects = false;
    m_kindLoadMemo.reset();
    m_enginePtrs.m_localMap->RestoreCellOrders();
}

namespace {

// The map cell nearest to `cell`; true when it had to move.
bool ClampToMap(sf::Vector2i& cell, const sf::Vector2i& size)
{
    const sf::Vector2i inside(std::clamp(cell.x, 0, std::max(size.x - 1, 0)),
                              std::clamp(cell.y, 0, std::max(size.y - 1, 0)));
    const bool moved = inside != cell;
    cell = inside;
    return moved;
}

} // namespace

void GOM::BringOntoMap(const std::vector<boost::shared_ptr<VGO>>& objects)
{
    // A damaged save may place objects off the map; fire, plants, buildings and creatures read
    // their cell every tick, so each goes to the nearest map cell instead.
    const LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i size = map->m_mapData.m_size;
    for (const boost::shared_ptr<VGO>& object : objects) {
        bool moved = ClampToMap(object->m_pos, size);
        if (auto* weapon = dynamic_cast<Weapon*>(object.get()))
            moved = ClampToMap(weapon->m_targetCell, size) || moved;
        if (moved)
            Log("ALERT: Loaded object off map", object->m_id);
    }
}

namespace {

// The container lists the goods among its contents, or, a creature, wears or holds them.
bool Holds(const VGO& container, int id)
{
    // Its contents in the class's sense: a creature's worn, held and stowed goods too.
    const std::vector<int> contents = container.GetContents();
    return std::find(contents.begin(), contents.end(), id) != contents.end();
}

} // namespace

void GOM::MendContainment(const std::vector<boost::shared_ptr<VGO>>& objects)
{
    // Both ways: a container lists each of its goods once and only goods that name it; goods
    // name a container that lists them (a creature's worn and held goods name it too). What a
    // damaged save leaves otherwise would be drawn twice, or on no cell at all. Goods taken out
    // stand on their own cell.
    auto find = [this](int id) {
        auto it = m_gameObjects.find(id);
        return it != m_gameObjects.end() ? it->second.get() : nullptr;
    };
    for (const boost::shared_ptr<VGO>& object : objects) {
        std::vector<int>& contents = object->m_contents;
        std::vector<int> kept;
        for (int id : contents) {
            const VGO* content = find(id);
            if (content == nullptr)
                Log("ALERT: Loaded content names no object", id);
            else if (content->GetContainerID() != object->m_id)
                Log("ALERT: Loaded content names another container", id);
            else if (std::find(kept.begin(), kept.end(), id) != kept.end())
                Log("ALERT: Loaded content listed twice", id);
            else
                kept.push_back(id);
        }
        contents = kept;
    }
    // A creature's worn, held and stowed goods are listed by its body and career alone: goods
    // there that name no container holding them belong to the creature again.
    for (const boost::shared_ptr<VGO>& object : objects) {
        for (int id : object->GetContents()) {
            VGO* content = find(id);
            if (content == nullptr || content->GetContainerID() == object->m_id)
                continue;
            const VGO* named = find(content->GetContainerID());
            if (named != nullptr && Holds(*named, id))
                continue;
            Log("ALERT: Loaded goods on a creature name another container", id);
            content->StoreContainerID(object->m_id);
        }
    }
    for (const boost::shared_ptr<VGO>& object : objects) {
        if (!object->IsInContainer())
            continue;
        const VGO* container = find(object->GetContainerID());
        if (container == nullptr) {
            Log("ALERT: Loaded object's container is gone", object->m_id);
            object->StoreContainerID(-1);
        } else if (!Holds(*container, object->m_id)) {
            Log("ALERT: Loaded object's container does not list it", object->m_id);
            object->StoreContainerID(-1);
        }
    }
    BreakContainerCycles(objects);
}

void GOM::BreakContainerCycles(const std::vector<boost::shared_ptr<VGO>>& objects)
{
    // Each chain of containers is followed up from every object; one that comes back on itself
    // is broken at its smallest id, which then stands on its own cell.
    for (const boost::shared_ptr<VGO>& object : objects) {
        std::vector<VGO*> chain;
        VGO* at = object.get();
        while (at != nullptr && at->IsInContainer() &&
               std::find(chain.begin(), chain.end(), at) == chain.end()) {
            chain.push_back(at);
            auto it = m_gameObjects.find(at->GetContainerID());
            at = it != m_gameObjects.end() ? it->second.get() : nullptr;
        }
        if (at == nullptr || !at->IsInContainer())
            continue;
        const auto first = std::find(chain.begin(), chain.end(), at);
        VGO* breaker = *std::min_element(
            first, chain.end(), [](const VGO* a, const VGO* b) { return a->m_id < b->m_id; });
        Log("ALERT: Loaded containers hold each other, taken out", breaker->m_id);
        std::vector<int>& holder = m_gameObjects.at(breaker->GetContainerID())->m_contents;
        holder.erase(std::remove(holder.begin(), holder.end(), breaker->m_id), holder.end());
        breaker->StoreContainerID(-1);
    }
}

void GOM::RebuildBodies()
{
    for (const boost::shared_ptr<VGO>& object : AllObjects()) {
        if (!IsHomoType(object->m_category))
            continue;
        m_bodyVertex.RebuildBody(object->m_id);
        // A damaged save can pair the category with another class: no body to refresh then.
        if (auto* animal = dynamic_cast<Animal*>(object.get()))
            animal->m_body.SetHand();
    }
}

VGO* GOM::NextInWalkOrder(int afterID)
{
    LockGuard lock(gomMutex);
    auto next = std::upper_bound(m_walkOrder.begin(), m_walkOrder.end(), afterID,
                                 [](int key, const VGO* object) { return key < object->m_id; });
    return next != m_walkOrder.end() ? *next : nullptr;
}

void GOM::AnimateSprites()
{
    // Only the sprites that loop or die do anything in a step.
    for (VGO* object : m_ticks.GetSteppingObjects())
        object->m_sprite.Step();
}

void GOM::UpdateObjects()
{
    // In id order, visiting only the objects with work on this tick (ObjectTicks), those made
    // during the walk included: they have larger ids than all before them. Removal requests
    // only queue ids, so a queued object is still updated until the end-of-tick removal, and
    // no object can end during the walk.
    const Counter* clock = m_enginePtrs.m_counter;
    const int tick = clock->GetTick();
    m_ticks.UpdateObjects(
        tick, clock->GetTicksPerDay(), [this](int afterID) { return NextInWalkOrder(afterID); },
        [this, tick] { return m_messenger.HasNothingDue(tick); });
    PruneLabelled();
    m_tribeM.Update();
    if (clock->IsTwelfthOfYear(0))
        m_familyM.IncrementCounters();
    if (clock->IsDayFractionTick(24))
        m_spawner.UpdateResourcePatches(1.f / 24.f);
    m_spawner.Update();
}

void GOM::PruneLabelled()
{
    for (const boost::shared_ptr<VGO>& object : GetLabelled()) {
        if (!object->TickLabel())
            RemoveLabelled(object);
    }
}

void GOM::UpdateRegion(int firstColumn, int endColumn, int firstRow, int endRow)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i size = map->m_mapData.m_size;
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    endColumn = std::min(endColumn, size.x);
    endRow = std::min(endRow, size.y);
    const sf::IntRect region(firstColumn, firstRow, std::max(0, endColumn - firstColumn),
                             std::max(0, endRow - firstRow));
    m_activeRegion = region;
    std::vector<boost::shared_ptr<VGO>> due;
    for (int id : m_quadRefresh.TakeNoted()) {
        boost::shared_ptr<VGO> object = GetObject(id);
        if (!object || !object->TakeQuadNote())
            continue;
        if (region.contains(object->GetPos()))
            due.push_back(std::move(object));
    }
    m_quadRefresh.ForCellsToRedo(
        region, size, [map](int x, int y) { return WaterAlphaAt(*map, x, y); },
        [&](int x, int y) {
            const MapCell& cell = map->m_cells[x][y];
            for (int id : cell.GetObjectIDs()) {
                if (boost::shared_ptr<VGO> object = GetObject(id))
                    due.push_back(std::move(object));
            }
            if (boost::shared_ptr<VGO> building = cell.GetBuilding())
                due.push_back(std::move(building));
        });
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return a->m_id < b->m_id; });
    due.erase(std::unique(due.begin(), due.end()), due.end());
    for (const boost::shared_ptr<VGO>& object : due) {
        object->TakeQuadNote(); // redone now, from what it is now
        object->UpdateQuad();
    }
}

void GOM::NoteQuadChange(VGO& object)
{
    if (object.m_id > 0 && object.MarkQuadNoted())
        m_quadRefresh.Note(object.m_id);
}

void GOM::Draw(sf::RenderTarget& window, const sf::IntRect&, float, Camera*)
{
    sf::RenderStates states;
    states.shader = m_enginePtrs.m_shaderM->GetFrameLightShader();
    window.draw(m_objVertex, states);
    window.draw(m_bodyVertex, states);
    m_objVertex.DrawProgressBars(window, states);

    std::vector<boost::shared_ptr<VGO>> members;
    std::vector<GoalThink::DebugText> debugTexts;
    {
        LockGuard lock(gomMutex);
        m_labelled.ForEach(
            [&](const boost::shared_ptr<VGO>& object) { object->DrawLabel(window); });
        m_projectiles.ForEach(
            [&](const boost::shared_ptr<VGO>& projectile) { projectile->Draw(window); });
        if (m_tribeM.m_userTribe)
            members = m_tribeM.m_userTribe->GetMemberObjects();
        // A brain is reached only under gomMutex, under which its pointer changes.
        m_animalIDs.ForEach([&](int id) {
            const auto object = m_gameObjects.find(id);
            const auto* animal = object != m_gameObjects.end()
                                     ? dynamic_cast<const Animal*>(object->second.get())
                                     : nullptr;
            const GoalThink* brain = animal != nullptr ? animal->GetBrain() : nullptr;
            if (brain != nullptr && brain->IsDebugShown())
                debugTexts.push_back(brain->CopyDebugText());
        });
    }
    // The rest without gomMutex: the combat code takes its own lock, which comes first, before
    // it looks objects up. The order arrows are combat mode's: they show only in it.
    if (m_combatSelection.IsActive()) {
        for (const boost::shared_ptr<VGO>& member : members) {
            if (const auto* human = dynamic_cast<const Human*>(member.get()))
                human->m_dCombatMod.DrawOrders(window);
        }
    }
    m_combatSelection.Draw(window);
    m_enginePtrs.m_taskManager->DrawIcons(window);
    for (const GoalThink::DebugText& text : debugTexts)
        GoalThink::DrawDebugText(window, text);
}

// ---------------------------------------------------------------------------------------------
// Save record

void GOM::CheckLoadedRegistry(int counter)
{
    // A damaged save may hold empty entries, or an object under a key other than its id, which
    // the walk (in key order, by id) and every look-up would miss: it is filed under its id.
    std::vector<boost::shared_ptr<VGO>> misfiled;
    for (auto it = m_gameObjects.begin(); it != m_gameObjects.end();) {
        if (!it->second) {
            Log("ALERT: Empty object in the save dropped", it->first);
        } else if (it->second->m_id != it->first) {
            Log("ALERT: Object saved under another key, filed under its id", it->first,
                it->second->m_id);
            misfiled.push_back(it->second);
        } else {
            ++it;
            continue;
        }
        it = m_gameObjects.erase(it);
    }
    for (const boost::shared_ptr<VGO>& object : misfiled) {
        if (!m_gameObjects.emplace(object->m_id, object).second)
            Log("ALERT: Object id saved twice, one dropped", object->m_id);
    }
    if (!m_gameObjects.empty() && m_gameObjects.begin()->first < 1) {
        Log("ERROR: Object id below 1 in save", m_gameObjects.begin()->first);
        throw std::runtime_error("object id below 1");
    }
    // The counter must stay ahead of every id, or new objects would take loaded ids, and below
    // the largest int, or the next id would overflow.
    const int largest = m_gameObjects.empty() ? 0 : m_gameObjects.rbegin()->first;
    if (counter < largest) {
        Log("ALERT: Saved object counter below the largest id, raised", counter, largest);
        counter = largest;
    }
    if (counter == std::numeric_limits<int>::max()) {
        Log("ERROR: Saved object counter at the largest int", counter);
        throw std::runtime_error("object counter at the largest int");
    }
    m_loadedLastID = counter;
}

template <class Archive> void GOM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    int counter = lastObjectID;
    ar& m_removeQueue& counter& m_gameObjects& m_projectiles;
    ar& m_tribeM; // refuses a save without the player's tribe
    ar& m_familyM& m_itemInfos& m_weaponInfos& m_labelled& m_tribeData& m_messenger;
    if (Archive::is_loading::value)
        CheckLoadedRegistry(counter);
    Log("GOM: Num of objects", static_cast<int>(m_gameObjects.size()));
}

template void GOM::serialize(boost::archive::text_oarchive&, unsigned);
template void GOM::serialize(SaveIn&, unsigned);
