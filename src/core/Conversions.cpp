#include "core/Conversions.h"

#include "core/GlobalLocks.h"
#include "core/Log.h"

#include <boost/lexical_cast.hpp>

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

std::string IntToString(int value)
{
    LockGuard lock(fileMutex);
    return boost::lexical_cast<std::string>(value);
}

std::string FloatToString(float value, int decimals)
{
    LockGuard lock(fileMutex);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(decimals);
    out << static_cast<double>(value);
    return out.str();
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
