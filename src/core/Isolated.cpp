#include "core/Isolated.h"

#include "core/Log.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <fstream>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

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

void CapAddressSpace(std::size_t headroom)
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    rlimit limit{};
    if (kSanitized || pages == 0 || getrlimit(RLIMIT_AS, &limit) != 0) {
        return;
    }
    const rlim_t wanted = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    if (limit.rlim_max == RLIM_INFINITY || wanted <= limit.rlim_max) {
        limit.rlim_cur = wanted;
        setrlimit(RLIMIT_AS, &limit);
    }
}

[[noreturn]] void RunChild(int fd, const std::function<void()>& work, std::size_t headroom)
{
    SetLogSink([fd](const std::string& entry) { WriteRecord(fd, 'L', entry); });
    CapAddressSpace(headroom);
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

// Reads the child's records until it closes the pipe or the time is up; false on timeout.
bool ReadRecords(int fd, std::chrono::milliseconds timeout, std::string& buffer)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready == 0 ? false : true;
        }
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return true;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

void ParseRecords(const std::string& buffer, IsolatedResult& result)
{
    std::size_t at = 0;
    while (at < buffer.size()) {
        const char kind = buffer[at];
        const std::size_t colon = buffer.find(':', at);
        if (colon == std::string::npos) {
            return;
        }
        const std::size_t length = std::stoul(buffer.substr(at + 1, colon - at - 1));
        const std::string text = buffer.substr(colon + 1, length);
        at = colon + 1 + length;
        if (kind == 'L') {
            result.logLines.push_back(text);
        } else if (kind == 'F') {
            result.fault = text;
            result.threw = true;
        } else if (kind == 'K') {
            result.ok = true;
        }
    }
}

} // namespace

IsolatedResult RunIsolated(const std::function<void()>& work, std::size_t headroom,
                           std::chrono::milliseconds timeout)
{
    IsolatedResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.fault = "cannot make a pipe";
        return result;
    }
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
    std::string buffer;
    const bool ended = ReadRecords(pipeFds[0], timeout, buffer);
    ::close(pipeFds[0]);
    if (!ended) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    try {
        ParseRecords(buffer, result);
    } catch (const std::exception&) {
        result.ok = false; // a cut record: the child died while writing it
    }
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
