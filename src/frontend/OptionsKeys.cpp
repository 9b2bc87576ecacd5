// The options screen's "Controls" tab: every action of the key map with its description and
// key, and the binding of the next released key to the action clicked.
#include "frontend/OptionsPanel.h"

#include "core/Log.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "shell/KeyMap.h"

namespace {

const int kKeyColumn = 256;

} // namespace

void OptionsPanel::BuildKeyList()
{
    m_keyList.Init(m_artManager, "Keyboard", true);
    m_keyList.m_rows = 16;
    m_keyList.m_columns = 2;
    m_keyList.m_spacingX = 384;
    m_keyList.m_spacingY = 36;
    for (const auto& binding : m_keyMap->GetMap()) {
        const std::string description = ReadCCCCString(m_xmlStore->m_optionsSheet, "controls",
                                                       "keyMap", binding.first, "description");
        ButtonText* button = CreateButtonText(description, "Button192x36", m_artManager);
        button->SetValue(KeyToKeyName(binding.second), kKeyColumn);
        m_keyList.AddItem(button, binding.first);
    }
}

void OptionsPanel::HandleKeyClick(Clicker& clicker)
{
    const auto entry = m_keyList.GetClickedItem(clicker);
    if (entry.button == nullptr) {
        return;
    }
    m_waitingForKey = true;
    m_keyList.UpdateHover(clicker);
    ShowKeyPrompt();
}

void OptionsPanel::BindReleasedKey(const sf::Event& event)
{
    if (event.type != sf::Event::KeyReleased || m_tab != kControls || !m_waitingForKey) {
        return;
    }
    m_waitingForKey = false;
    CloseKeyPrompt();
    const auto entry = m_keyList.GetClicked();
    if (entry.button == nullptr) {
        return;
    }
    const int code = event.key.code;
    if (!IsNamedKey(code)) {
        Log("ERROR: Key not recognised");
        return;
    }
    // No conflict test: a key may serve several actions.
    entry.button->SetValue(KeyToKeyName(code), kKeyColumn);
    m_keyMap->SetKey(entry.value, static_cast<sf::Keyboard::Key>(code));
}
