/*
 * Runs the front end as a state machine around m_state: input changes the state, Cycle() opens the
 * screen it calls for, and closing the screens leads back to the main menu. A menu click just
 * stores the entry's value, so a state can be set before its panel exists, and input, layout and
 * drawing test the panel pointers for null. The panels' answers are passed on to the game manager
 * as a load, a save or a request for a new game. SetSubsystems(), SetGM() and Setup() have to come
 * first, because opening a screen uses the stored pointers.
 */
#include "frontend/IntroState.h"

#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "core/Log.h"
#include "frontend/IntroPanel.h"
#include "frontend/NewGamePanel.h"
#include "frontend/OptionsPanel.h"
#include "frontend/SaveLoadPanel.h"
#include "shell/Camera.h"
#include "shell/GM.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/SaveGame.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>

IntroState::IntroState() = default;

// If the options screen is still open, closing it uses m_gm, so the game manager must outlive this
// object.
IntroState::~IntroState()
{
    CloseSubScreens();
    DeleteMenuButtons();
}

void IntroState::SetSubsystems(ArtManager* art, Audio* audio, ToolTip* toolTip)
{
    m_art = art;
    m_audio = audio;
    m_toolTip = toolTip;
}

void IntroState::SetGM(GM* gm)
{
    m_gm = gm;
}

void IntroState::Update()
{
}

void IntroState::ProcessInput(sf::RenderWindow& window, const sf::Event& event, Clicker& clicker,
                              Camera& camera, Options& options)
{
    // Clicks are handled before the state is read, so the same event goes on to the branch of the
    // new state. After a click on load, ProcessSaveLoad() finds no panel yet and returns.
    if (IsLeftPressEvent(event)) {
        HandleClick(clicker, options);
    }
    const bool escape = IsKeyReleaseOf(event, sf::Keyboard::Escape);
    const int state = m_state;
    switch (state) {
    case IntroMenuState::eNewGame:
        if (m_newGamePanel != nullptr) {
            m_newGamePanel->HandleEvent(&clicker, event);
        }
        break;
    case IntroMenuState::eLoad:
    case IntroMenuState::eSave:
        ProcessSaveLoad(event, clicker);
        break;
    case IntroMenuState::eOptions:
        ProcessOptions(window, event, clicker, camera, options);
        // Returns instead of breaking because ProcessOptions() handles Escape itself.
        return;
    case IntroMenuState::eExit:
        return;
    case IntroMenuState::eMainMenu:
        if (escape && m_inGame == 1) {
            // Escape over a game acts like the resume button: the next Cycle() activates the
            // engine.
            m_state = IntroMenuState::eResume;
        } else if (escape) {
            window.close(); // ends the game manager's loop
        }
        return;
    default:
        Log("introstate cycle Not implemented yet A", state);
        return;
    }
    // Reached from the new-game, load and save states. If the event has already closed the
    // screens, closing them again does nothing.
    if (escape) {
        CloseSubScreens();
        m_state = IntroMenuState::eMainMenu;
    }
}

// Passes the event to the panel and then acts on a chosen name, if there is one. A successful load
// closes the screen; a save, or a load that failed, leaves it open with a status text.
void IntroState::ProcessSaveLoad(const sf::Event& event, Clicker& clicker)
{
    if (m_saveLoadPanel == nullptr) {
        return;
    }
    m_saveLoadPanel->HandleEvent(&clicker, event);
    const std::string name = m_saveLoadPanel->GetChosenName();
    if (name.empty()) {
        return;
    }
    // Cleared before acting, so that one choice is not carried out again on the next event. The
    // name above is a copy and survives this.
    m_saveLoadPanel->ClearChosenName();
    if (m_state == IntroMenuState::eLoad) {
        Log("Loading game from", name);
        if (m_gm->LoadGame(name)) {
            // Deletes the panel, so nothing after this may use m_saveLoadPanel in this branch.
            CloseSubScreens();
            m_state = IntroMenuState::eMainMenu;
        } else {
            // The running game is as it was; the player may pick another save.
            m_saveLoadPanel->SetStatusText(LoadFailedText(Utf8AsLatin1(name)));
        }
        return;
    }
    const bool saved = m_gm->SaveGame(name);
    m_saveLoadPanel->SetStatusText(saved ? name + " saved!" : SaveFailedText(name));
    // Listed again so that the list takes in the save just written.
    m_saveLoadPanel->ListSavedGames();
}

void IntroState::ProcessOptions(sf::RenderWindow& window, const sf::Event& event, Clicker& clicker,
                                Camera& camera, Options& options)
{
    bool back = false;
    if (m_optionsPanel != nullptr) {
        back = m_optionsPanel->HandleEvent(window, clicker, event, options);
        // Handled before the back request, because closing the screens deletes the panel that
        // holds this flag. The camera is updated after the new window has been made.
        if (m_optionsPanel->m_resolutionChanged) {
            m_optionsPanel->m_resolutionChanged = false;
            m_gm->CreateWindow(options.dimX, options.dimY, options.drawFPSTarget, options.vsync);
            camera.Update();
        }
    }
    if (back || IsKeyReleaseOf(event, sf::Keyboard::Escape)) {
        Log("Go back hit");
        CloseSubScreens();
        m_state = IntroMenuState::eMainMenu;
    }
}

void IntroState::HandleClick(Clicker& clicker, Options& options)
{
    if (m_state == IntroMenuState::eMainMenu) {
        const auto entry = m_menuList.GetClickedItem(clicker);
        // The value alone cannot decide, because the new-game entry carries eNewGame, which is 0.
        // The button pointer lets that click through.
        if (entry.button != nullptr || entry.value != 0) {
            m_state = entry.value;
        }
        if (m_creditsButton != nullptr && m_creditsButton->IsClicked(clicker)) {
            // The text itself is the switch: empty means hidden.
            const bool shown = !m_creditsText.getString().isEmpty();
            m_creditsText.setString(shown ? "" : kCreditsText);
        }
    } else if (m_state == IntroMenuState::eNewGame && m_prompt != nullptr) {
        // While the prompt is open it takes the clicks in place of the new-game panel beneath. The
        // panel still receives raw events through HandleEvent() in ProcessInput().
        HandlePromptClick(clicker, options);
    } else if (m_state == IntroMenuState::eNewGame && m_newGamePanel != nullptr) {
        m_newGamePanel->HandleClick(&clicker);
        if (m_newGamePanel->GetPage() == NewGamePanel::kStarted) {
            StartNewGame(options);
        }
    }
}

// Either answer closes the prompt, but only "Yes" starts a game. "No" leaves isFirstTime set, so
// the prompt returns whenever the new-game screen is opened again before a game has been started.
void IntroState::HandlePromptClick(Clicker& clicker, Options& options)
{
    m_prompt->ProcessClick(clicker);
    // Kept in a local because the prompt may be deleted before the answer is used.
    const int result = m_prompt->GetResult();
    if (result != BasicPanel::kButton1 && result != BasicPanel::kButton2) {
        return;
    }
    Log("Setting options for tutorial");
    if (m_prompt->GetState()) {
        // Nulled at once: closing the screens later deletes the prompt only if it is still open.
        delete m_prompt;
        m_prompt = nullptr;
    }
    if (result == BasicPanel::kButton1 && m_newGamePanel != nullptr) {
        // Both calls must come before StartNewGame(), which deletes the panel.
        m_newGamePanel->StartGame();
        m_newGamePanel->StartTutorial();
        StartNewGame(options);
    }
}

// Opens the screen of the current state when its panel is missing, so a screen is created once and
// kept until CloseSubScreens(). The new-game panel is first updated on the pass after the one that
// opens it.
void IntroState::Cycle(Options& options, Clicker& clicker, KeyMap& keyMap)
{
    const int state = m_state;
    switch (state) {
    case IntroMenuState::eNewGame:
        if (m_newGamePanel == nullptr) {
            OpenNewGame(m_toolTip, options);
        } else {
            m_newGamePanel->Update(&clicker);
        }
        break;
    case IntroMenuState::eResume:
        Log("Resuming game");
        m_gm->ActivateEngine();
        // Without a game to resume the menu would otherwise stay stuck in this state.
        m_state = IntroMenuState::eMainMenu;
        break;
    case IntroMenuState::eLoad:
    case IntroMenuState::eSave:
        if (m_saveLoadPanel == nullptr) {
            OpenSaveLoad(state == IntroMenuState::eLoad ? SaveLoadPanel::kLoad
                                                        : SaveLoadPanel::kSave);
        }
        break;
    case IntroMenuState::eOptions:
        if (m_optionsPanel == nullptr) {
            Log("Options button pressed");
            OpenOptions(m_audio, options, keyMap);
        }
        break;
    case IntroMenuState::eExit:
        Log("Exit time");
        break;
    case IntroMenuState::eMainMenu:
        // Runs in this state alone, so behind an open screen the background is drawn but stands
        // still.
        AnimateBackground();
        break;
    default:
        Log("introstate cycle Not implemented yet B", state);
        break;
    }
}

void IntroState::OpenNewGame(ToolTip* toolTip, Options& options)
{
    m_newGamePanel = new NewGamePanel();
    m_newGamePanel->InitPtrs(m_art, m_audio, toolTip, this, &options, m_gm);
    m_newGamePanel->Init(m_gm->GetXMLStore());
    if (options.isFirstTime) {
        m_prompt = IntroPanel::Create(m_art, 1);
    }
}

void IntroState::OpenSaveLoad(int mode)
{
    m_saveLoadPanel = new SaveLoadPanel();
    m_saveLoadPanel->SetPtrs(m_art, this);
    m_saveLoadPanel->Init(mode);
}

void IntroState::OpenOptions(Audio* audio, Options& options, KeyMap& keyMap)
{
    m_optionsPanel = new OptionsPanel();
    m_optionsPanel->InitPtrs(m_art, audio, this, &keyMap, m_gm->GetXMLStore());
    m_optionsPanel->Init(options);
}

// Works in any state, since deleting a null pointer does nothing. Leaving the options screen by
// any route comes through here, and this is where the key map is saved; the open panel is the sign
// that it is needed, so the test comes before the delete.
void IntroState::CloseSubScreens()
{
    delete m_saveLoadPanel;
    m_saveLoadPanel = nullptr;
    delete m_newGamePanel;
    m_newGamePanel = nullptr;
    // A game manager shut down already has no key map left to write.
    if (m_optionsPanel != nullptr && m_gm->GetKeyMap() != nullptr) {
        m_gm->GetKeyMap()->Save(m_gm->GetXMLStore());
    }
    delete m_optionsPanel;
    m_optionsPanel = nullptr;
    delete m_prompt;
    m_prompt = nullptr;
}

// Does not start the game itself: it leaves a request with the game manager and returns the front
// end to its main menu.
void IntroState::StartNewGame(Options& options)
{
    options.isFirstTime = false;
    m_gm->SetNewGameRequested(true);
    CloseSubScreens();
    m_state = IntroMenuState::eMainMenu;
}

// Setup() has to run again before the menu has buttons, as they are deleted here.
void IntroState::ShowMainMenu()
{
    m_state = IntroMenuState::eMainMenu;
    CloseSubScreens();
    DeleteMenuButtons();
}

void IntroState::SetPosition(const Camera& camera)
{
    // Places the window box first, so its getters already give the values for this window when the
    // screens are laid out.
    LayoutBackground(camera);
    LayoutPage(camera);
    LayoutScreens(camera);
}

void IntroState::LayoutScreens(const Camera& camera)
{
    if (m_saveLoadPanel != nullptr) {
        m_saveLoadPanel->SetPosition(camera);
    }
    if (m_newGamePanel != nullptr) {
        m_newGamePanel->SetPosition(camera);
    }
    if (m_optionsPanel != nullptr) {
        m_optionsPanel->SetPosition(camera);
    }
    if (m_prompt != nullptr) {
        const sf::Vector2f window(camera.GetWindowPosition());
        const sf::Vector2f size = camera.GetWindowSize();
        const sf::Vector2f panel = m_prompt->GetSize();
        const sf::Vector2f at = CentreIn(panel.x, panel.y, size.x, size.y, window.x, window.y);
        m_prompt->SetPosition(at.x, at.y, camera.GetUIScale());
    }
}

// Paints from back to front, with the prompt last so that it covers the new-game screen. The page
// depends on the state but the screens on their pointers, so between a menu click and the next
// Cycle() the background stands alone.
void IntroState::Draw(sf::RenderTarget& target)
{
    DrawBackground(target);
    if (m_state == IntroMenuState::eMainMenu) {
        DrawPage(target);
    }
    if (m_saveLoadPanel != nullptr) {
        DrawWindowBox(target);
        const PanelScope box(target, m_windowBox, "save and load");
        m_saveLoadPanel->Draw(target);
    }
    if (m_newGamePanel != nullptr) {
        DrawWindowBox(target);
        const PanelScope box(target, m_windowBox, "new game");
        m_newGamePanel->Draw(target);
    }
    if (m_optionsPanel != nullptr) {
        DrawWindowBox(target);
        m_optionsPanel->Draw(target);
    }
    if (m_prompt != nullptr) {
        m_prompt->Draw(target);
    }
}
