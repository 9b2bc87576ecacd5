#pragma once

#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <atomic>
#include <memory>
#include <string>

namespace sf {
class RenderTarget;
class RenderWindow;
class Shader;
} // namespace sf
class ArtManager;
class Audio;
class Camera;
class Clicker;
class GM;
class IntroPanel;
class KeyMap;
class NewGamePanel;
class Options;
class OptionsPanel;
class SaveLoadPanel;
class ToolTip;

// The menu states; the menu buttons carry them as values.
namespace IntroMenuState {
enum State {
    eNewGame = 0,
    eResume = 1,
    eLoad = 2,
    eSave = 3,
    eOptions = 4,
    eExit = 5,
    eMainMenu = 6
};
}

// The seven lines the credits button shows.
extern const char* const kCreditsText;

// The front end's state machine, its main menu page and animated background, and the owner of
// the screen that is open (new game with its first-time prompt, save and load, options).
// Main thread only, inside the game manager's front-end loop; a running game's logic thread
// only reads the state (exit means busy). Owns the open screens, the menu and credits buttons
// and the background shader.
class IntroState {
public:
    IntroState();
    ~IntroState();
    IntroState(const IntroState&) = delete;
    IntroState& operator=(const IntroState&) = delete;

    void SetSubsystems(ArtManager* art, Audio* audio, ToolTip* toolTip);
    void SetGM(GM* gm);
    // Builds the menu page, without a game or over a running one, and shows it.
    void Setup(bool inGame);
    void Update();
    void UpdateHover(const Clicker& clicker);
    void ProcessInput(sf::RenderWindow& window, const sf::Event& event, Clicker& clicker,
                      Camera& camera, Options& options);
    void Cycle(Options& options, Clicker& clicker, KeyMap& keyMap);
    void SetPosition(const Camera& camera);
    void Draw(sf::RenderTarget& target);
    // Back to the main menu page with no buttons, before a game takes the window.
    void ShowMainMenu();
    bool IsInGame() const { return m_inGame == 1; }
    int GetState() const { return m_state; }
    // Tests and tools: any value, valid or not.
    void SetState(int state) { m_state = state; }

    // The window box frames the screens: its placed corner, its unscaled size, its placed bounds.
    sf::Vector2f GetWindowBoxPosition() const;
    sf::Vector2f GetWindowBoxSize() const;
    const sf::Sprite& GetWindowBox() const { return m_windowBox; }
    sf::FloatRect GetWindowBoxBounds() const;

    NewGamePanel* GetNewGamePanel() const { return m_newGamePanel; }
    SaveLoadPanel* GetSaveLoadPanel() const { return m_saveLoadPanel; }
    OptionsPanel* GetOptionsPanel() const { return m_optionsPanel; }
    IntroPanel* GetPrompt() const { return m_prompt; }
    const ButtonList<ButtonText, int>& GetMenuList() const { return m_menuList; }
    const ButtonText* GetCreditsButton() const { return m_creditsButton; }
    const sf::Text& GetCreditsText() const { return m_creditsText; }
    const sf::Text& GetVersionText() const { return m_versionText; }
    // Bird 0 or 1, pose 0 or 1.
    const sf::Sprite& GetBird(int bird, int pose) const;
    // Where the light of the background's rays stands: on the upper half circle of radius 1.
    sf::Vector2f GetLightPosition() const;
    bool HasShader() const { return m_rayShader != nullptr; }

private:
    void SetupBackground();
    void CreateMenuButtons(bool inGame);
    void AddMenuButton(const std::string& image, int value);
    void LayoutBackground(const Camera& camera);
    void LayoutPage(const Camera& camera);
    void LayoutScreens(const Camera& camera);
    void DrawBackground(sf::RenderTarget& target) const;
    void DrawPage(sf::RenderTarget& target);
    void DrawWindowBox(sf::RenderTarget& target) const;
    void AnimateBackground();
    void FadeBird(bool invert, sf::Sprite& bird) const;
    void DeleteMenuButtons();

    void HandleClick(Clicker& clicker, Options& options);
    void HandlePromptClick(Clicker& clicker, Options& options);
    void ProcessSaveLoad(const sf::Event& event, Clicker& clicker);
    void ProcessOptions(sf::RenderWindow& window, const sf::Event& event, Clicker& clicker,
                        Camera& camera, Options& options);
    void OpenNewGame(ToolTip* toolTip, Options& options);
    void OpenSaveLoad(int mode);
    void OpenOptions(Audio* audio, Options& options, KeyMap& keyMap);
    void CloseSubScreens();
    void StartNewGame(Options& options);

    sf::Sprite m_windowBox;
    sf::Sprite m_bird00;
    sf::Sprite m_bird01;
    sf::Sprite m_bird10;
    sf::Sprite m_bird11;
    sf::Sprite m_menuBack;
    int m_fadeDirection = 0;
    int m_fadeHold = 0;
    float m_rayTime = 0;
    std::unique_ptr<sf::Shader> m_rayShader;
    ArtManager* m_art = nullptr;
    Audio* m_audio = nullptr;
    ToolTip* m_toolTip = nullptr;
    std::atomic<int> m_state{IntroMenuState::eMainMenu};
    int m_inGame = 0;
    sf::Text m_versionText;
    sf::Sprite m_logo;
    ButtonList<ButtonText, int> m_menuList;
    ButtonText* m_creditsButton = nullptr;
    sf::Text m_creditsText;
    // Black texts over the dark background: each stands on a light plate.
    sf::RectangleShape m_versionPlate;
    sf::RectangleShape m_creditsPlate;
    SaveLoadPanel* m_saveLoadPanel = nullptr;
    NewGamePanel* m_newGamePanel = nullptr;
    OptionsPanel* m_optionsPanel = nullptr;
    IntroPanel* m_prompt = nullptr;
    GM* m_gm = nullptr;
};
