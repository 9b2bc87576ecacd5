#pragma once

#include "core/XMLReaders.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <map>
#include <string>
#include <vector>

class XMLStore;

// A binding of the shipped options file: the action, its key's name and its label.
struct ShippedBinding {
    const char* action;
    const char* key;
    const char* description;
};

// The shipped bindings, in the file's order: what an options file that lacks an action gets.
const std::vector<ShippedBinding>& ShippedBindings();

// The player's named actions ("KMZoomIn", ...) bound to keys, stored in the options document
// under controls/keyMap/<action>/key by key name. An action is bound to a key code from 0 to 100
// or to -1 (unbound). Main thread only: GetKey adds unknown actions.
class KeyMap {
public:
    // Adds or replaces the bindings of the options document. An action whose "debugOnly" holds
    // any text is not loaded. A shipped action that the document lacks (a damaged or missing
    // file), or whose key is no key name, is bound to its shipped key, with "ERROR: Option
    // missing" or "ERROR: Key binding cannot be read, using the shipped key". A key that several
    // actions share is logged ("WARNING: One key for several actions").
    void Load(const XMLStore* store);
    void Load(const XMLDoc* options);
    // Writes every binding back into the document in memory, creating what is missing. The key
    // of an action whose element is marked debugOnly is left as the file has it.
    void Save(XMLStore* store) const;
    void Save(XMLDoc* options) const;

    // The bound code; an action not yet in the map is added unbound ("String not found, adding").
    sf::Keyboard::Key GetKey(const std::string& action);
    // A key another action has too is logged, as at the load.
    void SetKey(const std::string& action, sf::Keyboard::Key key);
    const std::map<std::string, sf::Keyboard::Key>& GetMap() const { return m_keys; }

    // Held now; every true answer logs "Key pressed tested" with the key's name.
    bool IsActionPressed(const std::string& action);
    // A release event of exactly the action's key; an unbound action never matches.
    bool IsActionReleased(const std::string& action, const sf::Event& event);

private:
    void LogClash(sf::Keyboard::Key key) const;

    std::map<std::string, sf::Keyboard::Key> m_keys;
};

// "Up" <-> 73 and so on for the codes 0 to 100; the names are those of the options file
// ("SemiColon", "Dash", "Return", "BackSpace", "BackSlash"...), matched exactly.
// Any other name gives -1 with "ALERT: Key not found".
sf::Keyboard::Key KeyNameToKey(const std::string& name);
// Any other code gives "Unknown" with "ALERT: Keyboard key not found".
std::string KeyToKeyName(int code);
// "(Shortcut: <name>)", appended to button tooltips.
std::string ShortcutText(int code);
bool IsNamedKey(int code);
