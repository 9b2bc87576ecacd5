#pragma once

#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "panels/manage/ManagePanel.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <boost/shared_ptr.hpp>

#include <string>

class OpenStockpile;
class TextBox;
class UserTribe;

// The tribe's stock and stockpiles, on two tabs. "Current Stock" (0) lists every item kind the
// tribe keeps in its homes, pits and piles, most plentiful first. "Current Piles" (1) lists the
// piles; a chosen pile shows its categories with "Y" or "N", a chosen category its kinds, and
// the pile can be renamed, deleted or handed to the map to mark its area. The panel never
// refreshes itself: a tab click builds the tab again.
//
// Main thread. The piles are the tribe's, changed and read under the tribes lock; the page
// holds a pile only within one handler and does nothing with a pile that has gone.
class StockPanel : public ManagePanel {
public:
    enum Tab { eStock = 0, ePiles = 1 };

    StockPanel() = default;
    ~StockPanel() override;

    using ManagePanel::Init;
    // After ManagePanel::Init.
    void Init(int tab);

    void Draw(sf::RenderTarget& target) override;
    void ProcessEvent(Clicker* clicker, const sf::Event& event) override;
    void HandleClick(Clicker* clicker) override;
    void Update(Clicker* clicker) override;
    void SetPosition() override;

    int GetTab() const { return m_tab; }
    const ButtonList<ButtonText, int>& GetTabs() const { return m_tabs; }
    const ButtonList<ButtonText, ObjInfo>& GetStockList() const { return m_stockList; }
    const ButtonList<ButtonText, int>& GetPileList() const { return m_pileList; }
    const ButtonList<ButtonText, ObjType::Type>& GetCategoryList() const { return m_categoryList; }
    const ButtonList<ButtonText, ObjInfo>& GetNameList() const { return m_nameList; }
    const ButtonList<ButtonText, int>& GetListManagement() const { return m_listManagement; }
    const ButtonList<ButtonText, int>& GetPileOptions() const { return m_pileOptions; }
    const ButtonText* GetDesignateButton() const { return m_designateButton; }
    const ButtonText* GetDeletePileButton() const { return m_deletePileButton; }
    const TextBox* GetRenameBox() const { return m_renameBox; }

private:
    void BuildStockTab();
    void BuildPileTab();
    void ClearPileTab();
    // The pile widgets a pile click adds.
    void ReleasePileWidgets();
    void ShowPileWarning(int id);
    void RefreshCategoryFlag(ButtonText* row, ObjType::Type category);
    void SetCategoryAllowed(ButtonText* row, ObjType::Type category, bool allowed);
    // The clicks of "Current Piles", each on the pile chosen; false once a gone pile made the
    // page start again.
    void HandlePileClicks(Clicker& clicker);
    void ChoosePile(int id, Clicker& clicker);
    void ChooseCategory(ObjType::Type category, Clicker& clicker);
    void ToggleKind(const ObjInfo& kind);
    void RenamePile(const std::string& name);
    void CheckWoodPileStep();
    // The chosen pile; when it has gone, the page is built again and the result is empty.
    boost::shared_ptr<OpenStockpile> ChosenPileOrRestart();
    bool IsAllowed(const OpenStockpile& pile, const ObjInfo& kind) const;
    // The pile's filter of the kind, under the tribes lock; a gone pile is left alone.
    void SetAllowed(int id, const ObjInfo& kind, bool allowed);
    void AddCategoryActions();
    void AddPileOptions();
    void PlacePileTab(float x, float y, float s);
    UserTribe* Tribe() const;

    ButtonList<ButtonText, ObjInfo> m_stockList;
    ButtonList<ButtonText, int> m_pileList;
    ButtonList<ButtonText, ObjType::Type> m_categoryList;
    ButtonList<ButtonText, ObjInfo> m_nameList;
    ButtonText* m_designateButton = nullptr;  // owned
    ButtonText* m_deletePileButton = nullptr; // owned
    TextBox* m_renameBox = nullptr;           // owned, registered with the UI
    ButtonList<ButtonText, int> m_listManagement;
    ButtonList<ButtonText, int> m_pileOptions;
    int m_tab = eStock;
    ButtonList<ButtonText, int> m_tabs;
};

// "Y" or "N" at the row's width less 32 (160 on a 192-pixel row).
void SetFlagText(ButtonText* row, const std::string& text);
