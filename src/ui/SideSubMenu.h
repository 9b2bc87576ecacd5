#pragma once

#include "panels/ButtonConfig.h"

#include <string>

// The open sub-menu of the side menu: the building chosen for build mode and the forbid setting
// of the designation menu. For now its values; its buttons come with the HUD work.
class SideSubMenu {
public:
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
    ButtonConfig m_buildChoice;
    bool m_forbid = true;
};
