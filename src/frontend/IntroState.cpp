#include "frontend/IntroState.h"

#include "core/InputTests.h"
#include "core/Log.h"
#include "frontend/QuickStart.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/GM.h"
#include "shell/Options.h"
#include "tribes/TribeData.h"
#include "world/map/MapData.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <ctime>

namespace {

// The page's pictures are drawn for a 1920 x 1080 window and stretched to the real one.
const float kReferenceWidth = 1920.0f;
const float kReferenceHeight = 1080.0f;
const float kMenuWidth = 400.0f;
const float kMenuBelowLogo = 32.0f;
const sf::Color kNormalLook(255, 255, 255, 255);
const sf::Color kDimLook(127, 127, 127, 196);

} // namespace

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

void IntroState::Setup(bool inGame)
{
    m_menuBack.setTexture(m_art->GetUITexture("MainMenuBack"), true);
    m_logo.setTexture(m_art->GetUITexture("Logo"), true);
    m_state = IntroMenuState::eMainMenu;
    m_inGame = inGame ? 1 : 0;
    m_menuList.clear();
    if (inGame) {
        AddMenuButton("IntroResume", IntroMenuState::eResume);
    }
    AddMenuButton("IntroNewGame", IntroMenuState::eNewGame);
    AddMenuButton("IntroQuit", IntroMenuState::eExit);
}

void IntroState::AddMenuButton(const std::string& image, int value)
{
    MenuButton button{sf::Sprite(m_art->GetUITexture(image)), value};
    m_menuList.push_back(button);
}

void IntroState::Update()
{
}

void IntroState::UpdateHover(const Clicker& clicker)
{
    const sf::Vector2f mouse = clicker.GetPosition();
    for (MenuButton& button : m_menuList) {
        const bool over = button.sprite.getGlobalBounds().contains(mouse);
        button.sprite.setColor(over ? kDimLook : kNormalLook);
    }
}

void IntroState::ProcessInput(sf::RenderWindow& window, const sf::Event& event, Clicker& clicker,
                              Camera&, Options&)
{
    if (IsLeftPressEvent(event)) {
        HandleClick(clicker);
    }
    const bool escape = IsKeyReleaseOf(event, sf::Keyboard::Escape);
    const int state = m_state;
    switch (state) {
    case IntroMenuState::eNewGame:
        if (escape) {
            m_state = IntroMenuState::eMainMenu;
        }
        break;
    case IntroMenuState::eExit:
        break;
    case IntroMenuState::eMainMenu:
        if (escape && m_inGame == 1) {
            m_state = IntroMenuState::eResume;
        } else if (escape) {
            window.close(); // ends the game manager's loop
        }
        break;
    default:
        Log("introstate cycle Not implemented yet A", state);
        break;
    }
}

void IntroState::HandleClick(Clicker& clicker)
{
    if (m_state != IntroMenuState::eMainMenu) {
        return;
    }
    const sf::Vector2f mouse = clicker.GetPosition();
    for (const MenuButton& button : m_menuList) {
        if (button.sprite.getGlobalBounds().contains(mouse)) {
            clicker.PlayClickSound();
            m_state = button.value;
            return;
        }
    }
}

void IntroState::Cycle(Options& options, Clicker&, KeyMap&)
{
    const int state = m_state;
    switch (state) {
    case IntroMenuState::eNewGame:
        // No new-game screen yet: start at once with the quick-start world.
        m_gm->SetMapData(QuickStartMap());
        m_gm->SetTribeData(QuickStartTribe());
        StartNewGame(options);
        break;
    case IntroMenuState::eResume:
        Log("Resuming game");
        m_gm->ActivateEngine();
        // Without a game to resume the menu would otherwise stay stuck in this state.
        m_state = IntroMenuState::eMainMenu;
        break;
    case IntroMenuState::eExit:
        Log("Exit time");
        break;
    case IntroMenuState::eMainMenu:
        break;
    default:
        Log("introstate cycle Not implemented yet B", state);
        break;
    }
}

void IntroState::StartNewGame(Options& options)
{
    options.isFirstTime = false;
    m_gm->SetNewGameRequested(true);
    m_state = IntroMenuState::eMainMenu;
}

void IntroState::SetPosition(const Camera& camera)
{
    const sf::Vector2f origin(camera.GetWindowPosition());
    const sf::Vector2f size = camera.GetWindowSize();
    m_menuBack.setPosition(origin);
    m_menuBack.setScale(size.x / kReferenceWidth, size.y / kReferenceHeight);

    const sf::FloatRect logo = m_logo.getLocalBounds();
    m_logo.setPosition(origin.x + (size.x - logo.width) / 2, origin.y);

    const float scale = m_inGame == 1 ? 0.75f : 1.0f;
    sf::Vector2f pos(origin.x + (size.x - kMenuWidth * scale) / 2,
                     origin.y + logo.height + kMenuBelowLogo);
    for (MenuButton& button : m_menuList) {
        button.sprite.setPosition(pos);
        button.sprite.setScale(scale, scale);
        pos.y += button.sprite.getLocalBounds().height * scale;
    }
}

void IntroState::Draw(sf::RenderTarget& target) const
{
    target.draw(m_menuBack);
    if (m_state != IntroMenuState::eMainMenu) {
        return;
    }
    target.draw(m_logo);
    for (const MenuButton& button : m_menuList) {
        target.draw(button.sprite);
    }
}

void IntroState::ShowMainMenu()
{
    m_state = IntroMenuState::eMainMenu;
    m_menuList.clear();
}
