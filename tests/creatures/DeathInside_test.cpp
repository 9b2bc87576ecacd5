// Freezing kills a member inside a building as it does one outside, and only a member that
// starts dying of the cold has the cold written as its cause of death.

#include "CreatureKit.h"

#include "support/Containment.h"

#include <gtest/gtest.h>

using namespace creatures_test;

TEST(DeathInside, AFreezingMemberDiesInsideOrOutAndOnlyAStartedDeathTakesTheCause)
{
    struct Row {
        const char* what;
        bool inside;
        bool dyingBefore; // already dying of something else when the cold strikes
        const char* cause;
    };
    const Row rows[] = {
        {"outside", false, false, "Frozen to death"},
        {"inside a hut", true, false, "Frozen to death"},
        {"inside a hut, dying already", true, true, "Unknown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CreatureKit kit;
        boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", 5, 4);
        boost::shared_ptr<Human> member = kit.Member(6, 4);
        ASSERT_TRUE(hut && member);
        if (row.inside) {
            ASSERT_TRUE(member->EnterBuilding(hut));
        }
        if (row.dyingBefore) {
            ASSERT_FALSE(member->Die(0));
        }
        member->m_bodyTemp = 20.f;
        EXPECT_FALSE(member->UpdateBodyTemperature());
        EXPECT_TRUE(member->HasStatus(ObjectStatus::eDead));
        EXPECT_TRUE(member->m_sprite.IsDying());
        EXPECT_EQ(member->GetCauseOfDeath(), row.cause);

        // The death runs its course: the member goes, and the news names the cause.
        const int id = member->m_id;
        member.reset();
        for (int tick = 0; tick < 500 && kit.Gom().GetObject(id); ++tick) {
            kit.Gom().AnimateSprites();
            kit.Tick();
        }
        EXPECT_FALSE(kit.Gom().GetObject(id)) << "the member never died";
        const std::vector<std::string> news = kit.EventTexts();
        ASSERT_EQ(news.size(), 1u);
        EXPECT_NE(news[0].find(row.cause), std::string::npos) << news[0];
        EXPECT_EQ(testing_support::ContainmentFaults(kit.Ptrs()), std::vector<std::string>());
    }
}
