/*
 * Checks that the thread holding one of the five global mutexes can lock that same mutex again.
 */
#include "core/GlobalLocks.h"

#include <gtest/gtest.h>

TEST(GlobalLocks, AllFiveAreRecursive)
{
    for (std::recursive_mutex* m :
         {&fileMutex, &uiMutex, &worldMutex, &worldMutex2, &combatMutex}) {
        LockGuard outer(*m);
        EXPECT_TRUE(m->try_lock()) << "a thread that holds a global lock may take it again";
        m->unlock();
    }
}
