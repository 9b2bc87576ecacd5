#include "core/Log.h"

#include "core/Conversions.h"
#include "core/GlobalLocks.h"

#include <cstdint>
#include <fstream>
#include <map>

namespace {

std::function<void(const std::string&)> logSink;

// Under fileMutex, the log's own lock: innermost, and taken by the lines that follow anyway.
std::map<std::string, std::uint64_t> repeats;

bool IsPowerOfTen(std::uint64_t n)
{
    while (n % 10 == 0 && n > 1)
        n /= 10;
    return n == 1;
}

// Nothing the log does may fail its caller, not even running out of memory while forming the
// entry: every form goes through here.
template <class MakeEntry> void Write(MakeEntry&& makeEntry) noexcept
{
    try {
        // The values are converted before the lock is taken (each conversion takes it by
        // itself); the lock covers only the open, write and close.
        const std::string entry = makeEntry();
        if (logSink) {
            logSink(entry);
            return;
        }
        LockGuard lock(fileMutex);
        // Default stream settings: a file that cannot be opened or written only sets the
        // stream's state, and the entry is lost without a word.
        std::ofstream file("log.txt", std::ios::out | std::ios::app);
        file << '\n';
        file.flush();
        file << entry;
        file.close();
    } catch (...) {
    }
}

} // namespace

bool LogDue(const std::string& cause)
{
    std::uint64_t n = 0;
    try {
        LockGuard lock(fileMutex);
        n = ++repeats[cause];
    } catch (...) {
        return false;
    }
    if (!IsPowerOfTen(n))
        return false;
    if (n > 1)
        Log("Repeated " + std::to_string(n) + " times", cause);
    return true;
}

void ForgetLogRepeats()
{
    LockGuard lock(fileMutex);
    repeats.clear();
}

void SetLogSink(std::function<void(const std::string&)> sink)
{
    logSink = std::move(sink);
}

void Log(const std::string& text)
{
    Write([&] { return text; });
}

void Log(const std::string& text, int value)
{
    Write([&] { return text + ": " + IntToString(value); });
}

void Log(const std::string& text, int a, int b)
{
    Write([&] { return text + ": " + IntToString(a) + " " + IntToString(b); });
}

void Log(const std::string& text, float value)
{
    Write([&] { return text + ": " + FloatToString(value, 8); });
}

void Log(const std::string& text, float a, float b)
{
    Write([&] { return text + ": " + FloatToString(a, 6) + " " + FloatToString(b, 6); });
}

void Log(const std::string& text, const std::string& value)
{
    Write([&] { return text + ": " + value; });
}

void Log(const std::string& text, const sf::Vector2i& cell)
{
    Log(text, cell.x, cell.y);
}

void Log(const std::string& text, double value)
{
    Log(text, static_cast<float>(value));
}

void Log(const std::string& text, double a, double b)
{
    Log(text, static_cast<float>(a), static_cast<float>(b));
}
