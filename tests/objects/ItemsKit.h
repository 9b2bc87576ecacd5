#pragma once

// Helpers of the item tests: a creature on a cell.

#include "support/TestWorld.h"

#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/core/ObjectFactory.h"

namespace objects_test {

// A creature stand-in registered on the cell, as the creature factories leave one.
template <class T = Mammal>
boost::shared_ptr<T> MakeCreature(testing_support::TestWorld& kit, int x, int y)
{
    boost::shared_ptr<T> creature = RegisterNewObject<T>(ObjInitParams(x, y, "", "", kit.Ptrs()));
    creature->SetObjPos(x, y);
    kit.Cell(x, y).AddObject(creature->m_id);
    return creature;
}

} // namespace objects_test
