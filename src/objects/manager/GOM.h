#pragma once

#include "core/Messenger.h"
#include "core/ObjInfo.h"
#include "creatures/CombatSelection.h"
#include "objects/manager/ObjectCatalogue.h"
#include "objects/spawning/Spawner.h"
#include "shell/EnginePtrs.h"
#include "tribes/TribeData.h"
#include "tribes/TribeM.h"

#include <SFML/Graphics/Rect.hpp>

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <vector>

namespace sf {
class RenderWindow;
}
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

    // One chance roll of the object unit, then the kind's category from its sheet entry. Until
    // the class factories exist every category is made as a plain item, on the cell or inside
    // the container (an id above 0). Empty when the roll fails.
    boost::shared_ptr<VGO> CreateObject(const ObjInfo& kind, int x, int y, int containerID);

    // Queues the id for removal at the end of the tick; an id already queued stays queued once.
    void RemoveObject(int id);
    // Buildings add themselves when they load; the list holds ids, in the order added.
    void AddBuilding(const boost::shared_ptr<VGO>& building);
    // The registered buildings of the list, in its order.
    std::vector<boost::shared_ptr<VGO>> GetBuildings();

    // A game's start and tick. For now they reach the objects registered and the spawner; the
    // catalogue, graphics and bodies come with the object work.
    // The catalogue of object kinds from the current sheets: every game, new or loaded, before
    // its objects are made or initialised.
    void BuildCatalogue();
    // Keeps the new game's tribe settings for the player's tribe.
    void InitTribes(const TribeData& tribeData);
    void InitGraphics();
    // After a load: every object gets the record again.
    void InitAfterLoad();
    void RebuildBodies() {}
    void AnimateSprites() {}
    // Per unpaused tick: every object, then the spawner (logic thread).
    void UpdateObjects();
    // The cells whose objects are in view, clamped to the map; called under worldMutex.
    void UpdateRegion(int firstColumn, int lastColumn, int firstRow, int lastRow);
    sf::IntRect GetActiveRegion() const { return m_activeRegion; }
    // Takes the queued objects out of the registry, under worldMutex then worldMutex2.
    void ProcessRemovals();
    void Draw(sf::RenderWindow&, const sf::IntRect&, float, Camera*) {}
    Spawner& GetSpawner() { return m_spawner; }
    int GetObjectCount();

    // The root of "gomfile.txt": the registry, the player's tribe, the buildings and the relay's
    // queue.
    template <class Archive> void serialize(Archive& ar, unsigned);

    TribeM m_tribeM; // the player's tribe, never empty during a game
    std::list<int> m_buildingIDs;
    Messenger m_messenger;
    EnginePtrs m_enginePtrs;
    std::list<int> m_removeQueue; // first in, first out; no id twice
    CombatSelection m_combatSelection;
    Spawner m_spawner;
    TribeData m_tribeData; // the new game's settings of the player's tribe

    // The catalogue's questions; each answer is a new list in catalogue order.
    std::vector<ObjInfo> GetAllInfos() const { return m_catalogue.GetAllInfos(); }
    std::vector<ObjInfo> GetInfosOfCategory(ObjType::Type category) const
    {
        return m_catalogue.GetInfosOfCategory(category);
    }
    std::vector<ObjInfo> GetWeaponInfos() const { return m_catalogue.GetWeaponInfos(); }
    std::vector<ObjInfo> GetWearablesForBodyPart(BodyPart::Part part) const
    {
        return m_catalogue.GetWearablesForBodyPart(part);
    }
    const ObjectCatalogue& GetCatalogue() const { return m_catalogue; }
    // The nearest Home or Pit to the cell that stands on a stockpile of the player's tribe
    // allowing the kind and has room left; empty when there is none.
    boost::shared_ptr<VGO> FindStorageBuilding(int x, int y, const ObjInfo& kind);

    ObjectCatalogue m_catalogue;
    std::list<ObjInfo> m_itemInfos;   // the item sheet's entries at the game's start
    std::list<ObjInfo> m_weaponInfos; // its weapons
    sf::IntRect m_activeRegion;       // columns and rows in view: left, top, width, height

private:
    std::map<int, boost::shared_ptr<VGO>> m_gameObjects;
};
