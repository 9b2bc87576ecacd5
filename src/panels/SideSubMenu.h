#pragma once

#include "core/EnginePtrs.h"
#include "panels/ButtonConfig.h"

#include <string>

// The open sub-menu of the side menu: its page, chosen from the mouse mode it opened in (6 the
// build list, 14 the designations, 3 extraction, 8 gathering), the building chosen for build
// mode, the forbid setting of the designation page and the stockpile shown chosen. For now its
// values; its buttons come with the management panels. Main thread.
class SideSubMenu {
public:
    SideSubMenu() = default;
    // The page of the side menu's current mouse mode.
    explicit SideSubMenu(const EnginePtrs& ptrs);

    int GetPage() const { return m_page; }
    // The mouse mode first, then the page of that state.
    void SetState(int state);
    // The stockpile page with the stockpile shown chosen.
    void ShowStockpiles(int stockpile);
    int GetShownStockpile() const { return m_shownStockpile; }

    // The building's entry in the building sheet; empty until one is chosen.
    void ChooseBuilding(const ButtonConfig& choice) { m_buildChoice = choice; }
    const std::string& GetBuildingType() const { return m_buildChoice.type; }
    const std::string& GetBuildingName() const { return m_buildChoice.name; }
    bool HasBuilding() const { return !m_buildChoice.type.empty() || !m_buildChoice.name.empty(); }
    bool IsOversize() const { return m_buildChoice.overSize; }
    // True in the forbid-objects mode, false in the allow-objects mode.
    void SetForbid(bool forbid) { m_forbid = forbid; }
    bool GetForbid() const { return m_forbid; }

private:
    EnginePtrs m_enginePtrs;
    int m_page = 0;
    int m_shownStockpile = 0;
    ButtonConfig m_buildChoice;
    bool m_forbid = true;
};
