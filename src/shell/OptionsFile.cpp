#include "shell/OptionsFile.h"

#include "core/Log.h"
#include "shell/KeyMap.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

namespace fs = std::filesystem;

const char* const kOptionsFilePath = "data/options.xml";

namespace {

struct Fallback {
    const char* section;
    const char* key;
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

const Fallback* FindFallback(const std::string& section, const std::string& key)
{
    for (const Fallback& f : kFallbacks)
        if (section == f.section && key == f.key)
            return &f;
    return nullptr;
}

// The value, or the shipped one with a log line when the value is outside the option's range.
template <class Number>
Number InRange(Number value, const std::string& section, const std::string& key)
{
    const Fallback* f = FindFallback(section, key);
    if (f == nullptr || (value >= f->low && value <= f->high))
        return value;
    Log("ERROR: Option out of range, using the default", section + "/" + key);
    return static_cast<Number>(std::atof(f->text));
}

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
    if (!root)
        root = doc->InsertEndChild(doc->NewElement("options"))->ToElement();
    return EnsureChild(doc, EnsureChild(doc, root, section), key);
}

// A key map without some shipped action, or an action without one of its parts (a damaged or
// missing file), gets what it lacks back, so that the next start binds and labels it again.
void AddMissingBindings(XMLDoc* doc)
{
    for (const ShippedBinding& b : ShippedBindings()) {
        tinyxml2::XMLElement* action =
            EnsureChild(doc, EnsureOption(doc, "controls", "keyMap"), b.action);
        const std::pair<const char*, const char*> parts[] = {
            {"key", b.key}, {"debugOnly", ""}, {"description", b.description}};
        for (const auto& [name, text] : parts) {
            if (action->FirstChildElement(name) == nullptr)
                EnsureChild(doc, action, name)->SetText(text);
        }
    }
}

} // namespace

int ReadOptionInt(const XMLDoc* doc, const std::string& section, const std::string& key)
{
    if (const tinyxml2::XMLElement* e = FindOption(doc, section, key))
        return InRange(ValidateIntText(e), section, key);
    return std::atoi(MissingOption(section, key).c_str());
}

float ReadOptionFloat(const XMLDoc* doc, const std::string& section, const std::string& key)
{
    if (const tinyxml2::XMLElement* e = FindOption(doc, section, key))
        return InRange(ValidateFloatText(e), section, key);
    return float(std::atof(MissingOption(section, key).c_str()));
}

std::string ReadOptionText(const XMLDoc* doc, const std::string& section, const std::string& key)
{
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
    return Options(v.autosave, v.dimX, v.dimY, v.mapScroll, v.keyScroll, v.toolTipTime, v.uiScale,
                   v.customCursor, v.drawFPSTarget, v.isFirstTime, v.vsync, v.fahrenheit,
                   v.imperial, v.allowDebug);
}

void WriteOptionValues(XMLDoc* doc, const Options& o, float ambientMultiplier, float uiMultiplier,
                       float musicMultiplier)
{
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

    for (const Fallback& f : kFallbacks)
        if (!FindOption(doc, f.section, f.key))
            EnsureOption(doc, f.section, f.key)->SetText(f.text);
    AddMissingBindings(doc);
}

bool SaveOptionsFile(XMLDoc* doc, const std::string& path)
{
    std::error_code ec;
    if (fs::exists(path, ec)) {
        tinyxml2::XMLDocument probe;
        const tinyxml2::XMLError read = probe.LoadFile(path.c_str());
        if (read != tinyxml2::XML_SUCCESS && read != tinyxml2::XML_ERROR_FILE_NOT_FOUND) {
            const std::string kept = path + ".broken";
            fs::rename(path, kept, ec);
            if (ec) {
                // Better to keep the damaged file than to overwrite the only copy of it.
                Log("ERROR: Options file is damaged and cannot be kept; not saving", path);
                return false;
            }
            Log("ERROR: Options file was damaged; kept as", kept);
        }
    }

    const std::string temp = path + ".new";
    if (doc->SaveFile(temp.c_str(), false) != tinyxml2::XML_SUCCESS) {
        Log("ERROR: Cannot save options file", path);
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        Log("ERROR: Cannot save options file", path + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
