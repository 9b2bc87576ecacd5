/*
 * Checks the coarse grid of 16 by 16 cell squares that lists creatures by id, so that a search
 * near a cell reads only nearby squares. The first tests drive the grid directly; the last goes
 * through cells and objects, which must keep the lists in step as creatures are added, moved and
 * taken off.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

namespace {
bool Has(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

TEST(MapSegment, GridOfSixteenCellSquares)
{
    TestWorld kit(TestWorld::MapStart(64, 32));
    const MapSegmentM& segments = kit.Map().m_segments;
    EXPECT_EQ(segments.m_columns, 4);
    EXPECT_EQ(segments.m_rows, 2);
    EXPECT_EQ(segments.m_segmentList.size(), 8u);
    // Segments are stored row by row: index 5 with 4 columns is column 1, row 1, whose corner is
    // cell (16, 16).
    EXPECT_EQ(segments.m_segmentList[5].m_left, 16);
    EXPECT_EQ(segments.m_segmentList[5].m_top, 16);
    EXPECT_EQ(CountLines(kit.Log(), "SegmentDim: 4 2"), 1);

    kit.ClearLog();
    // GetSegment takes a column and row, not a cell. (9, 9) is outside the 4 by 2 grid and falls
    // back to the first segment with an alert.
    EXPECT_EQ(&kit.Map().m_segments.GetSegment(9, 9), &kit.Map().m_segments.m_segmentList[0]);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: MapSegment not accounted for: 9 9"), 1);
}

TEST(MapSegment, CreaturesAreListedOnceAndSeenFromNeighbouringSegments)
{
    TestWorld kit(TestWorld::MapStart(64, 32));
    MapSegmentM& segments = kit.Map().m_segments;
    segments.MoveAnimal(1, 1, 40);
    segments.MoveAnimal(2, 3, 40); // same segment
    EXPECT_EQ(segments.GetSegment(0, 0).m_animalIds, std::vector<int>{40});

    EXPECT_TRUE(Has(kit.Map().GetAnimalsNear(20, 5), 40));  // segment (1, 0)
    EXPECT_TRUE(Has(kit.Map().GetAnimalsNear(5, 20), 40));  // (0, 1)
    EXPECT_TRUE(Has(kit.Map().GetAnimalsNear(20, 20), 40)); // (1, 1)
    // Cell 40 is in column 2, two away from the creature's column 0, so it is out of reach.
    EXPECT_FALSE(Has(kit.Map().GetAnimalsNear(40, 5), 40)); // (2, 0)
    EXPECT_FALSE(Has(kit.Map().GetAnimalsNear(40, 20), 40));

    // The caller gives only the new cell, here segment (3, 1); the id must leave its old segment
    // without being told which that was.
    segments.MoveAnimal(50, 20, 40);
    EXPECT_TRUE(segments.GetSegment(0, 0).m_animalIds.empty());
    EXPECT_EQ(segments.GetSegment(3, 1).m_animalIds, std::vector<int>{40});
    // Removing an id that isn't listed leaves the others alone.
    segments.RemoveAnimal(41);
    EXPECT_EQ(segments.GetSegment(3, 1).m_animalIds, std::vector<int>{40});
    segments.RemoveAnimal(40);
    EXPECT_TRUE(segments.GetSegment(3, 1).m_animalIds.empty());
}

TEST(MapSegment, CellsKeepTheSegmentsOfCreaturesOnly)
{
    TestWorld kit(TestWorld::MapStart(64, 32));
    auto deer = kit.AddObject(3, 3, ObjType::eMammal, 2.f);
    auto stick = kit.AddObject(3, 3, ObjType::eWood, 1.f);
    EXPECT_FLOAT_EQ(kit.Cell(3, 3).GetVolumeUsed(), 1.f); // the creature adds no volume
    EXPECT_TRUE(Has(kit.Map().GetAnimalsNear(3, 3), deer->m_id));
    EXPECT_FALSE(Has(kit.Map().GetAnimalsNear(3, 3), stick->m_id));

    deer->PlaceOnCell(3, 3, 40, 20);
    EXPECT_FALSE(Has(kit.Map().GetAnimalsNear(3, 3), deer->m_id));
    EXPECT_TRUE(Has(kit.Map().GetAnimalsNear(40, 20), deer->m_id));
    EXPECT_EQ(kit.Cell(40, 20).CountAnimals(), 1);
    kit.Cell(40, 20).UnaddObject(deer->m_id);
    EXPECT_TRUE(kit.Map().GetAnimalsNear(40, 20).empty());
}
