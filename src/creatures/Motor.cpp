#include "creatures/Motor.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "events/Reward.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStepThreshold = 900;
constexpr float kRunningCost = 2.f;     // stamina per 30 ticks of running
constexpr float kRunningWarmth = 0.05f; // degrees per 30 ticks of running
constexpr int kHeavySpeed = 4;          // a loaded speed up to this feels heavy
constexpr int kMaxSpeed = 1 << 20;      // beyond any sheet's speed

bool IsHexDirection(int d)
{
    return d >= 0 && d <= 5;
}

using GridMoveFn = void (Motor::*)();

// The whole part of v, kept within [lo, hi]. A damaged save's NaN or infinity reads as a bound
// rather than being converted, which would be undefined.
int TruncWithin(float v, int lo, int hi)
{
    if (!(v > static_cast<float>(lo)))
        return lo;
    if (!(v < static_cast<float>(hi)))
        return hi;
    return static_cast<int>(v);
}

} // namespace

void Motor::Load()
{
    m_sprint = m_owner->ReadStatIn("stats", "sprint", 0.f, 10.f);
    m_landSpeed = m_owner->ReadStatIn("stats", "landSpeed", 0.f, 1000.f);
    m_waterSpeed = m_owner->ReadStatIn("stats", "waterSpeed", 0.f, 1000.f);
    m_stepThreshold = kStepThreshold;
}

void Motor::ResetStamina()
{
    m_mobility = 1.f;
    m_legEfficiency = 1.f;
    m_baseSpeed = 1.f;
    m_speed = 1.f;
    m_progress = 0;
    m_staminaBase = 25.f;
    m_stamina = GetMaxStamina();
    m_stepFlag = false;
    m_canMove = true;
    m_direction = -1;
    m_held = false;
}

// ---------------------------------------------------------------------------------------------
// The tick

bool Motor::Update()
{
    // A removed creature has let go of its motor: it is off the map and takes no step.
    if (!m_owner)
        return false;
    Animal& owner = *m_owner;
    // A creature away from the map takes no step on it: a step would put it back on a cell.
    if (m_held || owner.IsInBuilding())
        return true;
    // The refresh runs while the creature cannot move too, so legs that heal carry it again;
    // what it finds takes effect from the next tick.
    const bool canMove = m_canMove;
    const bool period = owner.IsPeriod2(30);
    if (period)
        RefreshCanMove();
    if (!canMove)
        return true;
    if (period && m_speed > 1.f)
        SpendRunning();
    if (!owner.m_pathfinder.IsPathEmpty() && m_direction == -1)
        SetDirection(owner.m_pathfinder.GetPathBack());
    if (m_progress < m_stepThreshold) {
        AddProgress();
        return true;
    }
    return FinishStep();
}

void Motor::SpendRunning()
{
    Animal& owner = *m_owner;
    m_stamina -= kRunningCost;
    owner.m_bodyTemp += kRunningWarmth;
    if (m_stamina > 0.f)
        return;
    m_speed = m_baseSpeed;
    owner.AddNote("*Puff* *Puff*", "Running out of breath, slower movement");
    owner.PlaySound("sfxOutOfBreath");
    owner.m_fight.ClearOrderedTarget();
    owner.m_fight.Disengage();
}

void Motor::RefreshCanMove()
{
    m_legEfficiency = m_owner->GetLegEfficiency();
    m_canMove = m_mobility > 0.f && m_legEfficiency > 0.f && !m_owner->m_sprite.IsDying();
}

void Motor::AddProgress()
{
    Animal& owner = *m_owner;
    const sf::Vector2i cell = owner.GetPos();
    const LocalMap& map = *owner.m_enginePtrs.m_localMap;
    // A creature off the map (a damaged save) makes no headway rather than reading past it.
    const float cellSpeed =
        map.IsInMap(cell.x, cell.y) ? map.m_cells[cell.x][cell.y].GetMoveSpeed() : 0.f;
    const float reward =
        owner.IsPlayerTribe() ? 1.f + owner.GetRewardMod(RewardType::eMoveMod) : 1.f;
    const float load = static_cast<float>(LoadedSpeed(cell));
    const int increment =
        TruncWithin(m_mobility * m_legEfficiency * m_speed * cellSpeed * reward * load,
                    -m_stepThreshold, m_stepThreshold);
    m_progress = std::clamp(m_progress + increment, 0, m_stepThreshold);
    // The step's headway only moves the drawing, which the view's next refresh redoes.
    owner.NoteQuadChange();
}

bool Motor::FinishStep()
{
    Animal& owner = *m_owner;
    Pathfinder& path = owner.m_pathfinder;
    const int direction = m_direction;
    // The navigation may have dropped the path while this step was under way: the step is then
    // finished alone.
    const bool onPath = path.GetState();
    path.SetState(true);
    const bool moved = MoveStep(direction);
    if (moved && onPath)
        path.PopPathBack();
    const char* failure =
        onPath ? "Unable to follow pathfinder pathBack" : "Unable to follow movedirection path";
    // A creature whose way is blocked fails step after step.
    if (!moved && LogDue(failure)) {
        Log("BUGTRACKER: " + owner.GetPosText() + " " + failure,
            onPath ? path.GetPathBack() : direction);
        Log("Current Pos", owner.GetPos());
        Log("FuturePos", GetCellAhead());
    }
    m_direction = -1;
    m_progress = 0;
    owner.NoteQuadChange(); // the new cell's quad was placed with the old step's headway
    return moved;
}

int Motor::CheckLoad()
{
    return LoadedSpeed(m_owner->GetPos());
}

int Motor::LoadedSpeed(sf::Vector2i cell)
{
    Animal& owner = *m_owner;
    const bool deep = owner.m_enginePtrs.m_localMap->m_waterLayer.IsDeepWater(cell.x, cell.y);
    const float base = std::trunc(deep ? m_waterSpeed : m_landSpeed);
    const float own = owner.GetWeight();
    const float total = own + owner.GetContentsWeight();
    // Nothing to weigh (both weights 0) moves at the least speed rather than dividing 0 by 0.
    const int speed = total > 0.f ? std::max(1, TruncWithin(base * own / total, 0, kMaxSpeed)) : 1;
    if (speed <= kHeavySpeed)
        owner.AddNote("This is so heavy!", "");
    return speed;
}

// ---------------------------------------------------------------------------------------------
// Steps

void Motor::SetDirection(int d)
{
    if (d > 5)
        Log("ERROR: Setting direction impossible", d);
    m_direction = d;
}

bool Motor::MoveStep(int d)
{
    // The move for each direction on an even and an odd column: columns interlock, so a
    // diagonal step changes the row on one parity only.
    static constexpr GridMoveFn kMoves[6][2] = {
        {&Motor::MoveUpLeft, &Motor::MoveLeft},     // NW
        {&Motor::MoveUp, &Motor::MoveUp},           // N
        {&Motor::MoveUpRight, &Motor::MoveRight},   // NE
        {&Motor::MoveRight, &Motor::MoveDownRight}, // SE
        {&Motor::MoveDown, &Motor::MoveDown},       // S
        {&Motor::MoveLeft, &Motor::MoveDownLeft},   // SW
    };
    Animal& owner = *m_owner;
    if (d == -1)
        return false;
    if (owner.IsInContainer()) {
        Log("In location, not allowed to follow path", owner.GetPos());
        return false;
    }
    if (!IsHexDirection(d)) {
        Log("ERROR: Direction is", d);
        Log("For user", owner.GetName());
        return false;
    }
    (this->*kMoves[d][owner.GetPos().x & 1])();
    return true;
}

void Motor::MoveUp()
{
    GridMove(0, -1);
}

void Motor::MoveUpLeft()
{
    GridMove(-1, -1);
}

void Motor::MoveUpRight()
{
    GridMove(1, -1);
}

void Motor::MoveLeft()
{
    GridMove(-1, 0);
}

void Motor::MoveRight()
{
    GridMove(1, 0);
}

void Motor::MoveDown()
{
    GridMove(0, 1);
}

void Motor::MoveDownLeft()
{
    GridMove(-1, 1);
}

void Motor::MoveDownRight()
{
    GridMove(1, 1);
}

void Motor::GridMove(int dx, int dy)
{
    Animal& owner = *m_owner;
    const sf::Vector2i cell = owner.GetPos();
    const sf::Vector2i to = cell + sf::Vector2i(dx, dy);
    const LocalMap& map = *owner.m_enginePtrs.m_localMap;
    if (!map.IsInMap(to.x, to.y) || !map.IsPassable(to.x, to.y)) {
        Log("WARNING: Can't get to cell anymore", cell);
        return;
    }
    MoveBy(dx, dy);
    // Left-facing 2, right-facing 0; a straight step up or down keeps the facing.
    if (dx < 0)
        owner.m_sprite.SetFacing(2);
    else if (dx > 0)
        owner.m_sprite.SetFacing(0);
}

void Motor::MoveBy(int dx, int dy)
{
    Animal& owner = *m_owner;
    LocalMap& map = *owner.m_enginePtrs.m_localMap;
    const sf::Vector2i from = owner.GetPos();
    map.m_cells[from.x][from.y].UnaddObject(owner.m_id);
    owner.ChangePos(dx, dy);
    owner.SetScreenPos(owner.GetPixelPos());
    const sf::Vector2i to = owner.GetPos();
    map.m_cells[to.x][to.y].AddObject(owner.m_id);
}

// ---------------------------------------------------------------------------------------------
// Queries

sf::Vector2i Motor::GetCellAhead() const
{
    const sf::Vector2i cell = m_owner->GetPos();
    const int d = m_direction;
    if (!IsHexDirection(d) || m_owner->IsInContainer())
        return cell;
    // A step towards the edge of the map ends where it began: searches that start from the
    // cell ahead must not start off the map.
    const sf::Vector2i ahead = Neighbour(cell, d);
    const LocalMap* map = m_owner->GetLocalMap();
    return map != nullptr && map->IsInMap(ahead.x, ahead.y) ? ahead : cell;
}

Animate Motor::GetStepAnimate() const
{
    Animate frame;
    // A creature being removed may still be drawn: its motor has let go of it by then.
    const Animal* drawOwner = m_drawOwner;
    if (drawOwner == nullptr)
        return frame;
    const VGO& owner = *drawOwner;
    const auto [containerID, ownCell] = owner.ReadPlacement();
    const bool contained = containerID > 0;
    const sf::Vector2i cell = contained ? owner.GetPos() : ownCell;
    const sf::Vector2f pixel = TileToPixel(cell.x, cell.y);
    const int d = m_direction;
    sf::Vector2f shift;
    if (IsHexDirection(d) && !contained) {
        const sf::Vector2i ahead = Neighbour(cell, d);
        shift = TileToPixel(ahead.x, ahead.y) - pixel;
    }
    const float f = static_cast<float>(m_progress) / static_cast<float>(m_stepThreshold);
    // The bob takes a whole number of radians.
    const int n = std::abs(static_cast<int>(f * 4.f * 3.1415927f));
    frame.m_pixelPos = pixel;
    frame.m_offset =
        sf::Vector2f(shift.x * f, f * (shift.y + 4.f * std::sin(static_cast<float>(n))));
    return frame;
}

// ---------------------------------------------------------------------------------------------
// Speeds and stamina

void Motor::SetRunning(bool on)
{
    if (on)
        m_speed += m_sprint;
    else
        m_speed = m_baseSpeed;
}

void Motor::AddMobility(float n)
{
    m_mobility += n;
    m_canMove = m_mobility > 0.f;
}

float Motor::GetMaxStamina() const
{
    float factor = 1.f;
    const TribeData& traits = m_owner->GetGOM()->m_tribeData;
    if (m_owner->IsPlayerTribe() && traits.HasTrait("TRAITSTAMINA"))
        factor = 1.f + traits.GetTraitValue("TRAITSTAMINA");
    return factor * m_staminaBase;
}

void Motor::RegainStamina()
{
    if (GetMaxStamina() > m_stamina)
        m_stamina += 1.f;
}

// ---------------------------------------------------------------------------------------------
// Record

template <class Archive> void Motor::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    int progress = m_progress;
    int direction = m_direction;
    ar& progress& m_mobility& m_speed& m_baseSpeed& m_staminaBase& m_stamina& m_stepFlag;
    ar& m_canMove& m_legEfficiency& direction;
    if (format >= 1)
        ar& m_held;
    if (Archive::is_loading::value) {
        m_progress = progress;
        m_direction = direction;
        if (format < 1)
            m_held = false; // traps held through the can-move flag alone
        FixUpAfterLoad();
    }
}

void Motor::FixUpAfterLoad()
{
    // A damaged save's progress would skip or stall the step: it is read into range. A direction
    // out of range stays, treated as none, and the next step reports and drops it.
    const int progress = m_progress;
    if (progress < 0 || progress > kStepThreshold) {
        Log("ALERT: Motor progress out of range, clamped", progress);
        m_progress = std::clamp(progress, 0, kStepThreshold);
    }
}

template void Motor::serialize(boost::archive::text_oarchive&, unsigned);
template void Motor::serialize(SaveIn&, unsigned);
