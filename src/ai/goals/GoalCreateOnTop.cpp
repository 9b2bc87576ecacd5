/*
 * Works through a recipe over many ticks and turns the materials of the owner's task into
 * products. Activate chooses the recipe's source by m_createFrom, and LoadRecipe derives the time
 * and tool from it. Each Process pass checks the materials again, advances m_elapsed and copies
 * the progress into the task as a percentage, until Complete makes the products, wears the tool
 * and settles the task. Positions and source have to be set before the first pass, because
 * Activate and CheckMaterials read them.
 */
#include "ai/goals/GoalCreateOnTop.h"

#include "ai/goals/TaskWork.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/ObjInfo.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/Human.h"
#include "events/EventsM.h"
#include "objects/items/Weapon.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

#include <cmath>

namespace {
constexpr float kMaxTime = 100000.f;
constexpr float kCrazyTimeFallback = 10.f;

// A list of products can hold null entries, so its size proves nothing; one real object is enough
// to count as made.
bool TrulyMade(const std::vector<boost::shared_ptr<VGO>>& made)
{
    for (const auto& object : made) {
        if (object)
            return true;
    }
    return false;
}
} // namespace

GoalCreateOnTop::GoalCreateOnTop()
{
    m_type = GoalType::eCreateOnTop;
}

GoalCreateOnTop::GoalCreateOnTop(const boost::shared_ptr<Animal>& owner) : Goal(owner)
{
    m_type = GoalType::eCreateOnTop;
}

void GoalCreateOnTop::SetPositions(int materialsX, int materialsY, int createX, int createY)
{
    m_materialsPos = {materialsX, materialsY};
    m_createPos = {createX, createY};
}

void GoalCreateOnTop::Activate()
{
    // Set before the recipe is read: the readers below may call Terminate, and the test at the end
    // relies on seeing that.
    m_status = eActive;
    switch (m_createFrom) {
    case CreateFrom::eNone:
        Log("ERROR: CreateFrom not set");
        break;
    case CreateFrom::eTaskObject:
        FromTaskObject();
        break;
    case CreateFrom::eTaskProduct:
        FromTaskProduct();
        break;
    case CreateFrom::eFirstMaterial:
        FromFirstMaterial();
        break;
    case CreateFrom::eTaskGround:
        FromTaskGround();
        break;
    case CreateFrom::eFishing:
        FromFishing();
        break;
    default:
        break;
    }
    // A making that already gave up (no task, no tool) shows no bar.
    if (m_status == eActive)
        m_owner->SetProgressBar(m_progressImage);
}

// Uses the sheet the object itself carries instead of asking the store. If the object is gone no
// recipe is loaded, and CheckMaterials ends the goal in the same pass.
void GoalCreateOnTop::FromTaskObject()
{
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task) {
        Terminate();
        return;
    }
    if (const boost::shared_ptr<VGO> object = m_owner->GetGOM()->GetObject(task->taskObjectID))
        LoadRecipe(object->m_sheet, object->GetObjInfo(), *task);
}

void GoalCreateOnTop::FromTaskProduct()
{
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task) {
        Terminate();
        return;
    }
    if (task->m_makeList.empty()) {
        Log("ERROR: No product for recipe", m_owner->GetName());
        Terminate();
        return;
    }
    // The first product alone sets the time, tool and failure chance, even when the task makes
    // several.
    const ObjInfo product = task->m_makeList.front();
    LoadRecipe(SheetFor(product), product, *task);
}

void GoalCreateOnTop::FromFirstMaterial()
{
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task || task->m_reservedMaterials.empty())
        return;
    if (const boost::shared_ptr<VGO> food =
            m_owner->GetGOM()->GetObject(task->m_reservedMaterials.front())) {
        const ObjInfo info = food->GetObjInfo();
        LoadRecipe(SheetFor(info), info, *task);
    }
}

void GoalCreateOnTop::FromTaskGround()
{
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    const LocalMap* map = m_owner->GetLocalMap();
    if (!task)
        return;
    // The ground layer is read only for a cell on the map; otherwise the lookup goes on with an
    // empty ground name.
    const sf::Vector2i cell = task->GetCell();
    const std::string ground =
        map->IsInMap(cell.x, cell.y) ? map->m_groundLayer.GetGroundNameAt(cell.x, cell.y) : "";
    LoadRecipe(Resources(), ObjInfo("Ground", ground), *task);
}

void GoalCreateOnTop::FromFishing()
{
    // Fishing has one fixed entry among the ground recipes, whatever cell the task is at.
    if (const boost::shared_ptr<Task> task = HeldTask(*m_owner))
        LoadRecipe(Resources(), ObjInfo("Ground", "Fishing"), *task);
}

const tinyxml2::XMLDocument* GoalCreateOnTop::SheetFor(const ObjInfo& info) const
{
    const XMLStore* store = m_owner->m_enginePtrs.m_xmlStore;
    return store != nullptr ? store->GetSheetForInfo(info) : nullptr;
}

const tinyxml2::XMLDocument* GoalCreateOnTop::Resources() const
{
    return SheetOf(m_owner->m_enginePtrs.m_xmlStore, &XMLStore::m_resourcesSheet);
}

// Fills the recipe fields from the entry's m_section and works out the total time. Example: a time
// of 600 with a tool of ability 2 gives 300 ticks, and a task already at 40 percent starts with
// 120 of them done.
void GoalCreateOnTop::LoadRecipe(const tinyxml2::XMLDocument* doc, const ObjInfo& info, Task& task)
{
    const auto read = [&](const char* key) {
        return ReadCCCCString(doc, info.m_type, info.m_name, m_section, key);
    };
    const auto number = [&](const char* key) {
        return ReadCCCCFloat(doc, info.m_type, info.m_name, m_section, key);
    };
    const std::string sound = read("sound");
    // An entry without a sound keeps the one already set, while a missing progress image falls
    // back to a default.
    if (!sound.empty())
        m_sound = sound;
    m_autoStore = number("autoStore") != 0.f;
    m_failChance = number("failChance");
    m_progressImage = read("progress");
    if (m_progressImage.empty())
        m_progressImage = "ProgressGreen";
    const float ticks = std::trunc(number("time"));
    const std::string ability = read("ability");

    float total = ticks;
    // Only noted here and acted on at the end, after the times are set, because PostToolsMissing
    // ends the goal.
    bool toolLacking = false;
    if (!ability.empty()) {
        const boost::shared_ptr<VGO> tool = TaskWorker(*m_owner)->ChooseTool(ability);
        if (tool) {
            const auto weapon = boost::dynamic_pointer_cast<Weapon>(tool);
            const float value = weapon ? weapon->GetAbility(ability) : 0.f;
            // A better tool shortens the work: 600 ticks at ability 1.5 become 400. The test also
            // prevents a division by zero; a tool without the ability leaves the full time and is
            // still remembered for wear.
            if (value > 0.f)
                total = ticks / value;
            else
                Log("ERROR: no ability for task", m_owner->GetName() + " " +
                                                      std::to_string(m_owner->m_id) + " " +
                                                      m_owner->GetPosText());
            m_toolID = tool->m_id;
        } else {
            toolLacking = true;
        }
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused too. A time
    // of 0 also ends up here and becomes 10 ticks.
    if (!(total > 0.f && total <= kMaxTime)) {
        Log("ERROR: Total time is crazy", total);
        Log("ERROR: For objInfo", info.GetDesc());
        total = kCrazyTimeFallback;
    }
    m_totalTime = total;
    // The task stores a percentage and not ticks, so a worker with a faster or slower tool resumes
    // at the same share of the work.
    m_elapsed = static_cast<float>(task.m_taskProgress) * total / 100.f;
    if (toolLacking)
        PostToolsMissing(task, ability);
}

void GoalCreateOnTop::PostToolsMissing(const Task& task, const std::string& ability)
{
    m_owner->AddNote("Need tools", "");
    EventsM* events = m_owner->GetEventsM();
    if (events != nullptr) {
        EventGeneric event = events->MakeEvent("MakeFailTools");
        event.ReplaceInText("name", m_owner->GetName());
        event.ReplaceInText("object", task.m_makeList.empty()
                                          ? std::to_string(task.m_makeList.size())
                                          : task.m_makeList.front().GetDesc());
        event.ReplaceInText("ability", ability);
        event.m_zoomCell = m_owner->GetPos();
        events->AddEvent(event);
    }
    // Runs with or without an events manager. The completed status keeps Activate from showing the
    // bar and makes Process return at once.
    Terminate();
}

void GoalCreateOnTop::PostMakeFail(const Task& task)
{
    EventsM* events = m_owner->GetEventsM();
    if (events == nullptr)
        return;
    EventGeneric event = events->MakeEvent("MakeFail");
    event.ReplaceInText("name", m_owner->GetName());
    event.ReplaceInText("object", std::to_string(task.m_makeList.size()));
    event.m_zoomCell = m_owner->GetPos();
    events->AddEvent(event);
}

// Called on every pass, not just at the start, so the work stops midway if a material is carried
// off or the owner ends up more than one step from the materials.
bool GoalCreateOnTop::CheckMaterials(const Task& task) const
{
    const sf::Vector2i own = m_owner->GetPos();
    if (HexDistance(own.x, own.y, m_materialsPos.x, m_materialsPos.y) > 1) {
        Log("Too far away from materials pos, cannot CreateOnTop", m_owner->GetName());
        Log("Human pos", own.x, own.y);
        Log("Materials", m_materialsPos.x, m_materialsPos.y);
        return false;
    }
    if (task.GetRequiredCount() > 0) {
        // The counts must match exactly: with 3 required, both 2 and 4 reserved fail. A task that
        // requires nothing skips this check and the next.
        if (task.GetRequiredCount() != task.GetReservedCount()) {
            Log("GOCD: Not all materials reserved", task.GetReservedCount());
            return false;
        }
        if (!task.AreMaterialsAtSite(*m_owner->GetGOM())) {
            Log("GOCD: Not all materials near task pos", task.GetReservedCount());
            Log("GOCD: Task Pos", task.GetCell().x, task.GetCell().y);
            return false;
        }
    }
    if (m_createFrom == CreateFrom::eTaskObject &&
        !m_owner->GetGOM()->GetObject(task.taskObjectID)) {
        Log("GOCD: Task object not near materials", task.taskObjectID);
        return false;
    }
    return true;
}

// Tells whether a failure may take the task away from the member. Fire, craft and construction
// tasks stay with it: Process then ends only the goal, and Complete starts the work over.
bool GoalCreateOnTop::CanDropTask(const Task& task)
{
    switch (task.m_taskType) {
    case TaskState::eStartFire:
    case TaskState::eStokeFire:
    case TaskState::eCraft:
    case TaskState::eConstruct:
        return false;
    default:
        return true;
    }
}

float GoalCreateOnTop::Percent() const
{
    // Avoids dividing by a total that is zero or was never loaded; such work counts as finished.
    if (!(m_totalTime > 0.f))
        return 100.f;
    return m_elapsed * 100.f / m_totalTime;
}

int GoalCreateOnTop::Process()
{
    ActivateIfInactive();
    // Activate may have given up just now, for want of a task or a tool.
    if (m_status == eCompleted)
        return m_status;
    // Looked up again on each pass, since the task can be taken from the member while it works.
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task) {
        Terminate();
        return m_status;
    }
    if (!CheckMaterials(*task)) {
        if (CanDropTask(*task))
            TaskWorker(*m_owner)->ReleaseTask(task);
        Terminate();
        return m_status;
    }
    const LocalMap* map = m_owner->GetLocalMap();
    const sf::Vector2i cell = task->GetCell();
    const bool cold = map->IsInMap(cell.x, cell.y) && map->m_weather.HasColdEffect(cell.x, cell.y);
    // Cold halves the pace: at speed 1, a total of 300 takes 601 passes instead of 301, because
    // the elapsed time has to exceed the total.
    m_elapsed += (cold ? 0.5f : 1.f) * m_speed;
    // The fraction is dropped, so 40.9 percent is kept as 40. The cap comes before the cast
    // because converting a float too large for an int is undefined.
    task->m_taskProgress = static_cast<int>(std::min(Percent(), 100000.f));
    if (m_totalTime > 0.f) {
        m_owner->PlaySound(m_sound);
        m_owner->SetProgress(Percent());
    }
    if (m_elapsed <= m_totalTime)
        return m_status;
    return Complete(task);
}

// Ends one round of work. Without required materials a random draw decides whether anything is
// made; with them, CreateProducts decides by what it returns.
int GoalCreateOnTop::Complete(const boost::shared_ptr<Task>& task)
{
    // Both counters go back to zero before anything can return early. Otherwise work that has to
    // start again would count as finished on the very next pass.
    m_elapsed = 0.f;
    task->m_taskProgress = 0;
    Human* member = TaskWorker(*m_owner);
    GOM& gom = *m_owner->GetGOM();
    // One draw per finished work, used or not, so that replays keep their place.
    const int roll = m_owner->m_enginePtrs.m_randGen->m_objRand.Next();
    // Both lists are copied, so CreateProducts works on fixed lists even if the task's own ones
    // change meanwhile.
    const std::vector<int> materials = task->m_reservedMaterials;
    const std::vector<ObjInfo> products = task->m_makeList;
    std::vector<boost::shared_ptr<VGO>> made;
    if (task->GetRequiredCount() == 0) {
        // The draw must be above the chance: with a chance of 30, a 30 fails and a 31 succeeds. A
        // failed draw is not reported, and the steps below still run.
        if (static_cast<float>(roll) > m_failChance)
            made = member->CreateProducts(materials, products, m_createPos.x, m_createPos.y,
                                          m_createPos.x, m_createPos.y, task);
        // The source loses one extract whether or not the draw succeeded.
        if (const boost::shared_ptr<VGO> source = gom.GetObject(task->taskObjectID))
            source->ChangeExtractAvailable(-1);
    } else {
        made = member->CreateProducts(materials, products, m_materialsPos.x, m_materialsPos.y,
                                      m_createPos.x, m_createPos.y, task);
        // Getting nothing is a failure only if the task lists products; a task with an empty list
        // goes on as a success.
        if (!TrulyMade(made) && !products.empty()) {
            if (!CanDropTask(*task))
                return m_status; // the work starts again, from the material check
            PostMakeFail(*task);
            // Set directly, without Terminate, so the caller sees a failure and not a completed
            // goal.
            m_status = eEpicFailed;
            member->ReleaseTask(task);
            return m_status;
        }
    }
    // Reached only past the failure returns above: a failed making from materials costs the tool
    // nothing, while a failed draw still wears it.
    WearTool();
    // Without the flag the member keeps the task after this goal.
    if (m_completesTask)
        member->ReleaseTask(task);
    if (m_autoStore)
        StoreProducts(made);
    Terminate();
    return m_status;
}

void GoalCreateOnTop::StoreProducts(const std::vector<boost::shared_ptr<VGO>>& made) const
{
    TaskManager* tasks = m_owner->GetTaskManager();
    for (const boost::shared_ptr<VGO>& object : made) {
        // Entries can be null, and only objects the task manager accepts get a store task.
        if (object && tasks->CanStoreObject(object))
            tasks->CreateStoreTask(object);
    }
}

void GoalCreateOnTop::WearTool()
{
    // No tool was chosen for this recipe, so there is nothing to wear.
    if (m_toolID == -1)
        return;
    // The tool is held by id and may be gone by now, in which case no wear is applied. A decay of
    // 2 lowers the durability by 2.
    if (const boost::shared_ptr<VGO> tool = m_owner->GetGOM()->GetObject(m_toolID))
        tool->AddDurability(-tool->ReadStat("decay", "default"));
}

// Also the way out when the goal gives up for want of a task, a tool or materials, so eCompleted
// does not prove that anything was made.
void GoalCreateOnTop::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalCreateOnTop::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // The values read from the recipe are saved along with the progress, because only Activate
        // fills them and an active goal does not run it again.
        ar& m_createPos& m_materialsPos& m_completesTask& m_elapsed& m_totalTime& m_toolID;
        ar& m_autoStore& m_sound& m_createFrom& m_failChance& m_section& m_progressImage;
        ar& m_spareFlag& m_speed;
        CheckLoadedType(ar, GoalType::eCreateOnTop);
    });
}

template void GoalCreateOnTop::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalCreateOnTop::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalCreateOnTop)
