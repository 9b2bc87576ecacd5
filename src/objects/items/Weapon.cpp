/*
 * Sets weapons up from their sheet entry, rates and delivers their blows, and flies them to a
 * target cell. Throw lays the path and puts the object on the manager's projectile list; Update
 * then uses up one path point a tick, and the tick that finds the path empty lands the object
 * through Arrive, which calls Strike. Shoot makes an arrow inside the bow and throws it. The
 * sprite changes of a flight are made under gomMutex, since the main thread draws the same
 * sprites.
 */
#include "objects/items/Weapon.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"

#include <cmath>

#include <boost/serialization/base_object.hpp>

namespace {

constexpr float kPi = 3.1415925f;
constexpr int kFlightStep = 30; // pixels a tick
const sf::Vector2f kSpriteCentre(40.f, 40.f);

// Both hands (or front paws) wield it.
float HolderEfficiency(const VGO& holder)
{
    const auto* creature = dynamic_cast<const Animal*>(&holder);
    if (creature == nullptr || !IsAnimalType(holder.m_category))
        return 1.f;
    // A product: hands at 0.5 and 0.8 give 0.4, and one hand at 0 gives 0.
    return creature->GetPartEfficiency(BodyPart::eRightHand) *
           creature->GetPartEfficiency(BodyPart::eLeftHand);
}

// The main thread draws the sprites of the projectile list under gomMutex.
std::unique_lock<std::recursive_mutex> LockFlyingSprite()
{
    // Returned by value, so the lock lasts as long as the caller's variable; the mutex is
    // re-entrant, so a caller may hold it already.
    return std::unique_lock<std::recursive_mutex>(GOM::GetMutex());
}

} // namespace

// From (0, 0), a target at (100, 0) gives 90, (100, 100) gives 135, (-100, 0) gives -90 and (-100,
// 100) gives -135. Two equal points give 0.
float AimHeading(int a, int b, int c, int d)
{
    // Straight up or down has no slope; the others are computed in floats, since whole pixels
    // would round most headings to a few steep ones.
    if (a == c)
        return d > b ? 180.f : 0.f;
    const float theta = std::atan(static_cast<float>(d - b) / static_cast<float>(c - a));
    const float degrees = theta * 180.f / kPi;
    return a < c ? 90.f + degrees : degrees - 90.f;
}

boost::shared_ptr<Weapon> Weapon::Create(const ObjInitParams& params, const std::string& material)
{
    return CreateItem<Weapon>(params, material);
}

// Damage, ranges and abilities are read here alone and then travel in the save, so a changed sheet
// does not reach weapons that already exist; the cooldown, read in Load, does follow it.
void Weapon::LoadItem(const ObjInitParams& params, const std::string& material)
{
    Item::LoadItem(params, material);
    m_inFlight = false;
    m_damage = GetAbility("Damage");
    m_throwRange = ReadStatInt("stats", "throwRange", 0, 100);
    m_shootRange = ReadStatInt("stats", "shootRange", 0, 100);
    for (const std::string& name : ReadCCCCValueList(m_sheet, m_group, m_name, "ability"))
        m_abilities[name] = GetAbility(name);
}

void Weapon::Load()
{
    Item::Load();
    m_cooldown = ReadStat("stats", "cooldown");
    if (m_cooldown == 0.f)
        Log("WARNING: Weapon cooldown is zero", GetPosText());
    // Loaded in the air: Item's Load listed it on the cell it last lay on, but it lies on none
    // until it lands, or it would be on two cells then.
    LocalMap* map = GetLocalMap();
    if (m_inFlight && !IsInContainer() && map != nullptr && map->IsInMap(m_pos.x, m_pos.y))
        map->m_cells[m_pos.x][m_pos.y].UnaddObject(m_id);
}

float Weapon::GetAbility(const std::string& ability) const
{
    return ReadCCCCFloat(m_sheet, m_group, m_name, "ability", ability);
}

float Weapon::GetDamage(const std::string& ability)
{
    // A rating, not the blow: shoot range 5 with damage 3 rates 53, while a weapon without shoot
    // range rates its plain damage. GetAttackPower uses m_damage alone.
    if (ability == "Damage")
        return static_cast<float>(m_shootRange) * 10.f + m_damage;
    return m_abilities[ability];
}

AttackPower Weapon::GetAttackPower() const
{
    AttackPower attack;
    attack.power = m_damage;
    attack.sourceId = m_id;
    attack.attackerId = m_id;
    attack.efficiency = 1.f;
    if (!IsInContainer())
        return attack;
    boost::shared_ptr<VGO> holder =
        GetGOM() != nullptr ? GetGOM()->GetObject(m_containerID) : nullptr;
    if (!holder) {
        // A container id that finds no object leaves the blow without an attacker, at full
        // efficiency.
        attack.attackerId = 0;
        return attack;
    }
    attack.attackerId = holder->m_id;
    attack.efficiency = HolderEfficiency(*holder);
    return attack;
}

void Weapon::AimProjectile(int a, int b, int c, int d)
{
    const float heading = AimHeading(a, b, c, d);
    {
        auto lock = LockFlyingSprite();
        sf::Sprite& sprite = m_sprite.GetSprite();
        sprite.setOrigin(kSpriteCentre);
        sprite.setRotation(heading);
    }
    m_flightPath.clear();
    const float dx = static_cast<float>(c - a);
    const float dy = static_cast<float>(d - b);
    // Whole steps only: 100 pixels to the right give three points, at 30, 60 and 90. Under 30
    // pixels the path stays empty and the next tick lands the object.
    const int points = static_cast<int>(std::sqrt(dx * dx + dy * dy)) / kFlightStep;
    const float radians = heading * kPi / 180.f;
    const sf::Vector2f step(kFlightStep * std::sin(radians), -kFlightStep * std::cos(radians));
    sf::Vector2f point(static_cast<float>(a), static_cast<float>(b));
    for (int k = 1; k <= points; ++k) {
        point += step;
        m_flightPath.push_back(point);
    }
}

void Weapon::Throw(int x, int y)
{
    m_targetCell = sf::Vector2i(x, y);
    const sf::Vector2f from = GetPixelPos();
    const sf::Vector2f to = TileToPixel(x, y);
    AimProjectile(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x),
                  static_cast<int>(to.y));
    m_inFlight = true;
    if (GOM* gom = GetGOM())
        gom->AddProjectile(m_ownPtr);
    PlaySound("sfxThrow");
}

void Weapon::Shoot(int x, int y)
{
    const sf::Vector2i cell = GetPos();
    ObjInitParams params(cell.x, cell.y, "Projectile", "Arrow", m_enginePtrs);
    // Made inside the bow, so that Item's Load does not list the arrow on the cell.
    params.m_containerID = m_id;
    boost::shared_ptr<Weapon> arrow = Weapon::Create(params, "");
    if (!arrow)
        return;
    // Thrown first and taken out afterwards: the start pixel is read while the arrow is still the
    // bow's content.
    arrow->Throw(x, y);
    RemoveContent(arrow->m_id);
}

bool Weapon::Update()
{
    if (!Item::Update())
        return false;
    if (!m_inFlight)
        return true;
    if (m_flightPath.empty()) {
        Arrive();
        return true;
    }
    {
        auto lock = LockFlyingSprite();
        // The path is laid for the sprite's corner, but in flight its origin is the centre, so the
        // same offset is added back.
        SetScreenPos(m_flightPath.front() + kSpriteCentre);
    }
    m_flightPath.pop_front();
    return true;
}

void Weapon::Arrive()
{
    if (GOM* gom = GetGOM())
        gom->RemoveProjectile(m_ownPtr);
    {
        auto lock = LockFlyingSprite();
        sf::Sprite& sprite = m_sprite.GetSprite();
        sprite.setRotation(0.f);
        sprite.setOrigin(0.f, 0.f);
    }
    // Strikes before landing, so that the object is not yet among those the target cell offers as
    // targets.
    Strike();
    DropContentAt(m_targetCell.x, m_targetCell.y);
    m_inFlight = false;
    AddDurability(-ReadStat("decay", "default"));
}

void Weapon::Strike()
{
    LocalMap* map = GetLocalMap();
    GOM* gom = GetGOM();
    RandGen* rand = m_enginePtrs.m_randGen;
    if (!map->IsInMap(m_targetCell.x, m_targetCell.y))
        return;
    const std::vector<int> ids = map->m_cells[m_targetCell.x][m_targetCell.y].GetObjectIDs();
    if (ids.empty())
        return;
    // The pick falls on whatever the cell lists, not on creatures alone: a draw of 7 among 3 ids
    // takes index 1, and if that is an item, nobody is hit. The empty cell has returned above,
    // which keeps the remainder from dividing by zero.
    const int pick = rand->m_objRand.Next();
    boost::shared_ptr<VGO> target = gom->GetObject(ids[pick % ids.size()]);
    if (!target || !IsAnimalType(target->m_category))
        return;
    if (target->RollDodge())
        target->Say("Dodged hit from " + GetName(), target->GetDodgeText());
    else
        target->ReceiveAttack(GetAttackPower());
}

// The list entry goes first, because Item's Remove resets m_ownPtr, by which the list finds it.
void Weapon::Remove()
{
    // Landing is the list's usual way out; one that ends in flight must not stay drawn.
    if (GetGOM() != nullptr)
        GetGOM()->RemoveProjectile(m_ownPtr);
    Item::Remove();
}

template <class Archive> void Weapon::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Item>(*this);
    // The text archive stores bare values in this order, so reading depends on it staying the
    // same. Target and path are included so that a flight goes on after a load.
    ar& m_inFlight& m_throwRange& m_shootRange& m_damage& m_abilities& m_targetCell;
    ar& m_flightPath;
}

template void Weapon::serialize(boost::archive::text_oarchive&, unsigned);
template void Weapon::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Weapon)
