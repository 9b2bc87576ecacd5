#pragma once

// Helpers of the item tests: a creature on a cell, and an object that keeps its telegrams.

#include "support/TestWorld.h"

#include "core/Telegram.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/core/ObjectFactory.h"

#include <vector>

namespace objects_test {

// An object that keeps the types of the telegrams it gets, in order, and handles them all.
class Receiver : public VGO {
public:
    bool HandleMessage(const Telegram& telegram) override
    {
        m_msgs.push_back(telegram.m_msg);
        m_senders.push_back(telegram.m_senderID);
        return true;
    }
    std::vector<int> m_msgs;
    std::vector<int> m_senders;
};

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
