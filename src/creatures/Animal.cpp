#include "creatures/Animal.h"

#include "core/Archive.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/pointer_cast.hpp>
#include <boost/serialization/base_object.hpp>

namespace {

// Telegram types a creature answers.
constexpr int kMsgEaten = 3;   // a food item it used says it was eaten
constexpr int kMsgBurning = 4; // a fire on its cell reaches it

} // namespace

void Animal::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    m_pathfinder.SetOwner(boost::dynamic_pointer_cast<Animal>(m_ownPtr));
}

bool Animal::CanMoveTo(int, int, int toX, int toY)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && map->IsInMap(toX, toY) && map->IsPassable(toX, toY) &&
           !IsDrowningCell(toX, toY) && !IsOutOfWaterCell(toX, toY);
}

void Animal::Remove()
{
    m_pathfinder.ReleaseOwner();
    VGO::Remove(); // the common part: off its cell and the lists; the sprite lets go of it
}

bool Animal::HandleMessage(const Telegram& telegram)
{
    if (VGO::HandleMessage(telegram))
        return true;
    switch (telegram.m_msg) {
    case kMsgEaten: {
        GOM* gom = m_enginePtrs.m_gom;
        if (boost::shared_ptr<VGO> food =
                gom != nullptr ? gom->GetObject(telegram.m_senderID) : nullptr) {
            // The food's values as its sheet entry gives them: the food item reads the same
            // at every load, so the current data file wins here too.
            m_needs.m_food += static_cast<int>(food->ReadStat("stats", "hungerRev"));
            m_needs.m_water += static_cast<int>(food->ReadStat("stats", "thirstRev"));
        }
        return true;
    }
    case kMsgBurning:
        Say("Burning!", "Something is burning me");
        AddStatus(ObjectStatus::eBurning);
        return true;
    default:
        return false;
    }
}

void Animal::Say(const std::string& text, const std::string& detail)
{
    m_said.emplace_back(text, detail);
}

std::string Animal::ReceiveAttack(const AttackPower& attack)
{
    m_blows.push_back(attack);
    return "";
}

float Animal::GetPartEfficiency(BodyPart::Part) const
{
    return 1.f;
}

bool Animal::IsDrowningCell(int x, int y) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && !m_motor.CanSwim() && map->m_waterLayer.IsDeepWater(x, y);
}

bool Animal::IsOutOfWaterCell(int x, int y) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && !m_motor.CanWalk() && map->m_waterLayer.GetWater(x, y) <= 0;
}

template <class Archive> void Animal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
}

template void Animal::serialize(boost::archive::text_oarchive&, unsigned);
template void Animal::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Animal)
