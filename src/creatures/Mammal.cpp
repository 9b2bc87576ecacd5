#include "creatures/Mammal.h"

#include "core/Archive.h"
#include "creatures/CreatureFactory.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Mammal> Mammal::Create(const ObjInitParams& params, const FamilyParams& family)
{
    return CreateCreature<Mammal>(params, family);
}

void Mammal::Remove()
{
    if (!m_ownPtr)
        return; // removed already
    Animal::Remove();
    delete m_brain;
    m_brain = nullptr;
    m_ownPtr.reset();
}

bool Mammal::HandleMessage(const Telegram& telegram)
{
    return Animal::HandleMessage(telegram) || TakeMeal(telegram);
}

template <class Archive> void Mammal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Animal>(*this);
    ar& m_brain;
}

template void Mammal::serialize(boost::archive::text_oarchive&, unsigned);
template void Mammal::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Mammal)
