// The main thread asks for newcomers and career changes through the object manager's request
// queue and copies the tribe's members as the frame does, while the logic thread ticks members
// who are born and die.

#include "CreatureKit.h"

#include "support/OneQueued.h"
#include "support/ReaderHandshake.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using namespace creatures_test;

// The two threads share the object manager and the tribe. The main thread changes members only
// through queued requests and otherwise just reads copies of the member list.
TEST(HumanThreads, RequestsAndMemberCopiesMeetBirthsAndDeaths)
{
    CreatureKit kit(24, 12);
    GOM& gom = kit.Gom();
    const EnginePtrs ptrs = kit.Ptrs();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Human::Create(ObjInitParams(3 + i, 4, "Homo", "Human", ptrs),
                                  FamilyParams{nullptr, 20, i % 2 == 0}));
    }
    std::atomic<bool> done{false};
    // These counters and readerCame are plain variables: the logic thread alone writes them, and
    // the main thread reads them after the join.
    int births = 0;
    int deaths = 0;
    std::atomic<int> arrivals{0};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;

    std::thread logic([&] {
        for (int tick = 1; tick <= 600; ++tick) {
            // Halfway through, the logic thread waits for the main loop to report a pass, so the
            // two really overlap even if the main thread starts late.
            if (tick == 300)
                readerCame = handshake.AwaitReader();
            kit.Tick();
            if (tick % 60 != 0)
                continue;
            // A birth from the first woman, a death of the first man.
            for (const boost::shared_ptr<VGO>& object : kit.Tribe().GetMemberObjects()) {
                auto member = boost::static_pointer_cast<Human>(object);
                if (!member->IsMale() && member->m_age.IsAdult()) {
                    member->GiveBirth();
                    ++births;
                    // Leaving the loop right after the birth limits each round to one. With 600
                    // ticks and a round every 60 there are at most ten births and ten deaths.
                    break;
                }
            }
            for (const boost::shared_ptr<VGO>& object : kit.Tribe().GetMemberObjects()) {
                if (boost::static_pointer_cast<Human>(object)->IsMale()) {
                    gom.RemoveObject(object->m_id);
                    ++deaths;
                    break;
                }
            }
        }
        done = true;
    });

    int asked = 0;
    bool named = true;
    testing_support::OneQueued toggles;
    for (int pass = 0; !done; ++pass) {
        if (asked < 20 && pass % 50 == 0) {
            // The engine pointers are captured by value because the request runs later, while
            // arrivals is a reference to a counter that outlives the last tick.
            gom.QueueRequest([ptrs, &arrivals] {
                if (Human::CreateRandom(ptrs, 10, 6))
                    ++arrivals;
            });
            ++asked;
        }
        // The careers are switched inside a request, so the main thread never touches them
        // directly while members are ticking.
        toggles.Queue(gom, [&kit] {
            for (const boost::shared_ptr<VGO>& object : kit.Tribe().GetMemberObjects()) {
                Career& career = boost::static_pointer_cast<Human>(object)->m_career;
                if (career.HasProfession(Profession::eShaman))
                    career.RemoveProfession(Profession::eShaman);
                else
                    career.AddProfession(Profession::eShaman);
            }
        });
        // The frame's copy of the members.
        for (const boost::shared_ptr<VGO>& member : kit.Tribe().GetMemberObjects())
            named = named && member->m_category == ObjType::eHuman;
        handshake.ReaderPassed();
        std::this_thread::yield();
    }
    // The join must come before the extra tick, or two threads would tick the same world.
    logic.join();
    kit.Tick(); // the requests still queued

    EXPECT_TRUE(readerCame) << "the main thread never ran while members lived and died";
    EXPECT_TRUE(named);
    // Multisets keep repeats, so a member listed twice shows up as a difference that plain sets
    // would hide.
    std::multiset<int> listed;
    for (int id : kit.Tribe().GetMembers())
        listed.insert(id);
    std::multiset<int> living;
    for (int id : gom.GetAnimalIDs()) {
        // Other animals fail the cast and are skipped, as are humans whose m_ownPtr is empty.
        auto member = boost::dynamic_pointer_cast<Human>(gom.GetObject(id));
        if (member && member->m_ownPtr)
            living.insert(id);
    }
    EXPECT_EQ(listed, living);
    EXPECT_GT(asked, 0);
    // The work happened: members were born, died and arrived.
    EXPECT_GT(births, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_GT(arrivals.load(), 0);
}
