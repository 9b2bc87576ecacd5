// Every picture, sound, music track and font that the code names literally must exist in the
// runtime folder that the build stages, or the game would show "Error" textures and stay silent.

#include "shell/ArtManager.h"
#include "shell/OptionsFile.h"

#include "support/TempWorkDir.h"
#include "tools/AssetTestSupport.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <regex>
#include <set>

namespace fs = boost::filesystem;

namespace {

// One name that must exist, whichever way it was found. ScanSources and Required both produce
// these, and the first test below picks the check by `kind` and shows `where` in its failure
// trace.
struct Use {
    std::string where; // file, or "required" for names the engine is known to ask for
    // The value selects a branch in EveryLiteralNameExistsInTheRuntimeFolder. That chain has no
    // final else, so a new kind needs a branch of its own there to be checked.
    std::string kind;  // UI, terrain, objects, anySheet, effect, music, font
    std::string name;
};

// Literal names in calls such as GetUITexture("Cursor") or PlayUISound("leftclick").
std::vector<Use> ScanSources()
{
    // Each pattern has exactly one capturing group, the name; other groups must be written (?:...)
    // because the loop below reads group 1. The closing quote is written \" since a bare )" would
    // end the raw string early. \s* also matches line breaks, so a call wrapped after its bracket
    // is still found. Two patterns may read the same call: CreateSlider gives its second argument
    // as a picture of any sheet and its fourth as a UI picture.
    const std::vector<std::pair<std::regex, std::string>> patterns = {
        {std::regex(R"(GetUITexture\(\s*"([^"]+)\")"), "UI"},
        {std::regex(R"(GetTerrainTexture\(\s*"([^"]+)\")"), "terrain"},
        {std::regex(R"(GetObjectTexture\(\s*"([^"]+)\")"), "objects"},
        {std::regex(R"(AddMenuButton\(\s*"([^"]+)\")"), "UI"},
        {std::regex(R"(SetCursorImage\(\s*"([^"]+)\")"), "anySheet"},
        {std::regex(R"(SetCursor\(\s*"([^"]+)\")"), "anySheet"},
        {std::regex(
             R"((?:PlayUISound|PlayWorldSound|PlayWorldLoop|FadeOutSound|\bPlaySound|\bPlaySoundZoomed)\(\s*"([^"]+)\")"),
         "effect"},
        {std::regex(R"(PlayMusic\(\s*"([^"]+)\")"), "music"},
        {std::regex(R"(GetFont\(\s*"([^"]+)\")"), "font"},
        // The widget factories and image setters take the picture from the first sheet that
        // has it.
        {std::regex(R"(Button::Create\(\s*"([^"]+)\")"), "anySheet"},
        {std::regex(R"(CreateButtonText(?:Large)?\(\s*"[^"]*",\s*"([^"]+)\")"), "anySheet"},
        {std::regex(R"(CreateButtonText\(\s*[\w.()]+,\s*"([^"]+)\")"), "anySheet"},
        {std::regex(R"(SetAction\(\s*"[^"]+",\s*"[^"]*",\s*"([^"]+)\")"), "anySheet"},
        {std::regex(R"(CreateCheckBox\(\s*"([^"]+)\")"), "anySheet"},
        {std::regex(R"(CreateCheckBox\(\s*"[^"]+",\s*"([^"]+)\")"), "anySheet"},
        {std::regex(R"(CreateSlider\(\s*\w+,\s*"([^"]+)\",\s*[^,]+,\s*"[^"]+\")"), "anySheet"},
        {std::regex(R"(CreateSlider\(\s*\w+,\s*"[^"]+",\s*[^,]+,\s*"([^"]+)\")"), "UI"},
        {std::regex(R"(SetImage\(\s*"([^"]+)\")"), "anySheet"},
        {std::regex(R"(SetKnobImage\(\s*\w+,\s*"([^"]+)\")"), "UI"},
    };
    std::vector<Use> uses;
    // The match iterators point into the file's text and refer to the regex, so both must stay
    // alive during the inner loop; that is why the text is taken by reference and the patterns are
    // named objects.
    for (const asset_test::SourceFile& file : asset_test::ReadSources()) {
        const std::string& text = file.text;
        // A name used in several places is added once per use. The repeated check costs little,
        // and each failure then names the file it came from.
        for (const auto& [pattern, kind] : patterns)
            for (std::sregex_iterator m(text.begin(), text.end(), pattern), mEnd; m != mEnd; ++m)
                uses.push_back({file.path, kind, (*m)[1].str()});
    }
    // Calls that pass a variable match none of the patterns; their names have to be listed in
    // Required.
    return uses;
}

// Names the shell asks for through variables or the data files, so no scan finds them.
std::vector<Use> Required()
{
    // This list is kept by hand: a picture or sound newly reached through a variable is covered
    // only once its name is added under the right kind.
    std::vector<Use> uses;
    for (const char* n : {"Error", "Cursor", "Black", "AlertSave", "Button192x36"})
        uses.push_back({"required", "UI", n});
    // The widget kit's pictures, which reach the widgets through variables and the data files.
    for (const char* n :
         {"AlertCircle",   "Button192x48",    "Button152x48", "Button128x40", "Button128x32",
          "Button96x32",   "Button32x32",     "Button24x24",  "ButtonUp",     "ButtonDown",
          "ButtonLeft",    "ButtonRight",     "ButtonCheck0", "ButtonCheck1", "Closer",
          "CloserDark",    "SliderBar152x32", "Slider",       "PanelEvent",   "Blinker",
          "TextBox152x32", "TextBox276x32",   "ChartLine",    "Back1440x810", "Left",
          "Right"})
        uses.push_back({"required", "UI", n});
    // The side sub-menu's, the end page's and the tribe and diplomacy panels' pictures, made
    // through helpers that take the name as a variable.
    for (const char* n : {"Button48x48", "WinButton200", "WinBar1200", "WinBackground",
                          "PanelElem576x102", "Button128x24"})
        uses.push_back({"required", "UI", n});
    // Must be on the objects sheet itself; a picture of this name on another sheet would not
    // satisfy the check.
    uses.push_back({"required", "objects", "QuestionMark"});
    // The query windows' action looks, set by state through variables.
    for (const char* n :
         {"ButtonQStore", "ButtonQStoreX", "ButtonQFuel", "ButtonQFuelX", "ButtonQForbid",
          "ButtonQForbidX", "ButtonQCook", "ButtonQCookX", "ButtonQDismantle", "ButtonQDismantleX",
          "ButtonQBury", "ButtonQBuryX", "Back384x768", "Progress128x24"})
        uses.push_back({"required", "UI", n});
    // "Error" is listed for UI, terrain and objects alike, because the kinds are looked up one
    // sheet at a time and each sheet needs its own copy.
    for (const char* n :
         {"Error",          "MouseHover", "Selection", "BorderInfluence", "BorderStockpile",
          "BorderWorkArea", "Bloody",     "Ice",       "Snow20",          "Snow40",
          "Snow60",         "Snow70",     "Snow80",    "Snow85",          "Snow90",
          "Snow95",         "Snow98",     "Snow100",   "CircleCrop",      "BlackStripe"})
        uses.push_back({"required", "terrain", n});
    for (const char* n :
         {"Error",       "Cloud0",       "Cloud1",       "Cloud2",       "Cloud3",
          "WaterDrip",   "RainDrop4",    "RainDrop5",    "RainDrop6",    "RainDrop7",
          "Lightning0",  "Lightning1",   "Lightning2",   "Lightning3",   "DecayEffect",
          "EffectSleep", "EffectSleep1", "EffectSleep2", "TattooSpiral", "TattooBand",
          "TattooDots",  "TattooSun",    "TattooWaves",  "TattooCross",  "TaskStartFire",
          "TaskExtract", "TaskGather",   "TaskButcher",  "TaskMake",     "TaskResetTrap"})
        uses.push_back({"required", "objects", n});
    // Effect names carry no ending here; the test accepts either a .wav or an .ogg of that name.
    for (const char* n :
         {"leftclick", "rightclick", "sfxError", "sfxDing1", "sfxNotification", "sfxNotification2",
          "sfxLightning", "flowingwater", "sfxInfluenceExpand", "sfxInfluenceShrink"})
        uses.push_back({"required", "effect", n});
    // Given without .ogg, which the test appends.
    for (const char* n : {"musicMainTheme", "musicBattle"})
        uses.push_back({"required", "music", n});
    return uses;
}

} // namespace

TEST(AssetManifestNames, EveryLiteralNameExistsInTheRuntimeFolder)
{
    // Created before the first ParseSpriteCss, which logs, so that the log goes to a scratch
    // folder.
    testing_support::TempWorkDir dir;
    const std::string runtime = DOZ_RUNTIME_DIR;

    std::map<std::string, ArtManager::SpriteRects> sheets;
    // The first element spells out its pair type so that the type of the whole list can be
    // deduced; the bare braces after it are converted to that type.
    for (const auto& [sheet, prefix] :
         {std::pair<std::string, int>{"UI", 11}, {"terrain", 16}, {"objects", 16}}) {
        sf::Image image;
        image.loadFromFile(runtime + "/art/" + sheet + ".dat");
        sheets[sheet] =
            ArtManager::ParseSpriteCss(runtime + "/art/" + sheet + ".css", image, prefix);
        // Stops at an empty sheet with one clear message, where going on would report a failure
        // for nearly each name in turn.
        ASSERT_FALSE(sheets[sheet].empty()) << sheet;
    }

    std::vector<Use> uses = ScanSources();
    // Taken before the required names are appended. Otherwise the fixed list would keep the count
    // above zero even when the patterns no longer match anything.
    const std::size_t scanned = uses.size();
    for (const Use& u : Required())
        uses.push_back(u);
    EXPECT_GT(scanned, 0u) << "the scan of the sources found nothing; has a call been renamed?";

    for (const Use& u : uses) {
        SCOPED_TRACE(u.where + ": " + u.kind + " \"" + u.name + "\"");
        if (u.kind == "UI" || u.kind == "terrain" || u.kind == "objects") {
            EXPECT_EQ(sheets[u.kind].count(u.name), 1u);
        } else if (u.kind == "anySheet") {
            // One sheet is enough, and a name present on several passes too. The three keys were
            // filled above, so operator[] adds no empty entries here.
            EXPECT_TRUE(sheets["UI"].count(u.name) || sheets["terrain"].count(u.name) ||
                        sheets["objects"].count(u.name));
        } else if (u.kind == "effect") {
            const std::string base = runtime + "/sound/effects/" + u.name;
            EXPECT_TRUE(fs::exists(base + ".wav") || fs::exists(base + ".ogg"));
        } else if (u.kind == "music") {
            EXPECT_TRUE(fs::exists(runtime + "/sound/music/" + u.name + ".ogg"));
        } else if (u.kind == "font") {
            // Font names are fixed keys, not files, so only the spelling is checked here. The
            // files behind them are checked through the options in FontPathsOfTheOptionsAreStaged.
            EXPECT_TRUE(u.name == "FONT1" || u.name == "FONT2" || u.name == "FONT3");
        }
    }
}

// A tribe member's status page shows each tool ability with its own tip.
TEST(AssetManifestNames, EveryAbilityOfTheItemSheetHasItsTip)
{
    const std::string data = std::string(DOZ_SOURCE_DIR) + "/data/";
    tinyxml2::XMLDocument items, localMap;
    ASSERT_EQ(items.LoadFile((data + "item.xml").c_str()), tinyxml2::XML_SUCCESS);
    ASSERT_EQ(localMap.LoadFile((data + "localmap.xml").c_str()), tinyxml2::XML_SUCCESS);
    // Points into localMap, which owns the element, so the document has to outlive the loop over
    // the abilities.
    const tinyxml2::XMLElement* tips = localMap.RootElement()->FirstChildElement("abilities");
    ASSERT_NE(tips, nullptr);
    std::set<std::string> abilities;
    // A stack of elements still to visit takes the place of recursion. It yields the elements in
    // no useful order, which doesn't matter because the names end up in a set.
    std::vector<const tinyxml2::XMLElement*> open = {items.RootElement()};
    while (!open.empty()) {
        const tinyxml2::XMLElement* e = open.back();
        open.pop_back();
        for (auto* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
            // Below an "ability" element the child tags themselves are the ability names, so they
            // are collected and not searched further. Any other element is pushed and searched
            // later, at whatever depth it lies.
            if (std::string(child->Name()) == "ability") {
                for (auto* a = child->FirstChildElement(); a; a = a->NextSiblingElement())
                    abilities.insert(a->Name());
            } else {
                open.push_back(child);
            }
        }
    }
    // Without this, a renamed tag in item.xml would leave the set empty and the loop below would
    // pass without checking anything.
    EXPECT_FALSE(abilities.empty());
    for (const std::string& name : abilities) {
        // An item with <ability><cut>1</cut></ability> would need <cut><tip>...</tip></cut> among
        // the abilities of localmap.xml. Only the presence of the tip counts, not its text, and a
        // tip that no item uses is not reported.
        const tinyxml2::XMLElement* own = tips->FirstChildElement(name.c_str());
        EXPECT_TRUE(own != nullptr && own->FirstChildElement("tip") != nullptr) << name;
    }
}

TEST(AssetManifestNames, FontPathsOfTheOptionsAreStaged)
{
    testing_support::TempWorkDir dir;
    tinyxml2::XMLDocument shipped;
    ASSERT_EQ(shipped.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/options.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    tinyxml2::XMLDocument empty; // every path from the fallback table
    // Both addresses are cast to one pointer type because the elements of a braced list must
    // agree. With two documents and three keys, six paths are checked.
    for (const XMLDoc* doc :
         {static_cast<const XMLDoc*>(&shipped), static_cast<const XMLDoc*>(&empty)})
        for (const char* key : {"font1", "font2", "font3"}) {
            const std::string path = ReadOptionText(doc, "font", key);
            // Paths are taken relative to the runtime folder. An empty path would name the folder
            // itself, which is not a regular file, so it fails as well.
            EXPECT_TRUE(fs::is_regular_file(fs::path(DOZ_RUNTIME_DIR) / path))
                << key << ": " << path;
        }
}

// An oversize building draws from the large-structure sheet, whose index holds only the 176 x 208
// pictures: a name missing there would silently draw its first cell.
TEST(AssetManifestNames, OversizeBuildingsHaveLargePictures)
{
    testing_support::TempWorkDir dir;
    const std::string runtime = DOZ_RUNTIME_DIR;
    sf::Image sheet;
    ASSERT_TRUE(sheet.loadFromFile(runtime + "/art/objects.dat"));
    sf::Image atlas;
    ArtManager::AtlasIndex large;
    // Fills both the picture and the index, but only the index is used below; no lookup here needs
    // the pixels.
    ArtManager::BuildAtlas(sheet,
                           ArtManager::ParseSpriteCss(runtime + "/art/objects.css", sheet, 16),
                           atlas, large, true);

    tinyxml2::XMLDocument buildings;
    ASSERT_EQ(buildings.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/building.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    // Reads stats/overSize of a group or an entry. The text "1" means oversize and any other text
    // means not, while a missing or empty element falls back to `otherwise`.
    auto oversize = [](const tinyxml2::XMLElement* e, bool otherwise) {
        const tinyxml2::XMLElement* flag =
            e->FirstChildElement("stats")
                ? e->FirstChildElement("stats")->FirstChildElement("overSize")
                : nullptr;
        return flag != nullptr && flag->GetText() != nullptr ? std::string(flag->GetText()) == "1"
                                                             : otherwise;
    };
    int checked = 0;
    for (const tinyxml2::XMLElement* group = buildings.RootElement()->FirstChildElement();
         group != nullptr; group = group->NextSiblingElement()) {
        // A group without the flag counts as normal size. Its answer is the default for its
        // entries: in a group with 1, an entry without the flag is oversize, and an entry with 0
        // is not.
        const bool groupOversize = oversize(group, false);
        for (const tinyxml2::XMLElement* entry = group->FirstChildElement(); entry != nullptr;
             entry = entry->NextSiblingElement()) {
            // Attribute with a second argument returns the value only if it equals "obj", and null
            // otherwise, so this also skips entries that have no type at all.
            if (entry->Attribute("type", "obj") == nullptr || !oversize(entry, groupOversize))
                continue;
            const tinyxml2::XMLElement* image = entry->FirstChildElement("image");
            // An entry without an image element starts the loop at null and adds no names.
            for (const tinyxml2::XMLElement* name = image ? image->FirstChildElement() : nullptr;
                 name != nullptr; name = name->NextSiblingElement()) {
                // The build list's small picture is the list's own, not the map's.
                const std::string key = name->Name();
                // allowRotation sits among the pictures but holds a setting, not a picture name.
                // An element without text names nothing to look up.
                if (key == "allowRotation" || key == "defaultUI" || name->GetText() == nullptr)
                    continue;
                EXPECT_EQ(large.count(name->GetText()), 1u)
                    << group->Name() << "/" << entry->Name() << " " << name->Name();
                // Counts picture names, not buildings, so one building with two pictures adds two.
                ++checked;
            }
        }
    }
    // Guards against a pass with nothing checked, as would happen if the flag or the type
    // attribute changed its name in building.xml.
    EXPECT_GE(checked, 2); // the longhouse and the totem at least
}
