// The cell and task windows: exact line texts, lines that stay, missing materials, and a task
// that goes while its window is open.

#include "QueryKit.h"

#include "core/Conversions.h"
#include "objects/manager/GOM.h"
#include "shell/Options.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using namespace query_test;

TEST(QueryGround, LinesReadTheCellInTheOptionsUnits)
{
    for (const bool fahrenheit : {false, true}) {
        SCOPED_TRACE(fahrenheit);
        QueryKit k;
        Options options(0, 800, 600, 1, 1, 0.5f, 1.f, false, 0, false, false, fahrenheit, false,
                        true);
        // The world is given the address, so the options have to live as long as the frames that
        // read them.
        k.world.SetOptions(&options);
        // 20 degrees Celsius are 20 * 9 / 5 + 32 = 68 degrees Fahrenheit, the two readings
        // expected below.
        k.world.Map().m_weather.SetTemperature(12, 7, 20.f);
        // Must read as 55: the decimals are cut, where rounding would give 56.
        k.world.Map().m_weather.m_humidity = 55.9f;
        k.Bar().OpenGroundQuery(&k.world.Cell(12, 7));
        k.Frame();
        const QueryPanel& window = *k.Window();
        EXPECT_EQ(Value(window, "Location"), "12, 7");
        // The degree sign is the single byte B0. The literal is split after it because F and C are
        // hex digits too, and a hex escape takes in every hex digit that follows.
        EXPECT_EQ(Value(window, "Temp / Humidity"), std::string(fahrenheit ? "68\xB0"
                                                                             "F"
                                                                           : "20\xB0"
                                                                             "C") +
                                                        " / 55%");
        EXPECT_EQ(Labels(window).front(), "Location");
        // Only the closing x of the factor is checked, not its amount.
        EXPECT_EQ(Value(window, "Movement").back(), 'x');
    }
}

// "Extract available" keeps its last value once the ground is spent; the filter changes nothing.
TEST(QueryGround, ExtractionLineStaysOnceShown)
{
    QueryKit k;
    k.SetFilter(true);
    LayerGround& ground = k.world.Map().m_groundLayer;
    ground.SetExtractable(3, 3, 5);
    // Read back rather than taken as 5, so the test needs only an amount above zero.
    const int before = ground.GetExtractable(3, 3);
    ASSERT_GT(before, 0);
    k.Bar().OpenGroundQuery(&k.world.Cell(3, 3));
    k.Frame();
    EXPECT_EQ(Value(*k.Window(), "Extract available"), IntToString(before));
    // The window stays open over this change, so the next frame updates lines that are already
    // there.
    ground.SetExtractable(3, 3, 0);
    k.Frame();
    EXPECT_EQ(Value(*k.Window(), "Extract available"), IntToString(before));
    EXPECT_EQ(Value(*k.Window(), "Location"), "3, 3");
}

TEST(QueryTask, MissingMaterialsShowInRedUntilReserved)
{
    QueryKit k;
    const auto task = k.world.FileTask(TaskState::eCraft, 3, 9);
    task->AddRequiredMaterial(ObjInfo("Chunk", "Stone"));
    // The same kind is asked for twice on purpose: each entry needs its own object, so one stone
    // leaves one still missing.
    task->AddRequiredMaterial(ObjInfo("Chunk", "Stone"));
    task->AddRequiredMaterial(ObjInfo("Wood", ""));
    task->m_taskProgress = 40;
    const auto stone = k.world.Create("Chunk", "Stone", 3, 9);
    task->AddMaterial(stone->m_id, k.world.Gom());
    k.Bar().OpenTaskQuery(task);
    k.Frame();
    const QueryPanel& window = *k.Window();
    EXPECT_EQ(Value(window, "Progress"), "40 %");
    EXPECT_EQ(Value(window, "Position"), "(3, 9)");
    EXPECT_EQ(Value(window, "Materials found"), "1");
    EXPECT_EQ(Value(window, "Materials required"), "3");
    // Missing materials are keyed by the kind's description, as the label is the same for each of
    // them. Two missing pieces of one kind would therefore share a line.
    const std::string stoneKey = "IDMissing" + ObjInfo("Chunk", "Stone").GetDesc();
    // Required with an empty name above, but keyed and shown with the name "Any".
    const std::string anyWood = ObjInfo("Wood", "Any").GetDesc();
    ASSERT_NE(window.GetLines().Find(stoneKey), nullptr);
    EXPECT_EQ(window.GetLines().Find(stoneKey)->colour, sf::Color(204, 51, 51));
    EXPECT_EQ(window.GetLines().Find(stoneKey)->label, "Missing material");
    EXPECT_EQ(Value(window, "IDMissing" + anyWood), anyWood);

    const auto second = k.world.Create("Chunk", "Stone", 3, 9);
    task->AddMaterial(second->m_id, k.world.Gom());
    k.Frame();
    // The second stone fills the last entry of its kind, so that line goes, while the wood, with
    // nothing reserved for it, keeps its own.
    EXPECT_EQ(window.GetLines().Find(stoneKey), nullptr);
    EXPECT_NE(window.GetLines().Find("IDMissing" + anyWood), nullptr);
}

// The cancel goes to the logic thread; the window closes on the next frame,
// and a task gone meanwhile leaves the lines as they were.
TEST(QueryTask, CancelIsQueuedAndAVanishedTaskFreezesTheWindow)
{
    QueryKit k;
    const auto task = k.world.FileTask(TaskState::eExtract, 4, 4);
    k.Bar().OpenTaskQuery(task);
    QueryTask& window = dynamic_cast<QueryTask&>(*k.Window());
    EXPECT_EQ(ActionIds(window), std::vector<std::string>{"QPCancelTask"});
    k.Frame();
    const auto lines = Labels(window);
    // Removed directly while the window is open, so the window learns of it only when the next
    // frame looks the task up.
    k.world.Tasks().RemoveTaskByID(task->GetID());
    // Only the one frame that follows may add to the log, hence exactly one alert.
    k.world.ClearLog();
    k.Frame();
    EXPECT_EQ(Labels(window), lines);
    EXPECT_EQ(testing_support::CountLines(k.world.Log(), "ALERT: No task with ID"), 1);

    const auto other = k.world.FileTask(TaskState::eExtract, 6, 6);
    k.Bar().OpenTaskQuery(other);
    // The window is fetched again for the new task instead of using the earlier reference, which
    // was taken for the first one.
    dynamic_cast<QueryTask&>(*k.Window()).Cancel();
    // Still there, as the request waits for the logic pass. The pass then removes the task, and
    // the frame after it closes the window.
    EXPECT_TRUE(k.world.Tasks().GetTask(other->GetID()));
    k.PassAndFrame();
    EXPECT_FALSE(k.world.Tasks().GetTask(other->GetID()));
    EXPECT_FALSE(k.Bar().IsQueryPanelOpen());
}
