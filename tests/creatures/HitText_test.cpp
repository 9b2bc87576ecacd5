// The hit text an attacker reads, and the fight clouds, tell what the hit did to the body, also
// when the attacker's hurt appendage weakens it.

#include "CreatureKit.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace creatures_test;

namespace {

// The number after the first "label: " of the text, or -1.
int Figure(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label + ": ");
    if (at == std::string::npos)
        return -1;
    std::istringstream in(text.substr(at + label.size() + 2));
    int value = -1;
    in >> value;
    return value;
}

int TotalOf(const Body& body, int (Body::*figure)(BodyPart::Part) const)
{
    int total = 0;
    for (BodyPart::Part part : BodyPart::DefaultPartList())
        total += (body.*figure)(part);
    return total;
}

} // namespace

TEST(HitText, TheTextTheWoundsAndTheCloudsAreWhatTheHitDid)
{
    for (const float efficiency : {1.f, 0.5f, 0.25f}) {
        for (const int seed : {11, 12, 13, 14}) {
            SCOPED_TRACE(std::to_string(efficiency) + " seed " + std::to_string(seed));
            CreatureKit kit;
            kit.Rand().Seed(seed);
            boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
            boost::shared_ptr<Human> person = kit.Member(3, 2);
            person->m_health = 10000;
            AttackPower blow;
            blow.power = 200.f;
            blow.efficiency = efficiency;
            blow.sourceId = blow.attackerId = bear->m_id;
            const int bruised = TotalOf(person->m_body, &Body::GetPartBruise);
            const int cut = TotalOf(person->m_body, &Body::GetPartCut);
            EffectVertex& effects = kit.Map().m_objectEffects;
            const int effectsBefore = effects.GetEffectCount();

            const std::string text = person->ReceiveAttack(blow);
            const int lost = 10000 - person->GetHealth();
            ASSERT_GT(lost, 0);
            EXPECT_EQ(Figure(text, "Net Damage"), lost) << text;
            EXPECT_EQ(Figure(text, "Bruised"),
                      TotalOf(person->m_body, &Body::GetPartBruise) - bruised)
                << text;
            EXPECT_EQ(Figure(text, "Cut"), TotalOf(person->m_body, &Body::GetPartCut) - cut)
                << text;
            // One cloud for each full 20 points the hit took, at most 10.
            EXPECT_EQ(effects.GetEffectCount() - effectsBefore, std::min(lost / 20, 10));
        }
    }
}
