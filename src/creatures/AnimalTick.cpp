// The creature tick: body, map object, age, needs, movement, temperature, pregnancy, healing,
// bleeding, stamina, sound, fight cooldown, breathing and the health test, in that order.

#include "creatures/Animal.h"

#include "core/Counter.h"
#include "core/DebugSwitches.h"
#include "core/IntRange.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <algorithm>

namespace {

constexpr float kAgeStep = 0.125f;    // eight steps a game day: one day of age
constexpr float kFasterAgeStep = 1.f; // with the debug panel's faster growth
constexpr float kHealingNeed = 30.f;  // every need must be above it for a wound to heal
constexpr int kBreathDamage = 10;     // per breathing step in the wrong element

} // namespace

bool Animal::Update()
{
    m_body.Update();
    if (!VGO::Update())
        return false;
    if (!UpdateAge())
        return false;
    const bool alive = m_needs.CheckDeath();
    if (!alive)
        return false;
    // While the creature navigates, its navigation drives the motor. Standing still with its
    // path's step flag set there is nothing to do either way, and the goal is not asked.
    const bool stepping = m_motor.m_progress != 0;
    if ((stepping || !m_pathfinder.GetState()) && !IsCurrentGoal(GoalType::eNavigate)) {
        if (stepping)
            m_motor.Update();
        else
            m_pathfinder.SetState(true);
    }
    const DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
    if (debug == nullptr || !debug->m_needsDebug)
        UpdateNeeds();
    if (IsPeriod(48) && !UpdateBodyTemperature())
        return false;
    if (IsPeriod(24))
        UpdatePregnancy();
    if (IsPeriod(48) && m_health < GetMaxHealth() && m_needs.m_food > kHealingNeed &&
        m_needs.m_water > kHealingNeed && m_needs.m_sleep > kHealingNeed)
        ++m_health;
    if (IsPeriod(96) && m_bleeding > 0) {
        // A light bleeding still lets the creature heal, a heavy one takes health.
        m_health = AddWithinInt(m_health, 1 - m_bleeding / 20);
        Bleed();
        m_bleeding = std::max(0, m_bleeding - 2);
        if (m_health <= 0)
            return DieOf("Bleeding");
    }
    if (m_enginePtrs.m_counter->IsEvery(60, 0))
        m_motor.RegainStamina();
    if (m_soundCooldown > 0)
        --m_soundCooldown;
    if (m_fight.GetCooldownTimer() > 0.f)
        m_fight.AddCooldownTimer(-1.f);
    if (IsPeriod(96)) {
        switch (Breathe()) {
        case Breath::eDied:
            return false;
        case Breath::eStruggles:
            return true;
        case Breath::eBreathes:
            break;
        }
    }
    if (m_health > 0)
        return alive;
    Log("Health below zero for", m_id);
    m_enginePtrs.m_gom->RemoveObject(m_id);
    return false;
}

Animal::Breath Animal::Breathe()
{
    const sf::Vector2i cell = GetPos();
    GOM& gom = *m_enginePtrs.m_gom;
    const LocalMap& map = *m_enginePtrs.m_localMap;
    // Statuses are the creature's to clear: burning ends away from fire, drowning on a cell
    // where it breathes.
    bool fire = false;
    if (map.IsInMap(cell.x, cell.y)) {
        for (int id : map.m_cells[cell.x][cell.y].GetObjectIDs()) {
            const boost::shared_ptr<VGO> object = gom.GetObject(id);
            fire = fire || (object && object->m_category == ObjType::eFire);
        }
    }
    if (!fire)
        RemoveStatus(ObjectStatus::eBurning);
    const char* warning = nullptr;
    const char* cause = nullptr;
    if (IsDrowningCell(cell.x, cell.y)) {
        warning = "Drowning!";
        cause = "Gradual drowning";
    } else if (IsOutOfWaterCell(cell.x, cell.y)) {
        warning = "Out of water!";
        cause = "Out of water";
    } else {
        RemoveStatus(ObjectStatus::eDrowning);
        return Breath::eBreathes;
    }
    Log(warning);
    AddStatus(ObjectStatus::eDrowning);
    m_health -= kBreathDamage;
    if (m_health > 0)
        return Breath::eStruggles;
    DieOf(cause);
    return Breath::eDied;
}

bool Animal::UpdateAge()
{
    if (!IsPeriod(8))
        return true;
    const DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
    m_age.Update(debug != nullptr && debug->m_fasterPlants ? kFasterAgeStep : kAgeStep);
    NoteQuadChange(); // the age sizes the drawing
    SetWeight(static_cast<float>(m_adultWeight) * m_age.GetAgeMultiplier());
    m_fight.RefreshMelee();
    // The draw is taken only past the death age: one chance in 40 at each check.
    if (m_age.IsPastDeathAge() && m_enginePtrs.m_randGen->m_objRand.Next() % 40 == 0)
        return DieOf("Old Age");
    return true;
}

void Animal::Bleed()
{
    const sf::Vector2i cell = GetPos();
    LocalMap& map = *m_enginePtrs.m_localMap;
    if (map.m_waterLayer.GetWater(cell.x, cell.y) > 0)
        return;
    const sf::Vector2f pixel = GetPixelPos();
    map.m_groundEffects.AddBloodyEffect(pixel);
}
