#pragma once

// Helpers of the item tests: a creature on a cell, and a save and load of a whole object
// registry.

#include "ObjectsKit.h"

#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/core/ObjectFactory.h"

#include <sstream>
#include <string>

namespace objects_test {

// A creature stand-in registered on the cell, as the creature factories leave one.
template <class T = Mammal> boost::shared_ptr<T> MakeCreature(ObjectsKit& kit, int x, int y)
{
    boost::shared_ptr<T> creature = RegisterNewObject<T>(ObjInitParams(x, y, "", "", kit.ptrs));
    creature->SetObjPos(x, y);
    kit.Cell(x, y).AddObject(creature->m_id);
    return creature;
}

// Saves the kit's registry and loads it into `into` as a loaded game does.
inline void SaveAndLoad(ObjectsKit& from, ObjectsKit& into)
{
    std::stringstream text;
    {
        boost::archive::text_oarchive archive(text);
        GOM* root = from.gom.get();
        archive << root;
    }
    GOM* root = nullptr;
    {
        boost::archive::text_iarchive archive(text);
        archive >> root;
    }
    into.gom.reset(root);
    into.ptrs.m_gom = root;
    into.map->InitPtrs(into.ptrs);
    root->InitPtrs(into.ptrs);
    root->InitAfterLoad();
}

} // namespace objects_test
