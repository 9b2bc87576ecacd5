#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace sf {
class RenderTarget;
class RenderWindow;
} // namespace sf
class ArtManager;
class Audio;
class Camera;
class Clicker;
class GM;
class KeyMap;
class Options;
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

// The front end's state machine and its main menu page: new game, resume and quit for now.
// Main thread only, inside the game manager's front-end loop; a running game's logic thread
// only reads the state (exit means busy).
class IntroState {
public:
    IntroState() = default;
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
    void Draw(sf::RenderTarget& target) const;
    // Back to the main menu page with no buttons, before a game takes the window.
    void ShowMainMenu();
    bool IsInGame() const { return m_inGame == 1; }
    int GetState() const { return m_state; }

private:
    struct MenuButton {
        sf::Sprite sprite;
        int value;
    };

    void AddMenuButton(const std::string& image, int value);
    void HandleClick(Clicker& clicker);
    void StartNewGame(Options& options);

    sf::Sprite m_menuBack;
    ArtManager* m_art = nullptr;
    Audio* m_audio = nullptr;
    ToolTip* m_toolTip = nullptr;
    std::atomic<int> m_state{IntroMenuState::eMainMenu};
    int m_inGame = 0;
    sf::Sprite m_logo;
    std::vector<MenuButton> m_menuList;
    GM* m_gm = nullptr;
};
