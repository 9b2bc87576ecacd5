#pragma once

#include "Manifest.h"
#include "support/FileText.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace asset_test {

using testing_support::ReadAll;

// One record of the asset manifest, as the asset tool reads it.
using ManifestLine = ManifestEntry;

inline std::string ManifestPath()
{
    return std::string(DOZ_SOURCE_DIR) + "/tools/assetgen/manifest.txt";
}

inline std::string ArtPath()
{
    return std::string(DOZ_SOURCE_DIR) + "/art";
}

inline std::string ToolPath()
{
    return std::string(DOZ_RUNTIME_DIR) + "/../tools/assetgen/assetgen";
}

// Every record of the manifest, read by the asset tool's own reader.
inline std::vector<ManifestLine> ReadManifest()
{
    return ::ReadManifest(ManifestPath());
}

struct SourceFile {
    std::string path; // below src/
    std::string text;
};

// Every .cpp and .h file of the game's sources, for the tests that scan the code for names.
inline std::vector<SourceFile> ReadSources()
{
    namespace fs = boost::filesystem;
    std::vector<SourceFile> out;
    const fs::path src = fs::path(DOZ_SOURCE_DIR) / "src";
    for (fs::recursive_directory_iterator it(src), end; it != end; ++it) {
        const std::string ext = it->path().extension().string();
        if (fs::is_regular_file(it->path()) && (ext == ".cpp" || ext == ".h"))
            out.push_back({fs::relative(it->path(), src).string(), ReadAll(it->path().string())});
    }
    return out;
}

} // namespace asset_test
