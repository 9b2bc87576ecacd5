#include "core/Isolated.h"
#include "core/Log.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <list>
#include <stdexcept>
#include <string>

using namespace std::chrono_literals;

// Work run in its own process reports how it ended, and nothing it does reaches this process:
// not a crash, not an endless loop, not memory without bound, not a log line.
TEST(Isolated, HowTheWorkEndedComesBackAndNothingElse)
{
    testing_support::TempWorkDir dir;
    int touched = 0;
    struct Case {
        const char* what;
        std::function<void()> work;
        bool ok;
        bool threw;
        std::string fault;
    };
    const Case cases[] = {
        {"ends", [&] { touched = 1; }, true, false, ""},
        {"throws", [] { throw std::runtime_error("gomfile.txt: broken"); }, false, true,
         "gomfile.txt: broken"},
        // A signal no handler can catch, as the sanitizers catch the usual crashes.
        {"dies", [] { std::raise(SIGKILL); }, false, false, "ended by signal 9"},
        {"loops",
         [] {
             for (;;) {
                 volatile int spin = 0;
                 (void)spin;
             }
         },
         false, false, "timed out after 500 ms"},
    };
    for (const Case& c : cases) {
        const IsolatedResult result = RunIsolated(c.work, std::size_t(1) << 28, 500ms);
        EXPECT_EQ(result.ok, c.ok) << c.what;
        EXPECT_EQ(result.threw, c.threw) << c.what;
        EXPECT_EQ(result.fault, c.fault) << c.what;
    }
    EXPECT_EQ(touched, 0); // the work's changes stay in its process

    const IsolatedResult logged = RunIsolated(
        [] {
            Log("ALERT: one");
            Log("two", 2);
        },
        std::size_t(1) << 28, 5000ms);
    EXPECT_TRUE(logged.ok);
    EXPECT_EQ(logged.logLines, (std::vector<std::string>{"ALERT: one", "two: 2"}));
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(Isolated, MemoryWithoutBoundFailsTheWorkNotTheMachine)
{
    const IsolatedResult result = RunIsolated(
        [] {
            std::list<std::string> hoard;
            for (;;)
                hoard.emplace_back(1 << 20, 'x');
        },
        std::size_t(1) << 28, 60000ms);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.threw);
    EXPECT_EQ(result.fault, "std::bad_alloc");
}
#endif

// Work beside the child follows it step by step: it learns of each step the child marked and of
// the child's end short of a step; an exception of its own ends the child at once.
TEST(Isolated, WorkBesideFollowsTheStepsOfTheChild)
{
    std::vector<bool> reached;
    const IsolatedResult result = RunIsolatedBeside(
        [] {
            MarkIsolatedStep();
            Log("ALERT: after one");
            MarkIsolatedStep();
            std::raise(SIGKILL);
        },
        [&](const IsolatedStepsDone& done) {
            for (std::size_t steps = 1; steps <= 3; ++steps)
                reached.push_back(done(steps));
        },
        std::size_t(1) << 28, 5000ms);
    EXPECT_EQ(reached, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.fault, "ended by signal 9");
    EXPECT_EQ(result.logLines, (std::vector<std::string>{"ALERT: after one"}));
    EXPECT_EQ(result.linesBeforeStep, (std::vector<std::size_t>{0, 1}));

    MarkIsolatedStep(); // outside a child: nothing to tell

    // A child that would never end is not waited for once the work beside it fails.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(RunIsolatedBeside(
                     [] {
                         for (;;)
                             ::pause();
                     },
                     [](const IsolatedStepsDone&) { throw std::runtime_error("beside"); },
                     std::size_t(1) << 28, 60000ms),
                 std::runtime_error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

// A follower does the child's work behind it: it goes into a run of items, or past a step, only
// once the child has finished it, and stops (IsolatedStop) where the child died.
TEST(Isolated, AFollowerDoesNoMoreThanTheChildFinished)
{
    const std::size_t run = kIsolatedItemsPerStep;
    struct Case {
        const char* what;
        std::size_t childItems; // the child dies after so many items
        std::size_t followed;   // items the follower does
        std::size_t steps;      // steps it passes
    };
    const std::vector<Case> cases = {
        {"dies in its first run", run / 2, 0, 0},
        {"dies in its second run", run + run / 2, run, 1},
        {"dies after the first part", 2 * run + run / 2, 2 * run, 3},
    };
    // Two parts of two runs each, a step after each part; the follower asks before each part.
    const auto work = [&](std::size_t dieAfter, std::size_t& items,
                          const std::function<bool()>& mayGoOn) {
        for (int part = 0; part < 2; ++part) {
            if (!mayGoOn())
                throw IsolatedStop();
            for (std::size_t i = 0; i < 2 * run; ++i) {
                if (items == dieAfter)
                    std::raise(SIGKILL);
                ++items;
                MarkIsolatedItem();
            }
            MarkIsolatedStep();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t followed = 0;
        std::size_t steps = 0;
        bool stopped = false;
        RunIsolatedBeside(
            [&] {
                std::size_t items = 0;
                work(c.childItems, items, [] { return true; });
            },
            [&](const IsolatedStepsDone& done) {
                IsolatedFollower follow(done);
                try {
                    work(std::size_t(-1), followed, [&] { return follow.NextStepDone(); });
                } catch (const IsolatedStop&) {
                    stopped = true;
                }
                steps = follow.StepsPassed();
            },
            std::size_t(1) << 28, 5000ms);
        EXPECT_TRUE(stopped);
        EXPECT_EQ(followed, c.followed);
        EXPECT_EQ(steps, c.steps);
    }
    // Outside a child and without a follower, items and steps do nothing.
    for (std::size_t i = 0; i < 2 * run; ++i)
        MarkIsolatedItem();
}
