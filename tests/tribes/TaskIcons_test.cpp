#include "tribes/TaskKit.h"

#include "core/HexGeometry.h"

#include <gtest/gtest.h>

using tasks_test::TaskKit;

namespace {

std::vector<int> IconObjects(const TaskManager& tasks)
{
    std::vector<int> ids;
    for (const TaskIcon& icon : tasks.GetIcons())
        ids.push_back(icon.objectID);
    return ids;
}

} // namespace

// A task's query shows a faint green bar from each reserved material to the task's cell: built
// at width 4, placed at the standard 8 by the next running tick, replaced by another task's
// query and gone when the query closes.
TEST(TaskIcons, BuildMoveReplaceClear)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto craft = kit.Filed(TaskState::eCraft, 5, 5);
    const auto a = kit.Obj("Wood", "Twig", 3, 5);
    const auto b = kit.Obj("Wood", "Twig", 7, 5);
    const auto gone = kit.Obj("Wood", "Twig", 7, 6);
    for (const auto& object : {a, b, gone})
        craft->AddMaterial(object->m_id, kit.Gom());
    gone->m_reservedTaskID = -1; // leaves without touching the task
    kit.Gom().RemoveObject(gone->m_id);
    kit.Gom().ProcessRemovals();

    tasks.ClearIcons();
    tasks.RebuildIcons(craft->m_id);
    EXPECT_EQ(IconObjects(tasks), (std::vector<int>{a->m_id, b->m_id}));
    for (const TaskIcon& icon : tasks.GetIcons()) {
        EXPECT_EQ(icon.arrow.GetFillColor(), sf::Color(0, 255, 33, 63));
        EXPECT_EQ(icon.arrow.GetShape().getSize().x, 4.f);
        EXPECT_EQ(icon.arrow.GetOrigin(), TileToPixel(5, 5));
        // The bar starts at the middle of the task cell's quad.
        EXPECT_EQ(icon.arrow.GetShape().getPosition(), TileToPixel(5, 5) + sf::Vector2f(40, 40));
    }
    EXPECT_EQ(tasks.GetIcons()[0].arrow.GetTarget(), a->GetAnimate().GetDrawPos());

    // The material moves; the running tick follows it at width 8.
    a->m_pos = sf::Vector2i(2, 5);
    tasks.UpdateIcons();
    EXPECT_EQ(tasks.GetIcons()[0].arrow.GetTarget(), a->GetAnimate().GetDrawPos());
    EXPECT_EQ(tasks.GetIcons()[0].arrow.GetShape().getSize().x, 8.f);

    const auto other = kit.Filed(TaskState::eCraft, 9, 9);
    const auto c = kit.Obj("Wood", "Twig", 9, 8);
    other->AddMaterial(c->m_id, kit.Gom());
    tasks.ClearIcons();
    tasks.RebuildIcons(other->m_id);
    EXPECT_EQ(IconObjects(tasks), std::vector<int>{c->m_id});
    tasks.ClearIcons();
    EXPECT_TRUE(tasks.GetIcons().empty());
    tasks.RebuildIcons(12345);
    EXPECT_TRUE(tasks.GetIcons().empty());
}
