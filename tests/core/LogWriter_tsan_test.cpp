/*
 * Checks Log between threads: a writer waits while another thread holds fileMutex, even twice
 * over, and entries from two writers do not mix. Both tests join their threads before reading the
 * file, so that all entries are in it.
 */
#include "core/GlobalLocks.h"
#include "core/Log.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

TEST(LogWriter, OtherThreadWaitsForEveryHoldOfTheFileLock)
{
    testing_support::TempWorkDir dir;
    std::atomic<bool> started{false};
    std::thread other;
    {
        LockGuard outer(fileMutex);
        LockGuard inner(fileMutex); // as a conversion's failure report inside a save would
        other = std::thread([&] {
            started = true;
            Log("B");
        });
        // Without this wait the sleep could run out before the other thread had even started.
        while (!started)
            std::this_thread::yield();
        // Give B every chance to overtake; it must not get past the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Log("A"); // the holder itself logs without blocking
    }
    // The join stands outside the block because B needs the lock; joining while still holding it
    // would deadlock.
    other.join();
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nA\nB");
}

TEST(LogWriter, EntriesFromTwoThreadsStandWhole)
{
    testing_support::TempWorkDir dir;
    const int perThread = 200;
    auto writer = [&](const std::string& name) {
        for (int i = 0; i < perThread; ++i)
            Log(name, i, -i);
    };
    std::thread a(writer, "first thread");
    std::thread b(writer, "second thread");
    a.join();
    b.join();

    std::istringstream lines(dir.ReadFile("log.txt"));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "") << "the file begins with the first entry's newline";
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        const bool whole =
            line.rfind("first thread: ", 0) == 0 || line.rfind("second thread: ", 0) == 0;
        EXPECT_TRUE(whole) << line;
    }
    // Two entries run together would still pass the prefix check, but they would bring the count
    // below 400.
    EXPECT_EQ(count, 2 * perThread);
}
