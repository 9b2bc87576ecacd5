/*
 * Reads a live map object or tribe member and writes what its window should show into a
 * QuerySnapshot, as an ordered list of line changes. CaptureObject picks a section builder by
 * category and then records the action looks; CaptureMember runs one fixed builder and adds
 * conditions, thoughts and tool abilities. The builders share small Add helpers that write through
 * Set and Remove into the same snapshot. Removals are needed because a line made from an earlier
 * snapshot stays in the window until it is taken out. QuerySnapshotSlot then passes finished
 * snapshots between the threads under its mutex.
 */
#include "panels/query/QuerySnapshot.h"

#include "ai/framework/GoalThink.h"
#include "ai/framework/GoalType.h"
#include "core/Conversions.h"
#include "core/ObjType.h"
#include "core/TextFormat.h"
#include "creatures/Animal.h"
#include "creatures/Bipedal.h"
#include "creatures/CombatSelection.h"
#include "creatures/FamilyUnit.h"
#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "objects/fire/Fire.h"
#include "objects/flora/Plant.h"
#include "objects/items/Consumable.h"
#include "objects/items/Storage.h"
#include "objects/items/Weapon.h"
#include "objects/items/Wearable.h"
#include "objects/manager/GOM.h"
#include "objects/remains/Remains.h"
#include "panels/query/ConditionList.h"
#include "render/ObjectStatusText.h"
#include "shell/Options.h"
#include "tribes/GenTribe.h"
#include "tribes/TaskManager.h"

#include <cmath>

namespace {

// Objects decay once a game hour: 24 decay steps make a day.
const int kDecayStepsPerDay = 24;
// The sheets weigh objects in kilograms; the weight text takes grams.
const float kGramsPerKilogram = 1000.f;

std::string YesNo(bool on)
{
    return on ? "Yes" : "No";
}

// Drops the fraction toward zero, so 79.9 gives 79 and -0.5 gives 0. The value must fit an int,
// since the cast is undefined outside its range.
int Trunc(float value)
{
    return static_cast<int>(std::trunc(value));
}

// The section builders of the information tab, writing line changes into a snapshot. They run on
// the logic thread between ticks, so they read the object as it stands.
class Sections {
public:
    // The object must not be null, as it is dereferenced at once. The object, its engine pointers
    // and the snapshot are held by reference, so all of them must outlive this builder; the
    // capture functions use it as a temporary within one statement.
    Sections(const boost::shared_ptr<VGO>& object, bool filter, QuerySnapshot& out)
        : m_object(*object), m_ptrs(object->m_enginePtrs), m_filter(filter), m_out(out),
          m_animal(dynamic_cast<Animal*>(object.get()))
    {
    }

    void UpdateCategory();
    void UpdateActionStates();
    void UpdateMemberInfo();

private:
    // The label doubles as the key, so Remove with the same text finds the line again. Changing a
    // label here means changing it in the matching Remove call too.
    void Set(const std::string& label, const std::string& value)
    {
        m_out.lines.push_back({QueryLineOp::eSet, label, value, label, sf::Color::White});
    }
    // A float argument would also bind to this overload and lose its fraction silently; format it
    // to text first where the decimals matter.
    void Set(const std::string& label, int value) { Set(label, IntToString(value)); }
    void Remove(const std::string& key)
    {
        m_out.lines.push_back({QueryLineOp::eRemove, "", "", key, sf::Color::White});
    }
    // Without options the units fall back to metric, and in Fahrenheit below to Celsius.
    bool Imperial() const { return m_ptrs.m_options != nullptr && m_ptrs.m_options->imperial; }
    bool Fahrenheit() const { return m_ptrs.m_options != nullptr && m_ptrs.m_options->fahrenheit; }
    // Asks whether the game's combat selection is active, not whether this object is fighting.
    // Without an object manager the answer is no.
    bool InDirectCombat() const
    {
        return m_ptrs.m_gom != nullptr && m_ptrs.m_gom->m_combatSelection.IsActive();
    }

    void AddDurabilityLine();
    void AddReservationLines();
    void AddWeightLine();
    void AddFlammabilityLine();
    void AddHarvestLine();
    void AddHealthLine();
    void AddDamageLine(float power);
    void AddDefenceLines();
    void AddActionLine();
    void AddNeedsLines();
    void AddStatusLine();

    void UpdateBagInfo();
    void UpdateBurialInfo();
    void UpdateCarcassInfo();
    void UpdateFoodInfo();
    void UpdateFireInfo();
    void UpdateHomoInfo();
    void UpdateMammalInfo();
    void UpdateBuildingInfo();
    void UpdateItemInfo();
    void UpdatePitInfo();
    void UpdatePlantInfo();
    void UpdateWeaponInfo();
    void UpdateResourceInfo();
    void UpdateClothingInfo();

    VGO& m_object;
    const EnginePtrs& m_ptrs;
    // When set, the helpers hold back values that need no attention, such as needs above 50 or
    // damage outside combat.
    bool m_filter;
    QuerySnapshot& m_out;
    Animal* m_animal; // null unless a creature
};

// m_lastDecay is taken as the change of a single step, so 0.5 is shown as 12 per day. When it is
// zero the bracket is left out and only the durability remains.
void Sections::AddDurabilityLine()
{
    std::string text = FloatToString(m_object.m_durability, 1);
    if (m_object.m_lastDecay != 0.f)
        text += " (" + FloatToString(m_object.m_lastDecay * kDecayStepsPerDay, 0) + "/day)";
    Set("Durability", text);
}

// Forbid reads IsDead, the same condition that drives the QPForbid look in UpdateActionStates, so
// line and button agree.
void Sections::AddReservationLines()
{
    Set("Forbid", YesNo(m_object.IsDead()));
    Set("For Task", YesNo(m_object.IsReserved()));
    Set("In Use", YesNo(m_object.IsLocked()));
}

// GetWeight is in kilograms while FormatWeight expects grams: 2.5 is passed on as 2500 and then
// shown in the player's units.
void Sections::AddWeightLine()
{
    Set("Weight", FormatWeight(Imperial(), m_object.GetWeight() * kGramsPerKilogram, 2));
}

void Sections::AddFlammabilityLine()
{
    const int flammable = m_object.GetFlammable();
    if (!m_filter || flammable > 0)
        Set("Flammability", flammable);
}

// The chance is truncated before the filter tests it, so 0.9 counts as 0 and is removed when
// filtering. An object without gather materials loses the line whatever the filter says.
void Sections::AddHarvestLine()
{
    const int chance = Trunc(m_object.GetGatherBase());
    if (!m_object.HasGatherMaterials() || (m_filter && chance <= 0))
        Remove("Harvest Chance");
    else
        Set("Harvest Chance", IntToString(chance) + "%");
}

void Sections::AddHealthLine()
{
    if (m_animal == nullptr)
        return;
    const int health = m_animal->GetHealth();
    if (!m_filter || health <= m_animal->GetMaxHealth() / 2)
        Set("Health", health);
}

// The caller supplies the power, either a creature's attack or a weapon's own. Under the filter
// the line exists only while combat is active, and the removal clears it once combat ends.
void Sections::AddDamageLine(float power)
{
    if (m_filter && !InDirectCombat())
        Remove("Damage");
    else
        Set("Damage", Trunc(power));
}

// Follows the same combat rule as the damage line, for two lines that must come and go together.
// Objects that are not creatures get neither.
void Sections::AddDefenceLines()
{
    if (m_animal == nullptr)
        return;
    if (m_filter && !InDirectCombat()) {
        Remove("Average Defense");
        Remove("Dodge Chance");
        return;
    }
    Set("Average Defense", m_animal->m_body.PeekAverageDefense());
    Set("Dodge Chance", IntToString(m_animal->m_fight.GetDodgeChance()) + "%");
}

// A creature without a brain, or an object that is no creature, is shown with the eThink goal, so
// the line is present in each case.
void Sections::AddActionLine()
{
    const GoalThink* brain = m_animal != nullptr ? m_animal->GetBrain() : nullptr;
    const int front = brain != nullptr ? brain->GetPublishedFrontType() : GoalType::eThink;
    Set("Action", GoalTypeToString(front));
}

void Sections::AddNeedsLines()
{
    if (m_animal == nullptr)
        return;
    const NeedsM& needs = m_animal->m_needs;
    for (const auto& [label, level] :
         {std::make_pair("Hunger", needs.m_food), std::make_pair("Thirst", needs.m_water),
          std::make_pair("Sleep", needs.m_sleep)}) {
        // The level is compared before it is truncated: 50 keeps its line, while 50.5 is removed
        // although it would also print as 50. A low level is the one worth showing, as these count
        // what is left of food, water and sleep.
        if (m_filter && level > 50.f)
            Remove(label);
        else
            Set(label, Trunc(level));
    }
}

void Sections::AddStatusLine()
{
    if (m_filter && m_object.m_status.empty())
        return;
    // The names are part of the label, which changes with the statuses, so the line needs the
    // fixed key "QueryStatus" to be updated in place instead of added again.
    m_out.lines.push_back({QueryLineOp::eColoured, "Status: " + JoinNameList(m_object.m_status), "",
                           "QueryStatus", sf::Color(255, 255, 255, 255)});
}

// Durability and reservation lines come before the cast because they need only a VGO; the water
// and space lines need a Storage. Space reads as free over maximum, both truncated, so 3.9 of 10
// gives "3/10".
void Sections::UpdateBagInfo()
{
    AddDurabilityLine();
    AddReservationLines();
    const auto* bag = dynamic_cast<const Storage*>(&m_object);
    if (bag == nullptr)
        return;
    Set("Aqua Amount", IntToString(bag->m_aqua) + "/" + IntToString(bag->m_maxAqua));
    Set("Storage space",
        IntToString(Trunc(bag->GetFreeVolume())) + "/" + IntToString(Trunc(bag->m_maxVolume)));
    Set("Water Status", bag->m_cleanWater ? "Clean" : "Dirty");
}

// The name line is written only when a carcass lies inside; if that content is not a Remains, the
// name is blank.
void Sections::UpdateBurialInfo()
{
    if (const auto body = m_object.GetContentByCategory(ObjType::eCarcass)) {
        const auto* remains = dynamic_cast<const Remains*>(body.get());
        Set("Here lies", remains != nullptr ? remains->GetDeceasedName() : "");
    }
    AddReservationLines();
}

void Sections::UpdateCarcassInfo()
{
    AddDurabilityLine();
    AddWeightLine();
    AddReservationLines();
    if (const auto* remains = dynamic_cast<const Remains*>(&m_object)) {
        Set("Previous Name", remains->GetDeceasedName());
        // The cause of death is itself the label, and so the key, with no value beside it.
        Set(remains->m_causeOfDeath, "");
    }
    AddStatusLine();
}

void Sections::UpdateFoodInfo()
{
    if (const auto* food = dynamic_cast<const Consumable*>(&m_object)) {
        Set("Restore Thirst", food->GetThirstRev());
        Set("Restore Hunger", food->GetHungerRev());
        Set("Treat disease", food->GetDiseaseRev());
        Set("Treat injury", food->GetBodyRev());
    }
    AddDurabilityLine();
    Set("Value", m_object.GetValue());
    AddReservationLines();
    AddStatusLine();
}

void Sections::UpdateFireInfo()
{
    if (const auto* fire = dynamic_cast<const Fire*>(&m_object)) {
        Set("Fuel", fire->GetFuel());
        Set("Sustain fire?", YesNo(fire->IsSustain()));
        Set("Cook Meat?", YesNo(fire->IsAutoCook()));
    }
    AddReservationLines();
    AddDurabilityLine();
    AddStatusLine();
}

// Writes nothing unless the object is both a Bipedal and an Animal. A member without a tribe gets
// a blank tribe name.
void Sections::UpdateHomoInfo()
{
    const auto* homo = dynamic_cast<const Bipedal*>(&m_object);
    if (homo == nullptr || m_animal == nullptr)
        return;
    const auto tribe = homo->GetTribe();
    Set("Devav", tribe ? tribe->GetName() : "");
    const FamilyUnit* family = m_animal->m_family;
    // Leadership is decided by comparing ids, so a member without a family counts as a follower.
    const bool leader = family != nullptr && family->GetLeaderID() == m_object.m_id;
    Set("Role", leader ? "Leader" : "Follower");
    Set("Age", FloatToString(m_animal->m_age.GetAge(), 2));
    AddHealthLine();
    AddDamageLine(m_animal->m_fight.GetAttackPower().power);
    AddDefenceLines();
}

void Sections::UpdateMammalInfo()
{
    if (m_animal == nullptr)
        return;
    Set("Age", FloatToString(m_animal->m_age.GetAge(), 2));
    AddHealthLine();
    Set("Aggression", m_animal->m_fight.GetAggression());
    AddDamageLine(m_animal->m_fight.GetAttackPower().power);
    AddDefenceLines();
    AddActionLine();
    AddWeightLine();
    Set("Maturity", m_animal->m_age.IsAdult() ? "Adult" : "Child");
    AddStatusLine();
}

void Sections::UpdateBuildingInfo()
{
    AddDurabilityLine();
    AddStatusLine();
    const auto* building = dynamic_cast<const Building*>(&m_object);
    if (building == nullptr)
        return;
    Set("Remaining volume", FloatToString(building->GetFreeVolume(), 2));
    Set("Value", m_object.GetValue());
    // Only traps have the activity and weight limit lines; the other categories sent here stop at
    // the value.
    if (m_object.m_category == ObjType::eTrap) {
        Set("Active", building->IsActive() ? "YES" : "NO");
        Set("Maximum Weight",
            FormatWeight(Imperial(), building->GetMaxWeight() * kGramsPerKilogram, 2));
    }
}

void Sections::UpdateItemInfo()
{
    AddDurabilityLine();
    Set("Value", m_object.GetValue());
    AddReservationLines();
    AddStatusLine();
}

// The count comes straight from m_contents and needs no cast, while free space is shown as 0 when
// the object is not a Building.
void Sections::UpdatePitInfo()
{
    Set("Stored objects", static_cast<int>(m_object.m_contents.size()));
    const auto* building = dynamic_cast<const Building*>(&m_object);
    Set("Free space", FloatToString(building != nullptr ? building->GetFreeVolume() : 0.f, 2));
    AddReservationLines();
    AddStatusLine();
}

// The plant is tested twice to keep the death chance below the harvest and flammability lines. A
// line holds the place it got at its creation, so the order of these calls sets the order on
// screen.
void Sections::UpdatePlantInfo()
{
    const auto* plant = dynamic_cast<const Plant*>(&m_object);
    if (plant != nullptr)
        Set("Age", FloatToString(plant->m_age.GetAge(), 2));
    AddHarvestLine();
    AddFlammabilityLine();
    if (plant != nullptr)
        Set("Chance To Die", FloatToString(plant->GetDeathChance(), 2));
    AddReservationLines();
    AddDurabilityLine();
    AddStatusLine();
}

void Sections::UpdateWeaponInfo()
{
    AddDurabilityLine();
    const auto* weapon = dynamic_cast<const Weapon*>(&m_object);
    if (weapon != nullptr) {
        AddDamageLine(weapon->GetAttackPower().power);
        // A range of zero means nothing to report, so the filter leaves it out; without the filter
        // both ranges are written, even as 0.
        if (!m_filter || weapon->m_throwRange > 0)
            Set("Throw Range", weapon->m_throwRange);
        if (!m_filter || weapon->m_shootRange > 0)
            Set("Shoot Range", weapon->m_shootRange);
    }
    Set("Value", m_object.GetValue());
    AddWeightLine();
    AddReservationLines();
    AddStatusLine();
}

void Sections::UpdateResourceInfo()
{
    Set("Extract available", m_object.m_extractAvailable);
    AddHarvestLine();
    AddDurabilityLine();
    AddFlammabilityLine();
    Set("Value", m_object.GetValue());
    AddWeightLine();
    AddReservationLines();
}

void Sections::UpdateClothingInfo()
{
    AddDurabilityLine();
    if (const auto* clothing = dynamic_cast<const Wearable*>(&m_object))
        Set("Armor", FloatToString(clothing->GetArmor(), 2));
    Set("Value", m_object.GetValue());
    AddWeightLine();
    AddReservationLines();
    AddStatusLine();
}

// Several categories share a builder, for example edible and raw food. The action looks are
// recorded after the lines.
void Sections::UpdateCategory()
{
    using T = ObjType::Type;
    switch (m_object.m_category) {
    case T::eBag:
        UpdateBagInfo();
        break;
    case T::eBurial:
        UpdateBurialInfo();
        break;
    case T::eCarcass:
        UpdateCarcassInfo();
        break;
    case T::eEdible:
    case T::eRawFood:
        UpdateFoodInfo();
        break;
    case T::eFire:
        UpdateFireInfo();
        break;
    case T::eHomo:
        UpdateHomoInfo();
        break;
    case T::eMammal:
        UpdateMammalInfo();
        break;
    case T::eArea:
    case T::eHome:
    case T::eMeeting:
    case T::ePath:
    case T::eStructure:
    case T::eTrap:
        UpdateBuildingInfo();
        break;
    case T::ePiece:
    case T::eTrinket:
    case T::eWood:
        UpdateItemInfo();
        break;
    case T::ePit:
        UpdatePitInfo();
        break;
    case T::ePlant:
        UpdatePlantInfo();
        break;
    case T::eProjectile:
    case T::eWeapon:
        UpdateWeaponInfo();
        break;
    case T::eResource:
        UpdateResourceInfo();
        break;
    case T::eClothing:
        UpdateClothingInfo();
        break;
    default:
        // Returning here also skips the action looks, so a category without a builder yields
        // neither lines nor states. A new category needs its own case to show anything.
        return;
    }
    UpdateActionStates();
}

// Each key must match the id its button was added under. The fire entries exist only for a Fire,
// and QPDestroy only when there is a task manager, so a reader has to expect missing keys.
void Sections::UpdateActionStates()
{
    auto& states = m_out.actionStates;
    states["QPStockpile"] = m_object.IsFree();
    states["QPBury"] = m_object.IsFree();
    states["QPForbid"] = m_object.IsDead();
    if (const auto* fire = dynamic_cast<const Fire*>(&m_object)) {
        states["QPSustainFire"] = fire->IsSustain();
        states["QPCookAllMeat"] = fire->IsAutoCook();
    }
    if (const TaskManager* tasks = m_ptrs.m_taskManager)
        states["QPDestroy"] =
            tasks->HasTaskOfTypeAt(TaskState::eExtract, m_object.m_pos.x, m_object.m_pos.y);
}

void Sections::UpdateMemberInfo()
{
    auto* member = dynamic_cast<Bipedal*>(&m_object);
    if (member == nullptr || m_animal == nullptr)
        return;
    GOM* gom = m_ptrs.m_gom;
    if (!m_filter)
        Set("Age", FloatToString(m_animal->m_age.GetAge(), 2));
    if (!m_filter)
        AddWeightLine();
    AddActionLine();
    // The target is looked up afresh by id. One that is no longer found reads "None", or has its
    // line removed when filtering.
    const auto target = gom != nullptr ? gom->GetObject(m_animal->m_fight.GetTargetID()) : nullptr;
    if (target)
        Set("Attack Target", target->GetName());
    else if (!m_filter)
        Set("Attack Target", "None");
    else
        Remove("Attack Target");
    AddNeedsLines();
    AddHealthLine();
    const float immunity = member->m_diseaseM.GetImmunityChance();
    if (!m_filter || immunity < 80)
        Set("Immunity", FloatToString(immunity, 0));
    if (!m_filter || m_animal->IsCold() || m_animal->IsHot()) {
        Set("Temperature", FormatTemperature(Fahrenheit(), m_animal->m_bodyTemp, 2));
        // Warmth is a fraction here: 0.35 becomes 35%.
        Set("Insulation", FloatToString(m_animal->m_body.GetClothingWarmth() * 100.f, 0) + "%");
    }
    for (const auto& [label, text] : {std::make_pair("Right Hand", member->GetRightHandText()),
                                      std::make_pair("Left Hand", member->GetLeftHandText())}) {
        if (text != "Empty")
            Set(label, text);
    }
    // Only a creature with a family has a spouse to ask about: asking without one is an error.
    if (m_animal->m_age.IsAdult() && m_animal->m_family != nullptr) {
        const int spouse = m_animal->GetSpouse(false);
        // Only ids above zero are looked up, and a spouse that can't be found adds no line.
        const auto partner = spouse > 0 && gom != nullptr ? gom->GetObject(spouse) : nullptr;
        if (partner)
            Set("Partner", partner->GetName());
    }
    AddDamageLine(m_animal->m_fight.GetAttackPower().power);
    AddDefenceLines();
    AddStatusLine();
}

} // namespace

// Replaces the previous snapshot and ends the pending state in one locked step. A reader still
// holding the older one keeps it alive through its own shared pointer.
void QuerySnapshotSlot::Put(std::shared_ptr<const QuerySnapshot> snapshot)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_newest = std::move(snapshot);
    m_pending = false;
}

// Null until the first Put. The caller gets its own shared pointer, so the snapshot can be read
// after the lock is released.
std::shared_ptr<const QuerySnapshot> QuerySnapshotSlot::Newest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_newest;
}

// Test and set happen under one lock, so of two callers only one sees false and goes on to request
// a capture. Only Put clears the mark, so each request made after a false must end in a Put.
bool QuerySnapshotSlot::MarkPending()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool was = m_pending;
    m_pending = true;
    return was;
}

// The object must not be null. The filter flag is stored with the lines so that a reader can tell
// which setting they were built under.
QuerySnapshot CaptureObject(const boost::shared_ptr<VGO>& object, bool filter)
{
    QuerySnapshot snapshot;
    snapshot.filter = filter;
    Sections(object, filter, snapshot).UpdateCategory();
    snapshot.contents = object->GetContents();
    return snapshot;
}

// Leaves actionStates empty, as only UpdateCategory records them. Conditions and thoughts need a
// Bipedal and abilities a Human; otherwise those fields keep their defaults.
QuerySnapshot CaptureMember(const boost::shared_ptr<VGO>& member, bool filter)
{
    QuerySnapshot snapshot;
    snapshot.filter = filter;
    Sections(member, filter, snapshot).UpdateMemberInfo();
    snapshot.contents = member->GetContents();
    if (auto* bipedal = dynamic_cast<Bipedal*>(member.get())) {
        snapshot.conditions = ConditionList::Capture(*bipedal);
        snapshot.thoughts = bipedal->GetThoughts();
    }
    if (auto* human = dynamic_cast<Human*>(member.get()))
        snapshot.abilities = human->m_career.GetToolAbilities();
    return snapshot;
}

std::string JoinNameList(const std::list<ObjectStatus::Type>& statuses)
{
    std::string text;
    for (const ObjectStatus::Type status : statuses) {
        // The comma goes in front of every name but the first: two statuses give "A,B", one gives
        // "A", and an empty list gives an empty text.
        if (!text.empty())
            text += ",";
        text += ObjectStatusToImage(status);
    }
    return text;
}
