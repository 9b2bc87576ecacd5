/*
 * Wires a creature to its modules, fills it from the data sheets or finishes it after a load, and
 * writes its save record. InitPtrs hands the owner to the modules; LoadStats then gives a new
 * creature its starting values, and Load adds what the record leaves out, for new and loaded
 * creatures alike. The queries combine module state, such as age, wounds and movement, with the
 * map and the tribe's traits. The helpers at the end serve subclasses: they run the brain each
 * tick, feed the creature and let it die.
 */
#include "creatures/Animal.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/LoadRelease.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/Telegram.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/BrainClock.h"
#include "creatures/FamilyUnit.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Set-up

void Animal::InitPtrs(const EnginePtrs& ptrs)
{
    if (GetBrain() == nullptr)
        MakeBrain();
    VGO::InitPtrs(ptrs);
    // m_ownPtr must be set by now: the modules take their owner from it, and an empty one would
    // leave them all without a creature.
    const boost::shared_ptr<Animal> self = boost::static_pointer_cast<Animal>(m_ownPtr);
    m_motor.SetOwner(self);
    m_pathfinder.SetOwner(self);
    m_age.SetOwner(m_ownPtr);
    m_needs.SetOwner(self);
    m_body.SetOwner(self, m_enginePtrs);
    m_fight.SetOwner(self, ptrs);
    if (ptrs.m_xmlStore != nullptr)
        m_sheet = ptrs.m_xmlStore->m_animalSheet;
    if (GoalThink* brain = GetBrain())
        brain->InitPtrs(self, ptrs);
}

void Animal::LoadStats(const ObjInitParams& params, const FamilyParams& family)
{
    LoadVGO(params);
    m_body.LoadWearChoices();
    m_motor.ResetStamina();
    m_pathfinder.Reset();
    // The ages must be in place before the weight is worked out below, since GetAgeMultiplier
    // depends on them.
    m_age.Init(family.m_age, family.m_isMale);
    m_needs.Randomize();
    m_fight.LoadAggression();
    if (family.m_family != nullptr)
        family.m_family->AddMember(*this);
    else
        m_family = m_enginePtrs.m_gom->m_familyM.NewFamily(m_ownPtr);
    m_isHerbivore = ReadStat("stats", "herbivore") != 0.f;
    // A normal draw around 1 varies the sheet's weight: 80 with a draw of 1.125 gives an adult
    // weight of 90, and a newborn, at multiplier 0.25, starts at 22.5.
    m_adultWeight = TruncToInt(m_weight * m_enginePtrs.m_randGen->m_objRand.Normal(1.f, 0.1f));
    SetWeight(static_cast<float>(m_adultWeight) * m_age.GetAgeMultiplier());
    // Every creature starts outside the tribe here (a tribe member joins after its stats), so
    // none starts with the constitution bonus; members heal up to it.
    m_isTribeMember = false;
    m_maxHealth = ReadStatInt("stats", "health", 0, 100000);
    // Comes after both fields it depends on: GetMaxHealth scales m_maxHealth and asks
    // IsPlayerTribe, which reads m_isTribeMember.
    m_health = GetMaxHealth();
    m_bodyTemp = 37.f;
    m_isAway = false;
    m_isMigrant = false;
    m_pregnancy = 0;
    // This exact text marks a cause not yet set: SetCauseOfDeath compares against it, so another
    // starting text would block every later cause.
    m_causeOfDeath = "Unknown";
    m_bleeding = 0;
    m_partnerID = -1;
    m_chatCounter = 0;
}

void Animal::Load()
{
    VGO::Load();
    GOM& gom = *m_enginePtrs.m_gom;
    gom.AddAnimal(m_ownPtr);
    m_age.LoadImages();
    m_body.Init();
    m_motor.Load();
    m_fight.Load();
    // The request captures the id by value, not the creature, so it stays valid if it runs after
    // the creature is gone.
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([id = m_id](UIRequestTarget& hud) { hud.AddMapMarker(id); });
    m_faction = ReadCCCString(m_sheet, m_group, m_name, "faction");
    m_animalSound = ReadCCCString(m_sheet, m_group, m_name, "animalSound");
    m_soundCooldown = 0;
    if (m_family == nullptr) {
        // Only a damaged save leaves a creature without its family.
        Log("ALERT: Loaded creature without family", m_id);
        m_family = gom.m_familyM.NewFamily(m_ownPtr);
    }
    if (!IsInContainer() && !IsInBuilding())
        AddToCell();
}

void Animal::RefreshBody()
{
    VGO::RefreshBody();
    GOM& gom = *m_enginePtrs.m_gom;
    for (const auto& [part, id] : m_body.m_wornIds) {
        // Ids below 1 mean nothing is worn on that part.
        if (id < 1)
            continue;
        if (boost::shared_ptr<VGO> worn = gom.GetObject(id))
            gom.m_bodyVertex.SetBodyPartTexture(m_id, part, worn->m_sprite.GetImage());
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Animal::CanMoveTo(int, int, int toX, int toY)
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    // The map bounds are tested first, so the cell lookups after them are never asked about a cell
    // off the map.
    return map.IsInMap(toX, toY) && map.IsPassable(toX, toY) && !IsDrowningCell(toX, toY) &&
           !IsOutOfWaterCell(toX, toY);
}

bool Animal::IsDrowningCell(int x, int y) const
{
    return !m_motor.CanSwim() && m_enginePtrs.m_localMap->m_waterLayer.IsDeepWater(x, y);
}

bool Animal::IsOutOfWaterCell(int x, int y) const
{
    return !m_motor.CanWalk() && m_enginePtrs.m_localMap->m_waterLayer.GetWater(x, y) <= 0;
}

Animate Animal::GetAnimate() const
{
    Animate frame = VGO::GetAnimate();
    const Animate step = m_motor.GetStepAnimate();
    // The walk lives in the step's offset, which moves the quad; the position stays the
    // object's, which the drawings do not read.
    frame.m_offset += step.m_offset;
    frame.m_rotation += step.m_rotation;
    frame.m_inset += step.m_inset;
    // The object's own image wins; the step's image only fills in when there is none.
    if (frame.m_image.empty())
        frame.m_image = step.m_image;
    if (!m_age.IsAdult())
        frame.m_inset += sf::Vector2f(10.f, 10.f);
    return frame;
}

void Animal::RemoveContent(int id)
{
    VGO::RemoveContent(id);
    // The hands hold bare ids, so one left behind would still name an object the creature no
    // longer carries; -1 is the empty hand.
    if (m_body.IsInRightHand(id))
        m_body.SetRightHand(-1);
    if (m_body.IsInLeftHand(id))
        m_body.SetLeftHand(-1);
    if (boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id))
        m_body.RemoveFromBodyWear(object);
}

bool Animal::RollDodge()
{
    return m_fight.RollDodge(m_enginePtrs.m_randGen->m_objRand.Next());
}

std::string Animal::GetDodgeText() const
{
    return m_fight.GetDodgeText();
}

bool Animal::IsEnemy(const boost::shared_ptr<Animal>& other) const
{
    // Tested before the pointer: a creature without a faction answers true even for an empty
    // other, one with a faction answers false.
    if (m_faction.empty())
        return true;
    return other && m_faction != other->m_faction;
}

bool Animal::IsWarrior() const
{
    return m_fight.m_aggression > 30 && !m_fight.HasTarget();
}

int Animal::GetMigrateDesirability()
{
    Log("ALERT: Migrate calc not done yet");
    return -1;
}

int Animal::GetMaxHealth() const
{
    float multiplier = 1.f;
    const TribeData& traits = m_enginePtrs.m_gom->m_tribeData;
    if (IsPlayerTribe() && traits.HasTrait("TRAITCONSTITUTION"))
        multiplier = 1.f + traits.GetTraitValue("TRAITCONSTITUTION");
    // Worked out at each call, so joining the tribe raises the limit without changing m_health.
    // The fraction is cut: 50 with a trait value of 0.25 gives 62.5, so 62.
    return TruncToInt(static_cast<float>(m_maxHealth) * multiplier);
}

void Animal::SetCauseOfDeath(const std::string& cause)
{
    if (m_causeOfDeath == "Unknown")
        m_causeOfDeath = cause;
}

float Animal::GetPartBruiseFactor(BodyPart::Part part) const
{
    const int bruise = m_body.GetPartBruise(part);
    return std::max(0.f, static_cast<float>(100 - bruise) / 100.f);
}

float Animal::GetPartCutFactor(BodyPart::Part part) const
{
    const int cut = m_body.GetPartCut(part);
    return std::max(0.f, static_cast<float>(100 - cut) / 100.f);
}

float Animal::GetPartEfficiency(BodyPart::Part part) const
{
    // The two kinds of injury multiply: bruise 50 and cut 20 give 0.5 * 0.8 = 0.4. Either one at
    // 100 or more makes the part useless.
    return GetPartBruiseFactor(part) * GetPartCutFactor(part);
}

float Animal::GetLegEfficiency() const
{
    const float legs =
        GetPartEfficiency(BodyPart::eLeftLeg) * GetPartEfficiency(BodyPart::eRightLeg);
    return std::max(0.f, legs);
}

void Animal::MakeSound()
{
    // A call during the cooldown is dropped, not kept for later.
    if (m_soundCooldown > 0)
        return;
    PlaySound(m_animalSound);
    m_soundCooldown = 120;
}

void Animal::SetInBuilding(bool away)
{
    if (m_enginePtrs.m_gom->m_destroying)
        return;
    m_isAway = away;
    if (IsHomoType(m_category)) {
        BodyVertex& drawing = m_enginePtrs.m_gom->m_bodyVertex;
        if (away)
            drawing.HideBody(m_id);
        else
            drawing.ShowBody(m_id);
    }
    UpdateQuad();
}

// ---------------------------------------------------------------------------------------------
// For the subclasses

bool Animal::BrainPursues(GoalType::eGoal type) const
{
    const GoalThink* brain = GetBrain();
    return brain != nullptr && !brain->IsNotPursuing(type);
}

bool Animal::BrainRuns(GoalType::eGoal type) const
{
    const GoalThink* brain = GetBrain();
    // A missing brain counts as eThink, so the answer is then true for eThink and false for any
    // other type.
    return (brain != nullptr ? brain->GetType() : GoalType::eThink) == type;
}

// Null leaves the timing off. When set, RunBrain adds each run's time to the duration it points
// to, so the sum covers all creatures run meanwhile.
std::chrono::steady_clock::duration* brainClock = nullptr;

void Animal::RunBrain()
{
    constexpr int kArbitratePeriod = 30; // ticks
    GoalThink* brain = GetBrain();
    if (IsInComa() || brain == nullptr)
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = brainClock != nullptr ? Clock::now() : Clock::time_point();
    // Arbitration comes before Process, so a newly chosen goal already runs this tick. An away
    // creature skips the choice but still processes its brain.
    if (IsPeriod2(kArbitratePeriod) && !IsInBuilding())
        brain->Arbitrate();
    brain->Process();
    if (brainClock != nullptr)
        *brainClock += Clock::now() - start;
}

std::unique_lock<std::recursive_mutex> Animal::LockBrainPointer()
{
    // The lock lasts as long as the returned object, so the caller must keep it in a variable
    // while it changes the pointer. The mutex is recursive: a thread already holding it may call
    // this.
    return std::unique_lock<std::recursive_mutex>(GOM::GetMutex());
}

bool Animal::TakeMeal(const Telegram& telegram)
{
    // False means the message was not a meal and is left for the caller to handle.
    if (telegram.m_msg != MsgType::eUsed)
        return false;
    boost::shared_ptr<VGO> food = m_enginePtrs.m_gom->GetObject(telegram.m_senderID);
    if (food)
        Feed(*food);
    return true;
}

void Animal::Feed(const VGO& food)
{
    // The food's values as its sheet entry gives them: the food item reads the same at every
    // load, so the current data file wins here too.
    m_needs.m_food += food.ReadStatInt("stats", "hungerRev", -1000, 1000);
    // A negative value takes away: a "thirstRev" of -20 lowers water by 20. The sum is not capped
    // here.
    m_needs.m_water += food.ReadStatInt("stats", "thirstRev", -1000, 1000);
}

bool Animal::DieOf(const std::string& cause)
{
    // The cause is set before the removal is asked, because the remains and the death event copy
    // it when the creature leaves the world.
    SetCauseOfDeath(cause);
    m_enginePtrs.m_gom->RemoveObject(m_id);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Save record

namespace {

// A family read through a creature is freed by a refused load unless the family manager lists
// it by then (FamilyM::serialize forgets it); members share one release.
void ReleaseFamilyOnRefusal(FamilyUnit* family)
{
    if (family != nullptr)
        ReleaseOnRefusal::Add([family] { delete family; }, family);
}

// The family item of a creature's record. The manager owns the families, but a load refused
// before it reads its list leaves a family read here without an owner. The archive points
// `family` at the family before reading it, so one read in part goes too.
template <class Archive> void SerializeFamily(Archive& ar, FamilyUnit*& family)
{
    if constexpr (Archive::is_saving::value) {
        ar& family;
    } else {
        try {
            ar& family;
        } catch (...) {
            // The partly read family is registered before the exception goes on, so the load is
            // still refused and the family is still freed.
            ReleaseFamilyOnRefusal(family);
            throw;
        }
        ReleaseFamilyOnRefusal(family);
    }
}

} // namespace

// Saving and loading share this one list, so its order is the record's format: moving, adding or
// dropping an item makes existing saves read wrongly. Faction, sound and sound cooldown are absent
// because Load sets them.
template <class Archive> void Animal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
    ar& m_pathfinder& m_motor& m_fight;
    SerializeFamily(ar, m_family);
    ar& m_age& m_chatCounter& m_isAway& m_isMigrant;
    ar& m_isTribeMember& m_pregnancy& m_isHerbivore& m_partnerID& m_needs& m_health;
    ar& m_maxHealth& m_bodyTemp& m_causeOfDeath& m_bleeding& m_adultWeight& m_body;
}

// The template's body is visible only in this source file, so the archives that use it must be
// instantiated here; another archive type would fail to link without its own line.
template void Animal::serialize(boost::archive::text_oarchive&, unsigned);
template void Animal::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Animal)
