#pragma once

#include "core/ObjInfo.h"
#include "panels/manage/ManagePanel.h"
#include "panels/manage/TribePanelElem.h"
#include "ui/widgets/ArrowButtons.h"
#include "ui/widgets/ButtonCheckBox.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonTable.h"
#include "ui/widgets/ButtonText.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <list>
#include <string>

class Human;
class VGO;

// The player's own tribe in five tabs: "Devav" (a row per member, renamed in place, a click
// opens the member's window), "Equipment" and "Clothing" (what the tribe and each member are to
// carry and wear), "Profession" (warriors and the shaman) and "Prosperity" (where the
// prosperity and the influence come from, the chances of nomads and of a pregnancy). A page is
// built when its tab is clicked and is a snapshot from then on, changed only by its own cells.
//
// Main thread only, as every management panel; the world stands still while it is open. The
// members' tools, professions and wear choices change through the object manager's request
// queue, decided there, so two quick clicks cancel out; the cells change at once. The tribe's
// defaults change through UserTribe under the tribes lock. Owns every widget it makes.
class TribePanel : public ManagePanel {
public:
    TribePanel() = default;
    ~TribePanel() override;

    using ManagePanel::Init;
    // The tabs and the "Devav" page; after ManagePanel::Init.
    void Init();
    void SetPosition() override;
    void Draw(sf::RenderTarget& target) override;
    void ProcessEvent(Clicker* clicker, const sf::Event& event) override;
    void HandleClick(Clicker* clicker) override;
    void HandleMouseHeld(Clicker* clicker) override;
    void Update(Clicker* clicker) override;
    // Closes the query window; on "Devav" it also forgets the chosen member. Never the panel.
    void HandleRightClick(Clicker* clicker) override;

    int GetTab() const { return m_tab; }
    const ButtonList<ButtonText, int>& GetTabs() const { return m_tabList; }
    const std::list<TribePanelElem>& GetRows() const { return m_rows; }
    const ArrowButtons& GetRowArrows() const { return m_rowArrows; }
    const boost::shared_ptr<VGO>& GetSelectedMember() const { return m_selectedMember; }
    ButtonTable<ObjInfo>& GetEquipmentTable() { return m_equipmentTable; }
    ButtonTable<ObjInfo>& GetClothingTable() { return m_clothingTable; }
    ButtonTable<int>& GetProfessionTable() { return m_professionTable; }
    const ButtonList<ButtonText, int>& GetProsperityList() const { return m_prosperityList; }
    const ButtonList<ButtonText, int>& GetExpansionList() const { return m_expansionList; }
    const ButtonList<ButtonText, std::string>& GetChanceList() const { return m_chanceList; }
    const ButtonList<ButtonText, std::string>& GetLegendList() const { return m_legendList; }

private:
    void ShowTab(int tab);
    void ClearPages();
    void ClearMemberRows();
    void ClearProsperityLists();
    void BuildMemberRows();
    void BuildEquipmentTab();
    void BuildClothingTab();
    void BuildProsperityTab();
    void BuildProfessionTab();
    void AddLegend();
    void AddProsperityRow(const std::string& label, int value, int shift);
    void AddExpansionRow(const std::string& label, int value, int shift);
    ButtonText* MakeBreakdownRow(const std::string& label, int value, int shift) const;
    void AddChanceRow(const std::string& label, const std::string& value, int offset,
                      const std::string& key);
    // A check-box cell with its letter beside it.
    ButtonCheckBox* MakeCell(bool checked, const std::string& letter) const;
    void AddRowLabel(ButtonTable<ObjInfo>& table, const ObjInfo& kind);
    // Appends the cell to the columns of the key.
    template <class Value>
    void AppendCell(ButtonTable<Value>& table, int key, ButtonCheckBox* cell, const Value& value);

    void ClickMemberRows(Clicker& clicker);
    void ClickEquipment(Clicker& clicker);
    void ClickClothing(Clicker& clicker);
    void ClickProfession(Clicker& clicker);
    // The check box flips at once; the change itself runs on the logic thread.
    bool FlipCell(ButtonText* cell);
    // The member of a column, if it is still registered.
    boost::shared_ptr<Human> FindMember(int id) const;
    void QueueMemberChange(const boost::shared_ptr<Human>& member,
                           std::function<void(Human&)> change) const;
    std::vector<boost::shared_ptr<VGO>> Members() const;

    std::list<TribePanelElem> m_rows;
    ArrowButtons m_rowArrows;
    boost::shared_ptr<VGO> m_selectedMember;
    ButtonTable<ObjInfo> m_equipmentTable;
    ButtonTable<ObjInfo> m_clothingTable;
    ButtonTable<int> m_professionTable;
    ButtonList<ButtonText, int> m_prosperityList;
    ButtonList<ButtonText, int> m_expansionList;
    ButtonList<ButtonText, std::string> m_chanceList;
    ButtonList<ButtonText, std::string> m_legendList;
    int m_tab = 0;
    ButtonList<ButtonText, int> m_tabList;
};

// The body part a clothing kind's sheet names ("bodyPart"); an unknown name is the torso.
int ClothingPartOf(const EnginePtrs& ptrs, const ObjInfo& kind);
// A chance as whole percent ("12%") and a modifier with two decimals ("-0.25").
std::string FormatChance(float chance);
std::string FormatModifier(float modifier);
