// A tribe member's needs, drinking, warmth and the symptoms its death news shows.

#include "creatures/Human.h"
#include "events/Reward.h"

#include "objects/items/Storage.h"
#include "world/map/LocalMap.h"

#include <algorithm>

namespace {

constexpr float kLow = 30.f;      // at or below: the need decays slower and makes one sick
constexpr float kDire = 10.f;     // at or below: the message is an alert
constexpr float kFreezing = 32.f; // body temperature below which a member dies
constexpr int kDirtyWaterRoll = 90;

} // namespace

void Human::UpdateNeeds()
{
    if (!IsPeriod(48))
        return;
    const auto step = [this](int rewardType) {
        // A reward shortens the step: 0.25 leaves 0.75 of it. The floor at 0 keeps a reward above
        // 1 from turning the decay into a gain.
        return std::max(0.f, 1.f - GetRewardMod(rewardType));
    };
    const float sleepStep = step(RewardType::eSleepMod);
    // Sleep only slows down at 30 or below; unlike food and water it brings no sickness or message
    // here.
    m_needs.m_sleep -= m_needs.m_sleep > kLow ? sleepStep : sleepStep / 2.f;
    DecayNeed(m_needs.m_food, step(RewardType::eHungerMod), DiseaseM::eHungry, "Hungry!",
              "Starving!", "Will die soon without food");
    // Water falls twice as fast as food.
    DecayNeed(m_needs.m_water, 2.f * step(RewardType::eThirstMod), DiseaseM::eThirsty, "Thirsty!",
              "Dehydrated!", "Will die soon without water");
}

void Human::DecayNeed(float& need, float step, int cause, const std::string& feeling,
                      const std::string& alert, const std::string& alertDetail)
{
    // The value from before the step decides everything below. With a step of 1, a need of 30.5
    // falls to 29.5 and still cures; the next time it falls to 29 and brings the sickness and the
    // feeling. From 10 down the feeling gives way to an alert.
    const float before = need;
    if (before > kLow) {
        need -= step;
        m_diseaseM.CureByCause(cause);
        return;
    }
    need -= step / 2.f;
    m_diseaseM.CatchSickness(cause);
    if (before > kDire)
        AddFeeling(feeling, "");
    else
        Alert(alert, alertDetail);
}

bool Human::UpdateBodyTemperature()
{
    Bipedal::UpdateBodyTemperature();
    // Read after Bipedal's update, so the freezing test uses this round's temperature.
    const float body = m_bodyTemp;
    const sf::Vector2i cell = GetPos();
    const float heat = m_enginePtrs.m_localMap->m_weather.GetTemperature(cell.x, cell.y);
    const float warmth = m_body.GetClothingWarmth();
    // Full points of warmth stand for 20 degrees each: at 5 degrees, warmth 0.5 gives 15 and
    // exposes the member, while 0.75 gives exactly 20 and does not.
    if (20.f > heat + 20.f * warmth)
        AddStatus(ObjectStatus::eExposed);
    else if (HasStatus(ObjectStatus::eExposed))
        RemoveStatus(ObjectStatus::eExposed);
    if (body < kFreezing) {
        // One already dying keeps the cause it dies of.
        if (!Die(m_sprite.GetDeathKind()))
            SetCauseOfDeath("Frozen to death");
        return false;
    }
    return true;
}

std::string Human::GetSymptomsText() const
{
    std::string text = Bipedal::GetSymptomsText();
    for (const std::string& symptom : m_diseaseM.GetAllSymptoms())
        text += symptom + ", ";
    // Cuts the separator after the last symptom. Without symptoms the cut falls on Bipedal's text,
    // which therefore has to be empty or end in a separator. The size test keeps the unsigned
    // subtraction from wrapping on an empty text.
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

sf::Vector2i Human::DrinkFromCell()
{
    const sf::Vector2i cell = Bipedal::DrinkFromCell();
    // This pair means that nothing was drunk, so neither a thought nor a sickness roll follows.
    if (cell == sf::Vector2i(-1, -1))
        return cell;
    if (m_enginePtrs.m_localMap->m_waterLayer.IsWaterSource(cell.x, cell.y)) {
        AddFeeling("I drank fresh water", "The best kind of water");
    } else {
        AddFeeling("I drank dirty water", "Hope I don't get sick");
        RollDirtyWater();
    }
    return cell;
}

bool Human::DrinkFromContainer(const boost::shared_ptr<Storage>& container)
{
    if (!Bipedal::DrinkFromContainer(container))
        return false;
    // The flag is read only after a successful drink. The thought below is the same for clean and
    // dirty water, so it does not give the risk away.
    if (!container->m_cleanWater)
        RollDirtyWater();
    AddFeeling("I drank from waterskin", "");
    return true;
}

void Human::RollDirtyWater()
{
    if (m_diseaseM.RollExposure(kDirtyWaterRoll))
        m_diseaseM.CatchSickness(DiseaseM::eWater);
}
