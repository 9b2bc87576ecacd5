#pragma once

#include <sstream>
#include <string>

namespace testing_support {

// How many lines of the log hold the text.
inline int CountLines(const std::string& log, const std::string& text)
{
    int count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(text) != std::string::npos)
            ++count;
    }
    return count;
}

} // namespace testing_support
