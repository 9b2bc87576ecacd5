#pragma once

#include "ui/widgets/ButtonCheckBox.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonSlider.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace sf {
class RenderTarget;
class RenderWindow;
} // namespace sf
class ArtManager;
class Audio;
class BasicPanel;
class Camera;
class Clicker;
class IntroState;
class KeyMap;
class Options;
class XMLStore;

// The options screen: the "Settings" tab (window size, autosave period, volumes, scroll speeds,
// tooltip delay and six switches) and the "Controls" tab, where a click on an action and the
// release of a key bind that key. Every change goes into the options record, the audio or the
// key map at once; the game manager writes them to the options file at exit.
//
// Main thread only, inside the front end. Owns its controls and the key prompt; the pointers are
// borrowed. optionsMutex (OptionsPanel.cpp, in the global lock order before uiMutex) is held
// for the whole drawing and while the key prompt is created, deleted or placed.
class OptionsPanel {
public:
    enum Tab { kSettings = 0, kControls = 1 };

    OptionsPanel() = default;
    ~OptionsPanel();
    OptionsPanel(const OptionsPanel&) = delete;
    OptionsPanel& operator=(const OptionsPanel&) = delete;

    void InitPtrs(ArtManager* art, Audio* audio, IntroState* introState, KeyMap* keyMap,
                  XMLStore* store);
    void Init(const Options& options);
    // True when "Back" was clicked.
    bool HandleEvent(sf::RenderWindow& window, Clicker& clicker, const sf::Event& event,
                     Options& options);
    void SetPosition(const Camera& camera);
    void Draw(sf::RenderTarget& target);

    // A window size was chosen; the front end re-creates the window and clears it.
    bool m_resolutionChanged = false;

    int GetTab() const { return m_tab; }
    bool IsWaitingForKey() const { return m_waitingForKey; }
    bool HasKeyPrompt() const;
    ButtonText* GetBackButton() const { return m_backButton; }
    ButtonSlider* GetScaleSlider() const { return m_scaleSlider; }
    ButtonList<ButtonText, int>& GetTabs() { return m_tabs; }
    ButtonList<ButtonText, sf::Vector2i>& GetResolutionList() { return m_resolutionList; }
    ButtonList<ButtonText, int>& GetAutosaveList() { return m_autosaveList; }
    ButtonList<ButtonSlider, std::string>& GetSliders() { return m_sliders; }
    ButtonList<ButtonCheckBox, std::string>& GetCheckBoxes() { return m_checkBoxes; }
    ButtonList<ButtonText, std::string>& GetKeyList() { return m_keyList; }

private:
    static constexpr float kSmallestScale = 0.5f;
    static constexpr float kLargestScale = 2.0f;
    // The scale slider reaches no further than the window holds, and says how far that is.
    void LimitScale(const Camera& camera);
    void BuildLists(const Options& options);
    void BuildSliders(const Options& options);
    void BuildCheckBoxes(const Options& options);
    void BuildKeyList();
    void AddCheckBox(const std::string& label, bool state, const std::string& key);
    void SetResolutionTitle(const Options& options);
    void SetAutosaveTitle(const Options& options);

    void HandleSettingsClick(sf::RenderWindow& window, Clicker& clicker, Options& options);
    void ApplyCheckBox(sf::RenderWindow& window, Clicker& clicker, const std::string& key,
                       bool checked, Options& options);
    void DragSliders(Clicker& clicker, Options& options);
    void ApplySlider(const std::string& key, float value, Options& options);
    void HandleKeyClick(Clicker& clicker);
    void BindReleasedKey(const sf::Event& event);
    void ShowKeyPrompt();
    void CloseKeyPrompt();
    void PlaceKeyList(const Camera& camera, sf::Vector2f box, float s);

    ButtonList<ButtonText, int> m_tabs;
    int m_tab = kSettings;
    ButtonText* m_backButton = nullptr;
    ButtonList<ButtonText, sf::Vector2i> m_resolutionList;
    ButtonList<ButtonText, int> m_autosaveList;
    ButtonSlider* m_scaleSlider = nullptr;
    float m_scaleLimit = 0; // the slider's top as last set for the window
    ButtonList<ButtonSlider, std::string> m_sliders;
    ButtonList<ButtonCheckBox, std::string> m_checkBoxes;
    ButtonList<ButtonText, std::string> m_keyList;
    bool m_waitingForKey = false;
    BasicPanel* m_keyPrompt = nullptr;
    ArtManager* m_artManager = nullptr;
    Audio* m_audio = nullptr;
    IntroState* m_introState = nullptr;
    KeyMap* m_keyMap = nullptr;
    XMLStore* m_xmlStore = nullptr;
};
