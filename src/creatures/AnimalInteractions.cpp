// How a creature acts on the world and the world on it: telegrams, drinking, grazing, using,
// harvesting, buildings, the searches and the hits it takes.

#include "creatures/Animal.h"

#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/Telegram.h"
#include "objects/items/Storage.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <algorithm>

namespace {

constexpr float kDrink = 50.f;       // what one unit of water gives the water need
constexpr float kGraze = 50.f;       // what edible ground gives the food need
constexpr int kSearchLimit = 300;    // of the path searches
constexpr int kDrinkableWater = 2;   // the least water a drinking cell holds
constexpr int kRandomCellTries = 21; // candidates of RandomCellNear
constexpr int kDamagePerCloud = 20;  // net damage per fight cloud
// The clouds of one hit: a weapon's damage from a broken data sheet must not fill the memory.
constexpr int kMostClouds = 10;

} // namespace

// ---------------------------------------------------------------------------------------------
// Telegrams

bool Animal::HandleMessage(const Telegram& telegram)
{
    if (VGO::HandleMessage(telegram))
        return true;
    switch (telegram.m_msg) {
    case MsgType::eChat:
        m_partnerID = telegram.m_senderID;
        return true;
    case MsgType::eAttack:
        // Only a creature's attack is answered; a thrown stone's owner is not known here.
        if (boost::shared_ptr<VGO> attacker = m_enginePtrs.m_gom->GetObject(telegram.m_senderID))
            if (IsAnimalType(attacker->m_category))
                m_fight.EngageAttacker(attacker);
        return true;
    case MsgType::eBurn:
        Alert("Burning!", "Something is burning me");
        AddStatus(ObjectStatus::eBurning);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Drinking and eating

sf::Vector2i Animal::DrinkFromCell()
{
    LocalMap& map = *m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    sf::Vector2i source = cell;
    if (map.m_waterLayer.GetWater(cell.x, cell.y) <= 0) {
        source = map.GetWaterNeighbour(cell.x, cell.y);
        if (source == cell)
            return sf::Vector2i(-1, -1);
    }
    map.m_waterLayer.AddWater(source.x, source.y, -1);
    m_needs.m_water += kDrink;
    return source;
}

bool Animal::DrinkFromContainer(const boost::shared_ptr<Storage>& container)
{
    if (!container || !container->AddAqua(-1))
        return false;
    m_needs.m_water += kDrink;
    return true;
}

bool Animal::EatGround(int groundID)
{
    LocalMap& map = *m_enginePtrs.m_localMap;
    if (!map.m_groundLayer.GetGroundData(groundID).IsEdible())
        return false;
    const sf::Vector2i cell = GetPos();
    map.RefreshGroundTile(cell.x, cell.y);
    m_needs.m_food += kGraze;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Using and gathering

bool Animal::UseOnTop(const boost::shared_ptr<VGO>& target)
{
    if (!target) {
        Log("Could not UseOnTop since pVGO = SNULL");
        return false;
    }
    GOM& gom = *m_enginePtrs.m_gom;
    const LocalMap& map = *m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    if (!map.IsInMap(cell.x, cell.y))
        return false;
    const MapCell& here = map.m_cells[cell.x][cell.y];
    for (int id : here.GetObjectIDs()) {
        boost::shared_ptr<VGO> object = gom.GetObject(id);
        if (object == target || (object && object->GetContent(target->m_id))) {
            gom.m_messenger.Dispatch(-1, m_id, target->m_id, MsgType::eUse);
            return true;
        }
    }
    boost::shared_ptr<VGO> building = here.GetBuilding();
    if (!building)
        return false;
    const std::vector<int> stored = building->GetContents();
    if (std::find(stored.begin(), stored.end(), target->m_id) == stored.end())
        return false;
    // Only a telegram sent counts as used: the stored target may be gone by now.
    if (!gom.GetObject(target->m_id))
        return false;
    gom.m_messenger.Dispatch(-1, m_id, target->m_id, MsgType::eUse);
    return true;
}

std::list<int> Animal::Harvest(int id)
{
    boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    if (!object || !object->IsGatherable()) {
        Log("Couldn't find object for harvest!");
        return {};
    }
    return object->Gather();
}

// ---------------------------------------------------------------------------------------------
// Buildings

bool Animal::EnterBuilding(const boost::shared_ptr<VGO>& building)
{
    const sf::Vector2i from = GetPos();
    const sf::Vector2i to = building->GetPos();
    if (HexDistance(from.x, from.y, to.x, to.y) > 1)
        return false;
    if (IsHomoType(m_category))
        m_enginePtrs.m_gom->m_bodyVertex.HideBody(m_id);
    LocalMap& map = *m_enginePtrs.m_localMap;
    if (map.IsInMap(from.x, from.y))
        map.m_cells[from.x][from.y].UnaddObject(m_id);
    building->AddContent(m_id);
    // Searches for living creatures pass it by while it is inside.
    SetDead(true);
    return true;
}

void Animal::ExitBuilding()
{
    boost::shared_ptr<VGO> building = m_enginePtrs.m_gom->GetObject(GetContainerID());
    if (!building || !IsStructureType(building->m_category)) {
        Log("Cannot exit building; not currently in building");
        return;
    }
    SetDead(false);
    building->RemoveContent(m_id);
    AddToCell();
    if (IsHomoType(m_category))
        m_enginePtrs.m_gom->m_bodyVertex.ShowBody(m_id);
}

// ---------------------------------------------------------------------------------------------
// Searches

boost::shared_ptr<VGO> Animal::FindNearest(const ObjInfo& info)
{
    const sf::Vector2i ahead = m_motor.GetCellAhead();
    const boost::shared_ptr<Animal> self = boost::static_pointer_cast<Animal>(m_ownPtr);
    const int id =
        m_enginePtrs.m_pathM->FindNearestObject(self, ahead.x, ahead.y, info, kSearchLimit);
    return id > 0 ? m_enginePtrs.m_gom->GetObject(id) : nullptr;
}

std::list<sf::Vector2i> Animal::GetWaterSupplyCells() const
{
    if (!m_isTribeMember)
        return {};
    return m_enginePtrs.m_gom->m_tribeM.m_userTribe->GetWaterSupplyCells();
}

sf::Vector2i Animal::FindDrinkingWater()
{
    const sf::Vector2i ahead = m_motor.GetCellAhead();
    const boost::shared_ptr<Animal> self = boost::static_pointer_cast<Animal>(m_ownPtr);
    return m_enginePtrs.m_pathM->FindNearestDrinkingWater(
        self, ahead.x, ahead.y, kSearchLimit, kDrinkableWater, IsPlayerTribe() ? "Radiru" : "Wild",
        GetWaterSupplyCells());
}

boost::shared_ptr<VGO> Animal::IsHostileNear(int withinSteps)
{
    GOM& gom = *m_enginePtrs.m_gom;
    const sf::Vector2i cell = GetPos();
    boost::shared_ptr<VGO> nearest;
    int best = withinSteps;
    // No cell within the steps lies further off in columns or rows, so the segments beyond that
    // box hold no candidate.
    const int reach = withinSteps < kAnyDistance ? withinSteps : MapSegmentM::kAnyReach;
    const std::vector<int> ids = m_enginePtrs.m_localMap->GetAnimalsNear(cell.x, cell.y, reach);
    for (const auto& [object, distance] : gom.GetObjectsWithin(ids, cell, withinSteps)) {
        // Only one at most as far as the nearest so far can take its place (the later on a
        // tie), so the dear enemy test waits for the distance.
        if (object->m_id == m_id || distance > best)
            continue;
        const boost::shared_ptr<Animal> other = boost::dynamic_pointer_cast<Animal>(object);
        if (!other || !IsEnemy(other))
            continue;
        nearest = other;
        best = distance;
    }
    return nearest;
}

sf::Vector2i Animal::RandomCellNear(int x, int y, int r)
{
    // Offsets are drawn modulo 2r: without a radius there is nothing to draw from.
    if (r < 1)
        return sf::Vector2i(x, y);
    const LocalMap& map = *m_enginePtrs.m_localMap;
    RandUnit& rand = m_enginePtrs.m_randGen->m_objRand;
    for (int tries = 0; tries < kRandomCellTries; ++tries) {
        const int a = rand.Next() % (2 * r);
        const int b = rand.Next() % (2 * r);
        const sf::Vector2i cell(x + a - r, y + b - r);
        if (map.IsInMap(cell.x, cell.y) && map.m_waterLayer.GetWater(cell.x, cell.y) <= 0 &&
            cell != sf::Vector2i(x, y))
            return cell;
    }
    return sf::Vector2i(x, y);
}

// ---------------------------------------------------------------------------------------------
// Hits

std::string Animal::ReceiveAttack(const AttackPower& attack)
{
    GOM& gom = *m_enginePtrs.m_gom;
    const boost::shared_ptr<VGO> attacker = gom.GetObject(attack.attackerId);
    if (attacker) {
        const sf::Vector2f at = attacker->GetPixelPos();
        m_sprite.AnimateHit(at.x, at.y);
        m_sprite.FaceTowards(attacker->GetPos().x);
    }
    MakeSound();
    const bool aliveBefore = !IsHealthGone();
    const DamageInfo hit = m_fight.ApplyHit(attack);
    const int clouds = std::min(TruncToInt(hit.GetNetDamage()) / kDamagePerCloud, kMostClouds);
    const sf::Vector2f pixel = GetPixelPos();
    for (int i = 0; i < clouds; ++i)
        m_enginePtrs.m_localMap->m_objectEffects.AddFightCloud(pixel);
    if (IsHealthGone()) {
        // A kill counts once: blows on a creature already down do not.
        if (aliveBefore && attacker && attacker->IsPlayerTribe())
            gom.m_tribeM.m_userTribe->m_tracker.AddKill();
        SetCauseOfDeath("Killed in action");
    }
    return hit.GetText();
}
