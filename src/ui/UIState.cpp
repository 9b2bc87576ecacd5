#include "ui/UIState.h"

#include "core/GlobalLocks.h"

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
