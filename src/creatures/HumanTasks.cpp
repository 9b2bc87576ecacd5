// A tribe member's side of the tasks: its task, what it drops when taken off one, the news of
// a failure and the records of its work.

#include "creatures/Human.h"

#include "core/ContainerHelpers.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"

boost::shared_ptr<Task> Human::GetCurrentTask() const
{
    // The alert does not stop the lookup: the manager is asked even with an id of -1, so callers
    // have to be ready for an empty result.
    if (!HasTask())
        Log("ALERT: Trying to get curtask when none exists", GetName());
    return m_enginePtrs.m_taskManager->GetTask(m_taskID);
}

void Human::ReleaseTask(const boost::shared_ptr<Task>& task)
{
    // Goes through the manager, which also frees the member; m_taskID is not touched here.
    m_enginePtrs.m_taskManager->RemoveTask(task);
}

// Asks HasTask first, so a member without a task gives an empty pointer quietly, where
// GetCurrentTask would log an alert. Use it wherever having no task is normal.
boost::shared_ptr<Task> Human::GetHeldTask() const
{
    // A task the manager no longer knows is no task either.
    return HasTask() ? GetCurrentTask() : nullptr;
}

void Human::DropForTask()
{
    const boost::shared_ptr<Task> task = GetHeldTask();
    if (!task)
        return;
    const auto isForTask = [&task](int id) {
        // An empty hand holds -1 and is ruled out first, so it can't match a task whose object id
        // has the same value.
        return id != -1 && (id == task->taskObjectID || task->HasMaterial(id));
    };
    const sf::Vector2i cell = GetPos();
    if (isForTask(m_body.m_rightHand))
        m_body.DropRightHand(cell);
    // Tested separately from the right hand, so both can drop onto the same cell, and read only
    // after the right hand's drop has taken effect.
    if (isForTask(m_body.m_leftHand))
        m_body.DropLeftHand(cell);
}

void Human::PostTaskFailEvent()
{
    // The event needs the task's type, so this has to run while the manager still knows the task;
    // later it returns without any news.
    const boost::shared_ptr<Task> task = GetHeldTask();
    if (!task)
        return;
    EventsM& events = *m_enginePtrs.m_eventsM;
    EventGeneric event = events.MakeEvent("TaskFail");
    event.ReplaceInText("name", GetName());
    const std::map<int, std::string>& names = m_enginePtrs.m_xmlStore->m_taskTypeNames;
    const auto found = names.find(task->m_taskType);
    // A type without a name gives an empty text, and the event is still posted.
    event.ReplaceInText("task", found != names.end() ? found->second : "");
    event.m_zoomCell = GetPos();
    events.AddEvent(event);
}

std::vector<boost::shared_ptr<VGO>> Human::CreateProducts(const std::vector<int>& materials,
                                                          const std::vector<ObjInfo>& products,
                                                          int searchColumn, int searchRow,
                                                          int column, int row,
                                                          const boost::shared_ptr<Task>& task)
{
    const std::vector<boost::shared_ptr<VGO>> made =
        CreateFromList(materials, products, searchColumn, searchRow, column, row, task);
    // The products are recorded here already, so a caller that records them again would count them
    // twice.
    RecordProducts(made);
    GOM& gom = *m_enginePtrs.m_gom;
    TribeTracker& tracker = gom.m_tribeM.m_userTribe->m_tracker;
    // Materials are looked up after the products were made; an id that no longer leads to an
    // object counts nothing.
    for (int id : materials) {
        if (const boost::shared_ptr<VGO> material = gom.GetObject(id))
            tracker.AddCount2(material->m_category, 1);
    }
    return made;
}

// For a list of one structure, two tools and an empty pointer, this writes one history line and
// counts three products.
void Human::RecordProducts(const std::vector<boost::shared_ptr<VGO>>& made)
{
    TribeTracker& tracker = m_enginePtrs.m_gom->m_tribeM.m_userTribe->m_tracker;
    AchieveMg& achievements = *m_enginePtrs.m_achieveMg;
    for (const boost::shared_ptr<VGO>& product : made) {
        if (!product)
            continue;
        const ObjInfo info = product->GetObjInfo();
        const ObjType::Type category = product->m_category;
        if (IsStructureType(category)) {
            m_enginePtrs.m_eventsM->m_timeline.Append(
                TimelineEvent(5, m_enginePtrs.m_counter->GetDay(), GetName(), "", info.GetDesc()));
        }
        // Counted twice on purpose, since objectives may ask for a category or for an exact kind.
        achievements.CountTarget(category, AchievementType::eProduced);
        achievements.CountObjInfo(info, AchievementType::eProduced);
        // Things made go to AddCount, while materials and uses go to AddCount2, so the two tallies
        // stay apart.
        tracker.AddCount(category, 1);
    }
}

bool Human::UseOnTop(const boost::shared_ptr<VGO>& target)
{
    // The target is read again after the use; the caller's shared pointer keeps it alive even if
    // the use took it off the map.
    const bool used = Bipedal::UseOnTop(target);
    if (used && target)
        m_enginePtrs.m_gom->m_tribeM.m_userTribe->m_tracker.AddCount2(target->m_category, 1);
    return used;
}

// Gathers the empty burials first and then picks the nearest. Emptiness is judged at the moment of
// the call, and nothing is reserved for the member.
boost::shared_ptr<VGO> Human::FindClosestEmptyBurial(int x, int y)
{
    std::vector<boost::shared_ptr<VGO>> empty;
    for (const boost::shared_ptr<VGO>& building : m_enginePtrs.m_gom->GetBuildings()) {
        if (building && building->m_category == ObjType::eBurial && building->GetContents().empty())
            empty.push_back(building);
    }
    if (empty.empty())
        return nullptr;
    boost::shared_ptr<VGO> choice = FindClosestObject(x, y, empty);
    if (choice)
        Log("choice", choice->m_name);
    return choice;
}
