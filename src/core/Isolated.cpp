#include "core/Isolated.h"

#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/MemoryCap.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <utility>

namespace {

// The child's records on the pipe: a kind letter, the length, a colon, the text.
void WriteRecord(int fd, char kind, const std::string& text)
{
    const std::string record = kind + std::to_string(text.size()) + ":" + text;
    std::size_t written = 0;
    while (written < record.size()) {
        const ssize_t n = ::write(fd, record.data() + written, record.size() - written);
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

// The child's end of the pipe while work runs in it; -1 in every other process.
int childPipe = -1;
// The items the child's work marked since its last step.
std::size_t childItems = 0;
// The follower of the calling thread, if any, and the lock it lets go of while waiting.
thread_local IsolatedFollower* follower = nullptr;
thread_local UnlockedWhileWaiting* unlockedWhileWaiting = nullptr;

[[noreturn]] void RunChild(int fd, const std::function<void()>& work, std::size_t headroom)
{
    // The child has only the thread that made it: the file lock, which another thread may have
    // held at that moment (writing a log line), would never be let go, and the work reads saves
    // under it. It starts free; the old one's state is no thread's.
    new (&fileMutex) std::recursive_mutex;
    childPipe = fd;
    childItems = 0;
    SetLogSink([fd](const std::string& entry) { WriteRecord(fd, 'L', entry); });
    const MemoryCap cap(headroom); // for the rest of the child's short life
    int status = 1;
    try {
        work();
        WriteRecord(fd, 'K', "");
        status = 0;
    } catch (const std::exception& e) {
        WriteRecord(fd, 'F', e.what());
    } catch (...) {
        WriteRecord(fd, 'F', "unknown exception");
    }
    ::close(fd);
    ::_exit(status); // no exit handlers: they belong to the game
}

// The child's records as they come, read in this process.
class ChildRecords {
public:
    ChildRecords(int fd, std::chrono::milliseconds timeout)
        : m_fd(fd), m_deadline(std::chrono::steady_clock::now() + timeout)
    {
    }

    bool WaitForSteps(std::size_t steps)
    {
        while (m_result.linesBeforeStep.size() < steps && ReadMore()) {
        }
        return m_result.linesBeforeStep.size() >= steps;
    }

    // Reads until the child closes the pipe or the time is up; false on timeout.
    bool ReadToEnd()
    {
        while (ReadMore()) {
        }
        return !m_timedOut;
    }

    // What the records said; a record cut short or garbled (the child died while writing it)
    // fails the work.
    IsolatedResult Result() const
    {
        IsolatedResult result = m_result;
        if (m_garbled || m_parsed < m_buffer.size()) {
            result.ok = false;
        }
        return result;
    }

private:
    // Reads what the pipe has and takes the whole records; false once it ended or timed out.
    bool ReadMore()
    {
        if (m_ended) {
            return false;
        }
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                m_deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return End(true);
            }
            pollfd wait{m_fd, POLLIN, 0};
            const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                return End(ready == 0);
            }
            char chunk[4096];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return End(false);
            }
            m_buffer.append(chunk, static_cast<std::size_t>(n));
            TakeRecords();
            return true;
        }
    }

    bool End(bool timedOut)
    {
        m_ended = true;
        m_timedOut = timedOut;
        return false;
    }

    // A record: a kind letter, the length in digits, a colon, the text.
    void TakeRecords()
    {
        while (!m_garbled && m_parsed < m_buffer.size()) {
            const std::size_t colon = m_buffer.find(':', m_parsed + 1);
            if (colon == std::string::npos) {
                return;
            }
            std::size_t length = 0;
            for (std::size_t at = m_parsed + 1; at < colon; ++at) {
                const char digit = m_buffer[at];
                if (digit < '0' || digit > '9' || length > m_buffer.size()) {
                    m_garbled = true;
                    return;
                }
                length = length * 10 + std::size_t(digit - '0');
            }
            if (colon == m_parsed + 1 || m_buffer.size() - colon - 1 < length) {
                m_garbled = colon == m_parsed + 1;
                return;
            }
            Take(m_buffer[m_parsed], m_buffer.substr(colon + 1, length));
            m_parsed = colon + 1 + length;
        }
    }

    void Take(char kind, std::string text)
    {
        if (kind == 'L') {
            m_result.logLines.push_back(std::move(text));
        } else if (kind == 'S') {
            m_result.linesBeforeStep.push_back(m_result.logLines.size());
        } else if (kind == 'F') {
            m_result.fault = std::move(text);
            m_result.threw = true;
        } else if (kind == 'K') {
            m_result.ok = true;
        }
    }

    int m_fd;
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_buffer;
    std::size_t m_parsed = 0;
    bool m_garbled = false;
    bool m_ended = false;
    bool m_timedOut = false;
    IsolatedResult m_result;
};

void Reap(pid_t child, int& status)
{
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

IsolatedResult RunIsolated(const std::function<void()>& work, std::size_t headroom,
                           std::chrono::milliseconds timeout)
{
    return RunIsolatedBeside(
        work, [](const IsolatedStepsDone&) {}, headroom, timeout);
}

IsolatedResult RunIsolatedBeside(const std::function<void()>& work,
                                 const std::function<void(const IsolatedStepsDone&)>& beside,
                                 std::size_t headroom, std::chrono::milliseconds timeout)
{
    IsolatedResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.fault = "cannot make a pipe";
        return result;
    }
    // A page the two processes share is copied at the first write of either, which costs more
    // than a fresh page: the freed heap (of a game just ended) goes back to the system first.
    ::malloc_trim(0);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        result.fault = "cannot start a process";
        return result;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        RunChild(pipeFds[1], work, headroom);
    }
    ::close(pipeFds[1]);
    ChildRecords records(pipeFds[0], timeout);
    int status = 0;
    try {
        beside([&](std::size_t steps) { return records.WaitForSteps(steps); });
    } catch (...) {
        ::kill(child, SIGKILL);
        ::close(pipeFds[0]);
        Reap(child, status);
        throw;
    }
    const bool ended = records.ReadToEnd();
    ::close(pipeFds[0]);
    if (!ended) {
        ::kill(child, SIGKILL);
    }
    Reap(child, status);
    result = records.Result();
    if (!ended) {
        result.ok = false;
        result.threw = false;
        result.fault = "timed out after " + std::to_string(timeout.count()) + " ms";
    } else if (WIFSIGNALED(status)) {
        result.ok = false;
        result.threw = false;
        result.fault = "ended by signal " + std::to_string(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.ok = false;
        if (result.fault.empty()) {
            result.fault = "ended without a result";
        }
    }
    return result;
}

void MarkIsolatedStep()
{
    if (childPipe >= 0) {
        WriteRecord(childPipe, 'S', "");
        childItems = 0;
    } else if (follower != nullptr) {
        ++follower->m_passed;
        follower->m_items = 0;
    }
}

void MarkIsolatedItem()
{
    if (childPipe >= 0) {
        if (++childItems == kIsolatedItemsPerStep) {
            MarkIsolatedStep();
        }
    } else if (follower != nullptr && ++follower->m_items == kIsolatedItemsPerStep) {
        MarkIsolatedStep();
        if (!follower->NextStepDone()) {
            throw IsolatedStop();
        }
    }
}

IsolatedFollower::IsolatedFollower(IsolatedStepsDone stepsDone) : m_stepsDone(std::move(stepsDone))
{
    follower = this;
}

IsolatedFollower::~IsolatedFollower()
{
    follower = nullptr;
}

bool IsolatedFollower::NextStepDone() const
{
    std::unique_lock<std::recursive_mutex>* held =
        unlockedWhileWaiting != nullptr && unlockedWhileWaiting->m_lock.owns_lock()
            ? &unlockedWhileWaiting->m_lock
            : nullptr;
    if (held == nullptr) {
        return m_stepsDone(m_passed + 1);
    }
    held->unlock();
    struct Retake {
        std::unique_lock<std::recursive_mutex>& lock;
        ~Retake() { lock.lock(); }
    } retake{*held};
    return m_stepsDone(m_passed + 1);
}

UnlockedWhileWaiting::UnlockedWhileWaiting(std::unique_lock<std::recursive_mutex>& lock)
    : m_lock(lock)
{
    unlockedWhileWaiting = this;
}

UnlockedWhileWaiting::~UnlockedWhileWaiting()
{
    unlockedWhileWaiting = nullptr;
}
