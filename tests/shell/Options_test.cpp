/*
 * Checks the path of the game's options from the XML file to typed values and back to disk.
 * Fixture tests start in a temporary working folder holding the repository's data/options.xml;
 * most of them load it through an XMLStore, read it with ReadOptionValues, turn the result into
 * Options, put that back into the document with WriteOptionValues and save it with
 * SaveOptionsFile. The file must be in place before the store is built, since that is when it is
 * read. Many checks look at log.txt as well as at the values: a default often equals the shipped
 * value, so only the log shows that it was used.
 */
#include "shell/OptionsFile.h"

#include "core/XMLStore.h"
#include "shell/KeyMap.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Reads a repository file as raw bytes, so that offsets and comparisons in the tests hold exactly.
// A file that cannot be opened gives an empty string, not an error.
std::string SourceFile(const std::string& relative)
{
    std::ifstream in(std::string(DOZ_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Counts occurrences, overlapping ones included, because the search goes on one character after
// the last match began: "aa" occurs twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Looks only at the document in memory. A missing section, a missing key and an element without
// text all give "<missing>", so a failed comparison prints something readable. The document must
// have a root element.
std::string Text(const XMLDoc* doc, const char* section, const char* key)
{
    const tinyxml2::XMLElement* e = doc->RootElement()->FirstChildElement(section);
    e = e ? e->FirstChildElement(key) : nullptr;
    return e && e->GetText() ? e->GetText() : "<missing>";
}

// Changes the document in memory, not the file. The section and the key must already exist, as
// neither lookup is checked for null.
void SetText(XMLDoc* doc, const char* section, const char* key, const char* text)
{
    doc->RootElement()->FirstChildElement(section)->FirstChildElement(key)->SetText(text);
}

// A temporary working folder holding a copy of the shipped options file (the repository's, not
// the staged one, which a developer's own playing may have changed).
class OptionsFileTest : public ::testing::Test {
protected:
    // The folder member is built before this body runs, so the copy is in place before a test
    // creates its XMLStore.
    OptionsFileTest() { dir.WriteFile("data/options.xml", SourceFile("data/options.xml")); }
    // Read afresh on each call, so it shows what has been logged up to that moment.
    std::string LogText() const { return dir.ReadFile("log.txt"); }
    // The names of the broken copies in data/, oldest first.
    std::vector<std::string> BrokenCopies() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("data")) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The plain options.xml does not pass it.
            if (name.rfind("options.xml.broken", 0) == 0)
                names.push_back(name);
        }
        // A directory is listed in no particular order. The names carry date and time as digits of
        // fixed width, so sorting them as text puts the oldest first.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Google Test builds a new fixture for each test, so no test sees the files or the log of
    // another.
    testing_support::TempWorkDir dir;
};

using OptionsRead = OptionsFileTest;
using OptionsWrite = OptionsFileTest;

// Every binding of the key map as "action key=... debugOnly=... description=...", in order.
std::vector<std::string> Bindings(const XMLDoc& doc)
{
    std::vector<std::string> bindings;
    const tinyxml2::XMLElement* e = doc.RootElement();
    // Once a step is missing, the null pointer is carried through the rest, and the list comes
    // back empty.
    for (const char* step : {"controls", "keyMap"})
        e = e ? e->FirstChildElement(step) : nullptr;
    for (const tinyxml2::XMLElement* a = e ? e->FirstChildElement() : nullptr; a;
         a = a->NextSiblingElement()) {
        std::string line = a->Name();
        for (const char* child : {"key", "debugOnly", "description"}) {
            // A child that is absent shows as "<missing>" and one that is there but empty as
            // nothing, so "debugOnly=" and "debugOnly=<missing>" stay different in a comparison.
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

// The numbers repeat those in data/options.xml, so a change to the shipped file has to be made
// here too.
TEST_F(OptionsRead, ShippedFileReadsEveryValueQuietly)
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
    // These two are read straight by section and key, with the typed readers.
    EXPECT_EQ(ReadOptionInt(store.m_optionsSheet, "tileEngine", "updateFPSTarget"), 30);
    EXPECT_EQ(ReadOptionText(store.m_optionsSheet, "font", "font3"), "fonts/DejaVuSansMono.ttf");

    // A sample of the values, to show that MakeOptions carries them over unchanged.
    const Options o = MakeOptions(v);
    EXPECT_EQ(o.autosave, 300);
    EXPECT_EQ(o.dimX, 1280);
    EXPECT_FLOAT_EQ(o.uiScale, 0.8f);
    EXPECT_TRUE(o.customCursor);
    EXPECT_FALSE(o.allowDebug);

    // (The store itself reports the other data files, which this folder does not hold.)
    EXPECT_EQ(LogText().find("ERROR: Validate"), std::string::npos) << LogText();
    // The defaults equal the shipped values, so a key that was not found would still pass the
    // checks above. Only this line in the log would give it away.
    EXPECT_EQ(LogText().find("ERROR: Option"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("ALERT"), std::string::npos) << LogText();
}

// Tells the options that are written back from those that only the file sets. The document is
// given odd values first, so that a rewritten text can be told from an untouched one.
TEST_F(OptionsWrite, WriteBackTableAndUntouchedKeys)
{
    XMLStore store;
    XMLDoc* doc = store.m_optionsSheet;
    // Any number but 0 reads as true. This option is written back, so its "2" has to come out as
    // "1".
    SetText(doc, "display", "customCursor", "2");
    SetText(doc, "display", "vsync", "1");
    // Not written back: the "7" must survive although allowDebug is set to true below. A rewrite
    // would have left "1".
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

    // The three sound multipliers are not taken from Options but passed beside it, in the order
    // ambient, interface, music.
    WriteOptionValues(doc, o, 0.5f, 0.25f, 1.f);

    // The last four rows are the untouched ones. Floats are printed with eight significant digits,
    // which is why 0.8f comes out as 0.80000001 while 0.1f still comes out as 0.1.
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
    // Checks the layout too: four spaces for each level, so that the file stays readable for a
    // player who edits it by hand.
    EXPECT_NE(saved.find("\n    <display>\n        <dimX>1600</dimX>"), std::string::npos)
        << "saved indented:\n"
        << saved;
    EXPECT_NE(saved.find("<KMQuickSave>"), std::string::npos) << "the key map is kept";
    // The file loaded whole, so saving has no reason to put a copy aside.
    EXPECT_TRUE(BrokenCopies().empty());
    EXPECT_EQ(LogText().find("ERROR: Option"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("ERROR: Cannot save"), std::string::npos) << LogText();
}

// Takes out a single key, then two whole sections, and spoils one number, so that each way of
// losing a value is met in one read.
TEST_F(OptionsRead, MissingKeysAndTextsWithoutANumberTakeTheirDefaults)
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
    EXPECT_EQ(v.keyScroll, 12) << "a text without a number is no 0";
    EXPECT_EQ(ReadOptionText(doc, "font", "font2"), "fonts/LiberationSansNarrow-Bold.ttf");
    // No shipped value exists to fall back on here, so the result is 0, and the option is logged
    // as missing like the others.
    EXPECT_EQ(ReadOptionInt(doc, "tileEngine", "noSuchOption"), 0);

    const std::string log = LogText();
    // The line break at the end of the searched text keeps a key from matching a longer one that
    // starts the same way. The one added to the log lets its last line match as well.
    for (const char* key : {"display/dimY", "sound/ambientMultiplier", "sound/uiMultiplier",
                            "sound/musicMultiplier", "font/font2", "tileEngine/noSuchOption"})
        EXPECT_EQ(Count(log + "\n", std::string("ERROR: Option missing: ") + key + "\n"), 1u)
            << key << "\n"
            << log;
    // The six named above and no more. The fonts font1 and font3 went with their section too but
    // were never asked for, so a missing option is reported when it is read, not when the file is
    // loaded.
    EXPECT_EQ(Count(log, "ERROR: Option missing"), 6u) << log;
    EXPECT_EQ(Count(log, "ERROR: Option not a number, using the default: tileEngine/keyScroll "
                         "\"fast\""),
              1u)
        << log;
}

// Starts without even a root element, so writing has to create the root, the sections and the
// keys.
TEST_F(OptionsWrite, WriteBackIntoAnEmptyDocumentCreatesACompleteFile)
{
    tinyxml2::XMLDocument doc;
    // The arguments go by position; their values are those of the shipped file.
    const Options o(300, 1280, 720, 20, 12, 0.1f, 0.8f, true, 60, true, false, false, false, false);
    WriteOptionValues(&doc, o, 0.8f, 0.6f, 0.4f);

    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->Name(), "options");
    // Joins the names in document order with a space after each, so one string comparison covers
    // both order and completeness. A missing section gives an empty string.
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
    // Six options here, six in display and three in sound make up the fifteen. The last two here,
    // vsync in display and the fonts come from the shipped values.
    EXPECT_EQ(children("tileEngine"),
              "autosave mapScroll keyScroll drawFPSTarget toolTipTime isFirstTime allowDebug "
              "updateFPSTarget ");
    EXPECT_EQ(children("sound"), "ambientMultiplier uiMultiplier musicMultiplier ");
    EXPECT_EQ(children("font"), "font1 font2 font3 ");

    // Read back, it gives the same values without a single missing option.
    const OptionValues v = ReadOptionValues(&doc);
    EXPECT_EQ(v.dimX, 1280);
    EXPECT_FLOAT_EQ(v.uiScale, 0.8f);
    // No XMLStore was made in this test, so there are no reports about other data files, and the
    // log can be searched for any error at all.
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos) << LogText();
}

// Where the element's end tag ends in the file, for an option of a section or an action's key.
std::size_t EndOf(const std::string& file, const std::string& parent, const std::string& key)
{
    // The search for the end tag starts at the parent's start tag, which picks the right one among
    // the many "key" elements. The 3 added below stands for "</" and ">". Both tags must be in the
    // file.
    const std::size_t close = file.find("</" + key + ">", file.find("<" + parent + ">"));
    return close + key.size() + 3;
}

// Where the element's text begins and how long it is.
std::pair<std::size_t, std::size_t> TextSpan(const std::string& file, const std::string& parent,
                                             const std::string& key)
{
    // For "<dimX>1600</dimX>" the text begins 6 characters after the tag does, the name's 4 and 2
    // for the angle brackets, and its length is 4.
    const std::size_t open = file.find("<" + key + ">", file.find("<" + parent + ">"));
    const std::size_t from = open + key.size() + 2;
    return {from, file.find("</" + key + ">", from) - from};
}

std::string TextIn(const std::string& file, const std::string& parent, const std::string& key)
{
    const auto [from, length] = TextSpan(file, parent, key);
    return file.substr(from, length);
}

// The file with the element's text replaced.
std::string WithText(std::string file, const std::string& parent, const std::string& key,
                     const std::string& text)
{
    // The file was taken by value, so the caller's string stays as it was.
    const auto [from, length] = TextSpan(file, parent, key);
    return file.replace(from, length, text);
}

// A file cut anywhere keeps every value written before the cut; what the cut took, a value cut
// short included, takes the shipped one.
TEST_F(OptionsRead, ACutFileKeepsWhatWasWrittenBeforeTheCut)
{
    const std::string shippedFile = SourceFile("data/options.xml");
    const struct {
        const char* parent;
        const char* key;
        const char* text;
    } changed[] = {
        {"display", "dimX", "1600"},          {"display", "imperial", "1"},
        {"tileEngine", "autosave", "120"},    {"tileEngine", "keyScroll", "9"},
        {"sound", "musicMultiplier", "0.25"}, {"KMZoomIn", "key", "Z"},
        {"KMQuickSave", "key", "F9"},         {"UIMDiploPanel", "key", "L"},
    };
    // Each replacement can shift what follows it, so every round looks up its place in the text
    // the last one left.
    std::string file = shippedFile;
    for (const auto& c : changed)
        file = WithText(file, c.parent, c.key, c.text);

    // The tag is 6 characters long, so the cut falls after "16". Taking what is left as the value
    // would give a width of 16 where 1280 is expected.
    std::vector<std::size_t> cuts = {file.find("<dimX>") + 8}; // inside "1600"
    for (double fraction : {0.05, 0.2, 0.4, 0.6, 0.8, 0.97})
        cuts.push_back(static_cast<std::size_t>(fraction * double(file.size())));
    for (std::size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(file.size()));
        // Written before the store is made, as the store reads the file when it is built.
        dir.WriteFile("data/options.xml", file.substr(0, cut));
        XMLStore store;
        KeyMap keys;
        keys.Load(&store);
        for (const auto& c : changed) {
            SCOPED_TRACE(std::string(c.parent) + "/" + c.key);
            // The end tag has to lie wholly before the cut. EndOf gives the position just past its
            // ">", so a cut exactly there still keeps the value.
            const bool kept = EndOf(file, c.parent, c.key) <= cut;
            // The shipped file's own text is the default.
            const std::string expected = kept ? c.text : TextIn(shippedFile, c.parent, c.key);
            // Bindings hold key names and are compared as keys; the other options are numbers and
            // are compared as floats, whole numbers included.
            if (std::string(c.key) == "key") {
                EXPECT_EQ(keys.GetKey(c.parent), KeyNameToKey(expected));
            } else {
                EXPECT_FLOAT_EQ(ReadOptionFloat(store.m_optionsSheet, c.parent, c.key),
                                std::stof(expected));
            }
        }
    }
}

TEST_F(OptionsRead, BrokenCopiesAreKeptWithTheTimeInTheirNames)
{
    // Each start finds another damaged file; each exit copies it aside before it writes.
    const std::regex name(R"(options\.xml\.broken-\d{8}-\d{6}\.\d{3})");
    std::vector<std::string> broken;
    for (int round = 0; round < 5; ++round) {
        // The controls element is never closed, so the file is damaged, but dimX is complete
        // before that point and can still be read: 1002 in the round numbered 2.
        broken.push_back("<options><display><dimX>" + std::to_string(1000 + round) +
                         "</dimX></display><controls>");
        dir.WriteFile("data/options.xml", broken.back());
        XMLStore store;
        const Options o = MakeOptions(ReadOptionValues(store.m_optionsSheet));
        EXPECT_EQ(o.dimX, 1000 + round) << "what could be read is kept";
        WriteOptionValues(store.m_optionsSheet, o, 0.8f, 0.6f, 0.4f);
        ASSERT_TRUE(SaveOptionsFile(store.m_optionsSheet));
    }
    const std::vector<std::string> copies = BrokenCopies();
    // Five damaged files were found, so the two oldest copies have been removed again.
    ASSERT_EQ(copies.size(), 3u) << "the last three are kept";
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_TRUE(std::regex_match(copies[i], name)) << copies[i];
        // The copies left come from the rounds 2, 3 and 4, hence the offset: copies[0] must equal
        // broken[2] byte for byte.
        EXPECT_EQ(dir.ReadFile("data/" + copies[i]), broken[i + 2]) << copies[i];
    }
    // Each round logs its copy, so all five are named here although only three are still on disk.
    EXPECT_EQ(
        Count(LogText(), "ERROR: Options file was damaged; kept as: data/options.xml.broken-"), 5u)
        << LogText();

    // The file written is whole and holds what was read.
    tinyxml2::XMLDocument reread;
    ASSERT_EQ(reread.LoadFile("data/options.xml"), tinyxml2::XML_SUCCESS);
    // From the last round: 1000 + 4.
    EXPECT_EQ(ReadOptionInt(&reread, "display", "dimX"), 1004);
    EXPECT_EQ(ReadOptionText(&reread, "font", "font1"), "fonts/LiberationSansNarrow-Regular.ttf");
}

// The file system as a full disk or a failing device leaves it: every failure keeps the old file
// whole and is logged, and a write the system takes in pieces is still whole.
TEST_F(OptionsWrite, AFailedWriteKeepsTheOldFileWhole)
{
    struct Case {
        const char* what;
        // The write, flush and close that SaveOptionsFile is to use, in this order.
        FileCalls calls;
        bool saved;
    };
    const FileCalls& system = SystemFileCalls();
    std::size_t written = 0; // bytes the disk took so far
    // Builds a write that takes a given number of bytes in all and then fails. With room for 2000,
    // a write that crosses the limit is cut short and reports fewer bytes than asked for, and the
    // next one fails with ENOSPC. With room for 0 the very first one fails.
    const auto fullAfter = [&written, &system](std::size_t room) {
        return [&written, &system, room](int fd, const void* data, size_t size) -> ssize_t {
            if (written >= room) {
                errno = ENOSPC;
                return -1;
            }
            const ssize_t n = system.write(fd, data, std::min(size, room - written));
            // A failed write returns -1, which would turn into a huge number if it were cast and
            // added.
            written += n > 0 ? std::size_t(n) : 0;
            return n;
        };
    };
    const auto failWith = [](int error) {
        return [error](int) {
            errno = error;
            return -1;
        };
    };
    // Closes the descriptor for real, so that none is leaked, and then reports a failure. The
    // error number is set afterwards because close may change it.
    const auto closeThenFail = [](int fd) {
        ::close(fd);
        errno = EIO;
        return -1;
    };
    // Counts the calls of the interrupted write. Only the first fails with EINTR; the save must
    // try again and succeed.
    int interruptions = 0;
    const Case cases[] = {
        {"the disk fills half-way", {fullAfter(2000), system.fsync, system.close}, false},
        {"the disk is full", {fullAfter(0), system.fsync, system.close}, false},
        {"the flush fails", {system.write, failWith(EIO), system.close}, false},
        {"the close fails", {system.write, system.fsync, closeThenFail}, false},
        {"the writes come in pieces",
         {[&system](int fd, const void* data, size_t size) {
              // Takes at most 97 bytes a call, so the save has to go on from where each short
              // write stopped.
              return system.write(fd, data, std::min<size_t>(size, 97));
          },
          system.fsync, system.close},
         true},
        {"a write is interrupted",
         {[&](int fd, const void* data, size_t size) -> ssize_t {
              if (interruptions++ == 0) {
                  errno = EINTR;
                  return -1;
              }
              return system.write(fd, data, size);
          },
          system.fsync, system.close},
         true},
    };
    const std::string before = dir.ReadFile("data/options.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        written = 0;
        // The cases that succeed replace the file, so each one starts from the shipped text again,
        // with an empty log to count in.
        dir.WriteFile("data/options.xml", before);
        dir.WriteFile("log.txt", "");
        XMLStore store;
        Options o = MakeOptions(ReadOptionValues(store.m_optionsSheet));
        o.dimX = 1111;
        WriteOptionValues(store.m_optionsSheet, o, 0.8f, 0.6f, 0.4f);
        EXPECT_EQ(SaveOptionsFile(store.m_optionsSheet, kOptionsFilePath, c.calls), c.saved);

        const std::string after = dir.ReadFile("data/options.xml");
        tinyxml2::XMLDocument reread;
        ASSERT_EQ(reread.Parse(after.c_str()), tinyxml2::XML_SUCCESS);
        // Whatever the outcome, the file parses: it holds the new width after a save and the old
        // one after a failure.
        EXPECT_EQ(ReadOptionInt(&reread, "display", "dimX"), c.saved ? 1111 : 1280);
        if (!c.saved) {
            EXPECT_EQ(after, before);
        }
        // The new file's temporary name must be gone after a failure just as after a success.
        EXPECT_FALSE(std::filesystem::exists("data/options.xml.new"));
        EXPECT_EQ(Count(LogText(), "ERROR: Cannot save options file: data/options.xml: "),
                  c.saved ? 0u : 1u)
            << LogText();
    }
}

// Here there is no old file to keep: the target folder does not exist, so the save must return
// false and name the path in the log.
TEST_F(OptionsWrite, FailedSaveIsLoggedAndLeavesNothingBehind)
{
    tinyxml2::XMLDocument doc;
    WriteOptionInt(&doc, 5, "display", "dimX");
    EXPECT_FALSE(SaveOptionsFile(&doc, "no/such/folder/options.xml"));
    EXPECT_NE(LogText().find("ERROR: Cannot save options file: no/such/folder/options.xml"),
              std::string::npos)
        << LogText();
}

TEST_F(OptionsRead, ABrokenFileGetsTheShippedKeyMapBack)
{
    tinyxml2::XMLDocument shipped;
    ASSERT_EQ(shipped.Parse(SourceFile("data/options.xml").c_str()), tinyxml2::XML_SUCCESS);
    ASSERT_FALSE(Bindings(shipped).empty());

    // A truncated file reads as empty; a whole one that lost one action keeps the others as the
    // player set them.
    const std::string truncated = SourceFile("data/options.xml").substr(0, 900);
    std::string oneLost = SourceFile("data/options.xml");
    const std::size_t from = oneLost.find("<KMQuickSave>");
    // The 14 is the length of "</KMQuickSave>", so the whole element goes, end tag included.
    const std::size_t to = oneLost.find("</KMQuickSave>") + 14;
    oneLost.erase(from, to - from);
    // Stands for a player's own choice, which must outlive the repair. The 17 is the length of the
    // text replaced, and the first PageUp belongs to KMZoomIn.
    oneLost.replace(oneLost.find("<key>PageUp</key>"), 17, "<key>Z</key>");
    // An action that was lost is added again after those still there, so quick save moves from its
    // shipped place to the end of the list.
    std::vector<std::string> oneLostBack = Bindings(shipped);
    oneLostBack[0] = "KMZoomIn key=Z debugOnly= description=Zoom in";
    const std::string quickSave = "KMQuickSave key=F5 debugOnly= description=Quick save";
    // The text must match the shipped binding exactly, since the erase needs an element that was
    // found.
    oneLostBack.erase(std::find(oneLostBack.begin(), oneLostBack.end(), quickSave));
    oneLostBack.push_back(quickSave);

    // The action itself is still there and lacks only its description, so it is completed in place
    // and the shipped order holds.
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
        // The key map has the lost action back as soon as it is loaded, before anything is saved.
        EXPECT_EQ(keys.GetKey("KMQuickSave"), sf::Keyboard::F5);
        EXPECT_EQ(keys.GetKey("KMScrollUp"), sf::Keyboard::Up);

        const Options o = MakeOptions(ReadOptionValues(store.m_optionsSheet));
        WriteOptionValues(store.m_optionsSheet, o, 0.8f, 0.6f, 0.4f);
        ASSERT_TRUE(SaveOptionsFile(store.m_optionsSheet));
        tinyxml2::XMLDocument reread;
        ASSERT_EQ(reread.LoadFile("data/options.xml"), tinyxml2::XML_SUCCESS);
        // Read from the saved file, so the repair has reached the disk and not only the memory.
        EXPECT_EQ(Bindings(reread), c.written);
    }
}

// A value that cannot be used takes the shipped file's, says why, and is written back so: a 0
// in its place would turn the autosave off for good or mute the world.
TEST_F(OptionsRead, UnreadableAndOutOfRangeValuesTakeTheShippedOnesAndAreWrittenBackSo)
{
    // A value is used as it stands, is a number outside the allowed range, or cannot be read as a
    // number. The texts "nan" and "inf" count as out of range, while numbers too large for the
    // type, 99999999999 for an int or 1e39 for a float, count as no number.
    enum Kind { eUsed, eOutOfRange, eNoNumber };
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        Kind kind;
    };
    // The edges are covered on both sides: a multiplier may be 0 or 1 but not 1.5, while a scale
    // of 0 is refused.
    const Case cases[] = {
        {"sound", "ambientMultiplier", "nan", eOutOfRange},
        {"sound", "uiMultiplier", "-0.5", eOutOfRange},
        {"sound", "musicMultiplier", "1.5", eOutOfRange},
        {"sound", "musicMultiplier", "1", eUsed},
        {"sound", "uiMultiplier", "0", eUsed},
        {"display", "uiScale", "-1", eOutOfRange},
        {"display", "uiScale", "0", eOutOfRange},
        {"display", "uiScale", "inf", eOutOfRange},
        {"display", "uiScale", "2", eUsed},
        {"tileEngine", "toolTipTime", "-nan", eOutOfRange},
        {"tileEngine", "toolTipTime", "-3", eOutOfRange},
        {"tileEngine", "mapScroll", "-20", eOutOfRange},
        {"tileEngine", "keyScroll", "2000000", eOutOfRange},
        {"tileEngine", "autosave", "abc", eNoNumber},
        {"tileEngine", "autosave", "99999999999", eNoNumber},
        {"tileEngine", "autosave", "0", eUsed},
        {"sound", "ambientMultiplier", "loud", eNoNumber},
        {"sound", "musicMultiplier", "1e39", eNoNumber},
        {"display", "uiScale", "", eNoNumber},
        {"display", "dimX", " ", eNoNumber},
        {"display", "customCursor", "yes", eNoNumber},
        {"tileEngine", "drawFPSTarget", "-", eNoNumber},
        {"tileEngine", "isFirstTime", "0", eUsed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + " = \"" + c.text + "\"");
        dir.WriteFile("data/options.xml", SourceFile("data/options.xml"));
        dir.WriteFile("log.txt", "");
        XMLStore store;
        XMLDoc* doc = store.m_optionsSheet;
        // Has to be taken before the next line overwrites it, as it is the value expected when the
        // text is refused.
        const std::string shipped = Text(doc, c.section, c.key);
        SetText(doc, c.section, c.key, c.text);
        const OptionValues v = ReadOptionValues(doc);
        // Everything is turned into a float so that one comparison serves ints, flags and floats.
        // A case whose key is not listed here makes at() throw.
        const std::map<std::string, float> read = {
            {"ambientMultiplier", v.ambientMultiplier},
            {"uiMultiplier", v.uiMultiplier},
            {"musicMultiplier", v.musicMultiplier},
            {"uiScale", v.uiScale},
            {"toolTipTime", v.toolTipTime},
            {"mapScroll", float(v.mapScroll)},
            {"keyScroll", float(v.keyScroll)},
            {"autosave", float(v.autosave)},
            {"dimX", float(v.dimX)},
            {"drawFPSTarget", float(v.drawFPSTarget)},
            {"customCursor", v.customCursor ? 1.f : 0.f},
            {"isFirstTime", v.isFirstTime ? 1.f : 0.f},
        };
        // The case's text is converted only when it is to be used; std::stof would throw on "abc".
        const float expected = c.kind == eUsed ? std::stof(c.text) : std::stof(shipped);
        EXPECT_FLOAT_EQ(read.at(c.key), expected);
        const std::string option = std::string(c.section) + "/" + c.key;
        EXPECT_EQ(Count(LogText(), "ERROR: Option out of range, using the default: " + option),
                  c.kind == eOutOfRange ? 1u : 0u)
            << LogText();
        EXPECT_EQ(Count(LogText(), "ERROR: Option not a number, using the default: " + option +
                                       " \"" + c.text + "\""),
                  c.kind == eNoNumber ? 1u : 0u)
            << LogText();

        WriteOptionValues(doc, MakeOptions(v), v.ambientMultiplier, v.uiMultiplier,
                          v.musicMultiplier);
        // Compared as numbers, since the text may change on the way: "0.8" comes back as
        // "0.80000001".
        EXPECT_FLOAT_EQ(std::stof(Text(doc, c.section, c.key)), expected);
    }
}
