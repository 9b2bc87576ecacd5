// The tribe base: members, the random member, relation values and levels against the
// hostility threshold, and the times of history points.

#include "support/TestWorld.h"

#include "support/ArchiveText.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestWorld;

// Needs a start with at least one foreign tribe, since Foreign takes the first of the list
// unchecked.
struct GenTribeKit : TestWorld {
    GenTribeKit() : TestWorld(TribesStart(20, 16)) {}
    GenTribe& Foreign() const { return *Gom().m_tribeM.GetForeignTribes().front(); }
    // Relations only change by steps: step to the value.
    static void SetRelation(GenTribe& tribe, int other, float value)
    {
        // The step is the target less the present value. Targets above 200 cannot be reached,
        // because ChangeRelation caps there.
        tribe.ChangeRelation(other, value - tribe.GetRelation(other));
    }
};

} // namespace

TEST(GenTribe, RelationLevelsMeetTheThresholdAsWritten)
{
    GenTribeKit kit;
    GenTribe& ours = kit.Tribe();
    const int theirs = kit.Foreign().GetID();
    struct Case {
        float relation;
        bool notHostile;
        int level;
    };
    // Level 0 starts at 50, level 2 at -50, and level 1 lies between. Hostility starts only below
    // -50, so at exactly -50 the level is already 2 while the tribe is still not hostile.
    for (const Case& c : {Case{0.f, true, 1}, Case{50.f, true, 0}, Case{49.9f, true, 1},
                          Case{-49.9f, true, 1}, Case{-50.f, true, 2}, Case{-50.01f, false, 2},
                          Case{200.f, true, 0}, Case{-900.f, false, 2}}) {
        GenTribeKit::SetRelation(ours, theirs, c.relation);
        EXPECT_EQ(ours.IsNotHostile(theirs), c.notHostile) << c.relation;
        EXPECT_EQ(ours.GetRelationLevel(theirs), c.level) << c.relation;
    }
}

TEST(GenTribe, RelationsAreCappedAboveOnlyAndAnUnseenOneIsSaved)
{
    GenTribeKit kit;
    GenTribe& ours = kit.Tribe();
    ours.ChangeRelation(31, 250.f);
    EXPECT_FLOAT_EQ(ours.GetRelation(31), 200.f);
    // Two steps of -1000 add up to -2000, so there is no lower limit to match the upper one of
    // 200.
    ours.ChangeRelation(32, -1000.f);
    ours.ChangeRelation(32, -1000.f);
    EXPECT_FLOAT_EQ(ours.GetRelation(32), -2000.f);

    const std::string before = testing_support::SaveToText(kit.Gom().m_tribeM);
    // Asking about an unknown id returns 0 but also stores an entry for it, so a mere read changes
    // what is saved.
    EXPECT_FLOAT_EQ(ours.GetRelation(77), 0.f);
    EXPECT_NE(testing_support::SaveToText(kit.Gom().m_tribeM), before);
    // Every tribe starts at 0 with every foreign tribe, its own id included.
    for (const auto& tribe : kit.Gom().m_tribeM.GetForeignTribes())
        EXPECT_FLOAT_EQ(kit.Foreign().GetRelation(tribe->GetID()), 0.f);
}

TEST(GenTribe, MembersRepeatAndLeaveTogetherAndAnEmptyTribeStillDraws)
{
    GenTribeKit kit;
    GenTribe& tribe = kit.Foreign();
    const int before = kit.Rand().m_objRand.GetCalls();
    // With no members the answer is 0, yet one number is still drawn, so later draws do not depend
    // on whether the tribe was empty.
    EXPECT_EQ(tribe.GetRandomMember(), 0);
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), before + 1);

    GenTribe& ours = kit.Tribe();
    ours.AddMember(4);
    ours.AddMember(9);
    ours.AddMember(4);
    // An id added twice counts twice.
    EXPECT_EQ(ours.GetPopulation(), 3);
    // A copy of the unit gives the draw the member is picked with.
    RandUnit oracle = kit.Rand().m_objRand;
    const int draw = oracle.Next();
    // The remainder picks the position in order of joining: a draw of 7 gives 7 % 3 = 1, which is
    // member 9.
    const int expected = std::vector<int>{4, 9, 4}[static_cast<std::size_t>(draw) % 3];
    EXPECT_EQ(ours.GetRandomMember(), expected);
    // One call removes both entries of the id.
    ours.RemoveMember(4);
    EXPECT_EQ(ours.GetMembers(), std::list<int>{9});
}

TEST(GenTribe, HistoryPointsAreDaysWithTheirFraction)
{
    GenTribeKit kit;
    GenTribe& ours = kit.Tribe();
    ours.SetProsperity(40);
    ours.RecordProsperity();
    // The first point lies at day 1, so a quarter of a day later the time is 1.25.
    kit.Clock().Advance(kit.Clock().GetTicksPerDay() / 4);
    ours.AddProsperity(2);
    ours.AddMember(3);
    ours.RecordProsperity();
    ours.RecordPopulation();
    EXPECT_EQ(ours.GetProsperityHistory()->GetPoints(),
              (std::vector<Histogram::Point>{{1.f, 40.f}, {1.25f, 42.f}}));
    // Recording prosperity leaves the population history alone, so it holds just the one point.
    EXPECT_EQ(ours.GetPopulationHistory()->GetPoints(),
              (std::vector<Histogram::Point>{{1.25f, 1.f}}));
}
