#pragma once

#include <boost/filesystem.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The asset manifest as the tests read it back: one record per line that names an asset.
namespace asset_test {

struct ManifestLine {
    int line = 0;
    std::string kind, sheet, name;
    int width = 0, height = 0; // sprites
    float seconds = 0.f;       // sounds and music
};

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

inline std::vector<ManifestLine> ReadManifest()
{
    std::vector<ManifestLine> out;
    std::ifstream in(ManifestPath());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        std::istringstream words(text);
        ManifestLine m;
        m.line = n;
        if (!(words >> m.kind) || m.kind[0] == '#')
            continue;
        std::string sheets;
        words >> sheets >> m.name;
        if (m.kind == "sprite")
            words >> m.width >> m.height;
        else
            words >> m.seconds;
        // "objects,terrain": the same picture on both sheets.
        std::istringstream each(sheets);
        while (std::getline(each, m.sheet, ','))
            out.push_back(m);
    }
    return out;
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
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
