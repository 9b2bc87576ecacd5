#include "shell/OptionsFile.h"

#include "core/XMLStore.h"
#include "shell/KeyMap.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string SourceFile(const std::string& relative)
{
    std::ifstream in(std::string(DOZ_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string Text(const XMLDoc* doc, const char* section, const char* key)
{
    const tinyxml2::XMLElement* e = doc->RootElement()->FirstChildElement(section);
    e = e ? e->FirstChildElement(key) : nullptr;
    return e && e->GetText() ? e->GetText() : "<missing>";
}

void SetText(XMLDoc* doc, const char* section, const char* key, const char* text)
{
    doc->RootElement()->FirstChildElement(section)->FirstChildElement(key)->SetText(text);
}

// A temporary working folder holding a copy of the shipped options file (the repository's, not
// the staged one, which a developer's own playing may have changed).
class OptionsFileTest : public ::testing::Test {
protected:
    OptionsFileTest() { dir.WriteFile("data/options.xml", SourceFile("data/options.xml")); }
    std::string LogText() const { return dir.ReadFile("log.txt"); }
    testing_support::TempWorkDir dir;
};

using OptionsFile = OptionsFileTest;

// Every binding of the key map as "action key=... debugOnly=... description=...", in order.
std::vector<std::string> Bindings(const XMLDoc& doc)
{
    std::vector<std::string> bindings;
    const tinyxml2::XMLElement* e = doc.RootElement();
    for (const char* step : {"controls", "keyMap"})
        e = e ? e->FirstChildElement(step) : nullptr;
    for (const tinyxml2::XMLElement* a = e ? e->FirstChildElement() : nullptr; a;
         a = a->NextSiblingElement()) {
        std::string line = a->Name();
        for (const char* child : {"key", "debugOnly", "description"}) {
            const tinyxml2::XMLElement* c = a->FirstChildElement(child);
            line += std::string(" ") + child + "=" +
                    (c == nullptr   ? "<missing>"
                     : c->GetText() ? c->GetText()
                                    : "");
        }
        bindings.push_back(line);
    }
    return bindings;
}

} // namespace

TEST_F(OptionsFile, ShippedFileReadsEveryValueQuietly)
{
    XMLStore store;
    const OptionValues v = ReadOptionValues(store.m_optionsSheet);
    EXPECT_EQ(v.dimX, 1280);
    EXPECT_EQ(v.dimY, 720);
    EXPECT_EQ(v.autosave, 300);
    EXPECT_EQ(v.mapScroll, 20);
    EXPECT_EQ(v.keyScroll, 12);
    EXPECT_TRUE(v.customCursor);
    EXPECT_EQ(v.drawFPSTarget, 60);
    EXPECT_FLOAT_EQ(v.toolTipTime, 0.1f);
    EXPECT_FLOAT_EQ(v.ambientMultiplier, 0.8f);
    EXPECT_FLOAT_EQ(v.uiMultiplier, 0.6f);
    EXPECT_FLOAT_EQ(v.musicMultiplier, 0.4f);
    EXPECT_FLOAT_EQ(v.uiScale, 0.8f);
    EXPECT_TRUE(v.isFirstTime);
    EXPECT_FALSE(v.vsync);
    EXPECT_FALSE(v.fahrenheit);
    EXPECT_FALSE(v.imperial);
    EXPECT_FALSE(v.allowDebug);
    EXPECT_EQ(ReadOptionInt(store.m_optionsSheet, "tileEngine", "updateFPSTarget"), 30);
    EXPECT_EQ(ReadOptionText(store.m_optionsSheet, "font", "font3"), "fonts/DejaVuSansMono.ttf");

    const Options o = MakeOptions(v);
    EXPECT_EQ(o.autosave, 300);
    EXPECT_EQ(o.dimX, 1280);
    EXPECT_FLOAT_EQ(o.uiScale, 0.8f);
    EXPECT_TRUE(o.customCursor);
    EXPECT_FALSE(o.allowDebug);

    // (The store itself reports the other data files, which this folder does not hold.)
    EXPECT_EQ(LogText().find("ERROR: Validate"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("ERROR: Option"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("ALERT"), std::string::npos) << LogText();
}

TEST_F(OptionsFile, WriteBackTableAndUntouchedKeys)
{
    XMLStore store;
    XMLDoc* doc = store.m_optionsSheet;
    SetText(doc, "display", "customCursor", "2");
    SetText(doc, "display", "vsync", "1");
    SetText(doc, "tileEngine", "allowDebug", "7");
    SetText(doc, "tileEngine", "updateFPSTarget", "45");
    Options o = MakeOptions(ReadOptionValues(doc));
    EXPECT_TRUE(o.customCursor);
    o.dimX = 1600;
    o.dimY = 900;
    o.autosave = -1;
    o.mapScroll = 5;
    o.keyScroll = 6;
    o.drawFPSTarget = 0;
    o.isFirstTime = false;
    o.fahrenheit = true;
    o.imperial = true;
    o.vsync = false; // changed in the options screen: lasts only until exit
    o.allowDebug = true;

    WriteOptionValues(doc, o, 0.5f, 0.25f, 1.f);

    const struct {
        const char* section;
        const char* key;
        const char* text;
    } expected[] = {
        {"display", "dimX", "1600"},
        {"display", "dimY", "900"},
        {"tileEngine", "autosave", "-1"},
        {"tileEngine", "mapScroll", "5"},
        {"tileEngine", "keyScroll", "6"},
        {"display", "customCursor", "1"},
        {"tileEngine", "drawFPSTarget", "0"},
        {"tileEngine", "toolTipTime", "0.1"},
        {"sound", "ambientMultiplier", "0.5"},
        {"sound", "uiMultiplier", "0.25"},
        {"sound", "musicMultiplier", "1"},
        {"display", "uiScale", "0.80000001"},
        {"tileEngine", "isFirstTime", "0"},
        {"display", "fahrenheit", "1"},
        {"display", "imperial", "1"},
        {"display", "vsync", "1"},
        {"tileEngine", "allowDebug", "7"},
        {"tileEngine", "updateFPSTarget", "45"},
        {"font", "font1", "fonts/LiberationSansNarrow-Regular.ttf"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Text(doc, e.section, e.key), e.text) << e.section << "/" << e.key;

    ASSERT_TRUE(SaveOptionsFile(doc));
    const std::string saved = dir.ReadFile("data/options.xml");
    EXPECT_NE(saved.find("\n    <display>\n        <dimX>1600</dimX>"), std::string::npos)
        << "saved indented:\n"
        << saved;
    EXPECT_NE(saved.find("<KMQuickSave>"), std::string::npos) << "the key map is kept";
    EXPECT_FALSE(std::ifstream("data/options.xml.broken").good());
    EXPECT_EQ(LogText().find("ERROR: Option"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("ERROR: Cannot save"), std::string::npos) << LogText();
}

TEST_F(OptionsFile, MissingKeysFallBackAndNonNumbersReadAsZero)
{
    XMLStore store;
    XMLDoc* doc = store.m_optionsSheet;
    tinyxml2::XMLElement* root = doc->RootElement();
    root->FirstChildElement("display")->DeleteChild(
        root->FirstChildElement("display")->FirstChildElement("dimY"));
    root->DeleteChild(root->FirstChildElement("sound"));
    root->DeleteChild(root->FirstChildElement("font"));
    SetText(doc, "tileEngine", "keyScroll", "fast");

    const OptionValues v = ReadOptionValues(doc);
    EXPECT_EQ(v.dimX, 1280);
    EXPECT_EQ(v.dimY, 720);
    EXPECT_FLOAT_EQ(v.ambientMultiplier, 0.8f);
    EXPECT_FLOAT_EQ(v.uiMultiplier, 0.6f);
    EXPECT_FLOAT_EQ(v.musicMultiplier, 0.4f);
    EXPECT_EQ(v.keyScroll, 0);
    EXPECT_EQ(ReadOptionText(doc, "font", "font2"), "fonts/LiberationSansNarrow-Bold.ttf");
    EXPECT_EQ(ReadOptionInt(doc, "tileEngine", "noSuchOption"), 0);

    const std::string log = LogText();
    for (const char* key : {"display/dimY", "sound/ambientMultiplier", "sound/uiMultiplier",
                            "sound/musicMultiplier", "font/font2", "tileEngine/noSuchOption"})
        EXPECT_EQ(Count(log + "\n", std::string("ERROR: Option missing: ") + key + "\n"), 1u)
            << key << "\n"
            << log;
    EXPECT_EQ(Count(log, "ERROR: Option missing"), 6u) << log;
    EXPECT_NE(log.find("ERROR: ValidateIntText not valid: fast"), std::string::npos) << log;
}

TEST_F(OptionsFile, WriteBackIntoAnEmptyDocumentCreatesACompleteFile)
{
    tinyxml2::XMLDocument doc;
    const Options o(300, 1280, 720, 20, 12, 0.1f, 0.8f, true, 60, true, false, false, false, false);
    WriteOptionValues(&doc, o, 0.8f, 0.6f, 0.4f);

    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->Name(), "options");
    auto children = [&](const char* section) {
        std::string names;
        const tinyxml2::XMLElement* s = doc.RootElement()->FirstChildElement(section);
        for (const tinyxml2::XMLElement* e = s ? s->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement())
            names += std::string(e->Name()) + " ";
        return names;
    };
    // The fifteen in their write order first, then the options that only the file sets.
    EXPECT_EQ(children("display"), "dimX dimY customCursor uiScale fahrenheit imperial vsync ");
    EXPECT_EQ(children("tileEngine"),
              "autosave mapScroll keyScroll drawFPSTarget toolTipTime isFirstTime allowDebug "
              "updateFPSTarget ");
    EXPECT_EQ(children("sound"), "ambientMultiplier uiMultiplier musicMultiplier ");
    EXPECT_EQ(children("font"), "font1 font2 font3 ");

    // Read back, it gives the same values without a single missing option.
    const OptionValues v = ReadOptionValues(&doc);
    EXPECT_EQ(v.dimX, 1280);
    EXPECT_FLOAT_EQ(v.uiScale, 0.8f);
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos) << LogText();
}

TEST_F(OptionsFile, BrokenFileIsKeptBeforeTheNewOneIsWritten)
{
    const std::string broken = "<options><display><dimX>1024</dimX></display><controls>";
    dir.WriteFile("data/options.xml", broken);
    XMLStore store;
    const Options o = MakeOptions(ReadOptionValues(store.m_optionsSheet));
    EXPECT_EQ(o.dimX, 1280) << "a file that does not parse reads as empty";
    EXPECT_NE(LogText().find("ERROR: Option missing: display/dimX"), std::string::npos);

    WriteOptionValues(store.m_optionsSheet, o, 0.8f, 0.6f, 0.4f);
    ASSERT_TRUE(SaveOptionsFile(store.m_optionsSheet));
    EXPECT_EQ(dir.ReadFile("data/options.xml.broken"), broken);
    EXPECT_NE(LogText().find("ERROR: Options file was damaged; kept as: data/options.xml.broken"),
              std::string::npos)
        << LogText();

    tinyxml2::XMLDocument reread;
    ASSERT_EQ(reread.LoadFile("data/options.xml"), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(ReadOptionInt(&reread, "display", "dimX"), 1280);
    EXPECT_EQ(ReadOptionText(&reread, "font", "font1"), "fonts/LiberationSansNarrow-Regular.ttf");
}

TEST_F(OptionsFile, FailedSaveIsLoggedAndLeavesNothingBehind)
{
    tinyxml2::XMLDocument doc;
    WriteOptionInt(&doc, 5, "display", "dimX");
    EXPECT_FALSE(SaveOptionsFile(&doc, "no/such/folder/options.xml"));
    EXPECT_NE(LogText().find("ERROR: Cannot save options file: no/such/folder/options.xml"),
              std::string::npos)
        << LogText();
}

TEST_F(OptionsFile, ABrokenFileGetsTheShippedKeyMapBack)
{
    tinyxml2::XMLDocument shipped;
    ASSERT_EQ(shipped.Parse(SourceFile("data/options.xml").c_str()), tinyxml2::XML_SUCCESS);
    ASSERT_FALSE(Bindings(shipped).empty());

    // A truncated file reads as empty; a whole one that lost one action keeps the others as the
    // player set them.
    const std::string truncated = SourceFile("data/options.xml").substr(0, 900);
    std::string oneLost = SourceFile("data/options.xml");
    const std::size_t from = oneLost.find("<KMQuickSave>");
    const std::size_t to = oneLost.find("</KMQuickSave>") + 14;
    oneLost.erase(from, to - from);
    oneLost.replace(oneLost.find("<key>PageUp</key>"), 17, "<key>Z</key>");
    std::vector<std::string> oneLostBack = Bindings(shipped);
    oneLostBack[0] = "KMZoomIn key=Z debugOnly= description=Zoom in";
    const std::string quickSave = "KMQuickSave key=F5 debugOnly= description=Quick save";
    oneLostBack.erase(std::find(oneLostBack.begin(), oneLostBack.end(), quickSave));
    oneLostBack.push_back(quickSave);

    std::string partLost = SourceFile("data/options.xml");
    const std::string label = "<description>Hide interface</description>";
    partLost.erase(partLost.find(label), label.size());

    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> written;
    } cases[] = {
        {"truncated", truncated, Bindings(shipped)},
        {"one action lost", oneLost, oneLostBack},
        {"a label lost", partLost, Bindings(shipped)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.WriteFile("data/options.xml", c.file);
        XMLStore store;
        KeyMap keys;
        keys.Load(&store);
        EXPECT_EQ(keys.GetKey("KMQuickSave"), sf::Keyboard::F5);
        EXPECT_EQ(keys.GetKey("KMScrollUp"), sf::Keyboard::Up);

        const Options o = MakeOptions(ReadOptionValues(store.m_optionsSheet));
        WriteOptionValues(store.m_optionsSheet, o, 0.8f, 0.6f, 0.4f);
        ASSERT_TRUE(SaveOptionsFile(store.m_optionsSheet));
        tinyxml2::XMLDocument reread;
        ASSERT_EQ(reread.LoadFile("data/options.xml"), tinyxml2::XML_SUCCESS);
        EXPECT_EQ(Bindings(reread), c.written);
    }
}

TEST_F(OptionsFile, ValuesOutOfRangeTakeTheShippedOnesAndAreWrittenBackSo)
{
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        bool outOfRange;
    };
    const Case cases[] = {
        {"sound", "ambientMultiplier", "nan", true},
        {"sound", "uiMultiplier", "-0.5", true},
        {"sound", "musicMultiplier", "1.5", true},
        {"sound", "musicMultiplier", "1", false},
        {"sound", "uiMultiplier", "0", false},
        {"display", "uiScale", "-1", true},
        {"display", "uiScale", "0", true},
        {"display", "uiScale", "inf", true},
        {"display", "uiScale", "2", false},
        {"tileEngine", "toolTipTime", "-nan", true},
        {"tileEngine", "toolTipTime", "-3", true},
        {"tileEngine", "mapScroll", "-20", true},
        {"tileEngine", "keyScroll", "2000000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + " = " + c.text);
        dir.WriteFile("data/options.xml", SourceFile("data/options.xml"));
        dir.WriteFile("log.txt", "");
        XMLStore store;
        XMLDoc* doc = store.m_optionsSheet;
        const std::string shipped = Text(doc, c.section, c.key);
        SetText(doc, c.section, c.key, c.text);
        const OptionValues v = ReadOptionValues(doc);
        const float read = std::string(c.section) == "sound"
                               ? (std::string(c.key) == "ambientMultiplier" ? v.ambientMultiplier
                                  : std::string(c.key) == "uiMultiplier"    ? v.uiMultiplier
                                                                            : v.musicMultiplier)
                           : std::string(c.key) == "uiScale"     ? v.uiScale
                           : std::string(c.key) == "toolTipTime" ? v.toolTipTime
                           : std::string(c.key) == "mapScroll"   ? float(v.mapScroll)
                                                                 : float(v.keyScroll);
        const float expected = c.outOfRange ? std::stof(shipped) : std::stof(c.text);
        EXPECT_FLOAT_EQ(read, expected);
        EXPECT_EQ(Count(LogText(), "ERROR: Option out of range, using the default: " +
                                       std::string(c.section) + "/" + c.key),
                  c.outOfRange ? 1u : 0u)
            << LogText();

        WriteOptionValues(doc, MakeOptions(v), v.ambientMultiplier, v.uiMultiplier,
                          v.musicMultiplier);
        EXPECT_FLOAT_EQ(std::stof(Text(doc, c.section, c.key)), expected);
    }
}
