#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// One line of the asset manifest:
//   kind  sheet  name  size  style  key=value...
// kind is "sprite" (size: width height), "sound" or "music" (size: seconds). Sprites name their
// sheet (UI, terrain, objects, or two joined by a comma for a sprite on both, which gives one
// entry per sheet) and their style is the SVG source below the art folder ("objects/tree.svg"),
// whose placeholders take the keys; sounds go to "effects" with the file ending in the name
// ("leftclick.wav"); music goes to "music" and is always ogg.
struct ManifestEntry {
    std::string file;
    int line = 0;
    std::string kind;
    std::string sheet;
    std::string name;
    int width = 0;
    int height = 0;
    float seconds = 0.f;
    std::string style;
    std::map<std::string, std::string> params;

    std::string Where() const { return file + ":" + std::to_string(line); }
};

// Every problem of the manifest is reported as "file:line: what".
class ManifestError : public std::runtime_error {
public:
    ManifestError(const std::string& where, const std::string& what)
        : std::runtime_error(where + ": " + what)
    {
    }
};

// Reads and checks the whole manifest: kinds, sheets, sound styles and their parameter names,
// sprite sources (an .svg path below the art folder; their keys are checked when the source is
// expanded), sizes (a name ending in <W>x<H> must have exactly that size) and duplicate names.
std::vector<ManifestEntry> ReadManifest(const std::string& path);

// True for a style that names an SVG source.
bool IsSourceStyle(const std::string& style);

// Parameter access with the entry's place in any error.
std::string Param(const ManifestEntry& e, const std::string& key, const std::string& fallback);
float ParamFloat(const ManifestEntry& e, const std::string& key, float fallback);
int ParamInt(const ManifestEntry& e, const std::string& key, int fallback);
std::vector<float> ParamFloatList(const ManifestEntry& e, const std::string& key,
                                  const std::vector<float>& fallback);
