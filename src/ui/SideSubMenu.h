#pragma once

#include <string>

// The open sub-menu of the side menu: the building chosen for build mode and the forbid setting
// of the designation menu. For now its values; its buttons come with the HUD work.
class SideSubMenu {
public:
    // Type and name of the building's entry in the building sheet; empty until one is chosen.
    void ChooseBuilding(const std::string& type, const std::string& name, bool oversize)
    {
        m_buildingType = type;
        m_buildingName = name;
        m_oversize = oversize;
    }
    const std::string& GetBuildingType() const { return m_buildingType; }
    const std::string& GetBuildingName() const { return m_buildingName; }
    bool HasBuilding() const { return !m_buildingType.empty() || !m_buildingName.empty(); }
    bool IsOversize() const { return m_oversize; }
    // True in the forbid-objects mode, false in the allow-objects mode.
    void SetForbid(bool forbid) { m_forbid = forbid; }
    bool GetForbid() const { return m_forbid; }

private:
    std::string m_buildingType;
    std::string m_buildingName;
    bool m_oversize = false;
    bool m_forbid = true;
};
