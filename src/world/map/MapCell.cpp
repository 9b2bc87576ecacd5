/*
 * Keeps one cell's object list, building, sums and sprites in step with one another. Adding or
 * unadding an object changes the id list and the move sums, and for gatherable objects the volume
 * as well. A rise in volume from an object or a building can start a spill, which moves loose
 * objects to neighbours and may set off further spills there. Objects are held as ids and looked
 * up in the registry when needed, so an id can outlive its object. Lists and sums are written
 * under one designation lock shared by all cells, while the passage record may live in the map's
 * own array.
 */
#include "world/map/MapCell.h"

#include "core/Archive.h"
#include "core/Isolated.h"
#include "core/Log.h"
#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

namespace {

// One mutex serves every cell. It is recursive because guarded methods nest: AddOverlay holds it
// while AddOverlaySprite takes it again, and that in turn asks the map for its scale, which takes
// it a third time.
std::recursive_mutex designationMutex;

using Lock = std::lock_guard<std::recursive_mutex>;

// An alpha of 63 out of 255 draws a designation at about a quarter of full opacity, so the ground
// stays visible through it.
const sf::Color kDesignationColour(255, 255, 255, 63);

bool IsPlantOrResource(ObjType::Type category)
{
    return category == ObjType::ePlant || category == ObjType::eResource;
}

// Volumes are summed as whole ten-thousandths: 0.25 is held as 2500 units.
constexpr double kUnitsPerVolume = 10000.0;
// Far beyond any cell's capacity, and far from the ends of the sum's range.
constexpr double kMostUnits = 1e15;

// Rounds to the nearest unit, so 0.1f, which is not exactly a tenth, still gives 1000. Rounding
// and clamping are symmetric about zero, so a negated volume gives exactly the negated units, and
// an unadd cancels its add without remainder. A volume below half a unit, such as 0.00004, counts
// as 0.
std::int64_t VolumeUnits(float volume)
{
    const double units = std::round(static_cast<double>(volume) * kUnitsPerVolume);
    // NaN (a damaged sheet) counts as nothing.
    return units == units ? static_cast<std::int64_t>(std::clamp(units, -kMostUnits, kMostUnits))
                          : 0;
}

float VolumeOfUnits(std::int64_t units)
{
    return static_cast<float>(static_cast<double>(units) / kUnitsPerVolume);
}

// One spill can set off spills in the cells it sends objects to. Within such a chain an object
// is moved at most once, so a crowded cluster cannot pass objects back and forth for ever: the
// chain ends after at most as many moves as there are objects.
thread_local int spillDepth = 0;
// The ids already picked for a move in the running chain. Being per thread, like the depth, it
// needs no lock.
thread_local std::set<int> spillChainMoved;

// Marks one level of a spill chain for as long as it is in scope. Nested spills raise the depth
// further, and only the outermost one, on bringing it back to 0, forgets the moved ids. Using a
// destructor covers the early returns in SpillOverflow too.
struct SpillChain {
    SpillChain() { ++spillDepth; }
    ~SpillChain()
    {
        if (--spillDepth == 0)
            spillChainMoved.clear();
    }
    // A copy would lower the depth a second time without having raised it, and the ids would be
    // forgotten in mid-chain.
    SpillChain(const SpillChain&) = delete;
    SpillChain& operator=(const SpillChain&) = delete;
};

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

std::recursive_mutex& MapCell::DesignationLock()
{
    return designationMutex;
}

MapCell::MapCell(const MapCell& other)
{
    CopyFrom(other);
}

MapCell& MapCell::operator=(const MapCell& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

// Copies what the cell holds, but leaves this cell's map, art manager and passage pointer alone.
// The passage is copied by value through the pointer, so a cell already placed in a map keeps
// writing to its own record there.
void MapCell::CopyFrom(const MapCell& other)
{
    Lock lock(designationMutex);
    // The least step has to be read before the record is overwritten, because PassageChanged hands
    // the map both the old value and the new record.
    const int leastStep = StepCounts::LeastStepOf(*m_passage);
    *m_passage = *other.m_passage;
    PassageChanged(leastStep);
    m_x = other.m_x;
    m_y = other.m_y;
    m_objectIDs = other.m_objectIDs;
    m_plantsAndResources = other.m_plantsAndResources;
    m_savedOrder = other.m_savedOrder;
    m_overlays = other.m_overlays;
    m_overlaySprites = other.m_overlaySprites;
    m_designation = other.m_designation;
    // The sprite is owned by one cell, so a copy gets a sprite of its own instead of sharing the
    // pointer.
    m_designationSprite = other.m_designationSprite
                              ? std::make_unique<sf::Sprite>(*other.m_designationSprite)
                              : nullptr;
    m_moveSpeed = other.m_moveSpeed;
    m_volumeUnits = other.m_volumeUnits;
}

void MapCell::SetPtrs(ArtManager* artManager, LocalMap* map, CellPassage& passage)
{
    m_artManager = artManager;
    m_map = map;
    // The values gathered so far move into the map's record before the pointer switches to it. A
    // repeated call with the same record changes nothing in it.
    if (m_passage != &passage) {
        passage = *m_passage;
        m_passage = &passage;
    }
}

void MapCell::SetPos(int x, int y)
{
    m_x = x;
    m_y = y;
}

// ---------------------------------------------------------------------------------------------
// Objects

void MapCell::AddObject(int id)
{
    GOM* gom = m_map != nullptr ? m_map->m_enginePtrs.m_gom : nullptr;
    boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    if (!object) {
        Log("ALERT: Add to mapcell object doesn't exist", id);
        return;
    }
    AddObject(*object);
}

// The id is listed before the volume is added and the spill runs, so the new object can itself be
// spilled, and as the last added it is tried first. UnaddObject undoes each of these entries, so a
// new kind of sum or count has to be added to both.
void MapCell::AddObject(const VGO& object)
{
    const int id = object.m_id;
    // A cell of no world's map has no registry the object could be in.
    if (m_map == nullptr || m_map->m_enginePtrs.m_gom == nullptr) {
        Log("ALERT: Add to mapcell object doesn't exist", id);
        return;
    }
    // A second add of the same id would count its volume and moves twice while an unadd takes
    // them off once, so the sums would drift for good: refuse it.
    if (Contains(m_objectIDs, id)) {
        Log("ALERT: Adding an object twice", id);
        Log("ALERT: For item", object.GetName());
        return;
    }
    const auto category = static_cast<ObjType::Type>(object.m_category);
    {
        // The list and the plant count change under one hold of the lock, so another thread cannot
        // see one without the other.
        Lock lock(designationMutex);
        m_objectIDs.push_back(id);
        m_plantsAndResources += IsPlantOrResource(category) ? 1 : 0;
    }
    AddMoveCostSpeed(object.m_moveCost, object.m_moveSpeed);
    if (IsGatherableType(category)) {
        AddVolume(object.m_volume);
        SpillOverflow();
    }
    if (IsAnimalType(category)) {
        m_map->m_segments.MoveAnimal(m_x, m_y, id);
    }
    if (category == ObjType::eFire)
        m_map->CountFire(m_x, m_y, 1);
}

// Sorts the ids by their place in the saved order. With a saved order of 7, 3, 9 and loaded ids 3,
// 5, 7, 9, the ranks are 1, 3, 0, 2 and the result is 7, 3, 9, 5. Ids without a place share the
// rank past the end, and the stable sort keeps them in their present order.
void MapCell::RestoreSavedOrder()
{
    // The first place of each saved id; a damaged save's repeats and strangers change nothing.
    std::unordered_map<int, std::size_t> rank;
    for (std::size_t i = 0; i < m_savedOrder.size(); ++i)
        rank.emplace(m_savedOrder[i], i);
    const auto rankOf = [&rank, this](int id) {
        const auto at = rank.find(id);
        return at != rank.end() ? at->second : m_savedOrder.size();
    };
    {
        Lock lock(designationMutex);
        std::stable_sort(m_objectIDs.begin(), m_objectIDs.end(),
                         [&rankOf](int a, int b) { return rankOf(a) < rankOf(b); });
    }
    // Swapping with an empty vector gives the memory back, which clear() need not do. A second
    // call then finds all ranks equal and leaves the order as it is.
    std::vector<int>().swap(m_savedOrder);
}

// The amounts to take off are read from the object itself, so it must still be in the registry
// when this is called. The sums return to their earlier values only if its volume and move
// modifiers are the same as when it was added.
void MapCell::UnaddObject(int id)
{
    GOM* gom = m_map != nullptr ? m_map->m_enginePtrs.m_gom : nullptr;
    boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    if (!object) {
        Log("ALERT: Unadd to mapcell object doesn't exist", id);
        return;
    }
    // Taking off an object that was never listed here would push the sums below their true values,
    // so the call only logs what it knows and changes nothing.
    if (!Contains(m_objectIDs, id)) {
        Log("ALERT: Unadding object", object->GetPosText());
        Log("Currently at", object->GetPos());
        Log("But not in cell", m_x, m_y);
        Log("Volume used", GetVolumeUsed());
        Log("Actual location", m_map->FindObjectCell(id));
        return;
    }
    const auto category = static_cast<ObjType::Type>(object->m_category);
    {
        Lock lock(designationMutex);
        m_objectIDs.erase(std::remove(m_objectIDs.begin(), m_objectIDs.end(), id),
                          m_objectIDs.end());
        m_plantsAndResources -= IsPlantOrResource(category) ? 1 : 0;
    }
    AddMoveCostSpeed(-object->m_moveCost, -object->m_moveSpeed);
    if (IsGatherableType(category)) {
        AddVolume(-object->m_volume);
    }
    if (IsAnimalType(category)) {
        m_map->m_segments.RemoveAnimal(id);
    }
    if (category == ObjType::eFire)
        m_map->CountFire(m_x, m_y, -1);
}

// Works in two passes: first it picks objects and targets without moving anything, then it applies
// the moves. Say the capacity is 10 and the use 13, with the last two objects of volume 2 and 4.
// The 2 is refused by a neighbour using 9 and goes to one using 5, leaving 11; the 4 then leaves
// 7, and the walk stops. If no neighbour has room, the cell stays over capacity.
void MapCell::SpillOverflow()
{
    if (m_map == nullptr)
        return;
    // Objects coming back from a save lie where they were saved, even over capacity.
    if (m_map->m_enginePtrs.m_gom->IsLoadingObjects())
        return;
    // Has to stay in scope until the moves below are done, since it is they that can start nested
    // spills.
    SpillChain chain;
    const float capacity = m_map->m_cellCapacity;
    float volume = GetVolumeUsed();
    if (m_objectIDs.empty() || volume <= capacity)
        return;

    std::vector<sf::Vector2i> candidates = m_map->GetNeighbourCells(m_x, m_y);
    GOM* gom = m_map->m_enginePtrs.m_gom;
    const std::vector<int> ids = m_objectIDs;
    std::vector<SpillMove> moves;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        // Picked earlier in this chain, here or in another cell, so it stays where it was sent.
        if (spillChainMoved.count(*it) != 0)
            continue;
        boost::shared_ptr<VGO> object = gom->GetObject(*it);
        if (object && IsGatherableType(static_cast<ObjType::Type>(object->m_category))) {
            while (!candidates.empty()) {
                // One draw is used for each neighbour tried, refused ones included, so changing
                // the number of tries changes all later draws from that unit.
                const int r = m_map->NextBaseRandom();
                const sf::Vector2i cell = candidates[r % int(candidates.size())];
                // Neighbours are judged by their volume before this spill's moves, so several
                // objects may go to one neighbour.
                if (capacity >= object->m_volume + m_map->m_cells[cell.x][cell.y].GetVolumeUsed()) {
                    moves.push_back({object, cell});
                    // Entered as soon as the move is recorded, before it is applied, so that a
                    // nested spill already finds the id taken.
                    spillChainMoved.insert(*it);
                    volume -= object->m_volume;
                    break;
                }
                // A refused neighbour is dropped for the rest of the walk. This also ends the
                // loop: each round either places the object or shortens the list.
                candidates.erase(std::remove(candidates.begin(), candidates.end(), cell),
                                 candidates.end());
            }
        }
        if (volume <= capacity)
            break;
    }

    // In the order recorded: the moves can set off spills elsewhere, which draw from the same
    // unit, so a replay must apply them in the same order.
    for (const SpillMove& move : moves) {
        // Earlier moves of this list have run by now and may have changed things, so an object is
        // moved only if both its own position and this cell's list still place it here.
        const sf::Vector2i from = move.object->GetPos();
        if (from != sf::Vector2i(m_x, m_y) || !Contains(m_objectIDs, move.object->m_id)) {
            continue;
        }
        move.object->PlaceOnCell(from.x, from.y, move.target.x, move.target.y);
    }
}

// Walks a copy of the ids, so the lock is already released when the registry is asked. Ids whose
// object is gone are logged and left out, so the result can be shorter than the id list.
std::vector<boost::shared_ptr<VGO>> MapCell::GetVGOOnCell() const
{
    std::vector<boost::shared_ptr<VGO>> objects;
    GOM* gom = m_map != nullptr ? m_map->m_enginePtrs.m_gom : nullptr;
    if (gom == nullptr)
        return objects;
    for (int id : GetObjectIDs()) {
        boost::shared_ptr<VGO> object = gom->GetObject(id);
        if (object) {
            objects.push_back(object);
        } else {
            Log("ALERT: GetVGOOnCell does not exist anymore");
        }
    }
    return objects;
}

// Returns the first match in list order, which is the order of adding or, after a load, the saved
// order.
boost::shared_ptr<VGO> MapCell::GetObjectOfType(ObjType::Type type) const
{
    GOM* gom = m_map != nullptr ? m_map->m_enginePtrs.m_gom : nullptr;
    if (gom == nullptr)
        return nullptr;
    for (int id : GetObjectIDs()) {
        boost::shared_ptr<VGO> object = gom->GetObject(id);
        if (object && object->m_category == type)
            return object;
    }
    return nullptr;
}

std::vector<int> MapCell::GetObjectIDsByInfo(const ObjInfo& info) const
{
    std::vector<int> matches;
    GOM* gom = m_map != nullptr ? m_map->m_enginePtrs.m_gom : nullptr;
    if (gom == nullptr)
        return matches;
    gom->ForEachObjectOf(GetObjectIDs(), [&](const VGO& object) {
        if (VGO::MatchesInfo(info.m_type, info.m_name, object))
            matches.push_back(object.m_id);
    });
    return matches;
}

int MapCell::CountAnimals() const
{
    int count = 0;
    GOM* gom = m_map != nullptr ? m_map->m_enginePtrs.m_gom : nullptr;
    if (gom == nullptr)
        return 0;
    for (int id : GetObjectIDs()) {
        boost::shared_ptr<VGO> object = gom->GetObject(id);
        if (object && IsAnimalType(static_cast<ObjType::Type>(object->m_category)))
            ++count;
    }
    return count;
}

bool MapCell::HasFire() const
{
    return GetObjectOfType(ObjType::eFire) != nullptr;
}

// Answers from the running count, without registry lookups.
bool MapCell::HasPlantOrResource() const
{
    Lock lock(designationMutex);
    return m_plantsAndResources > 0;
}

std::vector<int> MapCell::GetObjectIDs() const
{
    Lock lock(designationMutex);
    return m_objectIDs;
}

// Assigning into the caller's vector reuses its capacity, so repeated calls need not allocate each
// time.
void MapCell::CopyObjectIDs(std::vector<int>& into) const
{
    Lock lock(designationMutex);
    into.assign(m_objectIDs.begin(), m_objectIDs.end());
}

// ---------------------------------------------------------------------------------------------
// Sums

void MapCell::AddMoveCostSpeed(float cost, float speed)
{
    float newCost;
    float newSpeed;
    {
        Lock lock(designationMutex);
        const int leastStep = StepCounts::LeastStepOf(*m_passage);
        newCost = m_passage->GetMoveCost() + cost;
        m_passage->SetMoveCost(newCost);
        PassageChanged(leastStep);
        m_moveSpeed += speed;
        newSpeed = m_moveSpeed;
    }
    if (newCost < 0.f || newSpeed < 0.f) {
        Log("MoveCostSpeed negative!", m_x, m_y);
        Log("MoveCost", newCost);
        Log("MoveSpeed", newSpeed);
    }
}

// The units are added even when the sum falls below zero: with 5000 units in use, adding -0.6 logs
// the alert and leaves -1000. The alert is given only on the step from above zero to below it, so
// a sum that is already negative does not log again.
void MapCell::AddVolume(float volume)
{
    const std::int64_t units = VolumeUnits(volume);
    std::int64_t used = 0;
    {
        Lock lock(designationMutex);
        used = m_volumeUnits;
        m_volumeUnits += units;
    }
    if (used > 0 && units < 0 && used + units < 0) {
        Log("ALERT: Volume used about to go negative", VolumeOfUnits(used));
        Log("Amt", volume);
        Log("Pos", m_x, m_y);
    }
    // The water layer keeps each cell's share of the water its objects displace.
    if (m_map != nullptr)
        m_map->m_waterLayer.RefreshVolumeShare(m_x, m_y);
}

// A cell filled exactly to capacity still fits: with 7.5 used of 10, a volume of 2.5 is accepted.
// A cell without a map fits nothing, as the capacity belongs to the map.
bool MapCell::CanFitVolume(float volume) const
{
    return m_map != nullptr && m_map->m_cellCapacity >= volume + GetVolumeUsed();
}

float MapCell::GetVolumeUsed() const
{
    Lock lock(designationMutex);
    return VolumeOfUnits(m_volumeUnits);
}

void MapCell::SetPathCost(float cost)
{
    // Read before the change, since the map needs the old least step next to the new record.
    const int leastStep = StepCounts::LeastStepOf(*m_passage);
    m_passage->SetPathCost(cost);
    PassageChanged(leastStep);
}

void MapCell::PassageChanged(int leastStepBefore) const
{
    if (m_map != nullptr)
        m_map->PassageChanged(leastStepBefore, *m_passage);
}

// On a map the answer comes from the map; without one, only the cell's own cost is known.
float MapCell::GetMoveCost() const
{
    return m_map != nullptr ? m_map->GetMoveCost(m_x, m_y) : m_passage->GetMoveCost();
}

// Adds the ground's speed modifier at the time of the call instead of storing it, so m_moveSpeed
// holds only the cell's own share. The lock covers just the read of that share.
float MapCell::GetMoveSpeed() const
{
    float speed;
    {
        Lock lock(designationMutex);
        speed = m_moveSpeed;
    }
    if (m_map != nullptr)
        speed += m_map->m_groundLayer.GetCellMoveMods(m_x, m_y).second;
    return speed;
}

// ---------------------------------------------------------------------------------------------
// Building

int MapCell::GetBuildingID() const
{
    return m_passage->GetBuildingID();
}

// Can be null although HasBuilding is true, because HasBuilding goes by the id alone while this
// also needs a registered object of a structure type. Callers have to check the result.
boost::shared_ptr<VGO> MapCell::GetBuilding() const
{
    const int id = GetBuildingID();
    GOM* gom = m_map != nullptr ? m_map->m_enginePtrs.m_gom : nullptr;
    if (id <= 0 || gom == nullptr)
        return nullptr;
    boost::shared_ptr<VGO> building = gom->GetObject(id);
    if (!building)
        return nullptr;
    if (!IsStructureType(static_cast<ObjType::Type>(building->m_category))) {
        Log("ERROR: Notbuilding in building cell!", building->GetName());
        return nullptr;
    }
    return building;
}

bool MapCell::HasBuildingOfType(ObjType::Type type) const
{
    boost::shared_ptr<VGO> building = GetBuilding();
    return building && building->m_category == type;
}

// The id is written first because GetBuilding finds the building through it. A building already
// present has to be removed before another is set.
void MapCell::SetBuilding(int id)
{
    if (GetBuildingID() > 0) {
        Log("ALERT: Already building in cell", m_x, m_y);
        return;
    }
    {
        Lock lock(designationMutex);
        m_passage->SetBuildingID(id);
    }
    boost::shared_ptr<VGO> building = GetBuilding();
    RefreshBuildingPassage(building);
    if (building) {
        AddVolume(building->m_volume);
        AddMoveCostSpeed(building->m_moveCost, building->m_moveSpeed);
        // The building takes up room like the objects do, so loose objects may have to make way.
        // The building itself is not in the id list and so is never picked for a move.
        SpillOverflow();
    }
}

// Volume and move modifiers are taken from the building object, so this has to run while the
// building is still registered.
void MapCell::RemoveBuilding()
{
    if (GetBuildingID() <= 0)
        return;
    if (boost::shared_ptr<VGO> building = GetBuilding()) {
        AddVolume(-building->m_volume);
        AddMoveCostSpeed(-building->m_moveCost, -building->m_moveSpeed);
        Lock lock(designationMutex);
        m_passage->SetBuildingID(0);
    } else {
        Log("ALERT: No building to remove but trying to do it", m_x, m_y);
    }
    // With the id now 0 the lookup gives null, which clears the blocking flag.
    RefreshBuildingPassage(GetBuilding());
}

void MapCell::RefreshBuildingPassage()
{
    RefreshBuildingPassage(GetBuilding());
}

void MapCell::RefreshBuildingPassage(const boost::shared_ptr<VGO>& building)
{
    // Only a building of the building class bars the way: other structures never do.
    const auto* walls = dynamic_cast<const Building*>(building.get());
    // The cast gives null both for no building and for a structure of another class, and either
    // way the cell is not blocked.
    m_passage->SetBuildingBlocks(walls != nullptr && !walls->IsPassable());
}

// ---------------------------------------------------------------------------------------------
// Overlays and designation

void MapCell::AddOverlay(const std::string& name, bool large, int rotation)
{
    Lock lock(designationMutex);
    for (const CellOverlay& overlay : m_overlays) {
        if (overlay.first == name)
            return;
    }
    m_overlays.emplace_back(name, BuildAssignData(large, rotation));
    AddOverlaySprite(name, large, rotation);
}

// Walks both lists side by side, erasing or advancing in both at once. The checks against the end
// of the sprite list allow for it being shorter than the overlay list.
void MapCell::RemoveOverlay(const std::string& name)
{
    Lock lock(designationMutex);
    // Each overlay has its sprite at the same place in the sprite list, so the sprite goes with
    // its entry even when its image is on neither sheet (a sprite without a texture).
    auto sprite = m_overlaySprites.begin();
    for (auto it = m_overlays.begin(); it != m_overlays.end();) {
        if (it->first == name) {
            it = m_overlays.erase(it);
            if (sprite != m_overlaySprites.end())
                sprite = m_overlaySprites.erase(sprite);
        } else {
            ++it;
            if (sprite != m_overlaySprites.end())
                ++sprite;
        }
    }
}

// Appends a sprite only, without a list entry. AddOverlay and RefreshSprites provide the matching
// entry; a call on its own would shift the pairing that RemoveOverlay relies on.
void MapCell::AddOverlaySprite(const std::string& name, bool large, int rotation)
{
    Lock lock(designationMutex);
    sf::Sprite sprite;
    if (m_artManager != nullptr) {
        // The object sheet is asked first, so it wins when both sheets know the name. A sprite
        // only refers to its texture, so the art manager's textures must outlive it.
        if (m_artManager->HasObjectTexture(name)) {
            sprite.setTexture(m_artManager->GetObjectTexture(name), true);
        } else if (m_artManager->HasTerrainTexture(name)) {
            sprite.setTexture(m_artManager->GetTerrainTexture(name), true);
        }
    }
    const float scale = m_map != nullptr ? m_map->GetCellScale() : 1.f;
    sprite.setScale(scale, scale);
    SetSpriteOnHex(sprite, m_x, m_y, large, rotation);
    m_overlaySprites.push_back(sprite);
}

// LocalMap::SetCellScale calls this under the same lock after storing the new scale, so sprites
// made later by AddOverlaySprite get the same scale.
void MapCell::SetSpriteScale(float scale)
{
    Lock lock(designationMutex);
    for (sf::Sprite& sprite : m_overlaySprites) {
        sprite.setScale(scale, scale);
    }
}

std::list<CellOverlay> MapCell::GetOverlays() const
{
    Lock lock(designationMutex);
    return m_overlays;
}

int MapCell::GetOverlaySpriteCount() const
{
    Lock lock(designationMutex);
    return static_cast<int>(m_overlaySprites.size());
}

std::list<sf::Sprite> MapCell::GetOverlaySprites() const
{
    Lock lock(designationMutex);
    return m_overlaySprites;
}

// A designation has to be cleared before another is set; a second one is logged and refused. The
// name and the sprite change under one hold of the lock, so Draw cannot meet one without the
// other.
void MapCell::SetBuildDesignation(const std::string& name, bool large, int rotation)
{
    Lock lock(designationMutex);
    if (!m_designation.first.empty()) {
        Log("ERROR: Build designation already set");
        return;
    }
    SetDesignationSprite(name, large, rotation);
    m_designation = CellOverlay(name, BuildAssignData(large, rotation));
}

void MapCell::ClearBuildDesignation()
{
    Lock lock(designationMutex);
    m_designation = CellOverlay();
    m_designationSprite.reset();
}

// Replaces any earlier sprite. One without a texture is still kept, and Draw passes over it.
void MapCell::SetDesignationSprite(const std::string& name, bool large, int rotation)
{
    Lock lock(designationMutex);
    // Designations show buildings as placed on the ground, so only the terrain sheet is asked.
    m_designationSprite = std::make_unique<sf::Sprite>();
    if (m_artManager != nullptr && m_artManager->HasTerrainTexture(name)) {
        m_designationSprite->setTexture(m_artManager->GetTerrainTexture(name), true);
    }
    m_designationSprite->setColor(kDesignationColour);
    SetSpriteOnHex(*m_designationSprite, m_x, m_y, large, rotation);
}

CellOverlay MapCell::GetDesignation() const
{
    Lock lock(designationMutex);
    return m_designation;
}

// White, the colour of an untinted sprite, stands for no designation.
sf::Color MapCell::GetDesignationColour() const
{
    Lock lock(designationMutex);
    return m_designationSprite ? m_designationSprite->getColor() : sf::Color::White;
}

void MapCell::RefreshSprites()
{
    Lock lock(designationMutex);
    // Rebuilt from the lists, so a second call must not leave the first call's sprites behind.
    m_overlaySprites.clear();
    for (const CellOverlay& overlay : m_overlays) {
        AddOverlaySprite(overlay.first, overlay.second.m_overSize, overlay.second.m_rotation);
    }
    if (!m_designation.first.empty()) {
        SetDesignationSprite(m_designation.first, m_designation.second.m_overSize,
                             m_designation.second.m_rotation);
    }
}

// Holds the lock while drawing, so the logic thread cannot change the lists under the loop.
// Overlays are drawn in the order added, later ones on top, and the designation comes last, above
// them all.
void MapCell::Draw(sf::RenderTarget& target)
{
    Lock lock(designationMutex);
    for (const sf::Sprite& sprite : m_overlaySprites) {
        if (sprite.getTexture() != nullptr)
            target.draw(sprite);
    }
    if (!m_designation.first.empty() && m_designationSprite &&
        m_designationSprite->getTexture() != nullptr) {
        target.draw(*m_designationSprite);
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

template <class Archive> void BuildAssignData::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // The same line serves writing and reading, so the order of the fields is part of the save
    // format.
    ar& m_overSize& m_rotation;
}

template <class Archive> void MapCell::serialize(Archive& ar, unsigned)
{
    // Reading is the only direction supported: an archive that writes fails to compile here.
    static_assert(Archive::is_loading::value, "the map saves its cells as blocks");
    // The format decides whether the record holds an object order. Without one m_savedOrder stays
    // as it was, and if that is empty RestoreSavedOrder leaves the loaded order alone.
    const int format = SaveFormat(ar, 1, this);
    m_passage->SerializeSaved(ar);
    sf::Vector2i pos;
    ar& pos;
    m_x = pos.x;
    m_y = pos.y;
    // The two values stand in the record and have to be read past, or the overlays after them
    // would be read from the wrong place.
    int reserved1 = 0; // no use
    int reserved2 = 0;
    ar& reserved1& reserved2;
    // Only names and placement are read; the sprites are made from them by RefreshSprites.
    ar& m_overlays& m_designation;
    // The objects list themselves again as they load; only their order is kept here.
    if (format >= 1)
        ar& m_savedOrder;
    MarkIsolatedItem(); // the trial read of a save goes step by step
}

// The template bodies are in this source file, so each archive type used elsewhere has to be
// instantiated here, or linking fails. MapCell has only the loading one, as its static_assert
// demands.
template void BuildAssignData::serialize(boost::archive::text_oarchive&, unsigned);
template void BuildAssignData::serialize(SaveIn&, unsigned);
template void MapCell::serialize(SaveIn&, unsigned);
