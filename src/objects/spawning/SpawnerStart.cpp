/*
 * Creates the people a game begins with, in one of two ways. SpawnStartTribe places one human per
 * starting member along the map row y = 0, while SpawnScenarioStart puts up a building, centres
 * the user tribe's influence and meeting point on it and makes one human with starting tools. Both
 * draw ages from the shared object random stream.
 */
#include "objects/spawning/Spawner.h"

#include "core/RandGen.h"
#include "creatures/AgeGiver.h"
#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <deque>

namespace {

const char* const kHumanGroup = "Homo";
const char* const kHumanEntry = "Human";
constexpr int kScenarioCentre = 4;
constexpr int kScenarioInfluence = 8;

} // namespace

void Spawner::SpawnStartTribe()
{
    LocalMap* map = m_enginePtrs.m_localMap;
    GOM* gom = m_enginePtrs.m_gom;
    RandGen* rand = m_enginePtrs.m_randGen;
    std::deque<sf::Vector2i> cells;
    // Collects the dry, passable cells of row 0 by rising x; column 0 is left out.
    for (int x = 1; x < map->m_mapData.m_size.x; ++x) {
        if (map->m_waterLayer.GetWater(x, 0) == 0 && map->IsPassable(x, 0))
            cells.emplace_back(x, 0);
    }
    for (int family = 0; family < gom->m_tribeData.GetStartMembers(); ++family) {
        // Members beyond the free cells share this cell: with three free cells and five members,
        // the last two both start at (0, 2).
        sf::Vector2i cell(0, 2);
        if (!cells.empty()) {
            cell = cells.front();
            cells.pop_front();
        }
        const int age = RandomBetween(18, 26, rand->m_objRand.Next());
        Human::CreateStartingTribe(
            ObjInitParams(cell.x, cell.y, kHumanGroup, kHumanEntry, m_enginePtrs),
            FamilyParams{nullptr, age, true});
    }
}

void Spawner::SpawnScenarioStart()
{
    GOM* gom = m_enginePtrs.m_gom;
    RandGen* rand = m_enginePtrs.m_randGen;
    Building::Create(
        ObjInitParams(kScenarioCentre, kScenarioCentre, "Meeting", "Main", m_enginePtrs));
    // Without a user tribe the building and the human are still made.
    if (const boost::shared_ptr<UserTribe>& tribe = gom->m_tribeM.m_userTribe) {
        tribe->ExpandInfluence(kScenarioCentre, kScenarioCentre, kScenarioInfluence, false);
        tribe->SetMeetingPoint(kScenarioCentre, kScenarioCentre);
    }
    const int age = RandomBetween(18, 40, rand->m_objRand.Next());
    Human::GiveStartingTools(ObjInitParams(0, 0, kHumanGroup, kHumanEntry, m_enginePtrs),
                             FamilyParams{nullptr, age, true});
}
