/*
 * Runs the speed control, the key shortcuts and the query window of the bottom bar. A released key
 * is matched against the registered actions and ends in SetGameSpeed, which drives the TileEngine,
 * or in the UI's ProcessManageButton. The object, ground and task queries fill a QuerySelection
 * and go through ShowQueryPanel, which keeps one panel at a time until CloseQueryPanel or the
 * per-frame UpdateQueryPanel drops it. Until InitPtrs has supplied an engine, speed changes do
 * nothing.
 */
#include "ui/ManageBar.h"

#include "core/GlobalLocks.h"
#include "core/ObjType.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "panels/query/QueryGround.h"
#include "panels/query/QueryHuman.h"
#include "panels/query/QueryTask.h"
#include "shell/KeyMap.h"
#include "shell/TileEngine.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "ui/UI.h"

ManageBar::ManageBar() = default;

ManageBar::~ManageBar() = default;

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
    // The tick rate is not touched here, so a second -1 resumes at the former speed.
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
    // The engine is asked before the lock is taken, so uiMutex is held only for the store.
    // IsPaused is the test here, not the IsUserPaused that SetGameSpeed toggles.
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
    // Looking up with find adds no entry for an unknown name; a button whose alert was never set
    // counts as off.
    const auto found = m_buttonAlerts.find(button);
    return found != m_buttonAlerts.end() && found->second;
}

bool ManageBar::IsMouseOverAny(sf::Vector2f point) const
{
    return m_area.Contains(point) || m_picker.Contains(point) ||
           (m_queryPanel != nullptr && m_queryPanel->IsMouseOver(point));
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

void ManageBar::OpenObjectQuery(int id)
{
    GOM* gom = m_enginePtrs.m_gom;
    // With no GOM or an unknown id the pointer is null and the method ends before ShowQueryPanel,
    // so a panel already open stays.
    const boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    if (!object)
        return;
    QuerySelection selection;
    selection.object = object;
    if (object->m_category == ObjType::eHuman)
        ShowQueryPanel(std::make_unique<QueryHuman>(), selection);
    else
        ShowQueryPanel(std::make_unique<QueryObject>(), selection);
}

void ManageBar::OpenGroundQuery(MapCell* cell)
{
    QuerySelection selection;
    selection.cell = cell;
    ShowQueryPanel(std::make_unique<QueryGround>(), selection);
}

void ManageBar::OpenTaskQuery(const boost::shared_ptr<Task>& task)
{
    QuerySelection selection;
    selection.task = task;
    ShowQueryPanel(std::make_unique<QueryTask>(), selection);
    // This must follow ShowQueryPanel, whose CloseQueryPanel clears the icons of the panel it
    // replaces. The ClearIcons here also covers the case where no panel was open, when
    // CloseQueryPanel returns early.
    if (TaskManager* tasks = m_enginePtrs.m_taskManager) {
        tasks->ClearIcons();
        if (task)
            tasks->RebuildIcons(task->GetID());
    }
}

void ManageBar::ShowQueryPanel(std::unique_ptr<QueryPanel> panel, const QuerySelection& selection)
{
    CloseQueryPanel();
    m_queryPanel = std::move(panel);
    m_queryPanel->Init(selection, m_enginePtrs);
    m_queryPanel->UpdateTitle();
    m_queryPanel->SetPosition(m_enginePtrs.m_ui != nullptr ? m_enginePtrs.m_ui->m_camera : nullptr);
}

void ManageBar::UpdateQueryPanel(Camera* camera)
{
    if (m_queryPanel == nullptr)
        return;
    m_queryPanel->Update();
    m_queryPanel->SetPosition(camera);
    // Tested last, because CloseQueryPanel destroys the panel and nothing may use the pointer
    // afterwards.
    if (m_queryPanel->IsClosed())
        CloseQueryPanel();
}

void ManageBar::CloseQueryPanel()
{
    if (m_queryPanel == nullptr)
        return;
    m_queryPanel.reset();
    if (TaskManager* tasks = m_enginePtrs.m_taskManager)
        tasks->ClearIcons();
}
