#include "creatures/Mammal.h"

#include "ai/MammalGoalThink.h"
#include "core/Archive.h"
#include "objects/core/ObjectFactory.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Mammal> Mammal::Create(const ObjInitParams& params, const FamilyParams& family)
{
    boost::shared_ptr<Mammal> mammal = RegisterNewObject<Mammal>(params);
    if (!mammal)
        return mammal;
    mammal->LoadStats(params, family);
    mammal->Load();
    return mammal;
}

GoalThink* Mammal::MakeBrain()
{
    return new MammalGoalThink();
}

template <class Archive> void Mammal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Animal>(*this);
}

template void Mammal::serialize(boost::archive::text_oarchive&, unsigned);
template void Mammal::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Mammal)
