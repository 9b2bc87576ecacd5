/*
 * Follows the UI's mouse mode with its page: SetState changes both, while ShowStockpiles turns the
 * page and leaves the mode alone.
 */
#include "panels/SideSubMenu.h"

#include "ui/hud/UI.h"

SideSubMenu::SideSubMenu(const EnginePtrs& ptrs) : m_enginePtrs(ptrs)
{
    if (m_enginePtrs.m_ui != nullptr)
        m_page = m_enginePtrs.m_ui->GetMouseMode();
}

void SideSubMenu::SetState(int state)
{
    if (m_enginePtrs.m_ui != nullptr)
        m_enginePtrs.m_ui->m_uiState.SetMouseMode(state);
    m_page = state;
}

void SideSubMenu::ShowStockpiles(int stockpile)
{
    m_page = 19;
    m_shownStockpile = stockpile;
}
