#include "creatures/Motor.h"

#include "core/Archive.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

#include <cmath>

void Motor::Load()
{
    m_sprint = m_owner->ReadStat("stats", "sprint");
    m_landSpeed = m_owner->ReadStat("stats", "landSpeed");
    m_waterSpeed = m_owner->ReadStat("stats", "waterSpeed");
    m_stepThreshold = 900;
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
}

sf::Vector2i Motor::GetCellAhead() const
{
    return m_owner->GetPos();
}

Animate Motor::GetStepAnimate() const
{
    const float f = static_cast<float>(m_progress) / static_cast<float>(m_stepThreshold);
    const int n = std::abs(static_cast<int>(f * 4.f * 3.1415927f));
    Animate frame;
    // A creature being removed may still be drawn: its motor has let go of it by then.
    if (m_owner)
        frame.m_pixelPos = m_owner->GetPixelPos();
    frame.m_offset = sf::Vector2f(0.f, f * 4.f * std::sin(static_cast<float>(n)));
    return frame;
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

template <class Archive> void Motor::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_progress& m_mobility& m_speed& m_baseSpeed& m_staminaBase& m_stamina& m_stepFlag;
    ar& m_canMove& m_legEfficiency& m_direction;
}

template void Motor::serialize(boost::archive::text_oarchive&, unsigned);
template void Motor::serialize(boost::archive::text_iarchive&, unsigned);
