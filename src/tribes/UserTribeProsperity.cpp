// The player's tribe's prosperity, what it owns, the chances that follow and the shaman.

#include "tribes/UserTribe.h"

#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "creatures/Human.h"
#include "events/EventGeneric.h"
#include "events/EventsM.h"
#include "objects/buildings/Building.h"
#include "objects/items/Consumable.h"
#include "objects/manager/GOM.h"
#include "tribes/TribeM.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>

namespace {

const int kProsperityPeriod = 45;
// Points a food item brings to the prosperity sum, apart from its own value.
const int kFoodWorth = 3;
// An over-size building is met once on each cell it covers, so GetBuildingsValue takes a seventh
// each time: a value of 700 adds 100 per cell and 700 over seven cells.
const int kOverSizeCells = 7;
const int kShamanProsperity = 2000;
const float kModifierDrift = 0.01f;

// Moves a modifier one step of 0.01 closer to zero: 0.05 becomes 0.04 and -0.05 becomes -0.04.
float DriftTowardsZero(float modifier)
{
    if (modifier > 0.f)
        return modifier - kModifierDrift;
    if (modifier < 0.f)
        return modifier + kModifierDrift;
    return modifier;
}

// (prosperity - base) / 1000 / hours, lowered by a negative death modifier, never below 0.
float Chance(int prosperity, int base, int hours, float modifier)
{
    // Converted to float first, so small differences are not lost to whole division: 3000 against
    // a base of 600 over 24 hours gives 2.4 / 24 = 0.1. The hours must be above 0.
    float e = float(prosperity - base) / 1000.f / float(hours);
    // A modifier of -0.25 turns 0.1 into 0.075. A positive modifier has no effect on the chance.
    if (modifier < 0.f)
        e += e * modifier;
    return e < 0.f ? 0.f : e;
}

// The category is tested before the costlier cast. An edible whose GetHungerRev is 0 or less does
// not count as food.
bool IsFood(const VGO& object)
{
    if (object.m_category != ObjType::eEdible)
        return false;
    const auto* food = dynamic_cast<const Consumable*>(&object);
    return food != nullptr && food->GetHungerRev() > 0;
}

} // namespace

// Prosperity is refreshed before the influence check, so when both fall due in one update the
// capacity is judged by the new figure. The rest runs only on the counter's day-fraction tick.
void UserTribe::Update(GOM* gom, LocalMap* map)
{
    GenTribe::Update(gom, map);
    PeriodicUpdate();
    CheckInfluence();
    const Counter* clock = m_enginePtrs.m_counter;
    if (clock == nullptr || !clock->IsDayFractionTick(24))
        return;
    TribeM::Guard lock(TribeM::GetMutex());
    const float t = HistoryTime();
    // One walk of the owned objects serves both histories, and the shared time t puts their points
    // at the same moment.
    const FoodTally food = OwnedFood();
    m_tracker.GetFoodHistory()->Add(float(food.count), t);
    m_tracker.GetFoodQualityHistory()->Add(food.Average(), t);
    m_tracker.GetHuntHistory()->PushAccumulated(t);
    m_procreateModifier = DriftTowardsZero(m_procreateModifier);
    m_nomadModifier = DriftTowardsZero(m_nomadModifier);
}

// The prosperity update comes before the recording, so a tick on which both are due records the
// fresh value.
void UserTribe::PeriodicUpdate()
{
    const Counter* clock = m_enginePtrs.m_counter;
    if (clock == nullptr)
        return;
    if (clock->IsEvery(kProsperityPeriod, 0))
        UpdateProsperity();
    if (clock->IsDayFractionTick(24)) {
        RecordProsperity();
        RecordPopulation();
    }
}

void UserTribe::UpdateProsperity()
{
    // Judged by the prosperity of the previous round, since SetProsperity comes last. A tribe that
    // reaches the threshold now gets its shaman at the next update.
    if (HasProsperityFor("Shaman") && !HasShaman())
        Initiate(ChooseShaman());
    const ObjectCatalogue* catalogue =
        m_enginePtrs.m_gom != nullptr ? &m_enginePtrs.m_gom->GetCatalogue() : nullptr;
    TribeM::Guard lock(TribeM::GetMutex());
    // One walk of the area for the three figures.
    std::map<int, int> byCategory;
    int food = 0;
    ForEachOwned([&](const VGO& object) {
        byCategory[object.m_category] += object.GetValue();
        food += IsFood(object) ? 1 : 0;
    });
    int total = 0;
    if (catalogue != nullptr) {
        for (ObjType::Type type : catalogue->GetTypeTable().GetAllTypes()) {
            // Only types in the catalogue's table enter the total. A type the tribe owns nothing
            // of is written as 0, which wipes its figure from the round before.
            m_kindValues[type] = byCategory[type];
            total += byCategory[type];
        }
    }
    m_objectsValue = total;
    m_foodSupplyValue = kFoodWorth * food;
    // With 10 food items, objects worth 500 and buildings worth 300 this sets 30 + 500 + 300 =
    // 830.
    SetProsperity(kFoodWorth * food + m_objectsValue + GetBuildingsValue());
}

// Draws from m_mapRand even when there is no member to choose, so each call advances the sequence
// it shares with ShrinkInfluence. No members gives an empty pointer.
boost::shared_ptr<VGO> UserTribe::ChooseShaman()
{
    const std::vector<boost::shared_ptr<VGO>> members = GetMemberObjects();
    const int draw = m_enginePtrs.m_randGen->m_mapRand.Next();
    if (members.empty())
        return {};
    return members[std::size_t(draw) % members.size()];
}

// The cast of an empty pointer is null as well, so the empty result of ChooseShaman ends here
// without effect, as does a member that is not a Human.
void UserTribe::Initiate(const boost::shared_ptr<VGO>& member)
{
    auto* human = dynamic_cast<Human*>(member.get());
    if (human == nullptr)
        return;
    human->m_diseaseM.CatchSickness(DiseaseM::eShamanInit);
    human->m_career.SetFlag(true);
    Log("Setting shaman initiated", member->GetName());
    if (EventsM* events = m_enginePtrs.m_eventsM) {
        EventGeneric event = events->MakeEvent("ShamanInitiation");
        event.ReplaceInText("name", member->GetName());
        events->AddEvent(event);
    }
}

// Answers from the last UpdateProsperity, so objects gained since then are not in it.
int UserTribe::GetObjectsValue() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_objectsValue;
}

int UserTribe::GetFoodSupplyValue() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_foodSupplyValue;
}

int UserTribe::GetKindValue(int category)
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_kindValues[category];
}

// Worked out afresh on each call, from a copy of the area's cells.
int UserTribe::GetBuildingsValue() const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return 0;
    int value = 0;
    for (const sf::Vector2i& cell : GetInfluenceCells()) {
        if (!map->IsInMap(cell.x, cell.y))
            continue;
        const boost::shared_ptr<VGO> object = map->m_cells[cell.x][cell.y].GetBuilding();
        if (!object)
            continue;
        const auto* building = dynamic_cast<const Building*>(object.get());
        const bool overSize = building != nullptr && building->m_overSize;
        value += overSize ? object->GetValue() / kOverSizeCells : object->GetValue();
    }
    return value;
}

// An unknown name is logged and gives 0, so HasProsperityFor then holds for any prosperity that is
// not negative.
int UserTribe::GetProsperityThreshold(const std::string& name)
{
    if (name == "Shaman")
        return kShamanProsperity;
    Log("ALERT: Prosperity type not covered");
    return 0;
}

bool UserTribe::HasProsperityFor(const std::string& name) const
{
    return GetProsperity() >= GetProsperityThreshold(name);
}

float UserTribe::GetNomadChance(int hours) const
{
    const int members = static_cast<int>(GetMembers().size());
    // The base grows faster than the tribe: 10 members give 100 * 15.85, cut to 1584. A prosperity
    // of 3984 is then 2400 above it, a chance of 0.1 over 24 hours before the modifier.
    const int base = members > 0 ? static_cast<int>(100.0 * std::pow(double(members), 1.2)) : 0;
    return Chance(GetProsperity(), base, hours, GetNomadModifier());
}

float UserTribe::GetProcreateChance(int hours) const
{
    int pregnant = 0;
    for (const boost::shared_ptr<VGO>& member : GetMemberObjects()) {
        const auto* animal = dynamic_cast<const Animal*>(member.get());
        pregnant += animal != nullptr && animal->IsPregnant() ? 1 : 0;
    }
    // Pregnant members count twice, as if the child were already there. A population of 9 with 1
    // pregnant gives d = 10 and a base of 1412, so a prosperity of 2612 means 0.05 over 24 hours.
    const int d = GetPopulation() + pregnant;
    const int base = static_cast<int>(100.0 * std::pow(double(d), 1.15));
    return Chance(GetProsperity(), base, hours, GetProcreateModifier());
}

// The amounts add up, and Update wears the sum down by 0.01 at a time. Only a sum below 0 changes
// the chance.
void UserTribe::AddProcreateModifier(float x)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_procreateModifier += x;
}

void UserTribe::AddNomadModifier(float x)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_nomadModifier += x;
}

float UserTribe::GetProcreateModifier() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_procreateModifier;
}

float UserTribe::GetNomadModifier() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_nomadModifier;
}

// Gathers the ids on the area's cells, then the contents of those objects and of the buildings
// there, and with withMembers what the members hold. The members' own ids are not added. The
// result is sorted and free of duplicates.
std::vector<int> UserTribe::OwnedIds(bool withMembers) const
{
    GOM* gom = m_enginePtrs.m_gom;
    const LocalMap* map = m_enginePtrs.m_localMap;
    std::vector<int> ids;
    if (gom == nullptr || map == nullptr)
        return ids;
    // Contents are collected apart so that ids does not grow while ForEachObjectOf is walking it.
    // They join only afterwards, so contents are not opened in their turn here.
    std::vector<int> held;
    const auto addContents = [&held](const VGO& object) {
        const std::vector<int> contents = object.GetContents();
        held.insert(held.end(), contents.begin(), contents.end());
    };
    TribeM::Guard lock(TribeM::GetMutex());
    // The ids are sorted in the end, so the area's cells may come in the index's order, and the
    // objects on them are visited in one go.
    std::vector<int> here;
    for (const sf::Vector2i& cell : AreaCells()) {
        if (!map->IsInMap(cell.x, cell.y))
            continue;
        const MapCell& mapCell = map->m_cells[cell.x][cell.y];
        mapCell.CopyObjectIDs(here);
        ids.insert(ids.end(), here.begin(), here.end());
        if (!mapCell.HasBuilding())
            continue;
        if (const boost::shared_ptr<VGO> building = mapCell.GetBuilding())
            addContents(*building);
    }
    gom->ForEachObjectOf(ids, addContents);
    if (withMembers)
        for (const boost::shared_ptr<VGO>& member : GetMemberObjects())
            addContents(*member);
    ids.insert(ids.end(), held.begin(), held.end());
    // unique drops only equal neighbours, so the sort must come first: 7, 3, 7 becomes 3, 7, 7 and
    // then 3, 7. This is what keeps the contents of a building met on several cells from counting
    // more than once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<boost::shared_ptr<VGO>> UserTribe::Existing(const std::vector<int>& ids) const
{
    GOM* gom = m_enginePtrs.m_gom;
    return gom != nullptr ? gom->GetObjects(ids) : std::vector<boost::shared_ptr<VGO>>();
}

// The ids are complete before the first visit, and the lock taken in OwnedIds is released by then;
// a caller that needs it during the visits must hold it itself, as UpdateProsperity does.
void UserTribe::ForEachOwned(const std::function<void(const VGO&)>& visit) const
{
    if (GOM* gom = m_enginePtrs.m_gom)
        gom->ForEachObjectOf(OwnedIds(true), visit);
}

// Keeps the count and the durability sum together, so the average comes from the same walk as the
// count.
UserTribe::FoodTally UserTribe::OwnedFood() const
{
    FoodTally food;
    ForEachOwned([&food](const VGO& object) {
        if (!IsFood(object))
            return;
        ++food.count;
        food.durability += object.m_durability;
    });
    return food;
}

std::vector<int> UserTribe::GetOwnedObjectIds() const
{
    return OwnedIds(true);
}

std::vector<boost::shared_ptr<VGO>> UserTribe::GetOwnedItems() const
{
    return Existing(OwnedIds(true));
}

std::vector<int> UserTribe::GetAreaObjectIds() const
{
    return OwnedIds(false);
}

// The owned objects are fetched once and then matched against each kind of the category; an object
// that matches two kinds adds 2.
int UserTribe::CountOwnedOfType(int category) const
{
    const std::vector<boost::shared_ptr<VGO>> owned = GetOwnedItems();
    if (m_enginePtrs.m_gom == nullptr)
        return 0;
    int n = 0;
    for (const ObjInfo& kind : m_enginePtrs.m_gom->GetInfosOfCategory(ObjType::Type(category)))
        for (const boost::shared_ptr<VGO>& object : owned)
            n += VGO::MatchesObjInfo(kind, object) ? 1 : 0;
    return n;
}

// Looks at the area's objects and their contents but leaves out what the members hold.
int UserTribe::CountBuildings(const ObjInfo& kind) const
{
    int n = 0;
    for (const boost::shared_ptr<VGO>& object : Existing(GetAreaObjectIds()))
        n += VGO::MatchesObjInfo(kind, object) ? 1 : 0;
    return n;
}

int UserTribe::CountFoodItems() const
{
    return OwnedFood().count;
}

float UserTribe::GetAverageFoodDurability() const
{
    return OwnedFood().Average();
}
