// Timed steps: the time spent, shown as progress, then the action once: eating, drinking from
// the ground or a waterskin, filling a waterskin and boiling its water.

#include "AiKit.h"

#include "ai/goals/GoalBoilAqua.h"
#include "ai/goals/GoalDrinkFromWaterskin.h"
#include "ai/goals/GoalUseInHands.h"
#include "ai/goals/GoalUseOnTop.h"
#include "ai/goals/GoalUseWater.h"
#include "core/RandGen.h"
#include "objects/items/Storage.h"
#include "support/PathSteps.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

// The member is set up by its default initialiser, which runs after the AiKit base is built and
// before the constructor body, so the body can already dereference it. It stands on (5, 4): the
// tests lay food on that cell and put water or a fire on its neighbours.
struct UseKit : AiKit {
    UseKit() { PursueNothing(*member); }
    boost::shared_ptr<Human> member = Member(5, 4);
    boost::shared_ptr<Storage> Waterskin(int water, bool clean)
    {
        return AiKit::Waterskin(*member, water, clean);
    }
    bool Exists(int id) { return static_cast<bool>(Gom().GetObject(id)); }
    // A test's own shared_ptr outlives the removal, so its m_id stays readable, while a goal given
    // only the id has to look up an object that is gone.
    void Vanish(int id)
    {
        Gom().RemoveObject(id);
        Run(1);
    }
};

TEST(AiUse, EatingActsOnTheCallAfterItsDuration)
{
    // Durations 0 and -5 both give calls = 0: the loop is skipped, nothing divides by the
    // duration, and the very first Process must complete the meal.
    for (int duration : {90, 0, -5}) {
        UseKit kit;
        const boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 5, 4);
        const int hungerRev = static_cast<int>(berries->ReadStat("stats", "hungerRev"));
        kit.member->m_needs.m_food = 20.f;
        GoalUseOnTop eat(kit.member, berries->m_id, duration);
        eat.SetSound("sfxEating2");
        const int calls = std::max(duration, 0);
        for (int k = 1; k <= calls; ++k) {
            ASSERT_EQ(eat.Process(), eActive) << k;
            // Progress is expected in whole percent, because the integer division truncates: call
            // 50 of 90 gives 5000 / 90 = 55. Call 90 already shows 100 but is still active; the
            // meal comes on call 91.
            EXPECT_FLOAT_EQ(kit.member->GetProgressFraction() * 100.f,
                            static_cast<float>(k * 100 / duration))
                << k;
        }
        EXPECT_EQ(eat.Process(), eCompleted) << duration;
        kit.Run(1);
        EXPECT_FLOAT_EQ(kit.member->m_needs.m_food, 20.f + hungerRev) << duration;
        EXPECT_FALSE(kit.Exists(berries->m_id)) << duration;
    }
}

TEST(AiUse, EatingWaitsForTheWalkAndFailsOnlyAtTheEnd)
{
    {
        // Still walking on the 91st call: the meal waits for the walk's end.
        UseKit kit;
        const boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 5, 4);
        GoalUseOnTop eat(kit.member, berries->m_id, 90);
        sf::Vector2i end;
        // ArrivalsOf also fills in end, which BuildPath takes as its destination, so this call has
        // to come first.
        const std::vector<int> arrivals = testing_support::ArrivalsOf(
            kit.Width(), kit.Height(), {5, 4}, testing_support::AlongRow(5, 8), end);
        kit.member->m_pathfinder.BuildPath(5, 4, end.x, end.y, arrivals, 0);
        ASSERT_FALSE(kit.member->m_pathfinder.IsPathEmpty());
        // 120 calls are well past the duration of 90, so only the path can be holding the meal
        // back. Once it is cleared, a single call is enough, as the time is already spent.
        EXPECT_EQ(AiKit::Drive(eat, 120), eActive);
        kit.member->m_pathfinder.ClearPath();
        EXPECT_EQ(eat.Process(), eCompleted);
    }
    {
        // Food gone meanwhile: active to the end of the duration, then failed.
        UseKit kit;
        const boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 5, 4);
        GoalUseOnTop eat(kit.member, berries->m_id, 90);
        eat.Process();
        kit.Vanish(berries->m_id);
        // One call before the berries vanish and 89 after make up the 90 timed calls; the 91st,
        // which would eat, is the one that fails.
        EXPECT_EQ(AiKit::Drive(eat, 89), eActive);
        EXPECT_EQ(eat.Process(), eFailed);
    }
    {
        UseKit kit;
        // With duration 0 the first call is already the acting one, so the unset id of -1 is met
        // at once and must be logged exactly once.
        GoalUseOnTop eat(kit.member, -1, 0);
        EXPECT_EQ(eat.Process(), eFailed);
        EXPECT_EQ(
            CountLines(kit.Log(), "ERROR: ObjID not set goaluseontop: " + kit.member->GetName()),
            1);
    }
}

TEST(AiUse, DrinkingFromTheGroundTakesOneUnit)
{
    struct Row {
        const char* what;
        sf::Vector2i wet; // (-1, -1) for a dry place
        float gain;
    };
    const Row rows[] = {
        {"own cell", {5, 4}, 50.f}, {"a neighbour", {6, 4}, 50.f}, {"dry", {-1, -1}, 0.f}};
    for (const Row& row : rows) {
        UseKit kit;
        // The dry row's x of -1 skips both the pouring here and the check of the water left below.
        if (row.wet.x >= 0)
            kit.Map().m_waterLayer.AddWater(row.wet.x, row.wet.y, 3);
        kit.member->m_needs.m_water = 10.f;
        GoalUseWater drink(kit.member, 90);
        // A dry place still completes the goal; only the gain is missing. The limit of 200 leaves
        // room for the 90 timed calls and the drink itself.
        EXPECT_EQ(AiKit::Drive(drink, 200), eCompleted) << row.what;
        EXPECT_FLOAT_EQ(kit.member->m_needs.m_water, 10.f + row.gain) << row.what;
        if (row.wet.x >= 0) {
            // Of the 3 units poured one is drunk, from whichever cell held them, and it raises the
            // need from 10 to 60.
            EXPECT_EQ(kit.Map().m_waterLayer.GetWater(row.wet.x, row.wet.y), 2) << row.what;
        }
    }
}

// The fill rule written out: each try draws once and takes the neighbour at draw mod the
// neighbours left; one with more than 1 unit gives what fits.
struct Fill {
    int aqua;
    bool clean;
    // Keyed by a pair because sf::Vector2i has no operator< for a map to order by.
    std::map<std::pair<int, int>, int> water;
    int draws = 0;
};
// The generator comes by value and the water is copied into fill, so working out the forecast
// neither advances the kit's draws nor changes its map. The goal then starts from the same state.
Fill FillByRule(UseKit& kit, RandUnit draws, int aqua, int maxAqua, bool clean)
{
    Fill fill{aqua, clean, {}};
    std::vector<sf::Vector2i> cells = kit.Map().GetNeighbourCells(5, 4);
    for (const sf::Vector2i& c : cells)
        fill.water[{c.x, c.y}] = kit.Map().m_waterLayer.GetWater(c.x, c.y);
    while (fill.aqua < maxAqua && !cells.empty()) {
        // With six neighbours left a draw of 20 picks index 2; the next draw is taken mod 5, since
        // a tried cell is erased whether it gave water or not.
        const std::size_t i = static_cast<std::size_t>(draws.Next()) % cells.size();
        ++fill.draws;
        int& water = fill.water[{cells[i].x, cells[i].y}];
        // A cell with 1 unit gives nothing, yet one with more may be emptied: 6 units with room
        // for 10 leaves 0, while 30 leaves 20.
        if (water > 1) {
            const int taken = std::min(water, maxAqua - fill.aqua);
            fill.aqua += taken;
            water -= taken;
            // The last cell that gave water decides whether the whole skin is clean; if none gave,
            // the flag passed in stays.
            fill.clean = kit.Map().m_waterLayer.IsWaterSource(cells[i].x, cells[i].y);
        }
        cells.erase(cells.begin() + static_cast<long>(i));
    }
    return fill;
}

TEST(AiUse, FillingTakesFromRandomNeighboursUntilFull)
{
    struct Row {
        const char* what;
        // One value is read for each neighbour of (5, 4), so a row must not be shorter than that
        // list.
        std::vector<int> water; // on the neighbours, in their list order
        int aqua;
    };
    const Row rows[] = {
        {"plenty in one", {0, 0, 30, 0, 0, 0}, 0},
        {"a little each", {3, 4, 2, 5, 1, 6}, 0},
        {"only damp", {1, 1, 1, 1, 1, 1}, 2},
        {"almost full", {9, 9, 9, 9, 9, 9}, 9},
    };
    for (const Row& row : rows) {
        UseKit kit;
        const std::vector<sf::Vector2i> cells = kit.Map().GetNeighbourCells(5, 4);
        for (std::size_t i = 0; i < cells.size(); ++i)
            kit.Map().m_waterLayer.AddWater(cells[i].x, cells[i].y, row.water[i]);
        const boost::shared_ptr<Storage> skin = kit.Waterskin(row.aqua, true);
        skin->m_maxAqua = 10; // the rows fill a skin of 10, whatever the sheet gives
        // The forecast must be made before Process, which takes water from the map and uses up
        // draws.
        const Fill expected = FillByRule(kit, kit.Rand().m_objRand, row.aqua, 10, true);
        const int before = kit.Rand().m_objRand.GetCalls();
        GoalUseWater fill(kit.member, 0, skin->m_id);
        EXPECT_EQ(fill.Process(), eCompleted) << row.what;
        EXPECT_EQ(skin->m_aqua, expected.aqua) << row.what;
        EXPECT_EQ(skin->m_cleanWater, expected.clean) << row.what;
        // The count of draws shows when the goal stops: a skin at 9 of 10 is full after one try,
        // while all-damp neighbours cost six draws for nothing.
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - before, expected.draws) << row.what;
        for (const sf::Vector2i& c : cells)
            EXPECT_EQ(kit.Map().m_waterLayer.GetWater(c.x, c.y), (expected.water.at({c.x, c.y})))
                << row.what;
    }
}

TEST(AiUse, WaterskinDrinkingAndBoiling)
{
    {
        UseKit kit;
        const boost::shared_ptr<Storage> skin = kit.Waterskin(3, false);
        kit.member->m_needs.m_water = 10.f;
        // Unclean water quenches as much as the ground water above: one unit again adds 50.
        GoalDrinkFromWaterskin drink(kit.member, 90, skin->m_id);
        EXPECT_EQ(AiKit::Drive(drink, 100), eCompleted);
        EXPECT_EQ(skin->m_aqua, 2);
        EXPECT_FLOAT_EQ(kit.member->m_needs.m_water, 60.f);
    }
    {
        // Gone or dry, the waterskin fails the drink rather than holding the member for good.
        UseKit kit;
        const boost::shared_ptr<Storage> dry = kit.Waterskin(0, false);
        GoalDrinkFromWaterskin fromDry(kit.member, 0, dry->m_id);
        EXPECT_EQ(fromDry.Process(), eFailed);
        const boost::shared_ptr<Storage> gone = kit.Waterskin(4, false);
        GoalDrinkFromWaterskin fromGone(kit.member, 0, gone->m_id);
        // The goal is built while the skin still exists, so the loss is met in Process and not in
        // the constructor.
        kit.Vanish(gone->m_id);
        EXPECT_EQ(fromGone.Process(), eFailed);
    }
    {
        UseKit kit;
        const boost::shared_ptr<Storage> skin = kit.Waterskin(5, false);
        GoalBoilAqua noFire(kit.member, 0, skin->m_id);
        // A missing fire gives eEpicFailed, a different result from the eFailed of a missing
        // waterskin below.
        EXPECT_EQ(noFire.Process(), eEpicFailed);
        EXPECT_EQ(CountLines(kit.Log(), "Cannot boil water, fire is gone"), 1);
        ASSERT_TRUE(kit.Create("Fire", "Camp", 6, 4));
        GoalBoilAqua boil(kit.member, 120, skin->m_id);
        EXPECT_EQ(AiKit::Drive(boil, 200), eCompleted);
        EXPECT_TRUE(skin->m_cleanWater);
        EXPECT_EQ(kit.member->GetThoughts().back().GetText(), "Water cleaned");
        GoalBoilAqua boilGone(kit.member, 0, skin->m_id);
        kit.Vanish(skin->m_id);
        // A fire is put beside the member again, so that the missing skin is what ends this goal.
        ASSERT_TRUE(kit.Create("Fire", "Camp", 4, 4));
        EXPECT_EQ(boilGone.Process(), eFailed);
    }
}

TEST(AiUse, AHeldItemThatIsGoneFails)
{
    UseKit kit;
    const boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 5, 4);
    // Duration 0 makes the first call the acting one, and the berries vanish between the goal's
    // construction and that call.
    GoalUseInHands use(kit.member, berries->m_id, 0);
    kit.Vanish(berries->m_id);
    EXPECT_EQ(use.Process(), eFailed);
}

} // namespace
} // namespace ai_test
