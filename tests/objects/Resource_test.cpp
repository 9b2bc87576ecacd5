// Resources on a small map: their traits from the current sheet, the bad air of a marsh and
// what a resource does without special effects.

#include "support/TestWorld.h"

#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "objects/core/ObjectFactory.h"
#include "objects/resources/Resource.h"

#include <gtest/gtest.h>

using testing_support::CountLines;
using testing_support::TestWorld;

namespace {

// Puts a creature on the map by hand in three steps: registered as an object, given its position,
// then listed by id in the cell. Position and cell list must name the same place, or a lookup
// through the cell and one through the creature would disagree.
template <class T> boost::shared_ptr<T> Stand(TestWorld& kit, int x, int y)
{
    boost::shared_ptr<T> creature = RegisterNewObject<T>(ObjInitParams(x, y, "", "", kit.Ptrs()));
    creature->SetObjPos(x, y);
    kit.Cell(x, y).AddObject(creature->m_id);
    return creature;
}

} // namespace

TEST(Resources, TraitsComeFromTheEntryOfTheCurrentSheet)
{
    TestWorld kit(TestWorld::ObjectsStart(16, 8));
    auto marsh = boost::dynamic_pointer_cast<Resource>(kit.Create("Marsh", "Miasma", 3, 3));
    ASSERT_TRUE(marsh);
    EXPECT_EQ(marsh->m_animate, "Swirly");
    EXPECT_EQ(marsh->m_special, std::vector<std::string>{"ExposeAir"});
    auto reeds = boost::dynamic_pointer_cast<Resource>(kit.Create("Reeds", "Common", 5, 5));
    EXPECT_TRUE(reeds->m_animate.empty());
    EXPECT_TRUE(reeds->m_special.empty());
    EXPECT_EQ(reeds->GetGatherBase(), 40.f);
}

TEST(Resources, BadAirExposesTribeMembersOneStepAroundEachHour)
{
    TestWorld kit(TestWorld::ObjectsStart(16, 8));
    auto marsh = boost::dynamic_pointer_cast<Resource>(kit.Create("Marsh", "Miasma", 6, 4));
    marsh->m_special = {"ExposeAir", "Other", "ExposeAir"}; // each ExposeAir counts
    // Holds the people who must fall ill: one on the marsh's own cell and one on each neighbouring
    // cell. The draw count further down fixes their number at seven, so this place has six
    // neighbours.
    std::vector<boost::shared_ptr<Human>> near;
    near.push_back(Stand<Human>(kit, 6, 4));
    for (const sf::Vector2i& cell : kit.Map().GetNeighbourCells(6, 4))
        near.push_back(Stand<Human>(kit, cell.x, cell.y));
    // Two controls that must stay healthy. The first is a Human two rows away, beyond the single
    // step; the second is made as a plain Homo and not as a Human.
    boost::shared_ptr<Human> far = Stand<Human>(kit, 6, 2);
    boost::shared_ptr<Homo> stranger = Stand<Homo>(kit, 6, 5);
    for (const auto& human : near)
        human->m_diseaseM.m_immunity = -1.f; // every roll beats it
    far->m_diseaseM.m_immunity = -1.f;

    // Setting up the world may already have used this random stream, so the test compares the
    // counter before and after the call instead of expecting a total.
    const int draws = kit.Rand().m_objRand.GetCalls();
    marsh->ExposeToSickness();
    // Bad air's one sickness in the shipped rules, caught once; the second catch still draws.
    for (const auto& human : near)
        EXPECT_EQ(human->m_diseaseM.GetSicknessNames(), std::vector<std::string>{"Ague"});
    EXPECT_TRUE(far->m_diseaseM.GetSicknessNames().empty());
    EXPECT_TRUE(stranger->m_diseaseM.GetSicknessNames().empty());
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - draws, 28); // two rolls, two picks, each of seven
    // The first human stands on the marsh's own cell, so its position text is also the marsh's.
    // Two lines match the two ExposeAir entries; the entry "Other" adds none.
    EXPECT_EQ(CountLines(kit.Log(), "Exposing to sickness: " + near.front()->GetPosText()), 2);

    // Hourly, at the resource's own phase.
    DiseaseM& first = near.front()->m_diseaseM;
    // The sickness has to be gone before the loop starts, otherwise the first tick would count the
    // catch from the direct call above.
    first.Recover("Ague");
    int hours = 0;
    // Curing after each tick makes every new exposure visible as a fresh catch. Only the total
    // over the day is checked, 24, and not the spacing between the catches.
    for (int tick = 0; tick < kit.Clock().GetTicksPerDay(); ++tick) {
        marsh->Update();
        hours += first.HasSickness("Ague") ? 1 : 0;
        first.Recover("Ague");
        kit.Clock().Tick();
    }
    EXPECT_EQ(hours, 24);
}

TEST(Resources, WithoutSpecialEffectsNobodyIsExposed)
{
    TestWorld kit(TestWorld::ObjectsStart(16, 8));
    boost::shared_ptr<VGO> reeds = kit.Create("Reeds", "Common", 4, 4);
    boost::shared_ptr<Human> human = Stand<Human>(kit, 4, 4);
    // With this immunity any exposure would show as a sickness. The unchanged draw counter at the
    // end says more: over a whole day not even a roll was made.
    human->m_diseaseM.m_immunity = -1.f;
    const int draws = kit.Rand().m_objRand.GetCalls();
    for (int tick = 0; tick < kit.Clock().GetTicksPerDay(); ++tick) {
        reeds->Update();
        kit.Clock().Tick();
    }
    EXPECT_TRUE(human->m_diseaseM.GetSicknessNames().empty());
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws);
}

TEST(Resources, GatherChanceRegrowsDailyOnlyWhereThereIsSomethingToGather)
{
    TestWorld kit(TestWorld::ObjectsStart(16, 8));
    // The map data is copied, changed in one field and set again as a whole, so the other settings
    // keep their values.
    MapData data = kit.Map().m_mapData;
    data.m_gatherRegrowth = 20;
    kit.Map().SetMapData(data);
    boost::shared_ptr<VGO> reeds = kit.Create("Reeds", "Common", 2, 2);
    boost::shared_ptr<VGO> deposit = kit.Create("Deposit", "Flint", 4, 2);
    // A base of 50 leaves room to grow, so finding 50 again after four days means that the deposit
    // does not regrow, and not that it had reached a ceiling.
    deposit->m_gatherBase = 50.f;
    const float start = reeds->GetGatherBase();
    std::vector<float> daily;
    for (int day = 0; day < 4; ++day) {
        for (int tick = 0; tick < kit.Clock().GetTicksPerDay(); ++tick) {
            reeds->Update();
            deposit->Update();
            kit.Clock().Tick();
        }
        // Read after each full day, so the tick of the day on which the regrowth falls does not
        // matter.
        daily.push_back(reeds->GetGatherBase());
    }
    EXPECT_EQ(start, 40.f);
    // From 40 with 20 a day: 60, 80, 100. The fourth day would give 120 but stays at the ceiling
    // of 100.
    EXPECT_EQ(daily, (std::vector<float>{60.f, 80.f, 100.f, 100.f}));
    EXPECT_EQ(deposit->GetGatherBase(), 50.f);
}

TEST(Resources, AppearWhenMadeAndSwirlEvery160TicksOnlyWhenSwirly)
{
    TestWorld kit(TestWorld::ObjectsStart(16, 8));
    boost::shared_ptr<VGO> marsh = kit.Create("Marsh", "Miasma", 3, 3);
    auto reeds = boost::dynamic_pointer_cast<Resource>(kit.Create("Reeds", "Common", 6, 3));
    // Replaced by another non-empty word, so the test shows that the value itself is compared and
    // that having some animation is not enough.
    reeds->m_animate = "Wobbly";
    EXPECT_EQ(marsh->GetAnimateQueue().size(), 40u); // the appearance
    EXPECT_EQ(reeds->GetAnimateQueue().size(), 40u);
    // The update plays the queue down; a swirl shows as the queue growing again.
    std::vector<int> swirls;
    std::size_t marshFrames = marsh->GetAnimateQueue().size();
    std::size_t reedsFrames = reeds->GetAnimateQueue().size();
    for (int tick = 0; tick < 480; ++tick) {
        marsh->Update();
        reeds->Update();
        // Only growth against the previous tick counts, because a queue that is merely being
        // played can stay equal or shrink.
        if (marsh->GetAnimateQueue().size() > marshFrames)
            swirls.push_back(tick);
        EXPECT_LE(reeds->GetAnimateQueue().size(), reedsFrames);
        marshFrames = marsh->GetAnimateQueue().size();
        reedsFrames = reeds->GetAnimateQueue().size();
        kit.Clock().Tick();
    }
    // 480 ticks hold three periods of 160. The first swirl may fall on any phase, so only the
    // distances between swirls are fixed.
    ASSERT_EQ(swirls.size(), 3u);
    EXPECT_EQ(swirls[1] - swirls[0], 160);
    EXPECT_EQ(swirls[2] - swirls[1], 160);
}
