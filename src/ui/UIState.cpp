#include "ui/UIState.h"

#include "core/GlobalLocks.h"
#include "ui/UI.h"

void UIState::InitPtrs(const EnginePtrs& ptrs)
{
    LockGuard lock(uiMutex);
    m_enginePtrs = ptrs;
}

int UIState::GetMouseMode() const
{
    LockGuard lock(uiMutex);
    return m_mouseMode;
}

void UIState::SetMouseMode(int mode)
{
    LockGuard lock(uiMutex);
    m_mouseMode = mode;
}

void UIState::SetOnlyButtonEnabled(int mode)
{
    LockGuard lock(uiMutex);
    m_onlyEnabled = mode;
}

int UIState::GetOnlyEnabledMode() const
{
    LockGuard lock(uiMutex);
    return m_onlyEnabled;
}

void UIState::EnableAllButtons()
{
    LockGuard lock(uiMutex);
    m_onlyEnabled = kAllEnabled;
}

SideSubMenu& UIState::OpenSubMenu()
{
    m_subMenu = std::make_unique<SideSubMenu>();
    return *m_subMenu;
}

void UIState::ExitSubMenu()
{
    m_subMenu.reset();
}

void UIState::ResetToSelect()
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr) {
        SetMouseMode(1);
        return;
    }
    ui->m_dataOverlay.Clear();
    ui->EnterSelectMode(m_enginePtrs.m_clicker);
}
