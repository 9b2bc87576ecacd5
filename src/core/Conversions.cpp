#include "core/Conversions.h"

#include "core/GlobalLocks.h"
#include "core/Log.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

std::string IntToString(int value)
{
    LockGuard lock(fileMutex);
    return std::to_string(value);
}

std::string FloatToString(float value, int decimals)
{
    // As printf's "%.*f" in the C locale, without a stream or a locale: windows and panels
    // format numbers every frame. A float has at most 39 whole digits, so 48 places and the
    // decimals hold any value.
    LockGuard lock(fileMutex);
    const std::size_t size = 48 + static_cast<std::size_t>(std::max(decimals, 6));
    char local[96];
    std::string wide(size > sizeof(local) ? size : 0, '\0');
    char* const first = wide.empty() ? local : wide.data();
    const auto written = std::to_chars(first, first + size, static_cast<double>(value),
                                       std::chars_format::fixed, decimals);
    return std::string(first, written.ptr);
}

int StringToInt(const std::string& text, const std::string& id)
{
    LockGuard lock(fileMutex);
    try {
        return boost::lexical_cast<int>(text);
    } catch (const boost::bad_lexical_cast&) {
        // Still under the lock: Log takes it again, which is why fileMutex is recursive.
        Log("ALERT MYLEXICAL FAILED STRINGTOINT ID", id);
        Log("ALERT MYLEXICAL FAILED STRINGTOINT", text);
        return 0;
    }
}

float StringToFloat(const std::string& text)
{
    LockGuard lock(fileMutex);
    try {
        return boost::lexical_cast<float>(text);
    } catch (const boost::bad_lexical_cast&) {
        Log("ALERT MYLEXICAL FAILED STRINGTOFLOAT", text);
        return 0.f;
    }
}

std::string PointToString(int x, int y)
{
    return "(" + IntToString(x) + ", " + IntToString(y) + ")";
}

std::string BoolToOnOff(bool flag)
{
    return flag ? "ON" : "OFF";
}

int TruncToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483520.f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483520.f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
