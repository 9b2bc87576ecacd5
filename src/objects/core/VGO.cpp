/*
 * The common behaviour of an object on the map: set-up from the data sheet, periodic wetness and
 * decay, death, gathering, messages, containment, animation and the save record. A new object goes
 * through InitPtrs, LoadVGO and then Load, while a loaded one has its saved fields from serialize
 * and needs Load for the rest. Update then counts the animation queue down and runs the periodic
 * work, which can end in Die. Containers and contents refer to each other by id through the object
 * manager, so position and current frame are asked up the chain of containers. The queue, cell and
 * container id are shared between threads under one lock.
 */
#include "objects/core/VGO.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/Isolated.h"
#include "core/LoadRelease.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "events/AchieveMg.h"
#include "events/Objective.h"
#include "objects/core/AltarSearch.h"
#include "objects/core/Condition.h"
#include "objects/core/SpriteFrames.h"
#include "objects/flora/Plant.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace {

// Guards every object's animation queue, cell and container id: the logic thread fills and
// counts the queue down and moves objects, the main thread reads the current frame and asks
// where objects are. Nothing is looked up while it is held.
std::recursive_mutex animQueueMutex;

// The objective type that asks for sacrifices of a category.

// A damaged save can hold a container cycle; nothing real nests this deep.
constexpr int kMaxContainerDepth = 16;

// How deep the current thread is in a chain of containers asking each other for their frame.
thread_local int animateDepth = 0;

// The map's cell list at (column, row), or null off the map or without a map.
MapCell* CellAt(LocalMap* map, int column, int row)
{
    // Callers take null as nothing to list or unlist, so positions off the map need no test of
    // their own.
    if (map == nullptr || !map->IsInMap(column, row))
        return nullptr;
    return &map->m_cells[column][row];
}

} // namespace

VGO::VGO() = default;

VGO::~VGO() = default;

// ---------------------------------------------------------------------------------------------
// Set-up from the data sheet

float VGO::ReadStat(const std::string& section, const std::string& key) const
{
    return ReadCCCCFloat(m_sheet, m_group, m_name, section, key);
}

int VGO::ReadStatInt(const std::string& section, const std::string& key, int low, int high) const
{
    // The range is applied while the value is still a float, so a sheet number too large for an
    // int is dealt with before the conversion.
    return TruncToInt(ReadStatIn(section, key, static_cast<float>(low), static_cast<float>(high)));
}

float VGO::ReadStatIn(const std::string& section, const std::string& key, float low,
                      float high) const
{
    // A NaN fails both comparisons and so goes to ClampDataValue like a value out of range.
    const float value = ReadStat(section, key);
    // The value's name is made only for the log line: a loaded game reads thousands of stats.
    if (value >= low && value <= high)
        return value;
    return ClampDataValue(value, low, high, m_group + "/" + m_name + " " + section + "/" + key);
}

// Has to come after m_ownPtr is set, because the sprite is handed that pointer here, and before
// LoadVGO, which uses the manager and the random generator without testing them.
void VGO::InitPtrs(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    m_sprite.InitPtrs(ptrs, m_ownPtr);
}

// Fills the fields of a new object that the save record also carries. What depends on the kind
// alone is left to Load, so that a loaded object can get it without losing its saved state.
void VGO::LoadVGO(const ObjInitParams& params)
{
    // Only logged: the set-up goes on with the empty key.
    if (params.m_group.empty() || params.m_name.empty())
        Log("ERROR: VGO not defined properly in LoadVGO", params.m_x, params.m_y);
    // Group and name come first because they are the key for every sheet read below.
    m_group = params.m_group;
    m_name = params.m_name;
    SetObjPos(params.m_x, params.m_y);
    const std::string category = ReadCCCString(m_sheet, m_group, m_name, "category");
    GOM* gom = m_enginePtrs.m_gom;
    m_category = gom->m_catalogue.GetTypeTable().CategoryToEnum(category);
    // The seed is the object's phase in IsPeriod, so that objects of one kind need not all do
    // their periodic work on the same tick.
    SetRandSeed(m_enginePtrs.m_randGen->m_objRand.Next());
    // Bounds far beyond the sheets' own, so that no sum of them can overflow: a fire adds
    // what it burns to its fuel.
    m_flammable = ReadStatInt("stats", "flammable", -1000, 1000);
    m_weight = ReadStat("stats", "weight");
    m_value = ReadStatInt("stats", "value", 0, 1000000);
    m_extractAvailable = ReadStatInt("extract", "available", 0, 1000);
    m_durability = ReadStat("stats", "durability");
    // A sheet value of 0 is taken as 100. Left at 0, the object would die at its first Decay
    // unless that step added something.
    if (m_durability == 0.f)
        m_durability = 100.f;
    m_isDead = false;
    // Starts outside any container. AddContent then stores the container's id in this object, so
    // both sides of the link are made in one place; it finds the object by m_id, which therefore
    // must be registered already. If the container is not found, the id stays -1.
    StoreContainerID(-1);
    if (params.m_containerID > 0) {
        if (boost::shared_ptr<VGO> container = gom->GetObject(params.m_containerID))
            container->AddContent(m_id);
    }
    m_reservedTaskID = -1;
    m_indestructible = false;
    m_labelPinned = false;
    m_labelTicks = 0;
    m_sprite.LoadDefault();
    LoadGatherBase();
}

// The last step for new and loaded objects alike. Move cost, move speed, decay rates and ambient
// sound are not in the save record, so without this call a loaded object would lack them.
void VGO::Load()
{
    if (m_labelTicks > 0)
        Label(); // a loaded label shows on
    // GetPixelPos goes through GetPos, so a contained object gets the place of its outermost
    // container.
    SetScreenPos(GetPixelPos());
    RestoreProgressBar();
    if (m_label && m_enginePtrs.m_artManager != nullptr)
        m_label->Init(m_enginePtrs.m_artManager, m_labelText);
    const auto read = [this] { return ReadKindLoadValues(); };
    KindLoadMemo* memo = m_enginePtrs.m_gom->GetKindLoadMemo();
    // Holds the values when the manager has no memo. It is declared outside the choice below so
    // that the reference `kind` stays valid to the end of the method.
    std::optional<KindLoadValues> fresh;
    const KindLoadValues& kind =
        memo != nullptr ? memo->Find(m_sheet, m_group, m_name, read) : fresh.emplace(read());
    m_volume = kind.volume;
    m_moveCost = kind.moveCost;
    m_moveSpeed = kind.moveSpeed;
    m_decayWater = kind.decayWater;
    m_decayBacteria = kind.decayBacteria;
    m_ambientSound = kind.ambientSound;
    m_sprite.LoadAnimation(kind);
    m_enginePtrs.m_gom->m_objVertex.AddQuad(m_id);
}

// The memo files the result under sheet, group and name and shares it between objects of that
// kind. Nothing read here may therefore depend on the state of the single object, or one object's
// state would show up in the others.
KindLoadValues VGO::ReadKindLoadValues() const
{
    KindLoadValues kind;
    kind.volume = ReadStat("stats", "volume");
    // Summed into the cells' move costs, which path costs add up step by step in ints.
    kind.moveCost = ReadStatIn("stats", "moveCost", -1000.f, 1000.f);
    kind.moveSpeed = ReadStatIn("stats", "moveSpeed", -1000.f, 1000.f);
    kind.decayWater = ReadStat("decay", "water");
    kind.decayBacteria = ReadStat("decay", "bacteria");
    kind.ambientSound = ReadCCCCString(m_sheet, m_group, m_name, "sound", "ambient");
    VGOSprite::ReadKindValues(*this, kind);
    return kind;
}

void VGO::LoadGatherBase()
{
    m_gatherBase = ReadStat("gather", "base");
}

void VGO::AddToCell()
{
    // Takes the object's own m_pos, not GetPos, which would give the cell of a container.
    if (MapCell* cell = CellAt(m_enginePtrs.m_localMap, m_pos.x, m_pos.y)) {
        cell->AddObject(*this);
        return;
    }
    Log("ALERT: Object off the map left out of the cells", GetPosText());
}

// ---------------------------------------------------------------------------------------------
// Defaults of the interface

bool VGO::CanMoveTo(int, int, int, int)
{
    return true;
}

void VGO::Draw(sf::RenderTarget& target)
{
    target.draw(m_sprite.GetSprite());
}

bool VGO::Repair()
{
    m_durability += 1.f;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Life in time

bool VGO::Update()
{
    // Telegrams go out at the first object update after they came due.
    m_enginePtrs.m_gom->m_messenger.DispatchDelayed(m_enginePtrs.m_counter->GetTick());
    // The first test spares idle objects the lock. The queue is tested again under it, as another
    // thread may have emptied it in between.
    if (IsAnimating()) {
        LockGuard lock(animQueueMutex);
        if (!m_animQueue.empty()) {
            Animate& front = m_animQueue.front();
            // A frame with countdown 3 is counted down on three updates and leaves on the fourth,
            // so it shows for 4 ticks; a countdown of 0 shows for one.
            if (front.m_countdown <= 0) {
                m_animQueue.pop_front();
                NoteQuadChange();
            } else {
                --front.m_countdown;
            }
        }
        // Set under the same lock as the queue, so that the flag cannot overwrite that of a frame
        // pushed meanwhile.
        m_animating.store(!m_animQueue.empty(), std::memory_order_relaxed);
    }
    // Wetness goes before the hourly part: when both fall on one tick, an object standing in water
    // already decays as wet. Both periods are repeated in PeriodicTickNeeds.
    if (IsPeriod(128))
        UpdateWetness();
    // The result becomes false when Decay finds no durability left.
    if (IsPeriod(24))
        return UpdateHourly();
    return true;
}

// Only makes the object wet; drying is left to UpdateHourly. An object in a container is judged by
// the cell of its outermost container.
bool VGO::UpdateWetness()
{
    LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    if (map->IsInMap(cell.x, cell.y) && map->m_waterLayer.GetWater(cell.x, cell.y) > 0)
        AddStatus(ObjectStatus::eWet);
    if (HasStatus(ObjectStatus::eWet) && IsHomoType(m_category)) {
        // One draw serves both axes, so the drip moves along a diagonal around the draw position.
        // A draw of 40 gives 8 - 16 = -8 on each axis.
        const float offset = static_cast<float>(m_enginePtrs.m_randGen->m_objRand.Next() % 32 - 16);
        const sf::Vector2f point = GetAnimate().GetDrawPos() + sf::Vector2f(offset, offset);
        map->m_objectEffects.AddWaterDrip(point);
    }
    return true;
}

bool VGO::UpdateHourly()
{
    // Decay works with the statuses as the last hour left them, apart from wetness added since.
    // The statuses set below count from the next hour on, and a dying object no longer gets them.
    if (!Decay())
        return false;
    const LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    const bool onMap = map->IsInMap(cell.x, cell.y);
    // Off the map there is no weather to ask, so 10 stands in for the temperature.
    const float temperature = onMap ? map->m_weather.GetTemperature(cell.x, cell.y) : 10.f;
    // The draw comes second in the condition, so a dry object takes no number from the random
    // sequence.
    if (HasStatus(ObjectStatus::eWet) &&
        DriesOut(temperature, m_enginePtrs.m_randGen->m_objRand.Next()))
        RemoveStatus(ObjectStatus::eWet);
    // Warm and frozen exclude each other here, and between the two thermal states an object has
    // neither. Animals are passed over, so their warm and frozen statuses are left as they are.
    if (!IsAnimalType(m_category)) {
        const Thermal thermal = ThermalAt(temperature);
        if (thermal == Thermal::eWarm) {
            AddStatus(ObjectStatus::eWarm);
            RemoveStatus(ObjectStatus::eFrozen);
        } else {
            RemoveStatus(ObjectStatus::eWarm);
            if (thermal == Thermal::eFrozen)
                AddStatus(ObjectStatus::eFrozen);
            else
                RemoveStatus(ObjectStatus::eFrozen);
        }
    }
    // One humidity holds for the whole map; exactly 75 is not yet humid.
    if (map->m_weather.GetHumidity() > 75.f)
        AddStatus(ObjectStatus::eHumid);
    else
        RemoveStatus(ObjectStatus::eHumid);
    if (IsInContainer())
        AddStatus(ObjectStatus::eSheltered);
    else
        RemoveStatus(ObjectStatus::eSheltered);
    return true;
}

bool VGO::Decay()
{
    DecayConditions conditions;
    conditions.wet = HasStatus(ObjectStatus::eWet);
    conditions.humid = HasStatus(ObjectStatus::eHumid);
    conditions.frozen = HasStatus(ObjectStatus::eFrozen);
    conditions.warm = HasStatus(ObjectStatus::eWarm);
    conditions.sheltered = HasStatus(ObjectStatus::eSheltered);
    // The step carries its own sign and is added, so wear is a negative number. It is kept in
    // m_lastDecay after the step.
    m_lastDecay = DecayStep(conditions, m_decayBacteria, m_decayWater);
    m_durability += m_lastDecay;
    if (m_durability > 0.f)
        return true;
    // Posted for the interface to run later; the lambda captures nothing of this object, so it
    // does not matter if the object is gone by then.
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([](UIRequestTarget& hud) { hud.GetLateTutorialEvent("TutDecay"); });
    Die(2);
    return false;
}

// Returns true if the object had died before and false if this call killed it. A second call
// therefore does not start the death animation again.
bool VGO::Die(int deathKind)
{
    // Not the dead flag: it also marks objects forbidden or a creature inside a building, and
    // those die all the same.
    if (HasStatus(ObjectStatus::eDead))
        return true;
    AddStatus(ObjectStatus::eDead);
    m_sprite.StartDeath(deathKind);
    m_isDead = true;
    return false;
}

bool VGO::HasStatus(ObjectStatus::Type status) const
{
    return std::find(m_status.begin(), m_status.end(), status) != m_status.end();
}

// Adding a status twice has no effect, so callers such as UpdateHourly can set it again each time
// without the list growing.
void VGO::AddStatus(ObjectStatus::Type status)
{
    if (!HasStatus(status))
        m_status.push_back(status);
}

void VGO::RemoveStatus(ObjectStatus::Type status)
{
    // Takes out every equal entry, so a duplicate read from a save goes too; a status that is
    // absent is no error.
    m_status.remove(status);
}

void VGO::ChangeExtractAvailable(int n)
{
    // Taking is a negative n: with 3 left, -3 brings the amount to 0 and the object dies. The
    // amount may also fall below 0, with the same result.
    m_extractAvailable += n;
    if (m_extractAvailable > 0)
        return;
    // The plant is told before Die, so that the setting already holds when the death runs.
    if (m_category == ObjType::ePlant) {
        const sf::Vector2i cell = GetPos();
        Log("Setting return fertility false", IntToString(cell.x) + " " + IntToString(cell.y));
        // Checked: a damaged save can pair the category with another class.
        if (auto* plant = dynamic_cast<Plant*>(this))
            plant->SetReturnFertility(false);
    }
    Die(2);
}

bool VGO::HasGatherMaterials() const
{
    return !ReadObjInfoList(m_sheet, m_group, m_name, "gather", "material").empty();
}

// Both are needed: materials listed in the sheet and a base above 0. The base changes with each
// Gather, so the answer can change too.
bool VGO::IsGatherable() const
{
    return HasGatherMaterials() && m_gatherBase > 0.f;
}

float VGO::GetGatherChance() const
{
    const GOM* gom = m_enginePtrs.m_gom;
    float factor = 1.f;
    // The trait's value is a share added to 1: with 0.25 a base of 0.4 becomes 0.5.
    if (gom->m_tribeData.HasTrait("TRAITGATHER"))
        factor = 1.f + gom->m_tribeData.GetTraitValue("TRAITGATHER");
    return m_gatherBase * factor;
}

// One attempt at gathering. Returns the ids of the objects made, empty on failure, and moves the
// base for the next attempt in either case.
std::list<int> VGO::Gather()
{
    std::list<int> made;
    // The plain base: the object has no gatherer to ask for the tribe's bonus.
    const float chance = m_gatherBase;
    // Drawn before the test, so an attempt uses up this number whether it succeeds or not.
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    GOM* gom = m_enginePtrs.m_gom;
    if (GatherSucceeds(chance, draw)) {
        const sf::Vector2i cell = GetPos();
        for (const auto& [material, amount] :
             ReadObjInfoList(m_sheet, m_group, m_name, "gather", "material")) {
            // One object per unit, on the object's own cell. A creation that yields nothing is
            // left out, so the list can be shorter than the amounts add up to.
            for (int i = 0; i < amount; ++i) {
                if (boost::shared_ptr<VGO> object = gom->CreateObject(material, cell.x, cell.y, -1))
                    made.push_back(object->m_id);
            }
        }
    }
    // The step is worked out from the old base, after the success test, so this attempt is still
    // judged by the base it started with.
    m_gatherBase = ClampGatherBase(m_gatherBase + GatherStep(m_gatherBase));
    return made;
}

void VGO::AddGatherBase(float x)
{
    m_gatherBase = ClampGatherBase(m_gatherBase + x);
}

int VGO::CountGatherAttempts() const
{
    // The leading :: is needed because the member of the same name hides the free function.
    return ::CountGatherAttempts(m_gatherBase);
}

// ---------------------------------------------------------------------------------------------
// Messages

bool VGO::HandleMessage(const Telegram& telegram)
{
    // Returns whether the message was dealt with; overrides can tell from false that nothing was
    // done here.
    switch (telegram.m_msg) {
    case MsgType::eDestroy:
        // An indestructible object ignores the order but still reports the message as handled.
        if (!m_indestructible)
            Die(0);
        return true;
    case MsgType::eBurn:
        // Only exactly 0 refuses to burn, and then the sender gets no eBurnt answer. Sheet values
        // may be negative, and those burn.
        if (m_flammable == 0)
            return false;
        Die(2);
        m_enginePtrs.m_gom->m_messenger.Dispatch(-1, m_id, telegram.m_senderID, MsgType::eBurnt);
        // Comes last, as only an object that did burn can count as a sacrifice.
        CheckSacrifice();
        return true;
    default:
        return false;
    }
}

void VGO::CheckSacrifice()
{
    AchieveMg* achievements = m_enginePtrs.m_achieveMg;
    const LocalMap* map = m_enginePtrs.m_localMap;
    const int objective =
        achievements->FindAchievementByTarget(m_category, AchievementType::eSacrificed);
    // Without an objective for this category the search for an altar is spared.
    if (objective <= 0)
        return;
    // The altar is looked for from the object's cell. Without one the burning is an ordinary fire
    // and no progress is counted.
    boost::shared_ptr<VGO> altar = FindSacrificeAltar(*map, GetPos());
    if (!altar)
        return;
    achievements->AddProgress(objective, 1);
    altar->SetLabel("Sacrifice!", false);
    achievements->IncrementStat("ach_sacrifice");
}

// ---------------------------------------------------------------------------------------------
// Position

sf::Vector2i VGO::GetPos() const
{
    // Climbs from container to container and returns the cell of the outermost one: a berry in a
    // basket in a hut at (4, 7) is at (4, 7), whatever its own m_pos says.
    const VGO* object = this;
    GOM* gom = m_enginePtrs.m_gom;
    boost::shared_ptr<VGO> holder; // keeps the container alive while it is asked
    for (int depth = 0; depth <= kMaxContainerDepth; ++depth) {
        // Id and cell are copied under the lock, which is free again before the manager is asked
        // for the next container.
        const auto [containerID, cell] = object->ReadPlacement();
        // Ids of 0 and below mean that nothing holds the object.
        if (containerID <= 0 || gom == nullptr)
            return cell;
        holder = gom->GetObject(containerID);
        // With a link missing, the starting object's own cell is returned, not that of the last
        // container reached.
        if (!holder) {
            Log("ALERT: GetPos container not found for " + GetName(), m_id);
            return ReadPlacement().second;
        }
        object = holder.get();
    }
    // Depth 0 is the object itself, so a chain of 16 containers is still followed to its end; a
    // longer one, or a cycle, ends here.
    Log("ALERT: GetPos containers nested too deep for " + GetName(), m_id);
    return ReadPlacement().second;
}

void VGO::SetObjPos(int column, int row)
{
    {
        // The inner block frees the lock before the manager, the map or the log is called.
        LockGuard lock(animQueueMutex);
        m_pos = sf::Vector2i(column, row);
    }
    NoteQuadChange();
    const LocalMap* map = m_enginePtrs.m_localMap;
    // A position off the map is reported but kept. Neither this method nor ChangePos touches the
    // cells' lists; PlaceOnCell does both.
    if (map != nullptr && !map->IsInMap(column, row))
        Log("ALERT: m_pos is not on map in setobjpos", GetName());
}

void VGO::ChangePos(int dx, int dy)
{
    {
        LockGuard lock(animQueueMutex);
        m_pos += sf::Vector2i(dx, dy);
    }
    NoteQuadChange();
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map != nullptr && !map->IsInMap(m_pos.x, m_pos.y))
        Log("ALERT: m_pos is not on map in changepos", GetName());
}

sf::Vector2f VGO::GetPixelPos() const
{
    const sf::Vector2i cell = GetPos();
    return TileToPixel(cell.x, cell.y);
}

sf::Vector2f VGO::GetTilePos(float dx, float dy) const
{
    return GetPixelPos() + sf::Vector2f(dx, dy);
}

sf::Vector2f VGO::GetTileCentre(float dx, float dy) const
{
    const sf::Vector2i cell = GetPos();
    return TileToDrawPos(cell.x, cell.y) + sf::Vector2f(dx, dy);
}

sf::FloatRect VGO::GetDrawRect() const
{
    // The frame's offset shifts both corners alike, so the rectangle moves with the animation
    // while its size stays.
    const sf::Vector2f offset = GetAnimate().m_offset;
    const sf::Vector2f topLeft = GetTilePos(offset.x, offset.y);
    const sf::Vector2f bottomRight = GetTileCentre(offset.x, offset.y);
    return sf::FloatRect(topLeft, bottomRight - topLeft);
}

bool VGO::IsOnMapEdge() const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    const sf::Vector2i size = map->m_mapData.m_size;
    // The last index is one below the size: on a map 50 wide, columns 0 and 49 are edges.
    return cell.x == 0 || cell.x == size.x - 1 || cell.y == 0 || cell.y == size.y - 1;
}

int VGO::StepsTo(int id) const
{
    boost::shared_ptr<VGO> other =
        m_enginePtrs.m_gom != nullptr ? m_enginePtrs.m_gom->GetObject(id) : nullptr;
    if (!other) {
        Log("ALERT: Steps to NULL obj");
        return 10000; // a vanished target is never near
    }
    // Both ends go through GetPos, so contained objects are measured from their outermost
    // containers, and two things in one container are 0 steps apart.
    const sf::Vector2i from = GetPos();
    const sf::Vector2i to = other->GetPos();
    return HexDistance(from.x, from.y, to.x, to.y);
}

// The container and the cell note the change; the view's refresh redoes the quad where it shows.
void VGO::DropContentAt(int column, int row)
{
    // The container id goes first, because GetPos would otherwise still answer with the
    // container's cell. The container's own list is not changed here; RemoveFromWorld calls
    // RemoveContent beforehand.
    StoreContainerID(-1);
    SetObjPos(column, row);
    // The qualified name runs this class's version even where a derived class has its own.
    VGO::SetScreenPos(TileToPixel(column, row));
    if (MapCell* cell = CellAt(m_enginePtrs.m_localMap, column, row))
        cell->AddObject(*this);
}

void VGO::PlaceOnCell(int oldColumn, int oldRow, int newColumn, int newRow)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    // Each side is handled for itself: a move from off the map only enters the new cell, and a
    // move off the map only leaves the old one.
    if (MapCell* cell = CellAt(map, oldColumn, oldRow))
        cell->UnaddObject(m_id);
    SetObjPos(newColumn, newRow);
    VGO::SetScreenPos(TileToPixel(newColumn, newRow));
    if (MapCell* cell = CellAt(map, newColumn, newRow))
        cell->AddObject(*this);
}

// ---------------------------------------------------------------------------------------------
// Containment

void VGO::AddContent(int id)
{
    // The id is listed even if no object answers to it, so readers of m_contents have to test each
    // lookup. Duplicates are not looked for.
    m_contents.push_back(id);
    if (m_enginePtrs.m_gom == nullptr)
        return;
    if (boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id)) {
        // Stores the other half of the link; the list above and this id must agree, or GetPos and
        // the container's searches would contradict each other.
        object->StoreContainerID(m_id);
        object->UpdateQuad();
    }
}

void VGO::RemoveContent(int id)
{
    auto found = std::find(m_contents.begin(), m_contents.end(), id);
    if (found == m_contents.end())
        return;
    // Kept as an index because other objects' code runs before the erase; unlike an iterator, it
    // stays usable if the list's storage moves.
    const auto index = found - m_contents.begin();
    if (m_enginePtrs.m_gom != nullptr) {
        if (boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id)) {
            object->StoreContainerID(-1);
            object->UpdateQuad();
        }
    }
    m_contents.erase(m_contents.begin() + index);
}

boost::shared_ptr<VGO> VGO::GetContent(int id) const
{
    // An id that is registered but not held by this object gives null, so the call doubles as a
    // test of containment.
    if (m_enginePtrs.m_gom == nullptr ||
        std::find(m_contents.begin(), m_contents.end(), id) == m_contents.end())
        return nullptr;
    return m_enginePtrs.m_gom->GetObject(id);
}

boost::shared_ptr<VGO> VGO::GetContentByInfo(const ObjInfo& info) const
{
    if (m_enginePtrs.m_gom == nullptr)
        return nullptr;
    // The first match in the order of adding wins; ids without an object are passed over.
    for (int id : m_contents) {
        boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
        if (object && MatchesInfo(info.m_type, info.m_name, object))
            return object;
    }
    return nullptr;
}

boost::shared_ptr<VGO> VGO::GetContentByCategory(ObjType::Type category) const
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return nullptr;
    for (int id : m_contents) {
        boost::shared_ptr<VGO> object = gom->GetObject(id);
        // Asks the catalogue for the category of the object's group and name, whereas
        // GetEdibleContents goes by the m_category stored in the object.
        if (object && gom->m_catalogue.GetCategory(object->GetObjInfo()) == category)
            return object;
    }
    return nullptr;
}

std::vector<boost::shared_ptr<VGO>> VGO::GetEdibleContents() const
{
    std::vector<boost::shared_ptr<VGO>> edibles;
    if (m_enginePtrs.m_gom == nullptr)
        return edibles;
    for (int id : m_contents) {
        boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
        if (object && object->m_category == ObjType::eEdible)
            edibles.push_back(object);
    }
    return edibles;
}

float VGO::GetContentsWeight() const
{
    float weight = 0.f;
    if (m_enginePtrs.m_gom == nullptr)
        return weight;
    for (int id : m_contents) {
        if (boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id))
            weight += object->m_weight;
    }
    return weight;
}

// Changes only this object's side of the link; the container's list stays as it is. AddContent and
// RemoveContent keep both sides in step.
void VGO::SetContainerID(int id)
{
    StoreContainerID(id);
    UpdateQuad();
}

void VGO::StoreContainerID(int id)
{
    {
        LockGuard lock(animQueueMutex);
        m_containerID = id;
    }
    NoteQuadChange();
}

// ---------------------------------------------------------------------------------------------
// Matching and search

bool VGO::MatchesInfo(const std::string& type, const std::string& name,
                      const boost::shared_ptr<VGO>& object)
{
    return object && MatchesInfo(type, name, *object);
}

bool VGO::MatchesInfo(const std::string& type, const std::string& name, const VGO& object)
{
    // An empty name asks for the whole group: type "tree" without a name matches any object of
    // group "tree".
    if (name.empty())
        return object.m_group == type;
    if (object.m_name == name && object.m_group == type)
        return true;
    // An empty type looks for the name in any group; with a type given, name and group must both
    // fit.
    if (type.empty())
        return object.m_name == name;
    return false;
}

bool VGO::MatchesObjInfo(const ObjInfo& info, const boost::shared_ptr<VGO>& object)
{
    return MatchesInfo(info.m_type, info.m_name, object);
}

boost::shared_ptr<VGO> VGO::FindNearestByInfo(const ObjInfo& info, int radius) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    GOM* gom = m_enginePtrs.m_gom;
    boost::shared_ptr<VGO> best;
    const sf::Vector2i cell = GetPos();
    // The same number that StepsTo returns for a vanished object, so real distances on the map
    // count as nearer.
    int bestDistance = 10000;
    for (int id : map->GetObjectIDsInArea(cell.x, cell.y, radius)) {
        boost::shared_ptr<VGO> object = gom->GetObject(id);
        if (!object || !MatchesInfo(info.m_type, info.m_name, object))
            continue;
        const int distance = StepsTo(id);
        // With <= a later object at the same distance replaces the earlier one. The object itself
        // lies 0 steps away and would win if its id were not ruled out.
        if (distance <= bestDistance && id != m_id) {
            best = object;
            bestDistance = distance;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Removal

void VGO::RemoveFromWorld()
{
    // Undoes the object's links one by one while it is still able to answer: drawing data,
    // contents, container or cell, task, label and messages. m_ownPtr must still be set, since the
    // task manager and the manager's label list are given it.
    GOM* gom = m_enginePtrs.m_gom;
    LocalMap* map = m_enginePtrs.m_localMap;
    if (gom != nullptr) {
        gom->m_objVertex.RemoveQuad(m_id);
        gom->m_objVertex.RemoveProgressBar(m_id);
    }
    // When the whole world ends, its map goes too: goods are not dropped on cells and nothing
    // leaves a cell, so that no cell's sums are worked through for a map no one will read.
    const bool worldEnding = gom != nullptr && gom->m_mapEnding;
    if (!IsInBuilding() && !worldEnding) {
        // Read while the object is still in its own container, so its goods land on the cell of
        // the outermost holder.
        const sf::Vector2i cell = GetPos();
        while (!m_contents.empty()) {
            const int id = m_contents.front();
            boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
            // Compared after the removal to see whether the list really got shorter.
            const std::size_t before = m_contents.size();
            if (object) {
                // RemoveContent clears both sides of the link before the object is set down, so
                // that the dropped object is not in a container and on a cell at once.
                RemoveContent(id);
                object->DropContentAt(cell.x, cell.y);
            }
            // An id that is no longer registered (or that an override kept) would hold the
            // loop for ever: it goes.
            if (m_contents.size() == before && !m_contents.empty() && m_contents.front() == id)
                m_contents.erase(m_contents.begin());
        }
    }
    // Structures are left out: this method takes neither their container link nor their cell entry
    // away.
    if (!IsStructureType(m_category)) {
        if (IsInContainer()) {
            if (boost::shared_ptr<VGO> container =
                    gom != nullptr ? gom->GetObject(m_containerID) : nullptr)
                container->RemoveContent(m_id);
        } else if (!IsInBuilding() && !worldEnding) {
            const sf::Vector2i cell = GetPos();
            if (MapCell* mapCell = CellAt(map, cell.x, cell.y))
                mapCell->UnaddObject(m_id);
        }
    }
    // Objects of a manager being torn down leave no task behind: the tasks go with the world,
    // or, where only the objects are read back, find the same ids again.
    if (IsReserved() && (gom == nullptr || !gom->m_destroying) &&
        m_enginePtrs.m_taskManager != nullptr)
        m_enginePtrs.m_taskManager->RemoveMaterialEverywhere(m_ownPtr);
    if (gom != nullptr) {
        gom->RemoveLabelled(m_ownPtr);
        gom->RemoveMessagesFor(m_id);
    }
    // The sprite was given the owner's pointer in InitPtrs.
    m_sprite.ReleaseOwner();
}

void VGO::Remove()
{
    RemoveFromWorld();
    // Comes last, because it may drop the last reference and destroy the object; no member may be
    // touched after it.
    m_ownPtr.reset();
}

void VGO::CheckOwnPtr() const
{
    // Two holders are expected, m_ownPtr itself and one more; a higher count is only logged.
    if (m_ownPtr && m_ownPtr.use_count() > 2) {
        Log("ALERT 101: " + GetName() + " ownPtr in more than GOM gameObjects and calling function",
            static_cast<int>(m_ownPtr.use_count()));
    }
}

// ---------------------------------------------------------------------------------------------
// Animation queue

Animate VGO::GetAnimate() const
{
    // The container is asked without the queue lock held: the lookup takes the object
    // manager's lock, which stands earlier in the lock order.
    const auto [containerID, ownCell] = ReadPlacement();
    // A contained object shows the frame of its container, and that one the frame of its own
    // container in turn. At depth 16 the object answers for itself, which ends a cycle.
    if (containerID > 0 && m_enginePtrs.m_gom != nullptr && animateDepth < kMaxContainerDepth) {
        if (boost::shared_ptr<VGO> container = m_enginePtrs.m_gom->GetObject(containerID)) {
            ++animateDepth;
            Animate frame = container->GetAnimate();
            --animateDepth;
            return frame;
        }
        // The container is gone (a damaged save): the object's own still frame on its own cell.
        Animate still;
        still.m_pixelPos = TileToPixel(ownCell.x, ownCell.y);
        return still;
    }
    // Read before the lock: it may look the containers up.
    const sf::Vector2f pixel = GetPixelPos();
    LockGuard lock(animQueueMutex);
    // The front record carries the pixel position it was made with; without a queue a still frame
    // on the current cell is made up.
    if (!m_animQueue.empty())
        return m_animQueue.front();
    Animate still;
    still.m_pixelPos = pixel;
    return still;
}

std::list<Animate> VGO::GetAnimateQueue() const
{
    // Returns a copy, so the caller can go through it without the lock.
    LockGuard lock(animQueueMutex);
    return m_animQueue;
}

void VGO::ClearAnimateQueue()
{
    {
        LockGuard lock(animQueueMutex);
        m_animQueue.clear();
        m_animating.store(false, std::memory_order_relaxed);
    }
    NoteQuadChange();
}

void VGO::PushAnimate(const Animate& record, int index)
{
    {
        LockGuard lock(animQueueMutex);
        // A negative index counts as 0, the current frame.
        PushAnimateInto(m_animQueue, record, static_cast<std::size_t>(std::max(index, 0)));
        m_animating.store(true, std::memory_order_relaxed);
    }
    // PeriodicTickNeeds names only the two periods, so the manager is told separately that frames
    // now wait to be counted down. This happens outside the queue lock, as the manager's lock
    // comes earlier in the order.
    if (m_enginePtrs.m_gom != nullptr)
        m_enginePtrs.m_gom->NoteAnimating(this);
    NoteQuadChange();
}

std::pair<int, sf::Vector2i> VGO::ReadPlacement() const
{
    // One lock for both values, so that the id and the cell are read at the same moment.
    LockGuard lock(animQueueMutex);
    return {m_containerID, m_pos};
}

// ---------------------------------------------------------------------------------------------
// Reservation

void VGO::SetReservedForTaskID(int taskID)
{
    // Freeing with -1 passes without an alert. A second reservation is logged, but the new task
    // still replaces the old one.
    if (taskID > 0 && IsReserved()) {
        Log("ALERT: SetReservedForTaskID called twice in a row", taskID);
        Log("Object reserving", m_id);
    }
    m_reservedTaskID = taskID;
}

// ---------------------------------------------------------------------------------------------
// Texts and periods

std::string VGO::GetName() const
{
    return m_name + " " + m_group;
}

std::string VGO::GetPosText() const
{
    const sf::Vector2i pos = GetPos();
    return GetName() + " " + IntToString(m_id) + " " + PointToString(pos.x, pos.y);
}

bool VGO::IsPeriod(int n) const
{
    // Here n is the number of parts of a day, so 24 comes round hourly; IsPeriod2 passes its n to
    // IsEvery instead.
    return m_enginePtrs.m_counter->IsDayFractionTick(n, m_randSeed);
}

void VGO::SetRandSeed(int seed)
{
    m_randSeed = seed;
    // The seed is the phase of the periodic work, so the manager has to hear of a new one to go on
    // visiting the object on the right ticks.
    if (m_enginePtrs.m_gom != nullptr)
        m_enginePtrs.m_gom->NotePhaseChanged(this);
    NoteQuadChange(); // an item lies where its seed puts it on the cell
}

VGO::TickNeeds VGO::GetTickNeeds() const
{
    // Only a plain object is known to do no more than VGO::Update; a class that overrides
    // Update without saying when it has work is visited every tick.
    if (typeid(*this) == typeid(VGO))
        return PeriodicTickNeeds();
    return TickNeeds();
}

VGO::TickNeeds VGO::PeriodicTickNeeds()
{
    // The same numbers that Update tests with IsPeriod. A period added there has to be added here
    // as well, or plain objects may not be visited for it.
    return TickNeeds{false, {128, 24}};
}

bool VGO::IsPeriod2(int n) const
{
    return m_enginePtrs.m_counter->IsEvery(n, m_randSeed);
}

std::vector<boost::shared_ptr<VGO>> VGO::CreateFromList(const std::vector<int>& materials,
                                                        const std::vector<ObjInfo>& products,
                                                        int searchColumn, int searchRow, int column,
                                                        int row,
                                                        const boost::shared_ptr<Task>& task)
{
    return m_enginePtrs.m_gom->CreateObjFromList(materials, products, searchColumn, searchRow,
                                                 column, row, task);
}

// ---------------------------------------------------------------------------------------------
// Save record

template <class Archive> void VGO::serialize(Archive& ar, unsigned)
{
    // The order of the fields is the layout of the save: loading takes them in the order in which
    // saving wrote them, so moving one breaks existing saves.
    SaveFormat(ar, 0, this);
    ar& m_pos& m_group& m_name;
    // Through an int, so that a damaged save's number is checked before it is an enum.
    int category = m_category;
    ar& category;
    if (category < 0 || category >= ObjType::kTypeCount) {
        Log("ERROR: Object category out of range in save", category);
        throw std::runtime_error("object category out of range");
    }
    m_category = static_cast<ObjType::Type>(category);
    ar& m_flammable& m_weight& m_sprite& m_isDead;
    ar& m_containerID& m_contents;
    int reservedTaskID = m_reservedTaskID;
    // A plain int goes through the archive: saving writes the member's value, loading overwrites
    // the local, and the line below stores it back.
    ar& reservedTaskID;
    m_reservedTaskID = reservedTaskID;
    ar& m_indestructible& m_ownPtr;
    if (Archive::is_loading::value) // the object holds itself: let go if the load is refused
        ReleaseOnRefusal::Add([held = m_ownPtr] {
            // Letting go of m_ownPtr breaks the circle of the object holding itself, which would
            // otherwise keep it in memory after a refused load.
            if (held)
                held->m_ownPtr.reset();
        });
    ar& m_value;
    ar& m_volume& m_id& m_labelPinned& m_labelTicks& m_labelText& m_status& m_randSeed;
    ar& m_durability& m_gatherBase& m_progressTexture& m_extractAvailable& m_animQueue& m_locked;
    if (Archive::is_loading::value) {
        // The flag is not saved. Without this line a loaded animation would stand still, as Update
        // skips the queue of an object that is not animating.
        m_animating.store(!m_animQueue.empty(), std::memory_order_relaxed);
        MarkIsolatedItem(); // the trial read of a save goes step by step
    }
}

// The template's body is in this source file, so the versions for the two archives have to be made
// here for other sources to link to.
template void VGO::serialize(boost::archive::text_oarchive&, unsigned);
template void VGO::serialize(SaveIn&, unsigned);

// Registers the class with Boost.Serialization for saving and loading through polymorphic
// pointers; it belongs in one source file only.
BOOST_CLASS_EXPORT_IMPLEMENT(VGO)
