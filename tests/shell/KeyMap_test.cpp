/*
 * Tests the key bindings from both ends: the mapping between key codes and names, and the KeyMap
 * that loads bindings from an options document, answers whether an event fits an action, and saves
 * them back. Documents come from a small fixture or from the shipped options file, which serves as
 * the reference for the default keys. Problems are reported through log.txt, so the tests count
 * its lines, and some empty the file between steps to keep the counts apart. Load, then SetKey,
 * then Save into the same document is the usual path.
 */
#include "shell/KeyMap.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <sstream>

namespace {

// The search goes on one character after each hit, so overlapping matches would count separately.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Whitespace is preserved so that a key text with a leading blank reaches the loader unchanged. A
// parse error fails the test but the document is still returned.
std::unique_ptr<tinyxml2::XMLDocument> Parse(const char* xml)
{
    auto doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    EXPECT_EQ(doc->Parse(xml), tinyxml2::XML_SUCCESS);
    return doc;
}

// One ordinary binding, one marked as debug only, and one whose key name does not exist and whose
// action is not among the shipped ones.
const char* const kFixture = R"(<options>
  <controls>
    <keyMap>
      <KMZoomIn><key>PageUp</key><debugOnly></debugOnly><description>Zoom in</description></KMZoomIn>
      <KMDebugStep><key>F9</key><debugOnly>1</debugOnly><description>Debug</description></KMDebugStep>
      <KMTypo><key>Pgup</key><debugOnly></debugOnly></KMTypo>
    </keyMap>
  </controls>
</options>)";

// Takes the code as an int so that tests can pass values such as -1. sf::Event holds a union that
// is not initialised, so the modifier flags are set as well.
sf::Event KeyEvent(sf::Event::EventType type, int code)
{
    sf::Event e;
    e.type = type;
    e.key.code = static_cast<sf::Keyboard::Key>(code);
    e.key.alt = e.key.control = e.key.shift = e.key.system = false;
    return e;
}

// A missing level turns the pointer to null, and the remaining steps pass the null on.
const tinyxml2::XMLElement* Action(const tinyxml2::XMLDocument& doc, const char* name)
{
    const tinyxml2::XMLElement* e = doc.RootElement();
    for (const char* step : {"controls", "keyMap", name})
        e = e ? e->FirstChildElement(step) : nullptr;
    return e;
}

// Gives the same "<missing>" for an absent action, an absent key element and one without text, so
// a comparison can never dereference null.
std::string KeyText(const tinyxml2::XMLDocument& doc, const char* action)
{
    const tinyxml2::XMLElement* a = Action(doc, action);
    const tinyxml2::XMLElement* k = a ? a->FirstChildElement("key") : nullptr;
    return k && k->GetText() ? k->GetText() : "<missing>";
}

} // namespace

TEST(KeyMapNames, EveryCodeRoundTripsAndMatchesTheKeyboard)
{
    testing_support::TempWorkDir dir;
    // 0 to 100 covers all the named codes: 100 is Pause, and 101 is unknown in the next test.
    for (int code = 0; code <= 100; ++code)
        EXPECT_EQ(KeyNameToKey(KeyToKeyName(code)), code) << KeyToKeyName(code);

    // The round trip alone would also pass if two names were swapped. This table ties names to the
    // library's constants, above all where the spelling differs, such as "Dash" for Hyphen and
    // "Return" for Enter.
    const struct {
        const char* name;
        sf::Keyboard::Key key;
    } table[] = {
        {"A", sf::Keyboard::A},
        {"Z", sf::Keyboard::Z},
        {"Num0", sf::Keyboard::Num0},
        {"Escape", sf::Keyboard::Escape},
        {"SemiColon", sf::Keyboard::Semicolon},
        {"BackSlash", sf::Keyboard::Backslash},
        {"Tilde", sf::Keyboard::Tilde},
        {"Dash", sf::Keyboard::Hyphen},
        {"Return", sf::Keyboard::Enter},
        {"BackSpace", sf::Keyboard::Backspace},
        {"PageUp", sf::Keyboard::PageUp},
        {"Left", sf::Keyboard::Left},
        {"Up", sf::Keyboard::Up},
        {"Down", sf::Keyboard::Down},
        {"Numpad9", sf::Keyboard::Numpad9},
        {"F1", sf::Keyboard::F1},
        {"F15", sf::Keyboard::F15},
        {"Pause", sf::Keyboard::Pause},
    };
    for (const auto& t : table) {
        EXPECT_EQ(KeyNameToKey(t.name), t.key) << t.name;
        EXPECT_EQ(KeyToKeyName(t.key), t.name);
    }
    // Pins two codes to their numbers, so a library that orders its keys differently fails here.
    EXPECT_EQ(int(sf::Keyboard::Up), 73);
    EXPECT_EQ(int(sf::Keyboard::Pause), 100);
    EXPECT_EQ(dir.ReadFile("log.txt").find("ALERT"), std::string::npos);
}

TEST(KeyMapNames, UnknownCodesAndNames)
{
    testing_support::TempWorkDir dir;
    EXPECT_EQ(KeyToKeyName(-1), "Unknown");
    EXPECT_EQ(KeyToKeyName(101), "Unknown");
    // Counted before ShortcutText is also given an unknown code, so that the two lines belong to
    // the two calls above.
    EXPECT_EQ(Count(dir.ReadFile("log.txt"), "ALERT: Keyboard key not found"), 2u);
    EXPECT_EQ(ShortcutText(-1), "(Shortcut: Unknown)");
    EXPECT_EQ(ShortcutText(sf::Keyboard::F5), "(Shortcut: F5)");
    EXPECT_FALSE(IsNamedKey(-1));
    EXPECT_TRUE(IsNamedKey(0));

    // Names match exactly: neither a different case nor a leading blank is forgiven. "Semicolon"
    // is the library's spelling, while the name used here is "SemiColon". Each failed lookup logs
    // one line, five in all.
    for (const char* name : {"up", " Up", "", "Unknown", "Semicolon"})
        EXPECT_EQ(KeyNameToKey(name), sf::Keyboard::Unknown) << "'" << name << "'";
    EXPECT_EQ(Count(dir.ReadFile("log.txt"), "ALERT: Key not found"), 5u);
}

TEST(KeyMap, LoadSkipsDebugBindingsAndUnknownKeysAreUnbound)
{
    testing_support::TempWorkDir dir;
    auto doc = Parse(kFixture);
    KeyMap keys;
    keys.Load(doc.get());

    const auto& map = keys.GetMap();
    // The fixture yields two entries, KMZoomIn and KMTypo, and the shipped bindings are filled in
    // around them. KMZoomIn is in both sets, hence the minus one.
    EXPECT_EQ(map.size(), 2u + ShippedBindings().size() - 1); // the shipped ones it lacks, too
    EXPECT_EQ(map.count("KMDebugStep"), 0u);
    EXPECT_EQ(map.at("KMZoomIn"), sf::Keyboard::PageUp);
    // KMTypo has no shipped key to fall back on, so it stays in the map unbound and the log quotes
    // the text that could not be read.
    EXPECT_EQ(map.at("KMTypo"), sf::Keyboard::Unknown);
    EXPECT_EQ(Count(dir.ReadFile("log.txt"),
                    "ERROR: Key binding cannot be read, left unbound: KMTypo: \"Pgup\""),
              1u);
}

TEST(KeyMap, AMissingKeyMapTakesTheShippedBindings)
{
    // The shipped file is the oracle: an options file without a key map binds what it binds.
    testing_support::TempWorkDir dir;
    tinyxml2::XMLDocument shipped;
    ASSERT_EQ(shipped.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/options.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    KeyMap fromShipped;
    fromShipped.Load(&shipped);
    // An empty log shows that the shipped file itself has no missing, unreadable or clashing
    // binding, which it needs to serve as the reference.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
    ASSERT_EQ(fromShipped.GetMap().size(), ShippedBindings().size());

    for (const char* xml :
         {"", "<options><display/></options>", "<options><controls/></options>"}) {
        SCOPED_TRACE(xml);
        // Emptied for every round, so that each action must be reported once per document.
        dir.WriteFile("log.txt", "");
        auto doc = std::make_unique<tinyxml2::XMLDocument>();
        doc->Parse(xml);
        KeyMap keys;
        keys.Load(doc.get());
        EXPECT_EQ(keys.GetMap(), fromShipped.GetMap());
        EXPECT_EQ(keys.GetKey("KMQuickSave"), sf::Keyboard::F5);
        const std::string log = dir.ReadFile("log.txt");
        // The log does not end with a line break, so one is added to let its last line match as a
        // whole line too.
        for (const ShippedBinding& b : ShippedBindings())
            // Whole lines: one action's name may begin another's ("SpeedFast").
            EXPECT_EQ(Count(log + "\n", std::string("\nERROR: Option missing: controls/keyMap/") +
                                            b.action + "\n"),
                      1u)
                << b.action;
    }
}

TEST(KeyMap, ReleasedOnlyByExactlyTheBoundKey)
{
    testing_support::TempWorkDir dir;
    KeyMap keys;
    keys.SetKey("KMHideUI", sf::Keyboard::F2);
    // Key and event type must both fit: the press of the right key and the release of another one
    // are refused below.
    EXPECT_TRUE(
        keys.IsActionReleased("KMHideUI", KeyEvent(sf::Event::KeyReleased, sf::Keyboard::F2)));
    EXPECT_FALSE(
        keys.IsActionReleased("KMHideUI", KeyEvent(sf::Event::KeyPressed, sf::Keyboard::F2)));
    EXPECT_FALSE(
        keys.IsActionReleased("KMHideUI", KeyEvent(sf::Event::KeyReleased, sf::Keyboard::F3)));

    // An unbound action never matches, not even the release of a key the library does not know.
    for (int code : {-1, 0, 100})
        EXPECT_FALSE(keys.IsActionReleased("KMUnbound", KeyEvent(sf::Event::KeyReleased, code)));
}

TEST(KeyMap, SaveWritesKeysAndKeepsTheRest)
{
    testing_support::TempWorkDir dir;
    auto doc = Parse(kFixture);
    KeyMap keys;
    keys.Load(doc.get());
    // The letters start with A at 0, so 25 is Z.
    keys.SetKey("KMZoomIn", static_cast<sf::Keyboard::Key>(25));
    keys.SetKey("KMNew", sf::Keyboard::F7);
    // Asking for an action the map does not know adds it without a key. The save must not write
    // that empty entry over the document's F9, which is checked below.
    EXPECT_FALSE(keys.IsActionPressed("KMDebugStep")); // added unbound, never loaded
    keys.Save(doc.get());

    EXPECT_EQ(KeyText(*doc, "KMZoomIn"), "Z");
    const tinyxml2::XMLElement* zoom = Action(*doc, "KMZoomIn");
    std::string children;
    for (const tinyxml2::XMLElement* c = zoom->FirstChildElement(); c; c = c->NextSiblingElement())
        children += std::string(c->Name()) + "=" + (c->GetText() ? c->GetText() : "") + " ";
    // Order, names and texts of all children are compared at once: only the key has changed, and
    // the blank within "Zoom in" is kept.
    EXPECT_EQ(children, "key=Z debugOnly= description=Zoom in ");

    EXPECT_EQ(KeyText(*doc, "KMDebugStep"), "F9") << "a debug binding survives the save";
    // An unbound action is written as "Unknown", which replaces the unreadable "Pgup".
    EXPECT_EQ(KeyText(*doc, "KMTypo"), "Unknown");
    EXPECT_EQ(KeyText(*doc, "KMNew"), "F7");
    // New actions (the one set here and the shipped ones the fixture lacks) come after the
    // fixture's own.
    bool newAfterFixture = false;
    // KMTypo is the fixture's last action and the walk only goes forward from it, so KMNew is
    // found only if it was added behind.
    for (const tinyxml2::XMLElement* e = Action(*doc, "KMTypo"); e; e = e->NextSiblingElement())
        newAfterFixture = newAfterFixture || std::string(e->Name()) == "KMNew";
    EXPECT_TRUE(newAfterFixture);
}

TEST(KeyMap, SaveCreatesMissingLevels)
{
    testing_support::TempWorkDir dir;
    for (const char* xml : {"", "<options/>", "<options><controls/></options>"}) {
        SCOPED_TRACE(xml);
        auto doc = std::make_unique<tinyxml2::XMLDocument>();
        doc->Parse(xml);
        KeyMap keys;
        keys.SetKey("KMQuickSave", sf::Keyboard::F5);
        keys.Save(doc.get());
        ASSERT_NE(doc->RootElement(), nullptr);
        EXPECT_EQ(KeyText(*doc, "KMQuickSave"), "F5");

        // Loading the result into a fresh map proves that the created levels are where the loader
        // looks for them.
        KeyMap again;
        again.Load(doc.get());
        EXPECT_EQ(again.GetKey("KMQuickSave"), sf::Keyboard::F5);
    }
}

namespace {

// The shipped file, as the player may find it: the oracle of every binding.
std::string ShippedOptions()
{
    // Read in binary mode, so the line endings stay as they are on every platform.
    std::ifstream in(std::string(DOZ_SOURCE_DIR) + "/data/options.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file with the action's whole key element replaced.
std::string WithKeyElement(std::string file, const std::string& action, const std::string& key)
{
    // The angle brackets keep an action from matching a longer name that begins with it. From
    // there the first key element is the action's own, and the 6 is the length of its closing tag.
    // The action must be in the file with such an element. An empty `key` removes the element
    // altogether.
    const std::size_t at = file.find("<" + action + ">");
    const std::size_t from = file.find("<key>", at);
    const std::size_t to = file.find("</key>", from) + 6;
    return file.replace(from, to - from, key);
}

} // namespace

// A binding that cannot be read is damage, not a choice (the options screen binds only named
// keys): the action takes its shipped key, says so, and is written back with it.
TEST(KeyMapRepair, AnUnreadableBindingTakesTheShippedKeyAndIsWrittenBackSo)
{
    testing_support::TempWorkDir dir;
    const std::string shipped = ShippedOptions();
    const auto shippedDoc = Parse(shipped.c_str());
    for (const char* action : {"KMQuickSave", "UISCutTree", "SpeedPause"}) {
        // The expected key is read from the undamaged file, so the test holds whatever keys are
        // shipped.
        const std::string key = KeyText(*shippedDoc, action);
        // The damage ranges from an element with no text, or none at all, to a wrong case, a
        // leading blank and a misspelt name. "Unknown" counts as damage too, although Save writes
        // it for an unbound action.
        for (const char* element : {"<key></key>", "<key/>", "", "<key>Unknown</key>",
                                    "<key>f5</key>", "<key> F5</key>", "<key>Pgup</key>"}) {
            SCOPED_TRACE(std::string(action) + " " + element);
            dir.WriteFile("log.txt", "");
            const auto doc = Parse(WithKeyElement(shipped, action, element).c_str());
            KeyMap keys;
            keys.Load(doc.get());
            EXPECT_EQ(keys.GetKey(action), KeyNameToKey(key));
            const std::string log = dir.ReadFile("log.txt");
            EXPECT_EQ(Count(log, "ERROR: Key binding cannot be read, using the shipped key: " +
                                     std::string(action) + ": "),
                      1u)
                << log;
            // The shipped key returns to its own action, so the repair must not create a clash
            // with another one.
            EXPECT_EQ(Count(log, "WARNING: One key"), 0u) << log;

            keys.Save(doc.get());
            // Holds for the removed element as well: Save puts a new key element into the action.
            EXPECT_EQ(KeyText(*doc, action), key);
        }
    }
}

// Two actions on one key would both fire on its release: the load says which, and so does a
// binding made in the options screen.
TEST(KeyMapRepair, AKeyBoundToSeveralActionsIsLogged)
{
    testing_support::TempWorkDir dir;
    std::string file = ShippedOptions();
    // Together with KMQuickSave, which ships with F5, three actions now share one key.
    file = WithKeyElement(file, "KMHideUI", "<key>F5</key>");
    file = WithKeyElement(file, "UISGather", "<key>F5</key>");
    const auto doc = Parse(file.c_str());
    KeyMap keys;
    keys.Load(doc.get());
    EXPECT_EQ(keys.GetKey("KMQuickSave"), sf::Keyboard::F5);
    EXPECT_EQ(keys.GetKey("KMHideUI"), sf::Keyboard::F5);
    std::string log = dir.ReadFile("log.txt");
    // The load keeps all three bindings and only warns. There is one line per key, not one per
    // pair, with the actions in alphabetical order.
    EXPECT_EQ(Count(log, "\nWARNING: One key for several actions: F5: KMHideUI, KMQuickSave, "
                         "UISGather"),
              1u)
        << log;
    EXPECT_EQ(Count(log, "WARNING: One key"), 1u) << log;

    dir.WriteFile("log.txt", "");
    // After this call KMHideUI and KMQuickSave still share F5, yet nothing is logged: SetKey looks
    // only at the key being bound, here G. The next call then frees F5.
    keys.SetKey("UISGather", sf::Keyboard::G);
    keys.SetKey("KMHideUI", sf::Keyboard::F2);
    EXPECT_EQ(dir.ReadFile("log.txt"), "") << "no clash left";
    // G already belongs to UISGather, so this binding is reported at once, in the same form as at
    // the load.
    keys.SetKey("SpeedFast", sf::Keyboard::G);
    EXPECT_EQ(dir.ReadFile("log.txt"),
              "\nWARNING: One key for several actions: G: SpeedFast, UISGather");
}
