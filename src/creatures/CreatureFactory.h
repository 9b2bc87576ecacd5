#pragma once

#include "creatures/FamilyParams.h"
#include "objects/core/ObjInitParams.h"
#include "objects/core/ObjectFactory.h"

// A creature of the class, made as every creature factory makes one: registered (its id),
// holding itself, its brain and pointers (InitPtrs), then its stats (LoadStats) and its data
// (Load). Empty without an object manager.
template <class T>
boost::shared_ptr<T> CreateCreature(const ObjInitParams& params, const FamilyParams& family)
{
    boost::shared_ptr<T> creature = RegisterNewObject<T>(params);
    if (!creature)
        return creature;
    creature->LoadStats(params, family);
    creature->Load();
    return creature;
}
