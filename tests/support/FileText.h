#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// The whole file as it lies on disk; empty when it cannot be read.
inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testing_support
