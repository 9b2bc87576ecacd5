#include "core/Log.h"

#include "core/Conversions.h"
#include "core/GlobalLocks.h"

#include <fstream>

namespace {

std::function<void(const std::string&)> logSink;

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
