#include "ui/ManageBar.h"

#include "core/GlobalLocks.h"
#include "shell/KeyMap.h"
#include "shell/TileEngine.h"
#include "ui/UI.h"

void ManageBar::InitPtrs(const EnginePtrs& ptrs, TileEngine* engine)
{
    LockGuard lock(uiMutex);
    m_enginePtrs = ptrs;
    m_engine = engine;
}

void ManageBar::SetGameSpeed(int speed)
{
    if (m_engine == nullptr) {
        return;
    }
    if (speed == -1) {
        m_engine->SetUserPause(!m_engine->IsUserPaused());
        return;
    }
    m_engine->SetUpdateFPSTarget(speed);
    m_engine->SetUserPause(false);
}

void ManageBar::SetSpeedButtonsDisabled(bool disabled)
{
    LockGuard lock(uiMutex);
    m_speedButtonsDisabled = disabled;
}

bool ManageBar::AreSpeedButtonsDisabled() const
{
    LockGuard lock(uiMutex);
    return m_speedButtonsDisabled;
}

void ManageBar::UpdateSpeedButtons()
{
    if (m_engine == nullptr) {
        return;
    }
    const int speed = m_engine->IsPaused() ? -1 : m_engine->GetUpdateFPSTarget();
    LockGuard lock(uiMutex);
    m_shownSpeed = speed;
}

int ManageBar::GetShownSpeed() const
{
    LockGuard lock(uiMutex);
    return m_shownSpeed;
}

void ManageBar::SetManageButtonAlert(const std::string& button, bool on)
{
    LockGuard lock(uiMutex);
    m_buttonAlerts[button] = on;
}

bool ManageBar::HasManageButtonAlert(const std::string& button) const
{
    LockGuard lock(uiMutex);
    const auto found = m_buttonAlerts.find(button);
    return found != m_buttonAlerts.end() && found->second;
}

bool ManageBar::IsMouseOverAny(sf::Vector2f point) const
{
    return m_area.Contains(point) || m_picker.Contains(point) ||
           m_queryPanel.m_area.Contains(point);
}

void ManageBar::AddSpeedButton(const std::string& action, int speed)
{
    m_speedButtons.emplace_back(action, speed);
}

void ManageBar::AddManageButton(const std::string& action)
{
    m_manageButtons.push_back(action);
}

void ManageBar::OnKeyPressed(const sf::Event& event)
{
    KeyMap* keys = m_enginePtrs.m_keyMap;
    if (keys == nullptr)
        return;
    // An action can change the bar: walk copies.
    for (const auto& [action, speed] : std::vector<std::pair<std::string, int>>(m_speedButtons)) {
        if (keys->IsActionReleased(action, event))
            SetGameSpeed(speed);
    }
    for (const std::string& action : std::vector<std::string>(m_manageButtons)) {
        if (!keys->IsActionReleased(action, event))
            continue;
        if (UI* ui = m_enginePtrs.m_ui)
            ui->ProcessManageButton(action);
        m_chosenManageButton = action;
    }
}
