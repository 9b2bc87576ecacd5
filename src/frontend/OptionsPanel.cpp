/*
 * Builds the options screen's controls from the options record, turns clicks and drags into
 * changes, and lays out and draws the two tabs. Init fills the lists; from then on HandleEvent
 * sends a left press to the handlers of the tab shown, and those look up the clicked item's value
 * or key to decide which setting to write. Changes land directly in the options record, the audio,
 * the clicker or the window. The key prompt is the one control created and deleted while the
 * screen runs, so optionsMutex covers it in drawing, placing, creating and deleting.
 */
#include "frontend/OptionsPanel.h"

#include "core/Conversions.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "frontend/IntroState.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/Options.h"
#include "ui/widgets/BasicPanel.h"
#include "ui/widgets/DrawProbe.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace {

// The options screen's lock: its drawing and its key prompt. Taken before uiMutex, which the
// lists take inside the drawing.
std::recursive_mutex optionsMutex;

// A mark, not a pixel size: it stands in both dimX and dimY when full screen is chosen, and
// SetResolutionTitle tests both before it prints numbers.
const int kFullScreen = 9999;

} // namespace

OptionsPanel::~OptionsPanel()
{
    // Only the controls held by plain pointers are deleted here; those handed to a ButtonList are
    // left to the list. CloseKeyPrompt takes optionsMutex, so the prompt does not vanish in the
    // middle of a Draw.
    delete m_backButton;
    delete m_scaleSlider;
    CloseKeyPrompt();
}

// Must run before Init, whose builders use the art manager, the key map and the XML store. Audio
// may be null: BuildSliders then shows each volume as 1 and ApplySlider drops volume changes.
void OptionsPanel::InitPtrs(ArtManager* art, Audio* audio, IntroState* introState, KeyMap* keyMap,
                            XMLStore* store)
{
    m_artManager = art;
    m_audio = audio;
    m_introState = introState;
    m_keyMap = keyMap;
    m_xmlStore = store;
}

void OptionsPanel::Init(const Options& options)
{
    m_backButton = CreateButtonText("Back", "Button192x36", m_artManager);
    m_tabs.Init(m_artManager, "", false);
    m_tabs.m_horizontal = true;
    m_tabs.AddItem(CreateButtonText("Settings", "Button192x48", m_artManager), kSettings);
    m_tabs.AddItem(CreateButtonText("Controls", "Button192x48", m_artManager), kControls);
    m_tab = kSettings;
    // The selected tab button and m_tab are separate states and must name the same tab: the list
    // shows the one, while handling, placing and drawing go by the other.
    m_tabs.SelectValue(kSettings);
    BuildLists(options);
    m_scaleSlider =
        CreateSlider(m_artManager, "Scale UI Size", options.uiScale, kSmallestScale, kLargestScale);
    BuildSliders(options);
    BuildCheckBoxes(options);
    BuildKeyList();
}

void OptionsPanel::BuildLists(const Options& options)
{
    // The value stored with each button is what a click later copies into the options, so a new
    // size or period needs only a new row here.
    m_resolutionList.Init(m_artManager, "", false);
    const std::pair<const char*, sf::Vector2i> sizes[] = {
        {"1024x600", {1024, 600}},
        {"1024x768", {1024, 768}},
        {"1366x768", {1366, 768}},
        {"1920x1080", {1920, 1080}},
        {"Full Screen", {kFullScreen, kFullScreen}}};
    for (const auto& size : sizes) {
        m_resolutionList.AddItem(CreateButtonText(size.first, "Button192x36", m_artManager),
                                 size.second);
    }
    m_autosaveList.Init(m_artManager, "", false);
    const std::pair<const char*, int> periods[] = {
        {"None", -1}, {"1 minute", 60}, {"5 minutes", 300}, {"10 minutes", 600}};
    for (const auto& period : periods) {
        m_autosaveList.AddItem(CreateButtonText(period.first, "Button192x36", m_artManager),
                               period.second);
    }
    m_resolutionChanged = false;
    SetResolutionTitle(options);
    // Marks the button of the current setting. The options may hold a size or period that has no
    // row, for example 1280 x 720; FindItem then gives no button and nothing is dimmed, while the
    // title still shows the real value.
    if (ButtonText* chosen = m_resolutionList.FindItem({options.dimX, options.dimY}).button) {
        chosen->DimIfEnabled();
    }
    SetAutosaveTitle(options);
    if (ButtonText* chosen = m_autosaveList.FindItem(options.autosave).button) {
        chosen->DimIfEnabled();
    }
}

void OptionsPanel::SetResolutionTitle(const Options& options)
{
    // Both sides must carry the mark. 1366 and 768 give "Resolution: 1366 x 768", and 9999 with
    // 9999 gives "Resolution: Fullscreen".
    const bool full = options.dimX == kFullScreen && options.dimY == kFullScreen;
    m_resolutionList.SetTitle(full ? std::string("Resolution: Fullscreen")
                                   : "Resolution: " + IntToString(options.dimX) + " x " +
                                         IntToString(options.dimY));
}

void OptionsPanel::SetAutosaveTitle(const Options& options)
{
    m_autosaveList.SetTitle("Autosave every " + IntToString(options.autosave) + " seconds");
}

void OptionsPanel::BuildSliders(const Options& options)
{
    m_sliders.Init(m_artManager, "", false);
    // The volumes are read from the audio itself and not from the options record, and ApplySlider
    // writes them back there.
    const float ambient = m_audio != nullptr ? m_audio->m_ambientMultiplier.load() : 1.0f;
    const float ui = m_audio != nullptr ? m_audio->m_uiMultiplier.load() : 1.0f;
    const float music = m_audio != nullptr ? m_audio->GetMusicVolume() : 1.0f;
    struct SliderSpec {
        const char* key;
        const char* label;
        float value, min, max;
        bool whole;
    };
    // The slider snaps its first 5 % to its minimum: from 0 the tooltip timer could never show
    // or set the shipped 0.1 s, so its range starts there.
    const SliderSpec specs[] = {
        {"ToolTip", "Tooltip Timer", options.toolTipTime, 0.1f, 3, false},
        {"AmbientVolume", "Ambient Volume", ambient, 0, 1, false},
        {"UIVolume", "UI Volume", ui, 0, 1, false},
        {"MusicVolume", "Music Volume", music, 0, 1, false},
        {"KeyScroll", "Key Scroll Speed", static_cast<float>(options.keyScroll), 0, 32, true},
        {"EgdeScroll", "Edge Scroll Speed", static_cast<float>(options.mapScroll), 0, 32, true}};
    for (const SliderSpec& spec : specs) {
        ButtonSlider* slider =
            CreateSlider(m_artManager, spec.label, spec.value, spec.min, spec.max);
        // The scroll speeds are ints in the options, so their sliders work in whole steps; the
        // others keep their fractions.
        slider->SetRoundToInt(spec.whole);
        m_sliders.AddItem(slider, spec.key);
    }
}

void OptionsPanel::BuildCheckBoxes(const Options& options)
{
    m_checkBoxes.Init(m_artManager, "", false);
    AddCheckBox("Custom Cursor", options.customCursor, "UseCustomCursor");
    // The option is a frame rate and not a flag: the box starts checked only for exactly 30, and
    // ApplyCheckBox writes 30 or 60 back.
    AddCheckBox("Limit Framerate to 30FPS", options.drawFPSTarget == 30, "30FPS");
    AddCheckBox("V-Sync", options.vsync, "VSYNC");
    AddCheckBox("First Time Playing", options.isFirstTime, "FirstTime");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the F would be read as part of the escape and not as a letter.
    AddCheckBox("Use Fahrenheit \xB0"
                "F",
                options.fahrenheit, "FAHRENHEIT");
    AddCheckBox("Use Imperial Weights", options.imperial, "POUNDS");
}

void OptionsPanel::AddCheckBox(const std::string& label, bool state, const std::string& key)
{
    ButtonCheckBox* box = CreateCheckBox("ButtonCheck0", "ButtonCheck1", m_artManager, state);
    box->SetLabel(label);
    box->SetTextShift(-36);
    m_checkBoxes.AddItem(box, key);
}

// Returns true only for a click on "Back", and at once, so that the same press changes no setting.
// Otherwise the event passes through the tabs, the page, the sliders and last the key binding.
bool OptionsPanel::HandleEvent(sf::RenderWindow& window, Clicker& clicker, const sf::Event& event,
                               Options& options)
{
    if (IsLeftPressEvent(event)) {
        if (m_backButton->IsClicked(clicker)) {
            return true;
        }
        const auto tab = m_tabs.GetClickedItem(clicker);
        // The tab is switched before the page handlers run, so the press that switches is then
        // tested against the controls of the new tab.
        if (tab.button != nullptr) {
            m_tab = tab.value;
            m_tabs.UpdateHover(clicker);
        }
        if (m_tab == kSettings) {
            HandleSettingsClick(window, clicker, options);
        } else {
            HandleKeyClick(clicker);
        }
    }
    // This asks for the button's present state and not the event's type, so any event that arrives
    // while the button is held moves a slider along, the press itself included. The scale slider
    // belongs to no tab and is tried on both.
    if (IsLeftMouseDown()) {
        if (m_scaleSlider->IsMouseOver(clicker)) {
            m_scaleSlider->UpdateDrag(clicker);
            options.uiScale = m_scaleSlider->GetValue();
        }
        if (m_tab == kSettings) {
            DragSliders(clicker, options);
        }
    }
    if (m_tab == kControls) {
        // The list may have no scroll arrows, in which case these pointers are null.
        for (Button* scroll : {m_keyList.GetButtonUp(), m_keyList.GetButtonDown()}) {
            if (scroll != nullptr) {
                scroll->UpdatePressed(clicker);
            }
        }
    }
    // Gets every event that reaches this point: it checks for itself that a key was released, that
    // the "Controls" tab is shown and that a key is awaited. The click that starts the waiting is
    // no key release and so cannot end it.
    BindReleasedKey(event);
    return false;
}

// Tries the three groups in turn; an item without a button means that the click missed that group.
// The size goes only into the options here, and m_resolutionChanged asks the front end for the new
// window.
void OptionsPanel::HandleSettingsClick(sf::RenderWindow& window, Clicker& clicker, Options& options)
{
    const auto size = m_resolutionList.GetClickedItem(clicker);
    if (size.button != nullptr) {
        options.dimX = size.value.x;
        options.dimY = size.value.y;
        SetResolutionTitle(options);
        m_resolutionList.UpdateHover(clicker);
        m_resolutionChanged = true;
    }
    const auto period = m_autosaveList.GetClickedItem(clicker);
    if (period.button != nullptr) {
        options.autosave = period.value;
        SetAutosaveTitle(options);
        m_autosaveList.UpdateHover(clicker);
    }
    const auto box = m_checkBoxes.GetClickedItem(clicker);
    if (box.button != nullptr) {
        // The box is flipped first, so that IsChecked below already gives the new state to apply.
        box.button->SetChecked(!box.button->IsChecked(), m_artManager);
        ApplyCheckBox(window, clicker, box.value, box.button->IsChecked(), options);
    }
}

// The cursor, frame limit and V-Sync take effect at once as well as being recorded. The last three
// keys flip their option instead of copying the box, which keeps the two in step because
// BuildCheckBoxes started each box from the same option.
void OptionsPanel::ApplyCheckBox(sf::RenderWindow& window, Clicker& clicker, const std::string& key,
                                 bool checked, Options& options)
{
    if (key == "UseCustomCursor") {
        options.customCursor = checked;
        clicker.SetCustomCursor(checked);
    } else if (key == "30FPS") {
        options.drawFPSTarget = checked ? 30 : 60;
        window.setFramerateLimit(static_cast<unsigned>(options.drawFPSTarget));
    } else if (key == "VSYNC") {
        options.vsync = checked;
        window.setVerticalSyncEnabled(checked);
    } else if (key == "FirstTime") {
        options.isFirstTime = !options.isFirstTime;
    } else if (key == "FAHRENHEIT") {
        options.fahrenheit = !options.fahrenheit;
    } else if (key == "POUNDS") {
        options.imperial = !options.imperial;
    }
}

void OptionsPanel::DragSliders(Clicker& clicker, Options& options)
{
    // Only the slider under the cursor follows the drag, so moving off it stops the change even
    // with the button still held.
    const auto slider = m_sliders.GetHoveredItem(clicker);
    if (slider.button == nullptr) {
        return;
    }
    slider.button->UpdateDrag(clicker);
    ApplySlider(slider.value, slider.button->GetValue(), options);
}

// Writes one slider's value to the setting its key names. The test for missing audio stands after
// the keys that live in the options, so those still work without sound; a volume branch placed
// above it would use a null pointer.
void OptionsPanel::ApplySlider(const std::string& key, float value, Options& options)
{
    if (key == "ToolTip") {
        options.toolTipTime = value;
    } else if (key == "KeyScroll") {
        options.keyScroll = static_cast<int>(value);
    } else if (key == "EgdeScroll") {
        options.mapScroll = static_cast<int>(value);
    } else if (m_audio == nullptr) {
        return;
    } else if (key == "AmbientVolume") {
        m_audio->m_ambientMultiplier = value;
    } else if (key == "UIVolume") {
        m_audio->m_uiMultiplier = value;
    } else if (key == "MusicVolume") {
        m_audio->SetMusicVolume(value);
    }
}

void OptionsPanel::ShowKeyPrompt()
{
    LockGuard lock(optionsMutex);
    // Removes an earlier prompt first, since choosing a second action while one is waiting would
    // otherwise leak it. CloseKeyPrompt locks optionsMutex again on the same thread, which works
    // because the mutex is recursive.
    CloseKeyPrompt();
    m_keyPrompt = new BasicPanel();
    m_keyPrompt->SetArtManager(m_artManager);
    m_keyPrompt->Init();
    m_keyPrompt->SetMessage("Press the key to assign to this shortcut");
}

void OptionsPanel::CloseKeyPrompt()
{
    LockGuard lock(optionsMutex);
    delete m_keyPrompt;
    m_keyPrompt = nullptr;
}

bool OptionsPanel::HasKeyPrompt() const
{
    LockGuard lock(optionsMutex);
    return m_keyPrompt != nullptr;
}

// The top is the smaller of 2.0 and what the camera allows: with 1.4 from the camera the slider
// runs from 0.5 to 1.4. SetPosition calls this each time, so range and label are touched only when
// the limit differs from the last one. m_scaleLimit starts at 0, so the first real limit gets
// through.
void OptionsPanel::LimitScale(const Camera& camera)
{
    const float largest = std::min(kLargestScale, camera.GetLargestUIScale());
    if (largest == m_scaleLimit)
        return;
    m_scaleLimit = largest;
    m_scaleSlider->SetRange(camera.GetUIScale(), kSmallestScale, largest);
    m_scaleSlider->SetLabel("Scale UI Size (max " + FloatToString(largest, 2) + ")");
}

void OptionsPanel::SetPosition(const Camera& camera)
{
    const float s = camera.GetUIScale();
    const sf::Vector2f window(camera.GetWindowPosition());
    const sf::Vector2f size = camera.GetWindowSize();
    const sf::Vector2f box = m_introState->GetWindowBoxPosition();
    // Comes before the slider is measured and placed, since it may change the slider's range and
    // label.
    LimitScale(camera);
    const sf::Vector2f slider = m_scaleSlider->GetSize();
    // The scale slider keeps scale 1 whatever the interface scale is, so its plain size is the
    // right one for centring. Only its distance from the top follows s.
    m_scaleSlider->SetPosition(CentreIn(slider.x, slider.y, size.x, size.y, window.x, window.y).x,
                               window.y + 8 * s, 1);
    m_backButton->SetPosition(window.x + size.x - 64 * s - s * m_backButton->GetSize().x,
                              window.y + size.y - 96 * s, s);
    m_tabs.SetPosition(box.x, box.y - 48 * s, s);
    if (m_tab == kSettings) {
        m_resolutionList.SetPosition(box.x + 32 * s, box.y + 8 * s, s);
        m_autosaveList.SetPosition(box.x + 384 * s, box.y + 8 * s, s);
        m_sliders.SetPosition(box.x + 192 * s, box.y + 384 * s, s);
        m_checkBoxes.SetPosition(box.x + 512 * s, box.y + 384 * s, s);
    } else {
        PlaceKeyList(camera, box, s);
    }
}

// Holds the lock throughout, so that the prompt tested near the end still exists when it is drawn.
// The prompt comes after the key list and so lies on top of it; on "Settings" it is not drawn even
// while a key is awaited.
void OptionsPanel::Draw(sf::RenderTarget& target)
{
    LockGuard lock(optionsMutex);
    m_backButton->Draw(target);
    m_scaleSlider->Draw(target);
    m_tabs.Draw(target);
    // "Back", the scale and the tabs stand outside the window box, the rest inside it.
    const PanelScope box(target, m_introState->GetWindowBox(), "options");
    if (m_tab == kSettings) {
        m_resolutionList.Draw(target);
        m_autosaveList.Draw(target);
        m_sliders.Draw(target);
        m_checkBoxes.Draw(target);
        return;
    }
    m_keyList.Draw(target);
    if (m_keyPrompt != nullptr) {
        m_keyPrompt->Draw(target);
    }
}

void OptionsPanel::PlaceKeyList(const Camera& camera, sf::Vector2f box, float s)
{
    m_keyList.SetPosition(box.x + 32 * s, box.y + 8 * s, s);
    if (Button* up = m_keyList.GetButtonUp()) {
        const float upScale = up->GetScale();
        // The shift is added to the arrow's current position, so it relies on the list's
        // SetPosition just above having placed the arrow afresh; without that the arrow would
        // wander further right with each call.
        const sf::Vector2f at = up->GetPosition() + sf::Vector2f(448 * upScale, 0);
        up->SetPosition(at.x, at.y, upScale);
        if (Button* down = m_keyList.GetButtonDown()) {
            // The lower arrow sits directly under the upper one: at scale 1.5, an arrow 32 high
            // puts it 48 below.
            down->SetPosition(at.x, at.y + up->GetSize().y * upScale, upScale);
        }
    }
    LockGuard lock(optionsMutex);
    if (m_keyPrompt != nullptr) {
        const sf::Vector2f window(camera.GetWindowPosition());
        const sf::Vector2f size = camera.GetWindowSize();
        const sf::Vector2f prompt = m_keyPrompt->GetSize();
        const sf::Vector2f at = CentreIn(prompt.x, prompt.y, size.x, size.y, window.x, window.y);
        m_keyPrompt->SetPosition(at.x, at.y, s);
    }
}
