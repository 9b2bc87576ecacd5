/*
 * Reads the asset generator's manifest from the source tree line by line into a sorted set of
 * names, skipping lines of other kinds.
 */
#include "support/AssetManifest.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::set<std::string> ManifestNames()
{
    std::set<std::string> names;
    std::ifstream in(std::string(DOZ_SOURCE_DIR) + "/tools/assetgen/manifest.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, sheets, name;
        words >> kind >> sheets >> name;
        std::istringstream each(sheets); // "objects,terrain": one picture on both sheets
        // "sprite objects,terrain rock" gives "objects rock" and "terrain rock"; a sound's name is
        // cut at its first dot.
        if (kind == "sprite")
            for (std::string sheet; std::getline(each, sheet, ',');)
                names.insert(sheet + " " + name);
        else if (kind == "sound")
            names.insert(sheets + " " + name.substr(0, name.find('.')));
    }
    return names;
}

} // namespace testing_support
