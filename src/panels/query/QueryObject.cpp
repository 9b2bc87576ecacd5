/*
 * Turns queued copies of a map object into lines, button looks and actions. Update checks that the
 * object is still registered, has TakeSnapshot queue a new copy and return the newest one, then
 * plays that copy onto the rows. Init decides once, by the object's type and data sheet, which
 * action buttons exist, and later updates change only the looks of those that do. A click goes
 * from HandleClick to RunAction, which checks the object again and consults the same slot before
 * it makes a task or queues a request.
 */
#include "panels/query/QueryObject.h"

#include "core/Conversions.h"
#include "core/Log.h"
#include "core/ObjType.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/Human.h"
#include "objects/core/VGO.h"
#include "objects/fire/Fire.h"
#include "objects/manager/GOM.h"
#include "shell/Clicker.h"
#include "tribes/TaskManager.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

// The slot is shared with the queued captures, so one that runs after the window is gone still has
// a live slot to write to.
QueryObject::QueryObject() : m_slot(std::make_shared<QuerySnapshotSlot>())
{
}

QueryObject::~QueryObject() = default;

bool QueryObject::IsDebugShown() const
{
    return m_enginePtrs.m_ui != nullptr && m_enginePtrs.m_ui->m_debugPanel.IsShown();
}

void QueryObject::Init(const QuerySelection& selection, const EnginePtrs& ptrs)
{
    QueryPanel::Init(selection, ptrs);
    // Holding the pointer keeps the object's memory alive after the manager has dropped it.
    // Whether it is still in the game must therefore be asked of ContainsObject, not of this
    // pointer.
    m_object = selection.object;
    if (!m_object)
        return;
    const VGO& o = *m_object;
    const ObjType::Type category = o.m_category;
    // The tick changes what an object holds: the tip waits for the first copy (UpdateStoredLook).
    SetAction("QPViewStored", "", "ButtonQBagIcon", "", true);
    if (o.ReadStat("stats", "buildable") != 0.f)
        SetAction("QPDestroy", "", "ButtonQDismantle", "", true);
    const XMLStore* store = ptrs.m_xmlStore;
    const XMLDoc* sheet = store != nullptr ? store->GetSheetForInfo(o.GetObjInfo()) : nullptr;
    if (sheet != nullptr && HasCCC(sheet, o.m_group, o.m_name, "butcher")) {
        SetAction("QPStockpile", "", "Button48x48", "Stockpile this object", true);
        SetAction("QPBury", "", "ButtonQBury", "", true);
    }
    // The debug panel is asked while the buttons are being made, so showing it later adds no debug
    // button to a window already open. The title, by contrast, asks again on each call.
    if (category == ObjType::eMeeting && IsDebugShown())
        SetAction("QPNewHuman", "P", "Button48x48", "Create new zunian", true);
    if (category == ObjType::eFire) {
        SetAction("QPSustainFire", "", "Button48x48", "", true);
        SetAction("QPCookAllMeat", "", "Button48x48", "", true);
    }
    // SetAction ignores an id it already has. For an item that can also be butchered, the button
    // made above stays, with its first image and tip, until UpdateActionLooks sets both.
    if (IsItemType(category))
        SetAction("QPStockpile", "", "ButtonQStore", "", true);
    if (IsCarriableType(category))
        SetAction("QPForbid", "", "Button48x48", "", true);
    if (IsStructureType(category) && IsDebugShown())
        SetAction("QPDebugRemove", "R", "Button48x48", "Debug remove building", true);
}

void QueryObject::UpdateTitle()
{
    if (!m_object)
        return;
    std::string title = m_object->GetName();
    if (IsDebugShown())
        title += " " + IntToString(m_object->m_id);
    m_infoLines.SetTitle(title);
}

bool QueryObject::IsAlive() const
{
    GOM* gom = m_enginePtrs.m_gom;
    // A missing manager counts as a lost object too, since nothing could then be captured or
    // changed.
    if (m_object && gom != nullptr && gom->ContainsObject(m_object))
        return true;
    Log("Object dead, not querying");
    return false;
}

std::shared_ptr<const QuerySnapshot> QueryObject::TakeSnapshot(bool member)
{
    GOM* gom = m_enginePtrs.m_gom;
    const bool filter = IsFilterOn();
    // MarkPending returns true while an earlier capture is waiting, so frames that pass before the
    // manager's next pass do not pile up requests. The manager is tested first, as marking the
    // slot without one would announce a capture that nobody runs.
    if (gom != nullptr && !m_slot->MarkPending()) {
        // Everything is captured by value and the window itself is not, because the request runs
        // later on the logic thread, when the window may already be closed.
        gom->QueueRequest([gom, slot = m_slot, object = m_object, filter, member] {
            // Asked for in the frame before the pass that dropped the object: its parts are gone.
            if (!gom->ContainsObject(object))
                return;
            // Each capture makes a new constant copy, so a reader that still holds the previous
            // one is not disturbed.
            slot->Put(std::make_shared<const QuerySnapshot>(
                member ? CaptureMember(object, filter) : CaptureObject(object, filter)));
        });
    }
    auto snapshot = m_slot->Newest();
    // Lines built under the other filter would come back in the wrong order after a toggle.
    if (snapshot && snapshot->filter != filter)
        return nullptr;
    return snapshot;
}

// The changes are played in their stored order, so a removal followed by a set of the same key
// leaves the row in place. A plain line is keyed by its label, so an eRemove meant for it must
// carry that label as its key.
void QueryObject::ApplyLines(const QuerySnapshot& snapshot)
{
    for (const QueryLineOp& op : snapshot.lines) {
        switch (op.kind) {
        case QueryLineOp::eSet:
            AddLine(op.label, op.value);
            break;
        case QueryLineOp::eColoured:
            AddColouredLine(op.label, op.value, op.key, op.colour);
            break;
        case QueryLineOp::eRemove:
            RemoveLine(op.key);
            break;
        }
    }
}

void QueryObject::Update()
{
    if (!IsAlive())
        return;
    const auto snapshot = TakeSnapshot(false);
    if (!snapshot)
        return;
    // Both must be empty to stop here: an object with action states but no lines still gets its
    // buttons updated.
    if (snapshot->lines.empty() && snapshot->actionStates.empty()) {
        Log("Querypanel not set up yet: " + m_object->GetName());
        return;
    }
    ApplyLines(*snapshot);
    UpdateActionLooks(*snapshot);
    UpdateStoredLook(*snapshot);
}

void QueryObject::SetActionLook(const std::string& id, bool condition, const std::string& imageTrue,
                                const std::string& imageFalse, const std::string& tipTrue,
                                const std::string& tipFalse)
{
    // An id without a button is passed over, so callers can list every action without knowing
    // which ones Init made.
    if (!m_actions.Has(id))
        return;
    m_actions.SetImage(id, condition ? imageTrue : imageFalse, m_enginePtrs.m_artManager);
    m_actions.SetTip(id, condition ? tipTrue : tipFalse);
}

void QueryObject::UpdateActionLooks(const QuerySnapshot& snapshot)
{
    // A state the snapshot does not hold reads as false: with no "QPBury" entry, that button would
    // show "Object already in use".
    const auto state = [&snapshot](const std::string& id) {
        const auto found = snapshot.actionStates.find(id);
        return found != snapshot.actionStates.end() && found->second;
    };
    SetActionLook("QPStockpile", state("QPStockpile"), "ButtonQStore", "ButtonQStoreX",
                  "Click to stockpile", "Object already in use");
    SetActionLook("QPSustainFire", state("QPSustainFire"), "ButtonQFuel", "ButtonQFuelX",
                  "Automatic sustain fire On", "Automatic sustain fire Off");
    // Here and for "QPDestroy" the X image stands for the true state; for the other four it stands
    // for the false one.
    SetActionLook("QPForbid", state("QPForbid"), "ButtonQForbidX", "ButtonQForbid",
                  "Object is Forbidden", "Object is Allowed");
    SetActionLook("QPCookAllMeat", state("QPCookAllMeat"), "ButtonQCook", "ButtonQCookX",
                  "Auto-cook nearby meat is On", "Auto-cook nearby meat is Off");
    SetActionLook("QPDestroy", state("QPDestroy"), "ButtonQDismantleX", "ButtonQDismantle",
                  "Building set for destruction", "Building not set for destruction");
    SetActionLook("QPBury", state("QPBury"), "ButtonQBury", "ButtonQBuryX", "Bury this object",
                  "Object already in use");
}

void QueryObject::UpdateStoredLook(const QuerySnapshot& snapshot)
{
    // Both images are the same, so only the tip depends on the contents.
    SetActionLook("QPViewStored", !snapshot.contents.empty(), "ButtonQBagIcon", "ButtonQBagIcon",
                  "View stored items", "Nothing stored in this object");
}

void QueryObject::HandleClick(Clicker* clicker)
{
    // The base call handles the tabs first, so a click that leaves the information tab does not go
    // on to run an action.
    QueryPanel::HandleClick(clicker);
    if (m_tab != 0 || !m_object)
        return;
    const auto clicked = m_actions.List().GetClickedItem(*clicker);
    if (clicked.button != nullptr)
        RunAction(clicked.value);
}

void QueryObject::RunAction(const std::string& id)
{
    // A window may outlive its object: acting on it then would make work for a ghost.
    GOM* gom = m_enginePtrs.m_gom;
    if (!m_object || gom == nullptr || !gom->ContainsObject(m_object))
        return;
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    // The queued requests below copy this pointer, so the object stays in memory until they have
    // run, whatever becomes of the window.
    const boost::shared_ptr<VGO> object = m_object;
    // Null unless the object is a Fire; a fire action on anything else then falls through to the
    // warning at the end.
    auto* fire = dynamic_cast<Fire*>(object.get());
    // The reservation is atomic; the forbidden and in-use flags are the logic thread's, so a
    // task is made only for an object free when the last snapshot was taken, and the task
    // manager refuses one reserved meanwhile.
    const auto snapshot = m_slot->Newest();
    // A missing snapshot or a missing state counts as not free, and count comes before at, which
    // would throw on an absent key. A reservation by task 7 also gives false, even if the snapshot
    // still says true.
    const bool free = object->GetReservedTaskID() <= 0 && snapshot &&
                      snapshot->actionStates.count("QPStockpile") != 0 &&
                      snapshot->actionStates.at("QPStockpile");
    if (id == "QPSustainFire" && fire != nullptr) {
        fire->SetSustain(!fire->IsSustain());
    } else if (id == "QPCookAllMeat" && fire != nullptr) {
        fire->SetAutoCook(!fire->IsAutoCook());
    } else if (id == "QPViewStored") {
        if (UI* ui = m_enginePtrs.m_ui; ui != nullptr && snapshot)
            ui->OpenContentsMenu(snapshot->contents, GetMenuAnchor());
    } else if (id == "QPDestroy") {
        if (free && tasks != nullptr)
            tasks->CreateExtractTask(object, object->GetPos().x, object->GetPos().y);
    } else if (id == "QPNewHuman") {
        // The request gets its own copy of the pointers and reads the object's cell only when it
        // runs.
        const EnginePtrs ptrs = m_enginePtrs;
        gom->QueueRequest([ptrs, object] {
            const sf::Vector2i cell = object->GetPos();
            const sf::Vector2i at = ptrs.m_localMap->RandomPassableNeighbour(cell.x, cell.y);
            Human::CreateRandom(ptrs, at.x, at.y);
        });
    } else if (id == "QPBury") {
        if (free && tasks != nullptr)
            tasks->CreateBuryTask(object);
    } else if (id == "QPStockpile") {
        if (free && tasks != nullptr)
            tasks->CreateStoreTask(object);
    } else if (id == "QPForbid") {
        // The new value is worked out inside the request, so two clicks queued before one pass
        // flip the flag twice instead of writing the same value twice.
        gom->QueueRequest([object] { object->SetDead(!object->IsDead()); });
    } else if (id == "QPDebugRemove") {
        LocalMap* map = m_enginePtrs.m_localMap;
        gom->QueueRequest([gom, map, object] {
            if (!gom->ContainsObject(object))
                return;
            const sf::Vector2i cell = object->GetPos();
            // Only this building: another may stand on the cell by now.
            MapCell* onCell = map != nullptr && map->IsInMap(cell.x, cell.y)
                                  ? &map->m_cells[cell.x][cell.y]
                                  : nullptr;
            // Compared before Die, so the answer cannot depend on what dying does to the object or
            // to the cell.
            const bool ours = onCell != nullptr && onCell->GetBuildingID() == object->m_id;
            object->Die(2);
            if (ours)
                onCell->RemoveBuilding();
        });
    } else {
        Log("WARNING: QP type not covered");
    }
}
