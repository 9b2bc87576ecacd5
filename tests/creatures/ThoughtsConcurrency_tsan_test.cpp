// The person window copies a creature's thoughts on the main thread while the logic thread adds
// to them, past the limit, with labels.

#include "CreatureKit.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace creatures_test;

TEST(ThoughtsConcurrency, CopiedWhileTheLogicThreadAddsThoughts)
{
    CreatureKit kit;
    boost::shared_ptr<Human> person = kit.Member(3, 3);
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;

    std::thread logic([&] {
        for (int i = 1; i <= 600; ++i) {
            if (i == 300)
                readerCame = handshake.AwaitReader();
            if (i % 3 == 0)
                person->Alert("Alert " + std::to_string(i), "");
            else
                person->AddNote("Note " + std::to_string(i), "");
        }
        done = true;
    });

    // Every copy is a whole list: at most 180, serials rising by one.
    bool whole = true;
    int copies = 0;
    while (!done) {
        const std::vector<Thought> thoughts = person->GetThoughts();
        whole = whole && thoughts.size() <= 180;
        for (std::size_t i = 1; i < thoughts.size(); ++i)
            whole = whole && thoughts[i].GetSerial() == thoughts[i - 1].GetSerial() + 1;
        ++copies;
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never copied while thoughts were added";
    EXPECT_TRUE(whole);
    EXPECT_GT(copies, 0);
    EXPECT_EQ(person->GetThoughtSerial(), 600);
    EXPECT_EQ(person->GetThoughts().size(), 180u);
    EXPECT_EQ(person->GetThoughts().back().GetText(), "Alert 600");
}
