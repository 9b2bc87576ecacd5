#include "creatures/Bipedal.h"

#include "core/Archive.h"
#include "core/RandGen.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

void Bipedal::InitPtrs(const EnginePtrs& ptrs)
{
    Animal::InitPtrs(ptrs);
    m_diseaseM.InitPtrs(ptrs);
}

bool Bipedal::HandleMessage(const Telegram& telegram)
{
    return Animal::HandleMessage(telegram) || TakeMeal(telegram);
}

void Bipedal::CreateAndHold(const ObjInfo& kind)
{
    m_enginePtrs.m_gom->CreateObject(kind, m_pos.x, m_pos.y, m_id);
}

void Bipedal::CreateOneOf(const std::vector<ObjInfo>& kinds)
{
    if (kinds.empty())
        return;
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    CreateAndHold(kinds[static_cast<std::size_t>(draw) % kinds.size()]);
}

void Bipedal::CreateAndWear(BodyPart::Part part)
{
    CreateOneOf(m_enginePtrs.m_gom->GetWearablesForBodyPart(part));
}

template <class Archive> void Bipedal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Animal>(*this);
}

template void Bipedal::serialize(boost::archive::text_oarchive&, unsigned);
template void Bipedal::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Bipedal)
