// The main thread toggles the goal trees, copies their texts and reads the types the panels
// show, as the debug key, the object draw and the panels do, and gives combat orders as the
// input and the map menu do, while the logic thread runs the brains: members carrying out their
// orders and fighting, animals fighting and fleeing, a herd leaving the map, creatures coming
// and going.

#include "AiKit.h"

#include "core/GlobalLocks.h"
#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <list>
#include <thread>
#include <vector>

namespace ai_test {
namespace {

// One command of the player's in turn: a move with Shift, a move alone, an attack on a bear, or
// the last order taken back.
void GiveOrders(AiKit& kit, int pass)
{
    CombatSelection& selection = kit.Gom().m_combatSelection;
    const int column = pass * 7 % kit.Width(), row = pass * 3 % kit.Height();
    switch (pass % 4) {
    case 0:
        selection.OrderMove(column, row);
        break;
    case 1:
        selection.CancelOrders();
        selection.OrderMove(column, row);
        break;
    case 2: {
        boost::shared_ptr<VGO> target;
        {
            const std::lock_guard<std::recursive_mutex> lock(GOM::GetMutex());
            const std::list<int> ids = kit.Gom().GetAnimalIDs();
            if (!ids.empty())
                target = kit.Gom().GetObject(*std::next(ids.begin(), pass % ids.size()));
        }
        if (target && target->m_category != ObjType::eHuman)
            selection.OrderAttack(target);
        break;
    }
    default:
        selection.UndoLastOrder();
        break;
    }
}

// Each member's orders and arrows read under one hold, as the goal and the draw see them.
bool AllOrdersHaveArrows(AiKit& kit, const std::vector<int>& members)
{
    for (int id : members) {
        const boost::shared_ptr<VGO> object = kit.Gom().GetObject(id);
        const auto* member = dynamic_cast<const Human*>(object.get());
        if (member == nullptr)
            continue;
        const auto hold = member->m_dCombatMod.Lock();
        if (member->m_dCombatMod.GetOrders().size() != member->m_dCombatMod.GetArrows().size())
            return false;
    }
    return true;
}

TEST(AiBrainThreads, PanelsAndTheDebugTextReadBrainsWhileTheLogicThreadRunsThem)
{
    AiKit kit;
    for (int i = 0; i < 50; ++i)
        kit.Make("Bear", i % 2 == 0 ? "Brown" : "Black", i % 16, (i / 16) * 2);
    // Members in combat mode among the bears, warriors and others, all selected.
    CombatSelection& selection = kit.Gom().m_combatSelection;
    std::vector<int> members;
    for (int i = 0; i < 6; ++i) {
        const boost::shared_ptr<Human> member = kit.Member(1 + 2 * i, 1 + 2 * (i % 3));
        if (i % 2 == 1)
            member->m_career.RemoveProfession(Profession::eWarrior);
        selection.Select(member->m_id);
        members.push_back(member->m_id);
    }
    selection.SetActive(true);
    // A herd on its way off the map.
    for (const boost::shared_ptr<Mammal>& animal : kit.Herd(6, 5, 4)) {
        animal->GetBrain()->RemoveAllSubgoals();
        animal->GetBrain()->AddGoalMigrate();
    }
    for (int id : kit.Gom().GetAnimalIDs())
        dynamic_cast<Animal&>(*kit.Gom().GetObject(id)).GetBrain()->SetShowDebug(true);
    // What the panels read follows the orders: after a move across the map and one tick, every
    // member shows its direct combat on top. Checked before the run: during it an order may be
    // taken back or carried out, and the bears kill the members, before any one read.
    selection.OrderMove(kit.Width() - 1, kit.Height() - 1);
    kit.Tick();
    for (int id : members) {
        const auto* member = dynamic_cast<const Human*>(kit.Gom().GetObject(id).get());
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->GetBrain()->GetPublishedTopType(), GoalType::eDirectCombat) << id;
    }
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;

    std::thread logic([&] {
        for (int tick = 1; tick <= 300; ++tick) {
            if (tick == 150)
                readerCame = handshake.AwaitReader();
            if (tick % 20 == 0) {
                const std::list<int> ids = kit.Gom().GetAnimalIDs();
                kit.Gom().RemoveObject(ids.front());
                kit.Make("Bear", "Brown", tick % 16, 7);
            }
            kit.Tick();
        }
        done = true;
    });

    int reads = 0;
    bool valid = true;
    bool paired = true; // every member with as many arrows as orders
    for (int pass = 0; !done; ++pass) {
        GiveOrders(kit, pass);
        paired = paired && AllOrdersHaveArrows(kit, members);
        std::vector<GoalThink::DebugText> texts;
        {
            const std::lock_guard<std::recursive_mutex> lock(GOM::GetMutex());
            for (int id : kit.Gom().GetAnimalIDs()) {
                const auto* animal = dynamic_cast<const Animal*>(kit.Gom().GetObject(id).get());
                GoalThink* brain = animal != nullptr ? animal->GetBrain() : nullptr;
                if (brain == nullptr)
                    continue;
                brain->SetShowDebug(pass % 2 == 0);
                texts.push_back(brain->CopyDebugText());
                const int top = brain->GetPublishedTopType();
                const int front = brain->GetPublishedFrontType();
                valid = valid && top >= 0 && top <= 57 && front >= 0 && front <= 57;
                ++reads;
            }
        }
        for (const GoalThink::DebugText& text : texts)
            valid = valid && (text.text.empty() || text.text.rfind("-Thinking\n", 0) == 0);
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never read while the brains ran";
    EXPECT_TRUE(valid);
    EXPECT_TRUE(paired);
    EXPECT_TRUE(AllOrdersHaveArrows(kit, members));
    EXPECT_GT(reads, 0);
}

} // namespace
} // namespace ai_test
