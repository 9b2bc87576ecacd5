#pragma once

#include "core/Messenger.h"
#include "shell/EnginePtrs.h"
#include "tribes/TribeM.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <vector>

class VGO;

// The object manager: every map object behind a shared pointer under its id. Everything else
// holds ids and asks; a lookup that misses gives an empty pointer.
class GOM {
public:
    // Keeps the record and hands a copy to the relay.
    void InitPtrs(const EnginePtrs& ptrs);

    // Gives the object the next id of the run and registers it.
    void AddObject(const boost::shared_ptr<VGO>& object);
    // The registered object, or an empty pointer. Both threads look objects up.
    boost::shared_ptr<VGO> GetObject(int id);
    // Drops every telegram still queued for an object that leaves the world.
    void RemoveMessagesFor(int id);
    // Moves every object label to its cell's pixel position after a zoom change (main thread,
    // no lock). Objects have no labels yet.
    void UpdateLabelPositions();

    // Queues the id for removal at the end of the tick; an id already queued stays queued once.
    void RemoveObject(int id);
    // Buildings add themselves when they load; the list holds ids, in the order added.
    void AddBuilding(const boost::shared_ptr<VGO>& building);
    // The registered buildings of the list, in its order.
    std::vector<boost::shared_ptr<VGO>> GetBuildings();

    TribeM m_tribeM; // the player's tribe, never empty during a game
    std::list<int> m_buildingIDs;
    Messenger m_messenger;
    EnginePtrs m_enginePtrs;
    std::list<int> m_removeQueue; // first in, first out; no id twice

private:
    std::map<int, boost::shared_ptr<VGO>> m_gameObjects;
};
