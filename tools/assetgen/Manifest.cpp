/*
 * Turns the manifest's text into checked entries and hands out their parameters as text or
 * numbers. Each line is cut into tokens, the kind decides how many leading tokens are fixed
 * fields, and the remaining ones are key=value pairs. An entry for several sheets is copied once
 * per sheet, and a map of the names seen so far catches clashes. The first problem throws, so a
 * caller gets the full list or none. Parameter values stay text until a getter parses them, so a
 * bad number shows up there and not while reading.
 */
#include "Manifest.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

struct StyleInfo {
    const char* kind;
    const char* style;
    std::set<std::string> params;
};

// What each style plays is in SoundArt.cpp; this table only says which parameters each
// accepts, so that a misspelt key fails the build instead of being ignored. Sprites name an
// SVG source instead, whose placeholders are its keys (SvgSource.h).
const std::vector<StyleInfo>& Styles()
{
    static const std::vector<StyleInfo> styles = {
        {"sound", "click", {"freq", "seed", "gain"}},
        {"sound", "tone", {"freq", "wave", "gain"}},
        {"sound", "chime", {"notes", "gap", "gain"}},
        {"sound", "sweep", {"from", "to", "wave", "gain"}},
        {"sound", "noiseloop", {"seed", "gain"}},
        {"sound", "thunder", {"seed", "gain"}},
        {"music", "calm", {"seed", "tempo"}},
        {"music", "battle", {"seed", "tempo"}},
    };
    return styles;
}

// The kind must match as well, so "calm" is unknown for a sound. The pointer leads into the static
// table and stays valid; null means there is no such pair.
const StyleInfo* FindStyle(const std::string& kind, const std::string& style)
{
    for (const StyleInfo& s : Styles())
        if (kind == s.kind && style == s.style)
            return &s;
    return nullptr;
}

// Splits on blanks; a value may be quoted to hold blanks (caption="Saving...").
std::vector<std::string> Tokenize(const std::string& line, const std::string& where)
{
    std::vector<std::string> out;
    std::string cur;
    bool inQuote = false;
    // Tells an empty quoted token from no token at all: a "" b gives three tokens, while a run of
    // blanks gives none. The quotes themselves are dropped, even in the middle of a token.
    bool have = false;
    for (char c : line) {
        if (c == '"') {
            inQuote = !inQuote;
            // Counting the carriage return as a blank lets files with Windows line ends read the
            // same.
            have = true;
        } else if (!inQuote && (c == ' ' || c == '\t' || c == '\r')) {
            if (have)
                out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (inQuote)
        throw ManifestError(where, "unterminated quote");
    if (have)
        out.push_back(cur);
    return out;
}

// Digits only, so signs, blanks and fractions fail. The limit of five digits keeps atoi well
// inside int. On "0" the result is false although out has been written.
bool ParsePositiveInt(const std::string& text, int& out)
{
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::atoi(text.c_str());
    return out > 0;
}

bool ParseFloat(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    // strtof sets errno on a range error but never clears it, so an older error would otherwise
    // reject a good number. The end pointer must reach the end of the text, so "1.5x" fails.
    errno = 0;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return errno == 0 && end && *end == '\0';
}

std::vector<std::string> SplitSheets(const std::string& field)
{
    std::vector<std::string> out;
    std::stringstream ss(field);
    std::string piece;
    while (std::getline(ss, piece, ','))
        out.push_back(piece);
    // getline gives no piece after a final comma and none for empty text. Adding the empty piece
    // lets "UI," fail the sheet check instead of passing as "UI". The emptiness test must come
    // first, because back() needs a character.
    if (out.empty() || field.back() == ',')
        out.push_back("");
    return out;
}

std::string SheetOf(const std::string& kind)
{
    return kind == "sound" ? "effects" : "music";
}

} // namespace

std::vector<ManifestEntry> ReadManifest(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw ManifestError(path, "cannot open the manifest");

    // The lazy prefix leaves all digits to the first number: "icon16x32" gives 16 and 32, where a
    // greedy one would take the 1 and give 6.
    static const std::regex sizedName(R"(.*?([0-9]+)x([0-9]+)$)");
    std::vector<ManifestEntry> entries;
    std::map<std::string, std::string> seen; // sheet/name -> where
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        // Counted before the skip below, so that blank and comment lines keep the reported line
        // numbers right.
        ++lineNo;
        const std::string where = path + ":" + std::to_string(lineNo);
        std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#')
            continue;

        std::vector<std::string> tok = Tokenize(text, where);
        ManifestEntry e;
        e.file = path;
        e.line = lineNo;
        // The line holds a non-blank character, so there is at least one token here.
        e.kind = tok[0];
        // Index of the first key=value token, set by each kind after its fixed fields.
        std::size_t next = 0;
        if (e.kind == "sprite") {
            if (tok.size() < 6)
                throw ManifestError(where, "a sprite needs: sprite sheet name width height style");
            e.sheet = tok[1];
            e.name = tok[2];
            if (!ParsePositiveInt(tok[3], e.width) || !ParsePositiveInt(tok[4], e.height))
                throw ManifestError(where, "bad sprite size '" + tok[3] + " " + tok[4] + "'");
            e.style = tok[5];
            next = 6;
            for (const std::string& sheet : SplitSheets(e.sheet))
                if (sheet != "UI" && sheet != "terrain" && sheet != "objects")
                    throw ManifestError(where, "unknown sheet '" + sheet + "'");
            std::smatch m;
            if (std::regex_match(e.name, m, sizedName)) {
                int w = std::atoi(m[1].str().c_str());
                int h = std::atoi(m[2].str().c_str());
                if (w != e.width || h != e.height)
                    throw ManifestError(where, "the name " + e.name + " says " + m[1].str() + "x" +
                                                   m[2].str() + " but the size is " +
                                                   std::to_string(e.width) + "x" +
                                                   std::to_string(e.height));
            }
        } else if (e.kind == "sound" || e.kind == "music") {
            if (tok.size() < 5)
                throw ManifestError(where, "a " + e.kind + " needs: " + e.kind +
                                               " folder name seconds style");
            e.sheet = tok[1];
            e.name = tok[2];
            if (!ParseFloat(tok[3], e.seconds) || e.seconds <= 0.f || e.seconds > 120.f)
                throw ManifestError(where, "bad length '" + tok[3] + "' (seconds, up to 120)");
            e.style = tok[4];
            next = 5;
            if (e.sheet != SheetOf(e.kind))
                throw ManifestError(where, "a " + e.kind + " goes to '" + SheetOf(e.kind) + "'");
            if (e.kind == "sound") {
                std::size_t dot = e.name.rfind('.');
                std::string ext = dot == std::string::npos ? "" : e.name.substr(dot + 1);
                // The ending is compared as written, so "a.WAV" fails, and ".wav" alone fails
                // because nothing stands before the dot.
                if (dot == 0 || (ext != "wav" && ext != "ogg"))
                    throw ManifestError(where, "a sound name ends in .wav or .ogg: " + e.name);
            }
        } else {
            throw ManifestError(where, "unknown kind '" + e.kind + "'");
        }

        if (e.name.find_first_of("/\\{};:") != std::string::npos || e.name[0] == '.')
            throw ManifestError(where, "name '" + e.name +
                                           "' holds a character a file name or "
                                           "the sprite file cannot carry");
        // A source's keys are its placeholders, checked when it is expanded.
        const bool source = e.kind == "sprite";
        // Stays null for sprites, which is what switches off the key check in the parameter loop.
        const StyleInfo* style = source ? nullptr : FindStyle(e.kind, e.style);
        if (source && !IsSourceStyle(e.style))
            throw ManifestError(where, "a sprite's source is an .svg file, not '" + e.style + "'");
        if (!source && !style)
            throw ManifestError(where, "unknown " + e.kind + " style '" + e.style + "'");
        // Two dots in a row are refused anywhere in the path, even inside a file name such as
        // "a..b.svg".
        if (source && (e.style.find("..") != std::string::npos || e.style[0] == '/'))
            throw ManifestError(where, "a source lies below the art folder: " + e.style);
        for (std::size_t i = next; i < tok.size(); ++i) {
            // Only the first equals sign splits, so a=b=c gives key a with value b=c, and "a="
            // gives an empty value.
            std::size_t eq = tok[i].find('=');
            if (eq == std::string::npos || eq == 0)
                throw ManifestError(where, "parameter '" + tok[i] + "' is not key=value");
            std::string key = tok[i].substr(0, eq);
            if (style && !style->params.count(key))
                throw ManifestError(where,
                                    "style " + e.style + " takes no parameter '" + key + "'");
            // emplace keeps the old value and reports false for a key already there.
            if (!e.params.emplace(key, tok[i].substr(eq + 1)).second)
                throw ManifestError(where, "parameter '" + key + "' given twice");
        }

        // "UI,objects" gives two entries with the same line number, and "UI,UI" clashes with
        // itself and is reported as a duplicate.
        for (const std::string& sheet : SplitSheets(e.sheet)) {
            ManifestEntry one = e;
            one.sheet = sheet;
            // Effects are loaded under the file name without its ending, so a.wav and a.ogg
            // clash.
            std::string id = one.sheet + "/" + one.name;
            // The ending was checked above, so a dot exists: "effects/click.wav" becomes
            // "effects/click".
            if (one.kind == "sound")
                id = id.substr(0, id.rfind('.'));
            auto [it, fresh] = seen.emplace(id, where);
            if (!fresh)
                throw ManifestError(where,
                                    "duplicate name " + id + " (first at " + it->second + ")");
            entries.push_back(one);
        }
    }
    return entries;
}

bool IsSourceStyle(const std::string& style)
{
    // The length test makes "a.svg" pass and a bare ".svg" fail.
    return style.size() > 4 && style.compare(style.size() - 4, 4, ".svg") == 0;
}

// The fallback stands in for a missing key only; a key given with an empty value returns the empty
// text.
std::string Param(const ManifestEntry& e, const std::string& key, const std::string& fallback)
{
    auto it = e.params.find(key);
    return it == e.params.end() ? fallback : it->second;
}

// A value that is present but malformed throws rather than falling back.
float ParamFloat(const ManifestEntry& e, const std::string& key, float fallback)
{
    auto it = e.params.find(key);
    if (it == e.params.end())
        return fallback;
    float v = 0.f;
    if (!ParseFloat(it->second, v))
        throw ManifestError(e.Where(), "parameter " + key + " is not a number: " + it->second);
    return v;
}

// Accepts 1 to 99999, the range of ParsePositiveInt; the fallback is returned unchecked.
int ParamInt(const ManifestEntry& e, const std::string& key, int fallback)
{
    auto it = e.params.find(key);
    if (it == e.params.end())
        return fallback;
    int v = 0;
    if (!ParsePositiveInt(it->second, v))
        throw ManifestError(e.Where(),
                            "parameter " + key + " is not a whole number above 0: " + it->second);
    return v;
}

std::vector<float> ParamFloatList(const ManifestEntry& e, const std::string& key,
                                  const std::vector<float>& fallback)
{
    auto it = e.params.find(key);
    if (it == e.params.end())
        return fallback;
    std::vector<float> out;
    std::stringstream ss(it->second);
    std::string piece;
    // An empty piece in the middle, as in "60,,64", fails as a bad number, but a final comma is
    // dropped by getline and does no harm.
    while (std::getline(ss, piece, ',')) {
        float v = 0.f;
        if (!ParseFloat(piece, v))
            throw ManifestError(e.Where(), "parameter " + key + " holds a bad number: " + piece);
        out.push_back(v);
    }
    // Reached only when the value is empty text, since any other value yields a piece.
    if (out.empty())
        throw ManifestError(e.Where(), "parameter " + key + " is empty");
    return out;
}
