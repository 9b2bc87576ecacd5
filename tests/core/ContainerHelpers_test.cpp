/*
 * Checks the container helpers on small hand-made lists: the search for the closest object, taking
 * out shared values, indexing that wraps around, membership and appending. The search cases
 * compare pointers, so they tell apart two objects at the same distance. Each of them also reads
 * the log from a fresh work directory, since a search without a result is expected to leave a line
 * there and a successful one none.
 */
#include "core/ContainerHelpers.h"
#include "core/ObjInfo.h"
#include "objects/core/VGO.h"

#include "support/TempWorkDir.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace {

using ObjPtr = boost::shared_ptr<VGO>;

// The object is made directly and given only a position, which is all these searches need of it.
ObjPtr At(int column, int row)
{
    auto object = boost::make_shared<VGO>();
    object->SetObjPos(column, row);
    return object;
}

} // namespace

TEST(ContainerHelpers, FindClosestObject)
{
    // Seen from (0, 0), a and b are both at 5, diagonal at 1.41 and straight at 1. The last three
    // lie around the limit of 10000.
    const ObjPtr a = At(3, 4), b = At(4, 3), diagonal = At(1, 1), straight = At(1, 0),
                 edge = At(10000, 0), beyond = At(10001, 0), far = At(10000, 100);
    struct Case {
        const char* what;
        std::list<ObjPtr> objects;
        ObjPtr expected;
    };
    const Case cases[] = {
        {"a tie goes to the later object", {a, b}, b},
        {"the order decides, not the object", {b, a}, a},
        {"the distance is truncated: (1,1) is at 1", {diagonal, straight}, straight},
        {"truncation, other order", {straight, diagonal}, diagonal},
        {"nearer beats later", {a, diagonal, b}, diagonal},
        {"exactly 10000 qualifies", {edge}, edge},
        {"10000.4 truncates to 10000", {far}, far},
        {"empty pointers are skipped", {ObjPtr(), a, ObjPtr()}, a},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps one case's log line from showing up in the next.
        testing_support::TempWorkDir dir;
        EXPECT_EQ(FindClosestObject(0, 0, c.objects), c.expected) << c.what;
        EXPECT_EQ(dir.ReadFile("log.txt"), "") << c.what;
    }

    // Three ways to have no candidate: no objects, one past the limit, and empty pointers alone.
    const std::list<ObjPtr> none[] = {{}, {beyond}, {ObjPtr(), ObjPtr()}};
    for (const auto& objects : none) {
        testing_support::TempWorkDir dir;
        EXPECT_EQ(FindClosestObject(0, 0, objects), ObjPtr());
        EXPECT_EQ(dir.ReadFile("log.txt"), "\nBest choice in object could not be found");
    }

    // Any container of shared pointers, and cells far apart without overflow.
    const std::vector<ObjPtr> vector = {At(-9999, -9999), At(60000, 60000)};
    testing_support::TempWorkDir dir;
    // The far object is 69999 cells away on each axis, and that squared is about 4.9 billion, more
    // than a 32-bit int holds. A wrapped sum could make it look near.
    EXPECT_EQ(FindClosestObject(-9999, -9999, vector), vector[0]);
}

TEST(ContainerHelpers, ExtractCommon)
{
    std::vector<int> source = {1, 2, 2, 3, 4};
    // Both 2s move out although 2 is asked for once, and the values left in source keep their
    // order.
    EXPECT_EQ(ExtractCommon({2, 3}, source), (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(source, (std::vector<int>{1, 4}));

    std::vector<int> untouched = {5, 6};
    EXPECT_TRUE(ExtractCommon({}, untouched).empty());
    EXPECT_EQ(untouched, (std::vector<int>{5, 6}));
}

TEST(ContainerHelpers, IndexWrapsAround)
{
    const std::list<ObjPtr> objects = {At(0, 0), At(1, 0), At(2, 0)};
    // 7 mod 3 is 1, the second object.
    EXPECT_EQ(ObjectAtIndex(objects, 7), *std::next(objects.begin()));
    EXPECT_EQ(ObjectAtIndex(objects, 0), objects.front());
    EXPECT_EQ(ObjectAtIndex(objects, 4294967295u), objects.front()); // 2^32 - 1 is divisible by 3
    // An empty container has no size to take the index by, so it must give an empty pointer
    // instead of dividing by zero.
    EXPECT_EQ(ObjectAtIndex(std::list<ObjPtr>(), 5), ObjPtr());

    const std::vector<std::string> names = {"Ana", "Bo"};
    EXPECT_EQ(StringAtIndex(names, 3), "Bo");
    EXPECT_EQ(StringAtIndex({}, 3), "");
}

TEST(ContainerHelpers, ContainsAndAppend)
{
    ObjInfo halfTwig("Wood", "Twig");
    halfTwig.m_chance = 0.5f;
    const std::list<ObjInfo> kinds = {ObjInfo("Chunk", "Flint"), ObjInfo("Wood", "Twig")};
    EXPECT_TRUE(Contains(kinds, halfTwig)) << "whatever its chance";
    EXPECT_FALSE(Contains(kinds, ObjInfo("Wood", "")));
    EXPECT_TRUE(Contains(std::vector<ObjInfo>(kinds.begin(), kinds.end()), halfTwig));
    EXPECT_TRUE(Contains(std::vector<sf::Vector2i>{{1, 2}, {3, 4}}, sf::Vector2i(3, 4)));
    // The coordinates are compared in order, so (1, 2) does not match (2, 1).
    EXPECT_FALSE(Contains(std::vector<sf::Vector2i>{{1, 2}}, sf::Vector2i(2, 1)));
    EXPECT_TRUE(Contains(std::vector<int>{4, 5}, 5));
    EXPECT_FALSE(Contains(std::vector<int>(), 5));
    EXPECT_TRUE(Contains(std::vector<std::string>{"River"}, std::string("River")));
    EXPECT_TRUE(ContainsString({"Cough", "Fever"}, "Fever"));
    EXPECT_FALSE(ContainsString({}, "Fever"));

    std::vector<int> ids = {1, 2};
    AppendVector(ids, std::vector<int>{3, 1});
    // Appending keeps duplicates: the 1 already present is added again at the end.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 1}));
}
