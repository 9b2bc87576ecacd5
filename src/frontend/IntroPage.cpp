// The main menu page of the state machine: its buttons, logo, version line and credits, and the
// animated background drawn behind every front-end screen.
#include "frontend/IntroState.h"

#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/TextPlate.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <cmath>

// Short lines: in the smallest window the credits stand between the menu and the window's edge.
const char* const kCreditsText = "Design: the Zun team\n"
                                 "Programming: the Zun team\n"
                                 "Art: the Zun team\n"
                                 "Coder art: the Zun team\n"
                                 "Sound: the Zun team\n"
                                 "The Devav Of Zun project, 2026\n"
                                 "Repository: devav-of-zun";

namespace {

// The background is drawn for a 1920 x 1080 window and stretched to the real one.
const float kReferenceWidth = 1920.0f;
const float kReferenceHeight = 1080.0f;
const float kMenuWidth = 400.0f;
const float kMenuBelowLogo = 32.0f;
const float kVersion = 1.04f;
// Twelve is more than the six entries the menu can hold, the count over a running game; without a
// game there are four.
const int kMenuRows = 12;
// Passes the birds rest at each end of their fade.
const int kFadeHold = 120;
// Radians the light moves per animation pass: it crosses the half circle in about 628 passes (pi /
// 0.005) and then returns along the same arc.
const float kRayStep = 0.005f;
const sf::Color kOpaque(255, 255, 255, 255);

} // namespace

// Needs m_art set by SetSubsystems(). May run again on the same object: the old buttons go first,
// because the credits button pointer is overwritten below and the old one would leak.
void IntroState::Setup(bool inGame)
{
    DeleteMenuButtons();
    SetupBackground();
    m_logo.setTexture(m_art->GetUITexture("Logo"), true);
    m_state = IntroMenuState::eMainMenu;
    m_versionText.setFont(m_art->GetFont("FONT1"));
    m_versionText.setCharacterSize(static_cast<unsigned>(m_art->GetTextSize()));
    m_versionText.setFillColor(sf::Color::Black);
    m_versionText.setString("Release " + FloatToString(kVersion, 2));
    m_creditsButton = CreateButtonText("", "IntroCredits", m_art);
    // The credits shown stay shown when the menu comes back over a game.
    m_creditsText.setFont(m_art->GetFont("FONT1"));
    m_creditsText.setCharacterSize(static_cast<unsigned>(m_art->GetTextSize()));
    m_creditsText.setFillColor(sf::Color::Black);
    m_menuList.Init(m_art, "", false);
    m_menuList.m_rows = kMenuRows;
    m_inGame = inGame ? 1 : 0;
    CreateMenuButtons(inGame);
    // Checked only when there is no game. The message takes the place of the version line, in the
    // larger text size.
    if (!inGame && !sf::Shader::isAvailable()) {
        Log("ERROR: Shaders not supported by graphics card");
        m_versionText.setCharacterSize(static_cast<unsigned>(m_art->GetLargeTextSize()));
        m_versionText.setString("ERROR: Shader support not detected. Zun is angry. Crashing game.");
    }
}

// Puts the animation back to its start: every bird opaque and no fade direction. The first
// AnimateBackground() pass then finds alpha 255 and picks the direction itself.
void IntroState::SetupBackground()
{
    m_fadeDirection = 0;
    m_fadeHold = 0;
    m_rayTime = 0;
    m_menuBack.setTexture(m_art->GetUITexture("MainMenuBack"), true);
    m_bird00.setTexture(m_art->GetUITexture("Bird00"), true);
    m_bird01.setTexture(m_art->GetUITexture("Bird01"), true);
    m_bird10.setTexture(m_art->GetUITexture("Bird10"), true);
    m_bird11.setTexture(m_art->GetUITexture("Bird11"), true);
    for (sf::Sprite* bird : {&m_bird00, &m_bird01, &m_bird10, &m_bird11}) {
        bird->setColor(kOpaque);
    }
    m_windowBox.setTexture(m_art->GetUITexture("WindowBox"), true);
    // Each call makes a new shader; the assignment frees the one from an earlier Setup().
    m_rayShader = std::make_unique<sf::Shader>();
    if (!m_rayShader->loadFromFile("shaders/ray.frag", sf::Shader::Fragment)) {
        // Kept: an unloaded shader draws the background plainly.
        Log("WARNING: Shader intropage not loaded");
        return;
    }
    // CurrentTexture binds the uniform to the texture of whatever is being drawn, which is
    // m_menuBack in DrawBackground().
    m_rayShader->setUniform("firstPass", sf::Shader::CurrentTexture);
}

// Each value passed here becomes m_state unchanged when its button is clicked, so it must be a
// state that Cycle() and ProcessInput() handle. Resume and save need a running game.
void IntroState::CreateMenuButtons(bool inGame)
{
    if (inGame) {
        AddMenuButton("IntroResume", IntroMenuState::eResume);
    }
    AddMenuButton("IntroNewGame", IntroMenuState::eNewGame);
    if (inGame) {
        AddMenuButton("IntroSave", IntroMenuState::eSave);
    }
    AddMenuButton("IntroLoad", IntroMenuState::eLoad);
    AddMenuButton("IntroOptions", IntroMenuState::eOptions);
    AddMenuButton("IntroQuit", IntroMenuState::eExit);
}

void IntroState::AddMenuButton(const std::string& image, int value)
{
    m_menuList.AddItem(CreateButtonText("", image, m_art), value);
}

// Can be called repeatedly, as when ShowMainMenu() is followed by Setup() or the destructor. The
// credits button is nulled because layout, drawing and clicks test it.
void IntroState::DeleteMenuButtons()
{
    m_menuList.Clear();
    delete m_creditsButton;
    m_creditsButton = nullptr;
}

void IntroState::UpdateHover(const Clicker& clicker)
{
    m_menuList.UpdateHover(clicker);
}

void IntroState::LayoutBackground(const Camera& camera)
{
    const sf::Vector2f window(camera.GetWindowPosition());
    const sf::Vector2f size = camera.GetWindowSize();
    const float s = camera.GetUIScale();
    const sf::Vector2f ref(size.x / kReferenceWidth, size.y / kReferenceHeight);

    // The box size comes unscaled from the texture, so it is scaled here to centre the box as it
    // will be drawn.
    const sf::Vector2f box = GetWindowBoxSize() * s;
    m_windowBox.setScale(s, s);
    m_windowBox.setPosition(CentreIn(box.x, box.y, size.x, size.y, window.x, window.y));
    m_menuBack.setPosition(window);
    m_menuBack.setScale(ref);
    // Both poses of a bird share one place, so fading one out and the other in looks like a change
    // of pose.
    for (sf::Sprite* bird : {&m_bird00, &m_bird01}) {
        bird->setPosition(window.x + 1768 * ref.x, window.y + 480 * ref.y);
        bird->setScale(ref);
    }
    for (sf::Sprite* bird : {&m_bird10, &m_bird11}) {
        bird->setPosition(window.x + 80 * ref.x, window.y + 260 * ref.y);
        bird->setScale(ref);
    }
}

void IntroState::LayoutPage(const Camera& camera)
{
    const sf::Vector2f window(camera.GetWindowPosition());
    const sf::Vector2f size = camera.GetWindowSize();
    m_versionText.setPosition(window.x + 8, window.y);
    // Stays 0 after ShowMainMenu() has deleted the button.
    float creditsHeight = 0;
    if (m_creditsButton != nullptr) {
        const sf::Vector2f button = m_creditsButton->GetSize();
        m_creditsButton->SetPosition(window.x + size.x - button.x - 8, window.y + 8, 1);
        creditsHeight = button.y;
    }
    const sf::FloatRect logo = m_logo.getLocalBounds();
    m_logo.setPosition(window.x + (size.x - logo.width) / 2, window.y);

    const float creditsWidth = m_creditsText.getLocalBounds().width;
    m_creditsText.setPosition(window.x + size.x - creditsWidth - 8, window.y + creditsHeight + 16);
    // A narrow window has no room beside the logo: the credits start below it.
    if (m_creditsText.getGlobalBounds().intersects(m_logo.getGlobalBounds()))
        m_creditsText.setPosition(m_creditsText.getPosition().x, window.y + logo.height + 16);
    // The plates come after the credits' final move because they are fitted to the placed text.
    PlacePlate(m_creditsPlate, {m_creditsText.getGlobalBounds()}, 6, m_creditsText.getFillColor());
    PlacePlate(m_versionPlate, {m_versionText.getGlobalBounds()}, 4, m_versionText.getFillColor());
    // The menu is drawn smaller over a game, and its width is scaled too so that it stays centred:
    // 400 * 0.75 = 300, which in a window 1000 wide starts at 350.
    const float scale = m_inGame == 1 ? 0.75f : 1.0f;
    m_menuList.SetPosition(window.x + (size.x - kMenuWidth * scale) / 2,
                           window.y + logo.height + kMenuBelowLogo, scale);
}

// Cross-fades the two poses of each bird, one alpha step per pass. A fade takes 375 passes: one
// step, 120 passes of rest, then the other 254 steps. The light moves during the rest as well,
// since its time advances before the hold is tested.
void IntroState::AnimateBackground()
{
    m_rayTime += kRayStep;
    if (m_fadeHold > 0) {
        --m_fadeHold;
        return;
    }
    // The first bird's alpha alone decides when all four turn round. On the first fade after
    // SetupBackground() the second poses are already opaque and stay so; from the next turn on the
    // poses run opposite to each other.
    const sf::Uint8 alpha = m_bird00.getColor().a;
    if (alpha == 0) {
        m_fadeDirection = 1;
        m_fadeHold = kFadeHold;
    } else if (alpha == 255) {
        m_fadeDirection = -1;
        m_fadeHold = kFadeHold;
    }
    // These also run in the pass that starts a hold. That one step takes alpha off 0 or 255;
    // otherwise the test above would match again after the hold and the birds would rest forever.
    FadeBird(false, m_bird00);
    FadeBird(true, m_bird01);
    FadeBird(false, m_bird10);
    FadeBird(true, m_bird11);
}

// Moves alpha by one in the fade direction, or against it when inverted. The limits are tested
// before the step because an 8-bit alpha would wrap from 0 to 255 or back. Direction 0 changes
// nothing.
void IntroState::FadeBird(bool invert, sf::Sprite& bird) const
{
    const int direction = invert ? -m_fadeDirection : m_fadeDirection;
    const int alpha = bird.getColor().a;
    if (alpha > 0 && direction < 0) {
        bird.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha - 1)));
    } else if (alpha < 255 && direction > 0) {
        bird.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha + 1)));
    }
}

sf::Vector2f IntroState::GetLightPosition() const
{
    // Time 0 gives (1, 0), pi/2 gives (0, -1) and pi gives (-1, 0). The negated absolute sine
    // keeps y at or below 0, so the light goes back the way it came.
    return sf::Vector2f(std::cos(m_rayTime), -std::fabs(std::sin(m_rayTime)));
}

void IntroState::DrawBackground(sf::RenderTarget& target) const
{
    // Null until Setup() has run; the background is then drawn without a shader.
    sf::Shader* shader = m_rayShader.get();
    if (shader != nullptr) {
        shader->setUniform("exposure", 0.7f);
        shader->setUniform("decay", 0.85815f);
        shader->setUniform("density", 1.0f);
        shader->setUniform("weight", 0.1f);
        // The one uniform that changes between frames; the others are constants.
        shader->setUniform("lightPositionOnScreen", GetLightPosition());
    }
    target.draw(m_menuBack, sf::RenderStates(shader));
    for (const sf::Sprite* bird : {&m_bird00, &m_bird01, &m_bird10, &m_bird11}) {
        target.draw(*bird);
    }
}

void IntroState::DrawPage(sf::RenderTarget& target)
{
    DrawControl(target, m_logo, "logo");
    if (m_creditsButton != nullptr) {
        m_creditsButton->Draw(target);
    }
    // The plate lies under the text, so it is drawn first, and only while the credits are shown.
    if (!m_creditsText.getString().isEmpty())
        target.draw(m_creditsPlate);
    DrawText(target, m_creditsText);
    m_menuList.Draw(target);
    target.draw(m_versionPlate);
    DrawText(target, m_versionText);
}

void IntroState::DrawWindowBox(sf::RenderTarget& target) const
{
    target.draw(m_windowBox);
}

sf::Vector2f IntroState::GetWindowBoxPosition() const
{
    return m_windowBox.getPosition();
}

sf::Vector2f IntroState::GetWindowBoxSize() const
{
    // Read from the texture rectangle and not from the global bounds, so the scale set by
    // LayoutBackground() does not feed back into its next call.
    const sf::IntRect rect = m_windowBox.getTextureRect();
    return sf::Vector2f(static_cast<float>(rect.width), static_cast<float>(rect.height));
}

sf::FloatRect IntroState::GetWindowBoxBounds() const
{
    return m_windowBox.getGlobalBounds();
}

// There is no range check: any bird other than 0 gives the second bird, and any pose other than 0
// the second pose.
const sf::Sprite& IntroState::GetBird(int bird, int pose) const
{
    if (bird == 0) {
        return pose == 0 ? m_bird00 : m_bird01;
    }
    return pose == 0 ? m_bird10 : m_bird11;
}
