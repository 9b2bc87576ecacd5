#pragma once

#include <algorithm>
#include <limits>

// value + n, held at the int range's ends. Wounds add up hit after hit, and a broken data
// file's "Damage" can make one hit near the range's end; a wrapped sum would bring the dead
// back to life.
inline int AddWithinInt(int value, int n)
{
    const long long sum = static_cast<long long>(value) + n;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
