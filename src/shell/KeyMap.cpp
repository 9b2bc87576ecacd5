/*
 * Translates between key names and key codes and keeps a map from action names to keys. Loading
 * takes the bindings from the options document first, then fills in shipped ones for actions the
 * document lacks, and last reports keys that several actions share. Queries go through GetKey,
 * which adds unknown actions as unbound, so even asking can change the map. Saving writes the map
 * back by key name and leaves debug-only actions alone.
 */
#include "shell/KeyMap.h"

#include "core/InputTests.h"
#include "core/Log.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"

#include <tinyxml2.h>

#include <set>

namespace {

// Index = key code. These are the options file's names, which predate some of the library's
// enumerator renames (Semicolon, Hyphen, Enter, Backspace, Backslash).
const char* const kKeyNames[] = {
    "A",       "B",       "C",        "D",         "E",         "F",        "G",
    "H",       "I",       "J",        "K",         "L",         "M",        "N",
    "O",       "P",       "Q",        "R",         "S",         "T",        "U",
    "V",       "W",       "X",        "Y",         "Z",         "Num0",     "Num1",
    "Num2",    "Num3",    "Num4",     "Num5",      "Num6",      "Num7",     "Num8",
    "Num9",    "Escape",  "LControl", "LShift",    "LAlt",      "LSystem",  "RControl",
    "RShift",  "RAlt",    "RSystem",  "Menu",      "LBracket",  "RBracket", "SemiColon",
    "Comma",   "Period",  "Quote",    "Slash",     "BackSlash", "Tilde",    "Equal",
    "Dash",    "Space",   "Return",   "BackSpace", "Tab",       "PageUp",   "PageDown",
    "End",     "Home",    "Insert",   "Delete",    "Add",       "Subtract", "Multiply",
    "Divide",  "Left",    "Right",    "Up",        "Down",      "Numpad0",  "Numpad1",
    "Numpad2", "Numpad3", "Numpad4",  "Numpad5",   "Numpad6",   "Numpad7",  "Numpad8",
    "Numpad9", "F1",      "F2",       "F3",        "F4",        "F5",       "F6",
    "F7",      "F8",      "F9",       "F10",       "F11",       "F12",      "F13",
    "F14",     "F15",     "Pause",
};
const int kKeyCount = int(sizeof(kKeyNames) / sizeof(kKeyNames[0]));
// A name left out or added would shift the names after it to wrong codes. The assertion catches a
// wrong count but not two names in the wrong order.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == 101, "one name for each code 0 to 100");

// Each key here must be spelled exactly as in kKeyNames, because FindKeyCode resolves it when a
// binding is missing or unreadable; a misspelt one would leave the action unbound. No key appears
// twice, so the shipped set causes no clash warning.
const std::vector<ShippedBinding> kShippedBindings = {
    {"KMZoomIn", "PageUp", "Zoom in"},
    {"KMZoomOut", "PageDown", "Zoom out"},
    {"KMScrollUp", "Up", "Scroll up"},
    {"KMScrollRight", "Right", "Scroll right"},
    {"KMScrollDown", "Down", "Scroll down"},
    {"KMScrollLeft", "Left", "Scroll left"},
    {"KMHideUI", "F2", "Hide interface"},
    {"KMQuickSave", "F5", "Quick save"},
    {"KMForceUpdate", "F6", "Step one tick"},
    {"UISStartFire", "F", "Fire mode"},
    {"UISCutTree", "E", "Extract mode"},
    {"UISGather", "G", "Gather mode"},
    {"UISideButcher", "B", "Butcher mode"},
    {"UISStockpile", "S", "Store mode"},
    {"UISResetTrap", "T", "Reset trap mode"},
    {"UISCraft", "C", "Crafting tasks"},
    {"UISWorkshop", "U", "Build mode"},
    {"UISMapDesignation", "D", "Designate mode"},
    {"UISMeetingPoint", "M", "Meeting point mode"},
    {"UISCancel", "X", "Cancel task mode"},
    {"UISCombatMode", "K", "Combat mode on/off"},
    {"UISCombatSelectAll", "A", "Select all warriors"},
    {"UISCombatMoveCancel", "Q", "Cancel move order"},
    {"SpeedPause", "Space", "Pause or resume"},
    {"SpeedNormal", "Num1", "Normal speed"},
    {"SpeedFast", "Num2", "Fast speed"},
    {"SpeedFastest", "Num3", "Fastest speed"},
    {"UIMTribePanel", "P", "Tribe panel"},
    {"UIMStockPanel", "I", "Stock panel"},
    {"UIMTaskPanel", "J", "Task panel"},
    {"UIMDiploPanel", "R", "Relations panel"},
};

// Callers test only whether the text is empty, so even "false" marks an action as debug-only.
std::string DebugOnlyText(const XMLDoc* doc, const std::string& action)
{
    return ReadCCCCString(doc, "controls", "keyMap", action, "debugOnly");
}

// The code of a key name, -1 for any other text.
sf::Keyboard::Key FindKeyCode(const std::string& name)
{
    // The comparison is exact, including case: "PageUp" gives 61, while "pageup" matches nothing.
    // The search itself logs nothing, which leaves the wording of the message to the caller.
    for (int code = 0; code < kKeyCount; ++code)
        if (name == kKeyNames[code])
            return static_cast<sf::Keyboard::Key>(code);
    return sf::Keyboard::Unknown;
}

// The pointer refers into the constant table and stays valid; null means the action has no shipped
// binding.
const ShippedBinding* FindShipped(const std::string& action)
{
    for (const ShippedBinding& b : kShippedBindings)
        if (action == b.action)
            return &b;
    return nullptr;
}

// The action's key in the file. A name that is no key (misspelt, empty, or "Unknown" as an
// unbound action was once written) is damage, not a choice: the options screen binds only
// named keys. The action then takes its shipped key, or stays unbound when it has none.
sf::Keyboard::Key ReadBinding(const XMLDoc* doc, const std::string& action)
{
    const std::string text = ReadCCCCString(doc, "controls", "keyMap", action, "key");
    const sf::Keyboard::Key key = FindKeyCode(text);
    if (key != sf::Keyboard::Unknown)
        return key;
    const ShippedBinding* shipped = FindShipped(action);
    if (shipped == nullptr) {
        Log("ERROR: Key binding cannot be read, left unbound", action + ": \"" + text + "\"");
        return sf::Keyboard::Unknown;
    }
    Log("ERROR: Key binding cannot be read, using the shipped key",
        action + ": \"" + text + "\" -> " + shipped->key);
    // For example, KMQuickSave with the text "f5" fails the exact match, so its shipped "F5" is
    // used and gives code 89.
    return FindKeyCode(shipped->key);
}

} // namespace

const std::vector<ShippedBinding>& ShippedBindings()
{
    return kShippedBindings;
}

sf::Keyboard::Key KeyNameToKey(const std::string& name)
{
    const sf::Keyboard::Key key = FindKeyCode(name);
    if (key == sf::Keyboard::Unknown)
        Log("ALERT: Key not found");
    return key;
}

std::string KeyToKeyName(int code)
{
    if (code >= 0 && code < kKeyCount)
        return kKeyNames[code];
    Log("ALERT: Keyboard key not found");
    return "Unknown";
}

std::string ShortcutText(int code)
{
    return "(Shortcut: " + KeyToKeyName(code) + ")";
}

// Goes through KeyToKeyName, so a code outside the table also logs that function's alert.
// "Unknown" is not among the key names and therefore cannot be mistaken for a real key.
bool IsNamedKey(int code)
{
    return KeyToKeyName(code) != "Unknown";
}

void KeyMap::Load(const XMLStore* store)
{
    // A missing store is handled as a null document, so both cases take the same path through the
    // other overload.
    Load(store ? store->m_optionsSheet : nullptr);
}

void KeyMap::Load(const XMLDoc* options)
{
    for (const std::string& action : ReadCCCValueList(options, "controls", "keyMap")) {
        // A skipped action gets no entry here, so a later GetKey adds it as unbound.
        if (!DebugOnlyText(options, action).empty())
            continue;
        m_keys[action] = ReadBinding(options, action);
    }
    for (const ShippedBinding& b : kShippedBindings) {
        // The document is asked, not m_keys: a shipped action skipped above as debug-only is
        // present in the document and must not be bound here after all.
        if (HasCCC(options, "controls", "keyMap", b.action))
            continue;
        Log("ERROR: Option missing", std::string("controls/keyMap/") + b.action);
        m_keys[b.action] = FindKeyCode(b.key);
    }
    // Clashes are checked once the map is complete, and the set reduces the keys to distinct ones,
    // so three actions on one key give one warning and not three.
    std::set<sf::Keyboard::Key> keys;
    for (const auto& binding : m_keys)
        keys.insert(binding.second);
    for (sf::Keyboard::Key key : keys)
        LogClash(key);
}

void KeyMap::LogClash(sf::Keyboard::Key key) const
{
    // Any number of actions may be unbound at the same time, which is no clash.
    if (key == sf::Keyboard::Unknown)
        return;
    std::string actions;
    int count = 0;
    for (const auto& [action, bound] : m_keys) {
        if (bound != key)
            continue;
        // The separator goes before each name but the first. The map is sorted by action, so
        // UISStartFire and UISGather both on F are logged as "F: UISGather, UISStartFire".
        actions += (count++ == 0 ? "" : ", ") + action;
    }
    // A key release would fire every one of them.
    if (count > 1)
        Log("WARNING: One key for several actions", KeyToKeyName(key) + ": " + actions);
}

void KeyMap::Save(XMLStore* store) const
{
    if (store)
        Save(store->m_optionsSheet);
}

void KeyMap::Save(XMLDoc* options) const
{
    if (!options)
        return;
    // An empty document gets its root element first, so that the controls branch has a parent to
    // be written under.
    if (!options->RootElement())
        options->InsertEndChild(options->NewElement("options"));
    for (const auto& [action, key] : m_keys) {
        // A debug binding was never loaded, so the map holds it unbound; writing that back
        // would destroy the binding in the file.
        if (!DebugOnlyText(options, action).empty())
            continue;
        WriteCCCCValue(options, "controls", "keyMap", action, "key", KeyToKeyName(key));
    }
}

sf::Keyboard::Key KeyMap::GetKey(const std::string& action)
{
    auto it = m_keys.find(action);
    if (it != m_keys.end())
        return it->second;
    Log("String not found, adding", action);
    // Storing the unknown action means that its message is logged once, not at every query.
    m_keys.emplace(action, sf::Keyboard::Unknown);
    return sf::Keyboard::Unknown;
}

void KeyMap::SetKey(const std::string& action, sf::Keyboard::Key key)
{
    m_keys[action] = key;
    // Runs after the assignment so that the new binding is counted with the others. The clash is
    // only reported; the key stays assigned to both actions.
    LogClash(key);
}

bool KeyMap::IsActionPressed(const std::string& action)
{
    const sf::Keyboard::Key key = GetKey(action);
    // An unbound action is ruled out before the keyboard is asked. The answer reflects the current
    // state, so a held key gives true, and a log line, at every call.
    if (key == sf::Keyboard::Unknown || !IsKeyDown(key))
        return false;
    Log("Key pressed tested", KeyToKeyName(key));
    return true;
}

bool KeyMap::IsActionReleased(const std::string& action, const sf::Event& event)
{
    return IsKeyReleaseOf(event, GetKey(action));
}
