/*
 * Runs what a two-legged creature adds to Animal: set-up, tick, looks, body heat, meals, fighting
 * and the save record. The tick overrides call Animal's version first and go on only while it
 * reports the creature alive. Animal::Update reaches UpdateAge and UpdateBodyTemperature here
 * through virtual calls, so cover, hair and heat change inside Animal's tick, before the disease
 * module has its turn. Attack, GetAttackRange and IsInRange each look up the held weapon anew, so
 * a change of weapon counts at the next call.
 */
#include "creatures/Bipedal.h"

#include "core/Archive.h"
#include "core/ContainerHelpers.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/items/Weapon.h"
#include "objects/manager/GOM.h"
#include "tribes/GenTribe.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

#include <algorithm>

namespace {

constexpr int kNameTries = 20;
const sf::Color kNoTribeHair(128, 128, 128);
constexpr float kBodyTemperature = 37.f;
constexpr float kComfortHeat = 23.f; // felt heat that neither warms nor cools

} // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and the tick

void Bipedal::InitPtrs(const EnginePtrs& ptrs)
{
    Animal::InitPtrs(ptrs);
    // m_ownPtr must already be set here, since the disease module is handed a copy of it typed as
    // Animal.
    m_diseaseM.InitPtrs(boost::static_pointer_cast<Animal>(m_ownPtr), ptrs);
}

void Bipedal::LoadStats(const ObjInitParams& params, const FamilyParams& family)
{
    Animal::LoadStats(params, family);
    m_diseaseM.Init();
    m_firstName = ChooseFirstName();
}

void Bipedal::Load()
{
    Animal::Load();
    m_age.UpdateImage();
    m_diseaseM.ReloadFlags();
    GOM& gom = *m_enginePtrs.m_gom;
    // Only a damaged save holds a hand whose object is gone.
    if (m_body.IsRightHandFull() && !gom.GetObject(m_body.m_rightHand)) {
        Log("ALERT: Loaded hand names no object", m_body.m_rightHand);
        m_body.SetRightHand(-1);
    }
    if (m_body.IsLeftHandFull() && !gom.GetObject(m_body.m_leftHand)) {
        Log("ALERT: Loaded hand names no object", m_body.m_leftHand);
        m_body.SetLeftHand(-1);
    }
    UpdateCover();
    UpdateHair();
    // Marks the looks as current, so UpdateAge reads the sheet again only once the age moves on.
    // The field is not saved and starts at -1, which is why a creature that was never loaded gets
    // its cover and hair at its first age check.
    m_lookedAge = m_age.GetAge();
}

void Bipedal::Draw(sf::RenderTarget& /*target*/)
{
}

bool Bipedal::Update()
{
    if (!Animal::Update())
        return false;
    return m_diseaseM.Update();
}

void Bipedal::LeaveWorld()
{
    Animal::LeaveWorld();
    m_diseaseM.ReleaseOwner();
}

void Bipedal::UpdateQuad()
{
    VGO::UpdateQuad();
    if (GOM* gom = m_enginePtrs.m_gom)
        gom->m_bodyVertex.RebuildBody(*this);
}

bool Bipedal::UpdateAge()
{
    // Called on every tick that gets this far, but Animal's version moves the age only on its own
    // period; the other calls end at the comparison below.
    const bool alive = Animal::UpdateAge();
    // Cover and hair follow the age group and the life fraction, which change only with the
    // age: the sheet reads and colour conversions wait for that.
    if (alive && m_age.GetAge() != m_lookedAge) {
        UpdateCover();
        UpdateHair();
        m_lookedAge = m_age.GetAge();
    }
    return alive;
}

void Bipedal::GiveBirth()
{
    // UpdatePregnancy sets the pregnancy back to 0 after this call all the same, so the line is
    // logged once for each pregnancy and not at every step.
    Log("ALERT: Homo can't make baby yet");
}

// ---------------------------------------------------------------------------------------------
// Name and looks

std::string Bipedal::ChooseFirstName() const
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const std::vector<std::string> names =
        store != nullptr ? ReadCCCTexts(store->m_tribesSheet, "allNames", "firstNames", "name")
                         : std::vector<std::string>();
    const std::list<int> animals = m_enginePtrs.m_gom->GetAnimalIDs();
    const std::vector<int> ids(animals.begin(), animals.end());
    RandUnit& draws = m_enginePtrs.m_randGen->m_objRand;
    // Each try takes one draw from the object random unit, and a further draw follows only when
    // all 20 names were taken. The number of draws therefore depends on the names already in the
    // world.
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string name = StringAtIndex(names, static_cast<unsigned>(draws.Next()));
        if (!IsNameTaken(name, ids))
            return name;
        Log("Name Taken, choosing another", name);
    }
    // A crowded world accepts a name borne twice.
    return StringAtIndex(names, static_cast<unsigned>(draws.Next()));
}

bool Bipedal::IsNameTaken(const std::string& name, const std::vector<int>& ids) const
{
    GOM& gom = *m_enginePtrs.m_gom;
    for (int id : ids) {
        const boost::shared_ptr<VGO> other = gom.GetObject(id);
        if (!other || !IsHomoType(other->m_category))
            continue;
        const auto* person = dynamic_cast<const Bipedal*>(other.get());
        if (person != nullptr && person->m_firstName == name)
            return true;
    }
    return false;
}

std::string Bipedal::GetAgeImage(const std::string& kind) const
{
    std::string image = ReadCCCCString(m_sheet, m_group, m_name, "image", "default" + kind);
    // The key is "m" or "f", with a "c" before it for a child: a girl's hair is looked up as
    // "cfHair", a man's as "mHair", and "defaultHair" stays when that entry is empty.
    const std::string key = std::string(m_age.IsAdult() ? "" : "c") + (IsMale() ? "m" : "f");
    const std::string own = ReadCCCCString(m_sheet, m_group, m_name, "image", key + kind);
    if (!own.empty())
        image = own;
    return image;
}

sf::Color Bipedal::GetHairColour() const
{
    const boost::shared_ptr<GenTribe> tribe = GetTribe();
    HSV hsv = RGBToHSV(tribe ? tribe->GetHairColour() : kNoTribeHair);
    const float f = m_age.GetLifeFraction();
    // Fades in a straight line from four fifths of the life: at 0.9 about 102 is taken off the
    // saturation, at 1.0 about 204. A colour with less than that to lose stops at 0, which is
    // grey.
    if (f > 0.8f)
        hsv.s = std::max(0, static_cast<int>(static_cast<float>(hsv.s) - (f - 0.8f) * 1020.f));
    return HSVToRGB(hsv.h, hsv.s, hsv.v);
}

void Bipedal::ShowTribeLooks()
{
    const boost::shared_ptr<GenTribe> tribe = GetTribe();
    if (!tribe)
        return;
    m_sprite.SetColor(tribe->GetColour());
    // A tribe with no tattoo leaves the body's tattoo as it was; it is not cleared here.
    if (!tribe->GetTattoo().empty())
        m_body.SetTattoo(tribe->GetTattoo(), tribe->GetTattooColour());
}

void Bipedal::UpdateCover()
{
    m_body.SetCover(GetAgeImage("Cover"));
}

void Bipedal::UpdateHair()
{
    m_body.SetHair(GetAgeImage("Hair"), GetHairColour());
}

Animate Bipedal::GetAnimate() const
{
    Animate frame = Animal::GetAnimate();
    const float sex = IsMale() ? -1.f : 1.f;
    // The remainder keeps the seed's sign, as a damaged save's negative seed would.
    const float seed = static_cast<float>(GetRandSeed() % 8 - 4);
    // With a seed that is not negative the last term runs from -4 to 3. A grown male (age
    // multiplier 1) whose seed term is 0 gets -1 - 4 + 0 = -5, a female -3.
    const float rawBuild = sex - 4.f * m_age.GetAgeMultiplier() + seed;
    // Starts from the unclamped build, so weight can offset a build beyond the limits. With a raw
    // build of -5, an adult weight of 42000 gives 2 - 5 = -3, while 70000 gives -5 - 5 = -10, held
    // at -6.
    const float girth =
        std::clamp(static_cast<float>(50000 - m_adultWeight) / 4000.f + rawBuild, -6.f, 6.f);
    const float build = std::clamp(rawBuild, -6.f, 6.f);
    frame.m_offset.y += build;
    frame.m_inset += sf::Vector2f(girth, build);
    return frame;
}

// ---------------------------------------------------------------------------------------------
// Body temperature, meals

bool Bipedal::UpdateBodyTemperature()
{
    const bool alive = Animal::UpdateBodyTemperature();
    if (!alive)
        return alive;
    const sf::Vector2i cell = GetPos();
    const Weather& weather = m_enginePtrs.m_localMap->m_weather;
    const float felt = weather.GetHeatIndex(weather.GetTemperature(cell.x, cell.y));
    float m = HasStatus(ObjectStatus::eExposed) ? -0.2f : 0.f;
    if (HasStatus(ObjectStatus::eWet))
        m -= 0.4f;
    const float d = kBodyTemperature - m_bodyTemp;
    // Below 37 the felt heat pushes twice as hard.
    const float k = d > 0.f ? 0.125f : 0.0625f;
    // The pull towards 37 and the push of the felt heat balance at some temperature near 37. At 36
    // with a felt heat of 31 the step is 1 + 8 * 0.125 = 2, so the body gains 0.25. With a felt
    // heat of 15 it settles at 36, and at 23 while both wet and exposed at 36.4.
    const float step = m + d + (felt - kComfortHeat) * k;
    m_bodyTemp += step * 0.125f;
    return alive;
}

bool Bipedal::HandleMessage(const Telegram& telegram)
{
    const bool handled = Animal::HandleMessage(telegram);
    if (handled || telegram.m_msg != MsgType::eUsed)
        return handled;
    // The sender is the thing eaten. This pointer keeps the object alive through all the effects
    // below, even if one of them takes it out of the world. When it is already gone the message
    // still counts as handled, but feeds nothing.
    const boost::shared_ptr<VGO> food = m_enginePtrs.m_gom->GetObject(telegram.m_senderID);
    if (!food)
        return true;
    AddFeeling("I ate " + food->m_name + " " + food->m_group, "");
    Feed(*food);
    m_diseaseM.AddFoodVariety(food->m_name);
    m_diseaseM.ApplyEatenItem(food->GetObjInfo());
    m_body.ApplyItemEffects(food->GetObjInfo());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Enemies and attacks

bool Bipedal::IsEnemy(const boost::shared_ptr<Animal>& other) const
{
    if (!Animal::IsEnemy(other))
        return false;
    const auto* person = other ? dynamic_cast<const Bipedal*>(other.get()) : nullptr;
    // For a creature that is no person, Animal's faction test alone decides.
    if (person == nullptr || !IsHomoType(other->m_category))
        return true;
    const boost::shared_ptr<GenTribe> mine = GetTribe();
    const boost::shared_ptr<GenTribe> theirs = person->GetTribe();
    // Without both tribes there is no relation to ask: the factions decide.
    if (!mine || !theirs)
        return true;
    // Only this creature's tribe is asked about the other, so the answer need not be the same from
    // the other side.
    return !mine->IsNotHostile(theirs->GetID());
}

bool Bipedal::Attack(const boost::shared_ptr<VGO>& target)
{
    const boost::shared_ptr<VGO> held = m_body.GetHeldOfCategory(ObjType::eWeapon);
    const auto* weapon = dynamic_cast<const Weapon*>(held.get());
    if (weapon == nullptr) {
        m_fight.StartCooldown(m_fight.GetCoolDown());
        return m_fight.AttackFists(target);
    }
    // Started before the blow, so an attack that returns false costs the cooldown too. The throw
    // range is tested first: a weapon that has both ranges is thrown, and one with neither is
    // swung.
    m_fight.StartCooldown(weapon->GetCooldown());
    if (weapon->m_throwRange > 0)
        return m_fight.AttackThrow(target, held);
    if (weapon->m_shootRange > 0)
        return m_fight.AttackShoot(target, held);
    return m_fight.AttackSwing(target, held);
}

int Bipedal::GetAttackRange() const
{
    const boost::shared_ptr<VGO> held = m_body.GetHeldOfCategory(ObjType::eWeapon);
    const auto* weapon = dynamic_cast<const Weapon*>(held.get());
    if (weapon == nullptr)
        return 1;
    // Same order as in Attack, so the range is that of the blow Attack would choose; a swing
    // reaches 1 step, as fists do.
    if (weapon->m_throwRange > 0)
        return weapon->m_throwRange;
    return weapon->m_shootRange > 0 ? weapon->m_shootRange : 1;
}

bool Bipedal::IsInRange(const boost::shared_ptr<VGO>& target)
{
    if (!target) {
        Log("Target set to NULL", GetName());
        return false;
    }
    const float d = static_cast<float>(StepsTo(target->m_id));
    const boost::shared_ptr<VGO> held = m_body.GetHeldOfCategory(ObjType::eWeapon);
    const auto* weapon = dynamic_cast<const Weapon*>(held.get());
    if (weapon == nullptr)
        return d <= 1.f;
    const float shoot = static_cast<float>(weapon->m_shootRange);
    if (weapon->m_throwRange > 0)
        return d <= static_cast<float>(weapon->m_throwRange) || d <= shoot;
    // A weapon for swinging has no shoot range, and the second test gives it its one step.
    return d <= shoot || d <= 1.f;
}

// ---------------------------------------------------------------------------------------------
// Save record

template <class Archive> void Bipedal::serialize(Archive& ar, unsigned)
{
    // Saving and loading both run through this one function, so the order of the fields is the
    // save format: a field moved or added here changes how existing saves are read.
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Animal>(*this);
    ar& m_firstName& m_diseaseM;
    // The list is written from a copy and read into one, so the lock is never held while the
    // archive works.
    std::vector<Thought> thoughts;
    int serial = 0;
    if constexpr (Archive::is_saving::value) {
        thoughts = GetThoughts();
        serial = GetThoughtSerial();
    }
    ar& thoughts& serial;
    if constexpr (Archive::is_loading::value)
        SetLoadedThoughts(std::move(thoughts), serial);
}

// The template's body is in this file alone, so both archive types are instantiated here for the
// code that uses them elsewhere; another archive type needs its own line.
template void Bipedal::serialize(boost::archive::text_oarchive&, unsigned);
template void Bipedal::serialize(SaveIn&, unsigned);

// Pairs with BOOST_CLASS_EXPORT_KEY in the header and must stay in a single source file.
BOOST_CLASS_EXPORT_IMPLEMENT(Bipedal)
