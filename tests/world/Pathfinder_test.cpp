/*
 * Checks a creature's stored path through its whole life: built from a grid of arrival directions,
 * read and popped step by step, cleared or reset, and saved and loaded as text. A path is a list
 * of directions with the first step at the back, so the walking code reads the back and then pops
 * it. Beside the list stand a target cell and a step flag, which clearing, resetting and loading
 * each have to leave in a known state. The tests get their creature from a small helper that
 * registers it with the world and undoes its own part at scope end.
 */
#include "support/TestWorld.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "creatures/Mammal.h"
#include "support/ArchiveText.h"
#include "support/PathSteps.h"

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <sstream>

using namespace testing_support;

namespace {

// A creature registered in the kit's object manager, its path owned.
struct Walker {
    boost::shared_ptr<Animal> animal = boost::make_shared<Mammal>();

    explicit Walker(TestWorld& kit)
    {
        kit.Gom().AddObject(animal);
        animal->m_ownPtr = animal;
        animal->InitPtrs(kit.Ptrs());
    }
    // Clears the animal's pointer to itself, so that it cannot keep the animal alive. The object
    // manager's entry stays until its removals are processed.
    ~Walker()
    {
        animal->Remove();
        animal->m_ownPtr.reset();
    }
    Pathfinder& Path() { return animal->m_pathfinder; }
};

// Tests list directions in walking order, while a path holds them from the target back: {3, 3, 4}
// becomes 4 3 3.
std::list<int> Reversed(const std::vector<int>& dirs)
{
    return std::list<int>(dirs.rbegin(), dirs.rend());
}

} // namespace

TEST(Pathfinder, BuildPathWalksBackAndDropsTheLastSteps)
{
    TestWorld kit(TestWorld::MapStart(12, 8));
    Walker walker(kit);
    // Both column parities, every direction.
    const std::vector<int> dirs = {3, 3, 2, 1, 2, 3, 4, 4, 5, 0};
    const sf::Vector2i start(4, 3);
    sf::Vector2i end;
    const std::vector<int> arrivals = ArrivalsOf(12, 8, start, dirs, end);

    struct Case {
        // Steps cut off at the target's end, which is the front of the list. With ten steps, a
        // drop of 10 takes exactly all of them and 50 asks for more than there are; both give an
        // empty path.
        int drop;
        std::list<int> path;
    };
    std::list<int> all = Reversed(dirs);
    std::list<int> lessOne = all;
    lessOne.pop_front();
    for (const Case& c : {Case{0, all}, Case{1, lessOne}, Case{10, {}}, Case{50, {}}}) {
        walker.Path().BuildPath(start.x, start.y, end.x, end.y, arrivals, c.drop);
        EXPECT_EQ(walker.Path().GetPath(), c.path) << "drop " << c.drop;
    }

    // Walking the path from the back leads from the start to the target.
    walker.Path().BuildPath(start.x, start.y, end.x, end.y, arrivals, 0);
    sf::Vector2i at = start;
    while (!walker.Path().IsPathEmpty()) {
        const int d = walker.Path().GetPathBack();
        at = Neighbour(at, d);
        walker.Path().PopPathBack();
    }
    EXPECT_EQ(at, end);

    // The start itself: an empty path.
    walker.Path().BuildPath(start.x, start.y, start.x, start.y, arrivals, 0);
    EXPECT_TRUE(walker.Path().IsPathEmpty());
}

TEST(Pathfinder, EmptyPathAndStepFlag)
{
    TestWorld kit(TestWorld::MapStart(4, 4));
    Pathfinder path;
    EXPECT_EQ(path.GetPathBack(), -1);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: GetPathBack no path to get"), 1);
    path.PopPathBack(); // nothing to pop
    EXPECT_TRUE(path.GetState());
    EXPECT_EQ(path.GetTarget(), sf::Vector2i(-1, -1));

    // The goal ends while the motor has a step from the path under way: the completing step
    // pops nothing and takes the flag back.
    Walker walker(kit);
    sf::Vector2i end;
    const std::vector<int> arrivals = ArrivalsOf(4, 4, {0, 0}, {3, 4}, end);
    walker.Path().BuildPath(0, 0, end.x, end.y, arrivals, 0);
    ASSERT_EQ(walker.Path().GetPathBack(), 3);
    walker.Path().SetState(false);
    walker.Path().ClearPath();
    if (walker.Path().GetState())
        walker.Path().PopPathBack();
    else
        walker.Path().SetState(true);
    EXPECT_TRUE(walker.Path().IsPathEmpty());
    EXPECT_TRUE(walker.Path().GetState());

    walker.Path().SetTarget(3, 2);
    walker.Path().SetState(false);
    // Flag and target were both moved off their initial values above, so Reset has something to
    // undo.
    walker.Path().Reset();
    EXPECT_TRUE(walker.Path().GetState());
    EXPECT_EQ(walker.Path().GetTarget(), sf::Vector2i(-1, -1));
}

TEST(Pathfinder, OwnerIsReleasedOnRemoval)
{
    TestWorld kit(TestWorld::MapStart(4, 4));
    boost::weak_ptr<Animal> gone;
    {
        Walker walker(kit);
        EXPECT_EQ(walker.Path().GetOwner(), walker.animal);
        gone = walker.animal;
    }
    // The walker is gone by now, so lock() yields an animal only because the manager still holds
    // it; processing the removal must drop that last reference.
    kit.Gom().RemoveObject(gone.lock()->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_TRUE(gone.expired());
}

TEST(Pathfinder, SaveAndLoad)
{
    TestWorld kit(TestWorld::MapStart(4, 4));
    sf::Vector2i end;
    Walker walker(kit);
    const std::vector<int> arrivals = ArrivalsOf(4, 4, {0, 1}, {3, 3, 4}, end);
    walker.Path().BuildPath(0, 1, end.x, end.y, arrivals, 0);
    // The target lies outside the 4 by 4 map and must still come back unchanged.
    walker.Path().SetTarget(7, 9);
    walker.Path().SetState(false);

    Pathfinder loaded;
    const std::string text = SaveToText(walker.Path());
    LoadFromText(text, loaded);
    EXPECT_EQ(loaded.GetTarget(), sf::Vector2i(7, 9));
    EXPECT_EQ(loaded.GetPath(), walker.Path().GetPath());
    EXPECT_FALSE(loaded.GetState());
    EXPECT_FALSE(loaded.GetOwner());

    // The list is written as its count, the item version and the items: "3 0 4 3 3".
    std::string bad = text;
    const std::size_t list = bad.find(" 3 0 4 3 3 ");
    ASSERT_NE(list, std::string::npos) << text;
    // The 6 is one past the last direction, 5. A single bad item discards the whole list, while
    // target and flag are still loaded.
    bad.replace(list, 11, " 3 0 4 6 3 ");
    Pathfinder damaged;
    LoadFromText(bad, damaged);
    EXPECT_TRUE(damaged.IsPathEmpty());
    EXPECT_EQ(damaged.GetTarget(), sf::Vector2i(7, 9));
    EXPECT_FALSE(damaged.GetState());
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Saved path holds a bad direction"), 1);
}
