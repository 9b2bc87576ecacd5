#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// What became of work run in a process of its own.
struct IsolatedResult {
    bool ok = false;
    std::string fault;                 // why not: the exception's text, a signal, a timeout
    bool threw = false;                // the fault is the text of an exception of the work
    std::vector<std::string> logLines; // the log entries the work made, not written to the log
    // For each step the work marked (MarkIsolatedStep), how many of logLines came before it.
    std::vector<std::size_t> linesBeforeStep;
};

// Runs `work` in a child process, so that a crash, an allocation without bound or an endless
// loop in it costs the game nothing: the child's address space is capped at what the game uses
// now plus `headroom` (not under the sanitizers, which reserve vast shadow regions), and it is
// killed after `timeout`. An exception that leaves `work` fails it with its text. The child has
// only the calling thread: `work` must not wait for another thread or a lock one may hold (but
// fileMutex, which starts free in the child).
IsolatedResult RunIsolated(const std::function<void()>& work, std::size_t headroom,
                           std::chrono::milliseconds timeout);

// Waits until the child has marked `steps` steps: true when it has, false when it ended (or ran
// out of time) short of them.
using IsolatedStepsDone = std::function<bool(std::size_t steps)>;

// The same, with `beside` run in this process meanwhile, so that it may follow the child step by
// step: whatever the child has done without a fault up to a step, `beside` may then do here. An
// exception from `beside` kills the child and passes on.
IsolatedResult RunIsolatedBeside(const std::function<void()>& work,
                                 const std::function<void(const IsolatedStepsDone&)>& beside,
                                 std::size_t headroom, std::chrono::milliseconds timeout);

// Called by work in a child: one more step is done. On a thread following the child
// (IsolatedFollower) it counts the step alike, and the work asks NextStepDone() before it goes
// on. Elsewhere it does nothing.
void MarkIsolatedStep();

// Called by work in a child after each item of a long step (an object of a file read): every
// kIsolatedItemsPerStep-th call marks a step, so that work beside may follow closely without a
// record per item. On a following thread it counts alike, then waits until the child has done
// the next step too, and throws IsolatedStop when the child ended short of it. Elsewhere it does
// nothing.
constexpr std::size_t kIsolatedItemsPerStep = 256;
void MarkIsolatedItem();

// Thrown on a following thread where the child ended, or ran out of time, short of the step the
// thread was to follow it into.
struct IsolatedStop {};

// While it lives, the calling thread follows the child of RunIsolatedBeside: it runs the same
// work, marking the same steps and items (which here count rather than mark), and goes past
// each step only once the child has done the next one too. Whatever the child did without a
// fault up to a step, the thread may thus do as well. One at a time per thread.
class IsolatedFollower {
public:
    explicit IsolatedFollower(IsolatedStepsDone stepsDone);
    ~IsolatedFollower();
    IsolatedFollower(const IsolatedFollower&) = delete;
    IsolatedFollower& operator=(const IsolatedFollower&) = delete;

    // Waits until the child has done the step after those passed here; false when it ended
    // short of it.
    bool NextStepDone() const;
    std::size_t StepsPassed() const { return m_passed; }

private:
    friend void MarkIsolatedStep();
    friend void MarkIsolatedItem();

    IsolatedStepsDone m_stepsDone;
    std::size_t m_passed = 0;
    std::size_t m_items = 0;
};

// While it lives, a thread following the child lets go of `lock` whenever it waits for the child
// and takes it back before it goes on: a lock held through a whole step (the file lock of an
// archive being read) is then free for the other threads while the child is slow, or hangs until
// its time is up. Nothing is read while waiting. A hold taken further out on the same recursive
// mutex stays held. Elsewhere it does nothing. One at a time per thread.
class UnlockedWhileWaiting {
public:
    explicit UnlockedWhileWaiting(std::unique_lock<std::recursive_mutex>& lock);
    ~UnlockedWhileWaiting();
    UnlockedWhileWaiting(const UnlockedWhileWaiting&) = delete;
    UnlockedWhileWaiting& operator=(const UnlockedWhileWaiting&) = delete;

private:
    friend class IsolatedFollower;

    std::unique_lock<std::recursive_mutex>& m_lock;
};
