// A creature's removal: what it leaves behind, the news of a tribe member's death, its family's
// remembrance, and the release of its modules.

#include "creatures/Animal.h"

#include "core/UIRequests.h"
#include "core/XMLRecordReaders.h"
#include "creatures/FamilyUnit.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "objects/remains/Remains.h"
#include "world/map/LocalMap.h"

void Animal::Remove()
{
    if (!m_ownPtr)
        return; // removed already
    LeaveWorld();
    DeleteBrain();
    m_ownPtr.reset();
}

void Animal::LeaveWorld()
{
    if (m_enginePtrs.m_gom == nullptr) {
        // Read from a save that was refused before it reached a world: there is no world to
        // leave, only the body's hold on the creature (from the record) to let go.
        m_body.ReleaseOwner();
        return;
    }
    GOM& gom = *m_enginePtrs.m_gom;
    const bool away = IsInBuilding();
    // What an away creature carries is off the map with it: it goes with the creature rather
    // than wait in a container that no longer exists.
    if (away) {
        for (int id : m_contents)
            gom.RemoveObject(id);
    }
    RemoveFromWorld();
    gom.RemoveAnimal(m_ownPtr);
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([id = m_id](UIRequestTarget& hud) { hud.RemoveMapMarker(id); });
    if (!away) {
        // A game torn down is no death: nothing is left and nobody is told.
        if (!gom.m_destroying) {
            LeaveRemains();
            PostDeathEvent();
        }
        if (m_family != nullptr)
            m_family->m_deaths.emplace_back(GetName(), 0);
    }
    RemoveFromFamily();
    m_fight.ReleaseAttackers();
    m_motor.ReleaseOwner();
    m_age.ReleaseOwner();
    m_needs.ReleaseOwner();
    m_pathfinder.ReleaseOwner();
    m_body.RemoveFromWorld();
}

void Animal::LeaveRemains()
{
    const std::vector<ObjInfoCount> corpse =
        ReadObjInfoList(m_sheet, m_group, m_name, "corpse", "material");
    const ObjInfo kind = corpse.empty() ? ObjInfo("Carcass", "Animal") : corpse.front().first;
    const sf::Vector2i cell = GetPos();
    const ObjInitParams params(cell.x, cell.y, kind.m_type, kind.m_name, m_enginePtrs);
    boost::shared_ptr<Remains> remains =
        Remains::Create(params, m_age.IsAdult() ? "Mature" : "Young");
    if (!remains)
        return;
    remains->SetDeceasedName(GetName());
    remains->m_causeOfDeath = m_causeOfDeath;
    remains->SetWeight(GetWeight());
    // The cell counts the volume of what lies on it: the body leaves it while its volume
    // changes, or its removal would take off another amount than was counted. A full cell may
    // have spilled the body to a neighbour: that is the cell it lies on.
    LocalMap& map = *m_enginePtrs.m_localMap;
    const sf::Vector2i lies = remains->GetPos();
    const bool onMap = !remains->IsInContainer() && map.IsInMap(lies.x, lies.y);
    if (onMap)
        map.m_cells[lies.x][lies.y].UnaddObject(remains->m_id);
    remains->m_volume = GetVolume();
    if (onMap)
        map.m_cells[lies.x][lies.y].AddObject(remains->m_id);
}

void Animal::PostDeathEvent()
{
    if (!IsPlayerTribe())
        return;
    EventsM& events = *m_enginePtrs.m_eventsM;
    EventGeneric event = events.MakeEvent("RadiruDeath");
    const std::string pains = GetSymptomsText();
    event.ReplaceInText("radiru", GetName());
    event.ReplaceInText("cause", m_causeOfDeath);
    event.ReplaceInText("pains", pains.empty() ? "nothing" : pains);
    event.m_zoomCell = GetPos();
    events.AddEvent(event);
}
