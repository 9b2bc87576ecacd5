#include "core/Isolated.h"
#include "core/Log.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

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
