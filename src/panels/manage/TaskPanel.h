#pragma once

#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "panels/manage/ManagePanel.h"
#include "panels/manage/RequestsPanel.h"
#include "ui/widgets/ButtonCheckBox.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Task;

// The tribe's work: three tabs down the left edge. "All Tasks" (1) lists every task with its
// worker and status, the priority of each task type and a button that deletes the open tasks;
// "Requests" (2) is the requests tab; "Crafting" (0) shows what the members need and what
// material the tribe holds, lists the ordered craft tasks and orders new ones from a grid of
// craftable items. A tab click, even on the tab shown, empties every tab and builds the chosen
// one from the game as it stands.
//
// Main thread. Changes to the task lists go to the logic thread as queued requests; a craft
// order's request asks the HUD back to list the craft tasks again.
class TaskPanel : public ManagePanel {
public:
    enum Tab { eCrafting = 0, eAllTasks = 1, eRequests = 2 };

    TaskPanel() = default;
    ~TaskPanel() override;

    using ManagePanel::Init;
    // After ManagePanel::Init: the widgets, then the tab.
    void Init(int tab);

    void Draw(sf::RenderTarget& target) override;
    void ProcessEvent(Clicker* clicker, const sf::Event& event) override;
    void HandleClick(Clicker* clicker) override;
    void Update(Clicker* clicker) override;
    // "All Tasks" rebuilds its rows when the number of tasks changed; "Crafting" lists the craft
    // tasks again once a queued order has run.
    void Refresh() override;
    void SetPosition() override;

    // Orders a craft task of the kind from its recipe, on the logic thread's next pass; the
    // next Refresh after it ran lists it.
    void AddCraftTask(const ObjInfo& kind);

    int GetTab() const { return m_tab; }
    const ButtonList<ButtonText, int>& GetTabList() const { return m_tabList; }
    const ButtonList<ButtonText, boost::shared_ptr<Task>>& GetTaskList() const
    {
        return m_taskList;
    }
    const ButtonList<ButtonText, int>& GetPriorityList() const { return m_priorityList; }
    const ButtonText* GetDeleteButton() const { return m_deleteButton; }
    const ButtonText* GetPriorityLegend() const { return m_priorityLegend; }
    const ButtonList<ButtonText, ObjInfo>& GetNeededList() const { return m_neededList; }
    const ButtonList<ButtonText, ObjInfo>& GetMaterialList() const { return m_materialList; }
    const ButtonList<ButtonText, std::vector<ObjType::Type>>& GetCategoryList() const
    {
        return m_categoryList;
    }
    const ButtonList<ButtonText, boost::shared_ptr<Task>>& GetCraftTaskList() const
    {
        return m_craftTaskList;
    }
    const ButtonList<ButtonText, ObjInfo>& GetCraftList() const { return m_craftList; }
    const ButtonCheckBox* GetFilterBox() const { return m_filterBox; }
    const RequestsPanel& GetRequests() const { return m_requests; }

private:
    void ShowTab();
    void BuildTaskList();
    void BuildCraftingTab();
    void BuildNeededList();
    void BuildMaterialList();
    void BuildCraftTaskList();
    void BuildCraftList(const std::vector<ObjType::Type>& categories, bool onlyAvailable);
    void AddCategoryButton(const std::string& label, ObjType::Type category);
    void ClearCraftLists();
    // Every tab's content goes.
    void ClearTabs();
    void HandleTaskClicks(Clicker& clicker);
    void HandleCraftingClicks(Clicker& clicker);
    void CancelCraftTask(const ButtonList<ButtonText, boost::shared_ptr<Task>>::Entry& entry);
    void PlaceTaskTab(float u, float v, float s);
    void PlaceCraftingTab(float u, float v, float s);
    // A row of a kind: its description, its picture ("Error" for none), the label shifted.
    ButtonText* MakeKindRow(const ObjInfo& kind) const;
    // "Unassigned", or the worker's name, then " - " and the status when there is one.
    std::string WorkerText(const Task& task) const;
    // The "stats"/"craftable" of the kind on the item sheet is not 0.
    bool IsCraftable(const ObjInfo& kind) const;

    int m_tab = eAllTasks;
    ButtonList<ButtonText, int> m_tabList;
    ButtonList<ButtonText, ObjInfo> m_neededList;
    ButtonList<ButtonText, ObjInfo> m_materialList;
    ButtonList<ButtonText, std::vector<ObjType::Type>> m_categoryList;
    ButtonList<ButtonText, boost::shared_ptr<Task>> m_craftTaskList;
    ButtonList<ButtonText, ObjInfo> m_craftList;
    ButtonCheckBox* m_filterBox = nullptr; // owned
    ButtonList<ButtonText, boost::shared_ptr<Task>> m_taskList;
    ButtonList<ButtonText, int> m_priorityList;
    ButtonText* m_priorityLegend = nullptr; // owned
    ButtonText* m_deleteButton = nullptr;   // owned
    RequestsPanel m_requests;
    // Counted up by the logic thread as each queued order runs; outlives the panel if need be.
    std::shared_ptr<std::atomic<int>> m_ordersRun = std::make_shared<std::atomic<int>>(0);
    int m_ordersSeen = 0;
};

// Keeps a craftable entry when every material is at hand: a named material as that kind, an
// unnamed one as any kind of its type. Amounts are not compared; no materials always pass.
bool AreMaterialsAvailable(const std::vector<ObjInfo>& materials,
                           const std::vector<ObjInfo>& available);
