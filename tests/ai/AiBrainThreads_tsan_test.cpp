// The main thread toggles the goal trees, copies their texts and reads the types the panels
// show, as the debug key, the object draw and the panels do, while the logic thread runs the
// brains and creatures come and go.

#include "AiKit.h"

#include "core/GlobalLocks.h"
#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ai_test {
namespace {

TEST(AiBrainThreads, PanelsAndTheDebugTextReadBrainsWhileTheLogicThreadRunsThem)
{
    AiKit kit;
    for (int i = 0; i < 50; ++i)
        kit.Make("Bear", i % 2 == 0 ? "Brown" : "Black", i % 16, (i / 16) * 2);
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
    for (int pass = 0; !done && pass < 100000; ++pass) {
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
    EXPECT_GT(reads, 0);
}

} // namespace
} // namespace ai_test
