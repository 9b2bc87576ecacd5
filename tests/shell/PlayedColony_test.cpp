// A colony played as a sensible player plays it lives: on the quick-start map (and once on the
// largest), with water marked, the fire kept lit and the gathering renewed, as the tutorial
// teaches, most founders see day 30, none dies of thirst and none starves beside food; the
// hunter, who also hunts, butchers and sets snares each day, does as well. Left alone, the
// founders die of thirst, as the rules have it. Each seed is its own case; each prints its
// founders' fate and the work done.

#include "ColonyKit.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

using colony_test::ColonyKit;
using colony_test::ColonyMap;
using colony_test::Player;

namespace {

struct Seed {
    int seed;
    sf::Vector2i size;
};

std::ostream& operator<<(std::ostream& out, const Seed& s)
{
    return out << s.seed << "_" << s.size.x << "x" << s.size.y;
}

const Seed kSeeds[] = {{303, {128, 64}}, {404, {128, 64}}, {505, {128, 64}},
                       {707, {128, 64}}, {808, {128, 64}}, {606, {160, 80}}};

const std::vector<int> kReportDays = {1, 7, 12, 30};

// The founders alive at the report days ("-" for a day not played) and each death's cause, on
// one line.
std::string Fate(const Seed& s, const std::map<int, int>& alive, const ColonyKit& kit)
{
    std::ostringstream line;
    line << "seed " << s << ": alive at day 1/7/12/30:";
    for (int d : kReportDays) {
        const auto at = alive.find(d);
        line << (d == kReportDays.front() ? " " : "/");
        if (at != alive.end())
            line << at->second;
        else
            line << "-";
    }
    for (const colony_test::Founder& f : kit.founders) {
        if (f.diedAt >= 0)
            line << "; day " << f.diedAt << " " << f.cause;
    }
    line << "; births " << kit.born.size() << ", prosperity 1000 on day " << kit.thousandOn
         << "; hunts " << kit.hunts << ", hunters sent " << kit.huntersSent << ", called back "
         << kit.recalled << ", sent from predators " << kit.sentAway << ", snares standing "
         << kit.SnaresStanding() << ", reset " << kit.snaresReset << ", carcasses marked "
         << kit.butchered;
    return line.str();
}

class PlayedColony : public testing::TestWithParam<Seed> {};

// No founder dies of thirst, nor starves with food within 20 steps.
void ExpectNoNeedlessDeath(const ColonyKit& kit)
{
    for (const colony_test::Founder& f : kit.founders) {
        EXPECT_NE(f.cause, "Thirst") << "founder " << f.member->m_id;
        EXPECT_FALSE(f.cause == "Starvation" && f.foodNear)
            << "founder " << f.member->m_id << " starved with food within 20 steps";
    }
}

// The seed's 30 days played: most founders alive at the end, none dead of thirst nor starved
// beside food; the fate printed.
void ExpectMostFoundersLiveThirtyDays(ColonyKit& kit, const Seed& s, Player player)
{
    ASSERT_EQ(kit.founders.size(), 6u);
    kit.Found(player);
    const std::map<int, int> alive = kit.PlayDays(30, kReportDays);
    std::cout << Fate(s, alive, kit) << std::endl;
    EXPECT_GE(alive.at(30), 4);
    ExpectNoNeedlessDeath(kit);
}

TEST_P(PlayedColony, MostFoundersLiveThirtyDays)
{
    const Seed s = GetParam();
    ColonyKit kit(ColonyMap(s.seed, s.size));
    ExpectMostFoundersLiveThirtyDays(kit, s, Player::eHunter);
    // Game comes near the camp only now and then; when it did, the hunters went.
    if (kit.hunts > 0) {
        EXPECT_GT(kit.huntersSent, 0)
            << "no hunt was ordered: the target menu never listed the game";
    }
}

// The play the tutorial teaches: no hunting, no snares, no combat.
TEST_P(PlayedColony, GathererKeepsMostFoundersThirtyDays)
{
    const Seed s = GetParam();
    ColonyKit kit(ColonyMap(s.seed, s.size));
    ExpectMostFoundersLiveThirtyDays(kit, s, Player::eGatherer);
}

// Left alone but for the meeting point, no founder finds water it may drink: all die of
// thirst within days.
TEST_P(PlayedColony, LeftAloneTheFoundersDieOfThirst)
{
    const Seed s = GetParam();
    ColonyKit kit(ColonyMap(s.seed, s.size));
    kit.Found(Player::eLeftAlone);
    const std::map<int, int> alive = kit.PlayDays(30, kReportDays);
    std::cout << Fate(s, alive, kit) << std::endl;
    EXPECT_EQ(alive.at(7), 0);
    for (const colony_test::Founder& f : kit.founders)
        EXPECT_EQ(f.cause, "Thirst") << "founder " << f.member->m_id;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayedColony, testing::ValuesIn(kSeeds),
                         [](const testing::TestParamInfo<Seed>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

} // namespace

// The tribe kept alive grows: the hunter and the gatherer, each on two seeds and marking huts as
// the tribe grows, see a child born within 40 days, and each reaches the first win step (1000
// prosperity) on one seed at least. A run ends once the step is done and a child has been born
// in it or an earlier run; each prints its fate, the day the step was reached and the prosperity
// by day.
TEST(PlayedColony, TheTribeGrowsAndReachesTheFirstWin)
{
    int births = 0;
    for (const Player player : {Player::eGatherer, Player::eHunter}) {
        const char* name = player == Player::eHunter ? "hunter" : "gatherer";
        int reached = 0;
        for (const Seed s : {Seed{303, {128, 64}}, Seed{707, {128, 64}}}) {
            ColonyKit kit(ColonyMap(s.seed, s.size));
            kit.builds = true;
            kit.Found(player);
            const AchieveMg& achievements = *kit.kit.Ptrs().m_achieveMg;
            const auto won = [&] {
                return achievements.IsNamedObjectiveComplete("AchieveFirstToWin");
            };
            const std::map<int, int> alive = kit.PlayDays(
                40, kReportDays, [&] { return won() && births + kit.born.size() > 0; });
            std::cout << name << " " << Fate(s, alive, kit) << "; huts standing "
                      << kit.HutsStanding() << " of " << kit.huts.size() << "; first win step "
                      << (won() ? "done" : "not done") << "\nprosperity by day:";
            for (const auto& [day, prosperity] : kit.prosperity)
                std::cout << " " << day << ":" << prosperity;
            std::cout << std::endl;
            births += static_cast<int>(kit.born.size());
            reached += won();
        }
        EXPECT_GE(reached, 1) << name;
    }
    EXPECT_GE(births, 1);
}

// The scenario of food held for carrying: founders who start hungry, with gathering designated
// around them, never starve beside berries waiting to be carried (checked through the play) nor
// die of hunger with food near.
TEST(StoreHeldFood, NoBerriesWaitForCarryingBesideAStarvingMember)
{
    ColonyKit kit(ColonyMap(101));
    kit.Found(Player::eHunter);
    for (colony_test::Founder& f : kit.founders)
        f.member->m_needs.m_food = 60.f;
    kit.PlayDays(3, {});
    for (const colony_test::Founder& f : kit.founders)
        EXPECT_FALSE(f.cause == "Starvation" && f.foodNear) << "founder " << f.member->m_id;
}

// A new player reads the tutorial's first panels and looks around before marking water: the
// gatherer's play begins a game day after the meeting point. Until then no one may drink (the
// tribe drinks only marked water and its skins start empty), so a founder who came with little
// water dies first; the test holds that every founder with water to spare when it is marked
// (above the "Dehydrated!" mark of 10) lives on through the first week and none dies of thirst
// later, sick or not. Each seed prints the founders' water at the mark and their fate.
TEST(PlayedColony, WaterMarkedADayLateSavesTheFoundersWhoCanStillReachIt)
{
    for (const Seed s : {Seed{303, {128, 64}}, Seed{505, {128, 64}}}) {
        ColonyKit kit(ColonyMap(s.seed, s.size));
        kit.Found(Player::eGatherer, kit.Day());
        const std::map<int, int> alive = kit.PlayDays(7, kReportDays);
        std::cout << "water marked on day 2, water then:";
        for (const colony_test::Founder& f : kit.founders)
            std::cout << " " << static_cast<int>(f.waterWhenMarked);
        std::cout << "; " << Fate(s, alive, kit) << std::endl;
        for (const colony_test::Founder& f : kit.founders) {
            if (f.waterWhenMarked > 10.f) {
                EXPECT_NE(f.cause, "Thirst") << s << " founder " << f.member->m_id;
            }
        }
    }
}
