/*
 * Turns the player's options document into typed values and back, with one table of shipped texts
 * and ranges behind both directions. A read looks the element up, parses its number, checks the
 * range and falls back to the table at whichever step fails, logging why. A write passes the same
 * range check, then creates any element that is absent. At exit, WriteOptionValues has to complete
 * the document before SaveOptionsFile prints it. The save in turn copies an unparsable file aside
 * before it replaces that file.
 */
#include "shell/OptionsFile.h"

#include "core/Log.h"
#include "shell/KeyMap.h"

#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be visible here only.
const char* const kOptionsFilePath = "data/options.xml";

namespace {

// Counts the copy just made, since pruning runs after copying.
const std::size_t kBrokenCopiesKept = 3;

// A row that names no bounds gets infinite ones, so every int passes, while NaN still fails
// because it compares false even with infinity.
struct Fallback {
    const char* section;
    const char* key;
    // Kept as text so that numbers and font paths share one table, and so that a missing option is
    // written back exactly as shipped: "0.8", not a float's "0.80000001".
    const char* text;
    // The values the game can use; a number outside (or NaN) takes the shipped one.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

// The shipped file's values, used for options that are not in the file at all or out of range.
const Fallback kFallbacks[] = {
    {"display", "dimX", "1280"},
    {"display", "dimY", "720"},
    {"display", "customCursor", "1"},
    {"display", "uiScale", "0.8", 0.25, 4},
    {"display", "vsync", "0"},
    {"display", "fahrenheit", "0"},
    {"display", "imperial", "0"},
    {"tileEngine", "autosave", "300"},
    {"tileEngine", "mapScroll", "20", 0, 1000},
    {"tileEngine", "keyScroll", "12", 0, 1000},
    {"tileEngine", "drawFPSTarget", "60"},
    {"tileEngine", "toolTipTime", "0.1", 0, 60},
    {"tileEngine", "isFirstTime", "1"},
    {"tileEngine", "allowDebug", "0"},
    {"tileEngine", "updateFPSTarget", "30"},
    {"sound", "ambientMultiplier", "0.8", 0, 1},
    {"sound", "uiMultiplier", "0.6", 0, 1},
    {"sound", "musicMultiplier", "0.4", 0, 1},
    {"font", "font1", "fonts/LiberationSansNarrow-Regular.ttf"},
    {"font", "font2", "fonts/LiberationSansNarrow-Bold.ttf"},
    {"font", "font3", "fonts/DejaVuSansMono.ttf"},
};

// Linear search by exact, case-sensitive match of both names. A null result means the game ships
// no such option, and callers then apply no range and fall back to 0 or "".
const Fallback* FindFallback(const std::string& section, const std::string& key)
{
    for (const Fallback& f : kFallbacks)
        if (section == f.section && key == f.key)
            return &f;
    return nullptr;
}

// The shipped value of the option, 0 for one the game does not know.
template <class Number> Number ShippedValue(const std::string& section, const std::string& key)
{
    const Fallback* f = FindFallback(section, key);
    // Parsed as a double and then cast, so "1280" gives the int 1280 and "0.8" the nearest float.
    // Asking for an int of a fractional option would cut it to 0.
    return f != nullptr ? static_cast<Number>(std::atof(f->text)) : Number(0);
}

// The value, or the shipped one with a log line when the value is outside the option's range.
template <class Number>
Number InRange(Number value, const std::string& section, const std::string& key)
{
    const Fallback* f = FindFallback(section, key);
    // Both limits are inclusive. The test asks whether the value is inside rather than outside,
    // because NaN fails each comparison and so drops through to the default. A uiScale of 5 fails
    // 5 <= 4 and becomes 0.8.
    if (f == nullptr || (value >= f->low && value <= f->high))
        return value;
    Log("ERROR: Option out of range, using the default", section + "/" + key);
    return ShippedValue<Number>(section, key);
}

// A null document, an absent root, section or key all end in the same nullptr, so callers need one
// check. The root's own name is not looked at, and of duplicate elements the first counts.
const tinyxml2::XMLElement* FindOption(const XMLDoc* doc, const std::string& section,
                                       const std::string& key)
{
    const tinyxml2::XMLElement* root = doc ? doc->RootElement() : nullptr;
    const tinyxml2::XMLElement* s = root ? root->FirstChildElement(section.c_str()) : nullptr;
    return s ? s->FirstChildElement(key.c_str()) : nullptr;
}

// The fallback text of a missing option, after its log line ("" when there is none).
std::string MissingOption(const std::string& section, const std::string& key)
{
    Log("ERROR: Option missing", section + "/" + key);
    const Fallback* f = FindFallback(section, key);
    return f != nullptr ? f->text : "";
}

// The parent must belong to the same document, as the new element is allocated from it and owned
// by it. An existing child is returned unchanged, the first one if there are several.
tinyxml2::XMLElement* EnsureChild(XMLDoc* doc, tinyxml2::XMLNode* parent, const std::string& name)
{
    tinyxml2::XMLElement* e = parent->FirstChildElement(name.c_str());
    if (!e)
        e = parent->InsertEndChild(doc->NewElement(name.c_str()))->ToElement();
    return e;
}

tinyxml2::XMLElement* EnsureOption(XMLDoc* doc, const std::string& section, const std::string& key)
{
    tinyxml2::XMLElement* root = doc->RootElement();
    // Reached for a document without any root element, such as one from a missing file. A root
    // that is there is kept whatever its name.
    if (!root)
        root = doc->InsertEndChild(doc->NewElement("options"))->ToElement();
    return EnsureChild(doc, EnsureChild(doc, root, section), key);
}

// A key map without some shipped action, or an action without one of its parts (a damaged or
// missing file), gets what it lacks back, so that the next start binds and labels it again.
void AddMissingBindings(XMLDoc* doc)
{
    for (const ShippedBinding& b : ShippedBindings()) {
        // The key map fits the section/key scheme: "controls" is passed as the section and
        // "keyMap" as the key, with one element per action below it.
        tinyxml2::XMLElement* action =
            EnsureChild(doc, EnsureOption(doc, "controls", "keyMap"), b.action);
        const std::pair<const char*, const char*> parts[] = {
            {"key", b.key}, {"debugOnly", ""}, {"description", b.description}};
        for (const auto& [name, text] : parts) {
            // Tests for the element, not its text, so a binding the player changed, or one left
            // empty, is not overwritten.
            if (action->FirstChildElement(name) == nullptr)
                EnsureChild(doc, action, name)->SetText(text);
        }
    }
}

// "<path>.broken-YYYYMMDD-HHMMSS.mmm" of the time now in UTC, a millisecond later while that
// name is taken: the names sort in the order the copies were made.
std::string BrokenCopyName(const std::string& path)
{
    using namespace std::chrono;
    // Has no end condition: it leaves by the return, once a name is free.
    for (auto now = system_clock::now();; now += milliseconds(1)) {
        const std::time_t seconds = system_clock::to_time_t(now);
        // The zero padding in "%03lld" keeps text order equal to time order: 7 ms gives ".007",
        // which sorts before ".012", whereas ".7" would sort after it.
        const long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char stamp[40];
        const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        std::snprintf(stamp + length, sizeof stamp - length, ".%03lld", ms);
        const std::string name = path + ".broken-" + stamp;
        std::error_code ec;
        // When the check itself fails, exists returns false and the name is used; the copy that
        // follows then reports the problem.
        if (!fs::exists(name, ec))
            return name;
    }
}

void RemoveOldBrokenCopies(const std::string& path)
{
    const fs::path file(path);
    // A bare "options.xml" has an empty parent path, which cannot be listed, so the current folder
    // is named explicitly.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + ".broken-";
    std::vector<fs::path> copies;
    std::error_code ec;
    // A folder that cannot be opened yields an empty range, and nothing is removed. Paths are
    // collected first because deleting during the iteration may or may not affect what it still
    // returns.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            copies.push_back(entry.path());
    }
    // All paths share folder and prefix, so the fixed-width time stamp decides and the oldest come
    // first.
    std::sort(copies.begin(), copies.end());
    // Adding to i instead of subtracting from the size avoids unsigned wrap-around with fewer than
    // three copies. With five, i = 0 and 1 are removed; with two, 0 + 3 < 2 fails at once.
    for (std::size_t i = 0; i + kBrokenCopiesKept < copies.size(); ++i)
        fs::remove(copies[i], ec);
}

// A file at the path that does not parse is copied aside first: the document read from it holds
// only what could be read. False when the copy cannot be made; the file is then left alone.
bool KeepBrokenFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::exists(path, ec))
        return true;
    // The file on disk is parsed again because the caller's document may already have been
    // completed and no longer shows whether its source was damaged.
    tinyxml2::XMLDocument probe;
    const tinyxml2::XMLError read = probe.LoadFile(path.c_str());
    // An empty file counts as damaged too, since the parser reports an error for it.
    if (read == tinyxml2::XML_SUCCESS || read == tinyxml2::XML_ERROR_FILE_NOT_FOUND)
        return true;
    const std::string kept = BrokenCopyName(path);
    if (!fs::copy_file(path, kept, ec)) {
        // Clears away what a copy that broke off may have left, so that it is not later counted as
        // a kept one.
        fs::remove(kept, ec);
        Log("ERROR: Options file is damaged and cannot be kept; not saving", path);
        return false;
    }
    Log("ERROR: Options file was damaged; kept as", kept);
    // Prunes only after the new copy exists, so a failed copy costs no older one.
    RemoveOldBrokenCopies(path);
    return true;
}

// A number that is missing or cannot be read takes the shipped value: a 0 in its place would
// turn the autosave off for good or mute a sound, and be written back so.
template <class Number>
Number ReadOptionNumber(const XMLDoc* doc, const std::string& section, const std::string& key,
                        bool (*read)(const tinyxml2::XMLElement*, Number&))
{
    const tinyxml2::XMLElement* e = FindOption(doc, section, key);
    if (e == nullptr) {
        // Called for its log line alone; the returned text is not needed, as the number comes from
        // ShippedValue.
        MissingOption(section, key);
        return ShippedValue<Number>(section, key);
    }
    Number value{};
    if (read(e, value))
        return InRange(value, section, key);
    Log("ERROR: Option not a number, using the default",
        section + "/" + key + " \"" + ElemText(e) + "\"");
    return ShippedValue<Number>(section, key);
}

} // namespace

int ReadOptionInt(const XMLDoc* doc, const std::string& section, const std::string& key)
{
    return ReadOptionNumber<int>(doc, section, key, ReadIntText);
}

float ReadOptionFloat(const XMLDoc* doc, const std::string& section, const std::string& key)
{
    return ReadOptionNumber<float>(doc, section, key, ReadFloatText);
}

std::string ReadOptionText(const XMLDoc* doc, const std::string& section, const std::string& key)
{
    // An element that is present is taken as it is, even when empty; the fallback is for absent
    // ones.
    if (const tinyxml2::XMLElement* e = FindOption(doc, section, key))
        return ElemText(e);
    return MissingOption(section, key);
}

void WriteOptionInt(XMLDoc* doc, int value, const std::string& section, const std::string& key)
{
    EnsureOption(doc, section, key)->SetText(InRange(value, section, key));
}

void WriteOptionFloat(XMLDoc* doc, float value, const std::string& section, const std::string& key)
{
    EnsureOption(doc, section, key)->SetText(InRange(value, section, key));
}

OptionValues ReadOptionValues(const XMLDoc* doc)
{
    OptionValues v;
    v.dimX = ReadOptionInt(doc, "display", "dimX");
    v.dimY = ReadOptionInt(doc, "display", "dimY");
    v.autosave = ReadOptionInt(doc, "tileEngine", "autosave");
    v.mapScroll = ReadOptionInt(doc, "tileEngine", "mapScroll");
    v.keyScroll = ReadOptionInt(doc, "tileEngine", "keyScroll");
    // Flags are stored as integers and any nonzero one counts as true, so a 2 in the file is
    // written back as 1.
    v.customCursor = ReadOptionInt(doc, "display", "customCursor") != 0;
    v.drawFPSTarget = ReadOptionInt(doc, "tileEngine", "drawFPSTarget");
    v.toolTipTime = ReadOptionFloat(doc, "tileEngine", "toolTipTime");
    v.ambientMultiplier = ReadOptionFloat(doc, "sound", "ambientMultiplier");
    v.uiMultiplier = ReadOptionFloat(doc, "sound", "uiMultiplier");
    v.musicMultiplier = ReadOptionFloat(doc, "sound", "musicMultiplier");
    v.uiScale = ReadOptionFloat(doc, "display", "uiScale");
    v.isFirstTime = ReadOptionInt(doc, "tileEngine", "isFirstTime") != 0;
    v.vsync = ReadOptionInt(doc, "display", "vsync") != 0;
    v.fahrenheit = ReadOptionInt(doc, "display", "fahrenheit") != 0;
    v.imperial = ReadOptionInt(doc, "display", "imperial") != 0;
    v.allowDebug = ReadOptionInt(doc, "tileEngine", "allowDebug") != 0;
    return v;
}

Options MakeOptions(const OptionValues& v)
{
    // Arguments go by position, in an order unlike that of OptionValues. Neighbours share types,
    // so two swapped ints or bools would still compile.
    return Options(v.autosave, v.dimX, v.dimY, v.mapScroll, v.keyScroll, v.toolTipTime, v.uiScale,
                   v.customCursor, v.drawFPSTarget, v.isFirstTime, v.vsync, v.fahrenheit,
                   v.imperial, v.allowDebug);
}

void WriteOptionValues(XMLDoc* doc, const Options& o, float ambientMultiplier, float uiMultiplier,
                       float musicMultiplier)
{
    // The document must not be null here, unlike in the readers. Elements that are absent get
    // appended, so the order of these calls sets their order in a new file.
    WriteOptionInt(doc, o.dimX, "display", "dimX");
    WriteOptionInt(doc, o.dimY, "display", "dimY");
    WriteOptionInt(doc, o.autosave, "tileEngine", "autosave");
    WriteOptionInt(doc, o.mapScroll, "tileEngine", "mapScroll");
    WriteOptionInt(doc, o.keyScroll, "tileEngine", "keyScroll");
    WriteOptionInt(doc, o.customCursor ? 1 : 0, "display", "customCursor");
    WriteOptionInt(doc, o.drawFPSTarget, "tileEngine", "drawFPSTarget");
    WriteOptionFloat(doc, o.toolTipTime, "tileEngine", "toolTipTime");
    WriteOptionFloat(doc, ambientMultiplier, "sound", "ambientMultiplier");
    WriteOptionFloat(doc, uiMultiplier, "sound", "uiMultiplier");
    WriteOptionFloat(doc, musicMultiplier, "sound", "musicMultiplier");
    WriteOptionFloat(doc, o.uiScale, "display", "uiScale");
    WriteOptionInt(doc, o.isFirstTime ? 1 : 0, "tileEngine", "isFirstTime");
    WriteOptionInt(doc, o.fahrenheit ? 1 : 0, "display", "fahrenheit");
    WriteOptionInt(doc, o.imperial ? 1 : 0, "display", "imperial");

    // The calls above have created fifteen of the table's options, so this can add only vsync,
    // allowDebug, updateFPSTarget and the three fonts. Existing text stays untouched.
    for (const Fallback& f : kFallbacks)
        if (!FindOption(doc, f.section, f.key))
            EnsureOption(doc, f.section, f.key)->SetText(f.text);
    AddMissingBindings(doc);
}

bool SaveOptionsFile(XMLDoc* doc, const std::string& path, const FileCalls& calls)
{
    // Has to come before the replacement below, which would destroy the damaged original.
    if (!KeepBrokenFile(path))
        return false;
    // With no file given the printer collects the text in memory, and false turns compact mode
    // off.
    tinyxml2::XMLPrinter printer(nullptr, false);
    doc->Print(&printer);
    // CStrSize counts the terminating null, so one is taken off to keep it out of the file. An
    // empty result means success.
    const std::string failure =
        ReplaceFileWhole(path, std::string(printer.CStr(), printer.CStrSize() - 1), calls);
    if (failure.empty())
        return true;
    Log("ERROR: Cannot save options file", path + ": " + failure);
    return false;
}
