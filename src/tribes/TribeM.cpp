/*
 * Creates the player's tribe and the foreign tribes, updates them each tick, finds them by id and
 * measures the player's tribe for the discovery effects. CreateTribes reads the tattoos first,
 * then makes the foreign tribes, then the player's, and sets up relations once they are all in
 * place. Ids for both sorts of tribe come from the one counter m_lastTribeID, which is corrected
 * after a load. Most effects are square roots of a scaled count or value, so each further gain
 * adds less.
 */
#include "tribes/TribeM.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "events/EventsM.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "tribes/TimelineEvent.h"
#include "world/map/LocalMap.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

// Bounds the search for unused names, which might otherwise never end when the sheet offers too
// few combinations.
constexpr int kNameAttempts = 100;

// A pick from a list by a draw of 1..120000.
template <class T> const T& Pick(const std::vector<T>& list, int draw)
{
    // The remainder brings the draw into range: a draw of 7 on a list of 3 gives index 1. The list
    // must not be empty, so the callers test that first.
    return list[static_cast<std::size_t>(draw) % list.size()];
}

} // namespace

// One mutex for the whole program, created on first use. It is recursive, so a thread that holds
// it can still call lookups such as GetTribe, which lock it again.
std::recursive_mutex& TribeM::GetMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// The player's tribe is there from the start, so that no caller meets an empty one; a new game
// replaces it with the generated one.
TribeM::TribeM() : m_userTribe(boost::make_shared<UserTribe>())
{
}

void TribeM::DistributePointers()
{
    Guard lock(GetMutex());
    // The pointers go in before Prepare, the order the creation methods keep too.
    m_userTribe->SetPointers(m_enginePtrs);
    m_userTribe->Prepare();
    for (const auto& tribe : m_foreignTribes) {
        tribe->SetPointers(m_enginePtrs);
        tribe->Prepare();
    }
}

// Creation

void TribeM::CreateTribes(const TribeData& tribeData)
{
    ReportMissingData();
    // Has to be filled before CreateForeignTribes, which draws each tribe's tattoo from it.
    m_freeTattoos = ReadCCCTexts(SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_tribesSheet),
                                 "tattoos", "select", "body");
    CreateForeignTribes(tribeData.GetNumForeignTribes());
    CreateUserTribe(tribeData);
    Guard lock(GetMutex());
    // Relations wait until both kinds of tribe exist and have their ids.
    m_userTribe->InitRelations();
    for (const auto& tribe : m_foreignTribes)
        tribe->InitRelations();
}

// Only logs what is absent; creation carries on with empty lists.
void TribeM::ReportMissingData() const
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const XMLDoc* tribes = SheetOf(store, &XMLStore::m_tribesSheet);
    struct Listed {
        const XMLDoc* doc;
        const char* a;
        const char* b;
        const char* path;
    };
    for (const Listed& list :
         {Listed{tribes, "allNames", "tribeNames", "allNames/tribeNames"},
          Listed{tribes, "tattoos", "select", "tattoos/select"},
          Listed{tribes, "foreignTribes", "tribe", "foreignTribes/tribe"},
          Listed{tribes, "tribeRelation", "", "tribeRelation"},
          Listed{SheetOf(store, &XMLStore::m_localMapSheet), "hair", "", "hair"}}) {
        // An entry without a second key is checked one level deep, the others two.
        const bool present =
            *list.b == '\0' ? HasC(list.doc, list.a) : HasCC(list.doc, list.a, list.b);
        if (!present)
            Log("ALERT: Tribe data missing", std::string(list.path));
    }
}

boost::shared_ptr<UserTribe> TribeM::CreateUserTribe(TribeData tribeData)
{
    auto tribe = boost::make_shared<UserTribe>();
    tribe->SetPointers(m_enginePtrs);
    tribe->Init(tribeData.GetName());
    tribe->Prepare();
    tribe->SetTattoo(tribeData.GetTattoo());
    {
        // The tribe replaces the current one only after it has its name, pointers and tattoo, so
        // until then other readers get the previous tribe.
        Guard lock(GetMutex());
        tribe->SetID(++m_lastTribeID);
        m_userTribe = tribe;
    }
    m_enginePtrs.m_eventsM->m_timeline.Append(
        TimelineEvent(0, 1, "", "", "The people of " + tribeData.GetName() + " are formed"));
    return tribe;
}

// Collects distinct names first and then makes one tribe for each. A repeated name costs an
// attempt, so if 3 tribes are asked for but the sheet yields only 2 different names, the loop
// stops after 100 attempts and 2 tribes are made.
void TribeM::CreateForeignTribes(int count)
{
    std::vector<std::string> names;
    for (int attempts = kNameAttempts; count > static_cast<int>(names.size()) && attempts > 0;
         --attempts) {
        // The first two parts are drawn in statements of their own, which fixes the order of the
        // random draws; C++ leaves the order of evaluation within a chain of + open.
        const std::string one = GetRandomTribeName("one");
        const std::string two = GetRandomTribeName("two");
        const std::string name = one + " " + two + " " + GetRandomTribeName("three");
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    for (const std::string& name : names)
        CreateForeignTribe(name);
}

void TribeM::CreateForeignTribe(const std::string& name)
{
    auto tribe = boost::make_shared<HomoTribe>();
    tribe->SetPointers(m_enginePtrs);
    // The name is checked before an id is taken, so a rejected tribe uses up no id.
    for (const auto& other : m_foreignTribes) {
        if (other->GetName() == name) {
            Log("WARNING: Devav name already used", name);
            return;
        }
    }
    tribe->SetID(++m_lastTribeID);
    tribe->Prepare();
    tribe->Init(name);
    tribe->SetSpecies(PickSpecies());
    tribe->SetTattoo(GetRandomTattoo());
    Guard lock(GetMutex());
    m_foreignTribes.push_back(tribe);
}

std::string TribeM::GetRandomTribeName(const std::string& part)
{
    // Drawn before the list is read, so the random sequence advances by one step even if the list
    // turns out empty.
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    const std::vector<std::string> names = ReadCCCTexts(
        SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_tribesSheet), "allNames", "tribeNames", part);
    return names.empty() ? "" : Pick(names, draw);
}

Species TribeM::PickSpecies()
{
    const XMLDoc* doc = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_tribesSheet);
    std::vector<ObjInfo> kinds;
    // Each kind is entered as often as its count says, which weights the pick: counts of 3 and 1
    // give four entries, three of them the first kind. A count of 0 or less still enters the kind
    // once.
    for (const ObjInfoCount& listed :
         ReadObjInfoList(doc, "foreignTribes", "tribe", "species", "group"))
        kinds.insert(kinds.end(), static_cast<std::size_t>(std::max(1, listed.second)),
                     listed.first);
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    Species species;
    if (!kinds.empty())
        species.m_info = Pick(kinds, draw);
    species.m_description = ReadCCCCString(doc, "foreignTribes", species.m_info.m_type,
                                           species.m_info.m_name, "description");
    return species;
}

// The chosen tattoo stays in the list here; RemoveTattoo is what takes it out. An empty list gives
// an empty name.
std::string TribeM::GetRandomTattoo()
{
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    Guard lock(GetMutex());
    return m_freeTattoos.empty() ? "" : Pick(m_freeTattoos, draw);
}

void TribeM::RemoveTattoo(const std::string& name)
{
    Guard lock(GetMutex());
    // remove moves the names to keep forward and erase cuts off the rest. A name that is not
    // listed changes nothing.
    m_freeTattoos.erase(std::remove(m_freeTattoos.begin(), m_freeTattoos.end(), name),
                        m_freeTattoos.end());
}

// The tick

void TribeM::Update()
{
    GOM* gom = m_enginePtrs.m_gom;
    LocalMap* map = m_enginePtrs.m_localMap;
    const Counter& clock = *m_enginePtrs.m_counter;
    // Each step takes the lock itself, so that what it tells the player or makes on the map
    // comes after the release.
    m_userTribe->Update(gom, map);
    for (const auto& tribe : m_foreignTribes) {
        tribe->Update(gom, map);
        // The tribe's own hour offset enters the test, so tribes with different offsets can come
        // due on different ticks.
        if (clock.IsDayFractionTick(24, tribe->GetHourOffset())) {
            tribe->GainKnowledge(24.f);
            tribe->DriftRelations(24.f);
        }
    }
}

// Lookups

boost::shared_ptr<GenTribe> TribeM::GetTribe(int id) const
{
    // The player's tribe is tried first, then the foreign ones. An unknown id is logged and gives
    // an empty pointer, which callers must test for.
    Guard lock(GetMutex());
    if (m_userTribe && m_userTribe->GetID() == id)
        return m_userTribe;
    for (const auto& tribe : m_foreignTribes) {
        if (tribe->GetID() == id)
            return tribe;
    }
    Log("ALERT: No tribe with this id", id);
    return {};
}

boost::shared_ptr<HomoTribe> TribeM::GetForeignTribe(int id) const
{
    // Ids of 0 or less mean no tribe and return quietly, such as the -1 that a TribeDiscoverData
    // starts with. Other ids that match no foreign tribe, the player's included, are logged.
    if (id <= 0)
        return {};
    Guard lock(GetMutex());
    for (const auto& tribe : m_foreignTribes) {
        if (tribe->GetID() == id)
            return tribe;
    }
    Log("ALERT: No foreign tribe with this id", id);
    return {};
}

std::list<boost::shared_ptr<HomoTribe>> TribeM::GetForeignTribes() const
{
    Guard lock(GetMutex());
    // The list is copied but the tribes are shared: the caller can walk it without the lock, yet
    // changes to a tribe are seen by everyone.
    return m_foreignTribes;
}

int TribeM::GetRandomForeignTribeID(int r) const
{
    Guard lock(GetMutex());
    if (m_foreignTribes.empty()) {
        Log("ERROR: No foreign tribes");
        return -1;
    }
    const int count = static_cast<int>(m_foreignTribes.size());
    // Wraps any r into the list, negative ones too: with 3 tribes, -4 % 3 is -1, adding 3 gives 2,
    // and the last remainder keeps 2. An r of 4 gives 1.
    return (*std::next(m_foreignTribes.begin(), ((r % count) + count) % count))->GetID();
}

int TribeM::NoOp(const std::vector<int>&, const std::vector<ObjInfo>&, int, int, int) const
{
    return 0;
}

int TribeM::GetHighestForeignProsperity() const
{
    Guard lock(GetMutex());
    // Starting from 0 means a negative prosperity is never returned; a result of 0 is logged, also
    // when there are no foreign tribes.
    int highest = 0;
    for (const auto& tribe : m_foreignTribes)
        highest = std::max(highest, tribe->GetProsperity());
    if (highest <= 0)
        Log("ERROR: No tribe found with highest prosperity");
    return highest;
}

int TribeM::CountKnownTribes(float x) const
{
    Guard lock(GetMutex());
    // The bound is inclusive: a tribe whose knowledge is exactly x counts as known.
    return static_cast<int>(std::count_if(m_foreignTribes.begin(), m_foreignTribes.end(),
                                          [x](const auto& t) { return t->GetKnowledge() >= x; }));
}

float TribeM::GetHostilityFactor(int id) const
{
    const boost::shared_ptr<HomoTribe> tribe = GetForeignTribe(id);
    if (!tribe)
        return -0.f;
    // Bad relations give a positive factor and good ones a negative: -100 becomes 0.5 and 50
    // becomes -0.25.
    return tribe->GetRelation(m_userTribe->GetID()) * -1.f / 200.f;
}

// The discovery effects

float TribeM::GetDiscoveryEffect(const TribeDiscoverData& discovery) const
{
    // The measure must match one of these names exactly; any other is logged and counts as 0. The
    // weight m_value is not applied here, and only the tribe size measure depends on which tribe
    // the discovery belongs to.
    const std::string& measure = discovery.m_measure;
    if (measure == "FireEffect")
        return GetFireEffect();
    if (measure == "InfluenceEffect")
        return GetInfluenceEffect();
    if (measure == "HuntEffect")
        return GetHuntEffect();
    if (measure == "MonumentEffect")
        return GetMonumentEffect();
    if (measure == "TribeSizeEffect")
        return GetTribeSizeEffect(discovery.m_tribeID);
    if (measure == "FoodSizeEffect")
        return GetFoodSizeEffect();
    if (measure == "WeaponSizeEffect")
        return GetObjectKindEffect(ObjType::eWeapon);
    if (measure == "HouseSizeEffect")
        return GetObjectKindEffect(ObjType::eHome);
    if (measure == "TRAITLIKABLE")
        return m_enginePtrs.m_gom->m_tribeData.GetTraitValue("TRAITLIKABLE");
    Log("WARNING: Discovery effect not accounted for", measure);
    return 0.f;
}

float TribeM::GetFireEffect() const
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    int fires = 0;
    for (const sf::Vector2i& cell : m_userTribe->GetInfluenceCells()) {
        // Counts cells with a fire, not fires, so two in one cell add 1. Ten such cells give
        // sqrt(25) = 5.
        if (map.m_cells[cell.x][cell.y].GetObjectOfType(ObjType::eFire))
            ++fires;
    }
    return std::sqrt(2.5f * static_cast<float>(fires));
}

float TribeM::GetInfluenceEffect() const
{
    const int area = m_userTribe->GetInfluenceArea();
    // The first 200 of area count for nothing, and max keeps the root's argument from going
    // negative. An area of 1200 gives sqrt(1000 / 40) = 5.
    return std::sqrt(static_cast<float>(std::max(0, area - 200)) / 40.f);
}

float TribeM::GetHuntEffect() const
{
    return std::sqrt(static_cast<float>(m_userTribe->m_tracker.GetRecentTotal(288)));
}

float TribeM::GetMonumentEffect() const
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    int sum = 0;
    for (const sf::Vector2i& cell : m_userTribe->GetInfluenceCells()) {
        const auto building =
            boost::dynamic_pointer_cast<Building>(map.m_cells[cell.x][cell.y].GetBuilding());
        if (building && building->IsMonument())
            sum += building->m_overSize ? building->GetValue() / 7 : building->GetValue();
    }
    return std::sqrt(static_cast<float>(sum) / 80.f);
}

float TribeM::GetTribeSizeEffect(int tribeID) const
{
    const boost::shared_ptr<HomoTribe> tribe = GetForeignTribe(tribeID);
    const int ours = m_userTribe->GetPopulation();
    if (!tribe || ours <= 0)
        return 0.f;
    // An empty foreign tribe has no size to compare with.
    const int theirs = tribe->GetPopulation();
    if (theirs <= 0)
        return 0.f;
    // With 30 of ours against 40 of theirs this is sqrt(0.75 * 12) = 3. The checks above keep the
    // divisor positive.
    return std::sqrt(static_cast<float>(ours) / static_cast<float>(theirs) * 12.f);
}

float TribeM::GetFoodSizeEffect() const
{
    const int people = m_userTribe->GetPopulation();
    if (people <= 0)
        return 0.f;
    // Measures food per head, so the same store counts for less as the tribe grows: 80 items for
    // 40 people give sqrt(2 * 2) = 2.
    return std::sqrt(static_cast<float>(m_userTribe->CountFoodItems()) /
                     static_cast<float>(people) * 2.f);
}

float TribeM::GetObjectKindEffect(ObjType::Type category) const
{
    int value = 0;
    // Sums the value of the owned objects in the category rather than their number; a total of
    // 1000 gives sqrt(25) = 5.
    m_userTribe->ForEachOwned([&](const VGO& object) {
        if (object.m_category == category)
            value += object.GetValue();
    });
    return std::sqrt(static_cast<float>(value) / 40.f);
}

// The record

void TribeM::FixUpAfterLoad()
{
    // A damaged save must not leave the game without the player's tribe, nor a gap in the list.
    if (!m_userTribe)
        throw std::runtime_error("TribeM: no player's tribe in the save");
    // Empty entries must go before the loop below, which dereferences each tribe.
    m_foreignTribes.remove(boost::shared_ptr<HomoTribe>());
    // New tribes must not take a loaded id.
    int largest = m_userTribe->GetID();
    for (const auto& tribe : m_foreignTribes)
        largest = std::max(largest, tribe->GetID());
    // With a saved counter of 3 and a largest id of 5, the counter becomes 5 and the next tribe
    // gets 6. A counter already higher is left alone.
    if (m_lastTribeID < largest) {
        Log("ALERT: Saved last tribe id below the largest id, raised", m_lastTribeID, largest);
        m_lastTribeID = largest;
    }
}

template <class Archive> void TribeM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_foreignTribes& m_userTribe& m_lastTribeID& m_hostilityThreshold& m_freeTattoos;
    // Runs only on loading and only after the last field is read, as it compares the tribes with
    // m_lastTribeID. Its exception for an absent player's tribe passes out through the load.
    if (Archive::is_loading::value)
        FixUpAfterLoad();
}

template void TribeM::serialize(boost::archive::text_oarchive&, unsigned);
template void TribeM::serialize(SaveIn&, unsigned);
