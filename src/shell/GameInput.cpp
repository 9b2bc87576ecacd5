#include "shell/GameInput.h"

#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/TileEngine.h"
#include "ui/UI.h"

void GameInput::InitPtrs(const EnginePtrs& ptrs, TileEngine* engine, Camera* camera,
                         Clicker* clicker)
{
    m_enginePtrs = ptrs;
    m_engine = engine;
    m_camera = camera;
    m_clicker = clicker;
}

void GameInput::TrackCursorTile()
{
    if (m_clicker == nullptr || m_camera == nullptr) {
        return;
    }
    m_clicker->UpdateMovement();
    const sf::Vector2f mouse = m_camera->GetMouseWorldPos();
    m_clicker->TrackLeftPress(PixelToTile(mouse.x, mouse.y));
    m_clicker->TrackRightPress(m_clicker->GetPosition());
}

void GameInput::HandleHotkeys(const sf::Event& event)
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui->m_newsPanel.IsTextBoxActive()) {
        // Keys typed into a text box are text, not commands.
        Log("Textbox active, not processing events", ui->m_newsPanel.GetActiveTextBoxText());
        return;
    }
    ui->OnKeyPressed(event, m_clicker);

    KeyMap* keys = m_enginePtrs.m_keyMap;
    if (keys == nullptr) {
        return;
    }
    if (keys->IsActionReleased("KMQuickSave", event)) {
        Log("Quicksave, saving game");
        ui->ShowSaveAlert();
        m_engine->RequestQuickSave();
    }
    const Options* options = m_enginePtrs.m_options;
    if (options != nullptr && options->allowDebug &&
        keys->IsActionReleased("KMForceUpdate", event)) {
        Log("Setting force update true");
        m_engine->StepOnce();
    }
    if (options != nullptr && options->allowDebug && event.type == sf::Event::KeyReleased &&
        event.key.code == sf::Keyboard::Tilde)
        ToggleDebug();
}

void GameInput::ToggleDebug()
{
    DebugPanel& panel = m_enginePtrs.m_ui->m_debugPanel;
    panel.Toggle();
    const bool shown = panel.IsShown();
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    // Brains are reached under gomMutex, under which their creatures' pointers change.
    LockGuard lock(GOM::GetMutex());
    for (int id : gom->GetAnimalIDs()) {
        const auto* animal = dynamic_cast<const Animal*>(gom->GetObject(id).get());
        if (GoalThink* brain = animal != nullptr ? animal->GetBrain() : nullptr)
            brain->SetShowDebug(shown);
    }
}

void GameInput::HandleMouse(sf::RenderWindow&, const sf::Event&)
{
}

void GameInput::UpdateHover(sf::RenderWindow&)
{
}
