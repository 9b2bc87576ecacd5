#include "creatures/Animal.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/XMLStore.h"
#include "creatures/FamilyUnit.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/pointer_cast.hpp>
#include <boost/serialization/base_object.hpp>

#include <algorithm>

void Animal::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    if (ptrs.m_xmlStore != nullptr)
        m_sheet = ptrs.m_xmlStore->m_animalSheet;
    const boost::shared_ptr<Animal> self = boost::dynamic_pointer_cast<Animal>(m_ownPtr);
    m_pathfinder.SetOwner(self);
    m_age.SetOwner(m_ownPtr);
    if (m_brain == nullptr)
        m_brain = MakeBrain();
    if (m_brain != nullptr)
        m_brain->InitPtrs(self, ptrs);
}

void Animal::LoadStats(const ObjInitParams& params, const FamilyParams& family)
{
    LoadVGO(params);
    m_age.Init(family.m_age, family.m_isMale);
    if (family.m_family != nullptr) {
        family.m_family->AddMember(*this);
    } else {
        m_family = m_enginePtrs.m_gom->m_familyM.NewFamily(m_ownPtr);
    }
}

void Animal::Load()
{
    VGO::Load();
    m_enginePtrs.m_gom->AddAnimal(m_ownPtr);
    m_age.LoadImages();
    if (!IsInContainer() && !IsInBuilding())
        AddToCell();
}

bool Animal::CanMoveTo(int, int, int toX, int toY)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map->IsInMap(toX, toY) && map->IsPassable(toX, toY) && !IsDrowningCell(toX, toY) &&
           !IsOutOfWaterCell(toX, toY);
}

void Animal::Remove()
{
    m_pathfinder.ReleaseOwner();
    m_age.ReleaseOwner();
    RemoveFromWorld(); // off its cell and segment; the sprite lets go of it
    if (GOM* gom = m_enginePtrs.m_gom)
        gom->RemoveAnimal(m_ownPtr);
    LeaveFamily();
    delete m_brain;
    m_brain = nullptr;
    m_ownPtr.reset();
}

void Animal::LeaveFamily()
{
    if (m_family == nullptr)
        return;
    m_family->m_members.remove(m_id);
    m_family = nullptr;
}

bool Animal::HandleMessage(const Telegram& telegram)
{
    if (VGO::HandleMessage(telegram))
        return true;
    switch (telegram.m_msg) {
    case MsgType::eUsed: {
        if (boost::shared_ptr<VGO> food = m_enginePtrs.m_gom->GetObject(telegram.m_senderID)) {
            // The food's values as its sheet entry gives them: the food item reads the same
            // at every load, so the current data file wins here too.
            m_needs.m_food += food->ReadStatInt("stats", "hungerRev", -1000, 1000);
            m_needs.m_water += food->ReadStatInt("stats", "thirstRev", -1000, 1000);
        }
        return true;
    }
    case MsgType::eBurn:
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
    return !m_motor.CanSwim() && map->m_waterLayer.IsDeepWater(x, y);
}

bool Animal::IsOutOfWaterCell(int x, int y) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return !m_motor.CanWalk() && map->m_waterLayer.GetWater(x, y) <= 0;
}

template <class Archive> void Animal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
    ar& m_age;
    ar& m_family;
    ar& m_brain;
}

template void Animal::serialize(boost::archive::text_oarchive&, unsigned);
template void Animal::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Animal)
