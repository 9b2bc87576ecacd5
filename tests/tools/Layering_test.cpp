// The lowest layer builds alone: src/core includes only itself, the standard library and the
// third-party libraries (those in angle brackets).

#include "tools/AssetTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(Layering, CoreIncludesNothingAboveIt)
{
    const std::regex include(R"(#\s*include\s*"([^"]+)\")");
    int coreFiles = 0;
    for (const asset_test::SourceFile& file : asset_test::ReadSources()) {
        if (file.path.rfind("core/", 0) != 0)
            continue;
        ++coreFiles;
        for (std::sregex_iterator m(file.text.begin(), file.text.end(), include), end; m != end;
             ++m) {
            const std::string target = (*m)[1].str();
            EXPECT_EQ(target.rfind("core/", 0), 0u) << file.path << " includes " << target;
        }
    }
    EXPECT_GT(coreFiles, 0) << "no sources found below src/core";
}
