// The player's combat commands on the main thread against the logic thread's fighting: the
// selection, the order queues and the fight links stay consistent under the combat lock.

#include "CreatureKit.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

using namespace creatures_test;

namespace {

// The member and hostile counts differ, so the index remainders below pair each member with more
// than one hostile as the passes go on.
constexpr int kMembers = 6;
constexpr int kHostiles = 4;
constexpr int kPasses = 150;

} // namespace

// The logic thread works through a fixed number of passes, while the main thread loops until it is
// told that they are over. Results that only one thread writes are plain variables, checked after
// the join; what both threads touch meanwhile is atomic or belongs to the game objects under test.
TEST(CombatThreadStress, CommandsAndFightingShareTheCombatStateSafely)
{
    CreatureKit kit(32, 16);
    GOM& gom = kit.Gom();
    CombatSelection& selection = gom.m_combatSelection;
    std::vector<boost::shared_ptr<Human>> members;
    std::vector<int> memberIDs;
    for (int i = 0; i < kMembers; ++i) {
        members.push_back(kit.Member(2 + 2 * i, 3));
        memberIDs.push_back(members.back()->m_id);
    }
    // The slots hold ids, not pointers, because the logic thread replaces bears while the main
    // thread reads the slots. An id read just before a replacement may name a bear that is already
    // gone.
    std::array<std::atomic<int>, kHostiles> hostiles;
    for (int i = 0; i < kHostiles; ++i)
        hostiles[i] = kit.Make("Bear", "Brown", 4 + 3 * i, 9)->m_id;
    selection.SetActive(true);

    testing_support::ReaderHandshake handshake;
    std::atomic<bool> done{false};
    std::atomic<bool> handshakeFailed{false};
    int ordersCarried = 0;
    std::thread logic([&] {
        for (int pass = 0; pass < kPasses; ++pass) {
            // At pass 50 of 150 the logic thread waits for the main thread, so the later passes
            // cannot all run before the first command is given.
            if (pass == kPasses / 3 && !handshake.AwaitReader())
                handshakeFailed = true;
            selection.Update();
            for (const boost::shared_ptr<Human>& member : members) {
                DCombatMod& orders = member->m_dCombatMod;
                // The direct-combat goal's test and use of the queue, under one hold.
                auto hold = orders.Lock();
                // If the hold were released between this test and the read of the cell, the main
                // thread could clear the queue in the gap and the order just seen would be
                // missing.
                if (orders.HasOrders()) {
                    const sf::Vector2i cell = orders.GetNextOrderPos();
                    EXPECT_NE(cell, sf::Vector2i(-1, -1));
                    orders.AssignTarget();
                    orders.IsOnAttackOrder();
                    orders.CompleteOrder();
                    ++ordersCarried;
                }
            }
            const int slot = pass % kHostiles;
            const boost::shared_ptr<VGO> target = gom.GetObject(hostiles[slot]);
            members[pass % kMembers]->m_fight.AttackFists(target);
            // Passes 9, 19, 29 and so on replace a bear, fifteen times in all. These passes fall
            // on slots 1 and 3 in turn, so slots 0 and 2 keep the ids they were given before the
            // threads started.
            if (pass % 10 == 9) {
                gom.RemoveObject(hostiles[slot]);
                gom.ProcessRemovals();
                hostiles[slot] = kit.Make("Bear", "Brown", 4 + 3 * slot, 9)->m_id;
            }
            gom.ProcessRemovals(); // the main thread's requests
        }
        done = true;
    });

    RandUnit menuUnit; // the main thread's own draws
    bool inStep = true;
    int round = 0;
    while (!done) {
        // The id is read once, so that the attack order, the engagement and the ordered target of
        // this round name the same bear even if its slot is rewritten meanwhile.
        const int target = hostiles[round % kHostiles];
        const boost::shared_ptr<Human>& member = members[round % kMembers];
        selection.Reselect(memberIDs);
        if (round % 2 == 0)
            selection.CancelOrders();
        selection.OrderMove(3 + round % 20, 5 + round % 8);
        selection.OrderAttack(gom.GetObject(target));
        selection.UndoLastOrder();
        selection.GetRandomSelected(menuUnit.Next());
        selection.Deselect(memberIDs[round % kMembers]);
        // The query panel's attack and disengage buttons.
        member->m_fight.Engage(target);
        member->m_fight.SetOrderedTarget(target);
        if (round % 3 == 0) {
            member->m_fight.Disengage();
            member->m_dCombatMod.ClearOrders();
        }
        // What a frame draws, copied.
        selection.GetMarkers();
        for (const boost::shared_ptr<Human>& drawn : members) {
            auto hold = drawn->m_dCombatMod.Lock();
            // Both sizes are read under one hold, since an order added or completed between the
            // two reads would look like a mismatch. One mismatch keeps the flag false for the rest
            // of the run.
            inStep = inStep && drawn->m_dCombatMod.GetOrders().size() ==
                                   drawn->m_dCombatMod.GetArrows().size();
        }
        handshake.ReaderPassed();
        ++round;
    }
    logic.join();
    EXPECT_FALSE(handshakeFailed);
    EXPECT_TRUE(inStep);
    EXPECT_GT(ordersCarried, 0) << "no order of the main thread's reached the logic thread";
    for (const boost::shared_ptr<Human>& member : members) {
        // A fight link has two ends: a member that targets a living creature must be in that
        // creature's list of attackers. Members without a target, or whose target is gone, have no
        // second end to check.
        const int target = member->m_fight.GetTargetID();
        auto creature = boost::dynamic_pointer_cast<Animal>(gom.GetObject(target));
        if (creature) {
            const std::list<int> attackers = creature->m_fight.GetAttackers();
            EXPECT_NE(std::find(attackers.begin(), attackers.end(), member->m_id), attackers.end())
                << member->m_id << " on " << target;
        }
    }
}
