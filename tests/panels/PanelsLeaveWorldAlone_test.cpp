// Looking changes nothing: the saved objects and tasks are the same after every query window has
// been open on every tab for a few passes.

#include "QueryKit.h"

#include "support/ArchiveText.h"

#include "tribes/Task.h"
#include "tribes/TaskManager.h"

#include <gtest/gtest.h>

using namespace query_test;

TEST(PanelsLeaveWorldAlone, SavesAreTheSameAfterEveryWindowWasOpen)
{
    QueryKit k;
    const auto member = k.Member(5, 5);
    // The thought, the bruise and the bleeding give the member's tabs something to show, so that
    // they are not opened on empty lists.
    member->AddThought("Hungry", "Needs food", false, true, false, Thought::eFeeling);
    member->m_body.m_parts[BodyPart::eLeftHand].AddBruise(20);
    member->m_bleeding = 12;
    const auto fire = k.world.Create("Fire", "Camp", 4, 4);
    const auto deer = k.world.Create("Carcass", "Deer", 6, 6);
    const auto task = k.world.FileTask(TaskState::eExtract, 7, 7);
    // Objects and tasks are joined into one text, so a change in either makes the final comparison
    // fail.
    const auto save = [&k] {
        return testing_support::SaveToText(&k.world.Gom()) +
               testing_support::SaveToText(&k.world.Tasks());
    };
    // Taken only after all the set-up, which would otherwise count as a change.
    const std::string before = save();

    const auto look = [&k] {
        for (int i = 0; i < 3; ++i)
            k.PassAndFrame();
    };
    for (int tab : {0, 1, 2}) {
        // The tab is chosen before the window opens, so each opening starts on it.
        k.Bar().SetQueryTab(tab);
        k.Bar().OpenObjectQuery(member->m_id);
        look();
    }
    for (const auto& object : {fire, deer}) {
        k.Bar().OpenObjectQuery(object->m_id);
        look();
    }
    k.Bar().OpenGroundQuery(&k.world.Cell(4, 4));
    look();
    k.Bar().OpenTaskQuery(task);
    look();
    // Closed before the second save, so a change made by closing would be caught as well.
    k.Bar().CloseQueryPanel();
    EXPECT_EQ(save(), before);
}
