#pragma once

#include "core/EnginePtrs.h"
#include "core/Messenger.h"
#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "creatures/CombatSelection.h"
#include "creatures/FamilyM.h"
#include "objects/core/KindLoadValues.h"
#include "objects/manager/LockedList.h"
#include "objects/manager/ObjectCatalogue.h"
#include "objects/manager/ObjectTicks.h"
#include "objects/manager/QuadRefresh.h"
#include "objects/spawning/Spawner.h"
#include "render/BodyVertex.h"
#include "render/ObjVertex.h"
#include "tribes/TribeData.h"
#include "tribes/TribeM.h"

#include <SFML/Graphics/Rect.hpp>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sf {
class RenderTarget;
}
class ObjInitParams;
class Task;
class VGO;

// The object manager of one game: every map object behind a shared pointer under its id, and
// the services that belong with the objects. Everything else holds ids and asks; a lookup that
// misses gives an empty pointer.
//
// Threads: the logic thread ticks, creates and removes objects; the main thread looks objects
// up (panels, drawing) and hands every change it wants to make to the request queue, which the
// logic thread runs at the start of each removal pass. So the registry, the removal queue and
// the object unit change on the logic thread only. Registry changes take worldMutex, worldMutex2
// and gomMutex, in that order; lookups and the id lists take gomMutex alone.
class GOM final : public TelegramReceivers {
public:
    GOM();
    // Removes every object (m_destroying set), then lets the registry go.
    ~GOM();
    GOM(const GOM&) = delete;
    GOM& operator=(const GOM&) = delete;

    // Keeps the record and hands it to the quads, the tribes, the families, the selection, the
    // relay and the spawner.
    void InitPtrs(const EnginePtrs& ptrs);

    // Registry.

    // Gives the object the next id of the run and registers it.
    void AddObject(const boost::shared_ptr<VGO>& object);
    // The registered object, or an empty pointer. Both threads look objects up.
    boost::shared_ptr<VGO> GetObject(int id);
    // The relay's delivery: the registered receiver's handler, or nothing.
    void DeliverTelegram(int receiverID, const Telegram& telegram) override;
    // Drops the registry's pointer; only the removal pass calls it.
    void EraseObject(int id);
    // Queues the id for removal at the end of the tick; an id already queued stays queued once.
    void RemoveObject(int id);
    // Runs the main thread's requests, then removes the queued objects. Every tick, paused or not.
    void ProcessRemovals();
    // The object is still registered (compared by address).
    bool ContainsObject(const boost::shared_ptr<VGO>& object);
    // The registered objects of the ids, in their order.
    std::vector<boost::shared_ptr<VGO>> GetObjects(const std::vector<int>& ids);
    // Those of them at most `steps` hex steps from the cell, each with its distance, in the ids'
    // order: one hold of the lock for the whole list, and no pointer copied for the far ones.
    std::vector<std::pair<boost::shared_ptr<VGO>, int>>
    GetObjectsWithin(const std::vector<int>& ids, sf::Vector2i cell, int steps);
    int GetObjectCount();
    // Whether any registered object passes the test, asked in id order under gomMutex; the
    // test must not call back into the object manager.
    bool AnyObject(const std::function<bool(const VGO&)>& test);
    // The first of the ids whose registered object passes the test, or -1, asked in their order
    // under one hold of gomMutex: the searches' cell tests ask thousands of objects a tick. The
    // test must not call back into the object manager.
    int FirstObjectOf(const std::vector<int>& ids, const std::function<bool(const VGO&)>& test);
    // Each registered object of the ids, in their order, under one hold of gomMutex and with no
    // pointer copied: the periodic tallies walk a thousand objects. The visit must not call back
    // into the object manager.
    void ForEachObjectOf(const std::vector<int>& ids, const std::function<void(const VGO&)>& visit);
    // The last id handed out in this run; the save keeps it.
    static int GetLastObjectID();
    static void SetLastObjectID(int id);
    // The lookup lock (gomMutex): also the lock of every object's label and of the lists drawn
    // here.
    static std::recursive_mutex& GetMutex();

    // A change the main thread wants while a game runs, run whole on the logic thread at the
    // start of the next removal pass. Nothing waits for its result.
    void QueueRequest(std::function<void()> request);

    // The lists other parts keep here (behind gomMutex; the getters give copies).

    void AddAnimal(const boost::shared_ptr<VGO>& animal);
    void RemoveAnimal(const boost::shared_ptr<VGO>& animal);
    std::list<int> GetAnimalIDs();
    // Buildings add themselves when they load; the list holds ids, in the order added.
    void AddBuilding(const boost::shared_ptr<VGO>& building);
    void RemoveBuilding(const boost::shared_ptr<VGO>& building);
    // The registered buildings of the list, in its order.
    std::vector<boost::shared_ptr<VGO>> GetBuildings();
    void AddProjectile(const boost::shared_ptr<VGO>& projectile);
    void RemoveProjectile(const boost::shared_ptr<VGO>& projectile);
    std::list<boost::shared_ptr<VGO>> GetProjectiles();
    // Walks the thrown weapons under gomMutex, as drawing does.
    void ForEachProjectile(const std::function<void(const boost::shared_ptr<VGO>&)>& f);
    void AddLabelled(const boost::shared_ptr<VGO>& object);
    void RemoveLabelled(const boost::shared_ptr<VGO>& object);
    std::list<boost::shared_ptr<VGO>> GetLabelled();
    // Drops every telegram still queued for an object that leaves the world.
    void RemoveMessagesFor(int id);
    // Moves every object label to its cell's pixel position after a zoom change (main thread).
    void UpdateLabelPositions();
    Spawner& GetSpawner() { return m_spawner; }

    // Creation.

    // A new object of the kind on the cell, or inside the container (-1 for none); empty when
    // the kind's chance roll fails. Every call takes exactly one draw of the object unit.
    boost::shared_ptr<VGO> CreateObject(const ObjInfo& kind, int x, int y, int containerID);
    void CreateObjectAt(const ObjInfo& kind, int x, int y);
    // The same, shown with the image; a structure's building quad follows.
    boost::shared_ptr<VGO> CreateObjectWithImage(const ObjInfo& kind, int x, int y, int containerID,
                                                 const std::string& image);
    // One of each kind on the cell, each with its own roll; failed rolls are left out.
    std::vector<boost::shared_ptr<VGO>> CreateObjects(const std::vector<ObjInfo>& kinds, int x,
                                                      int y);
    // A crafting step: the task's reserved materials on the search cell and its neighbours
    // leave the world and the products appear on (x, y).
    std::vector<boost::shared_ptr<VGO>> CreateObjFromList(const std::vector<int>& materials,
                                                          const std::vector<ObjInfo>& products,
                                                          int searchX, int searchY, int x, int y,
                                                          const boost::shared_ptr<Task>& task);
    // The required kinds the objects do not cover, each kind once.
    std::vector<ObjInfo> MatchObjectList(const std::vector<ObjInfo>& required,
                                         const std::vector<int>& ids);

    // A game's start and tick.

    // The catalogue of object kinds from the current sheets, with the category of each: every
    // game, new or loaded, before its objects are made or initialised.
    void BuildCatalogue();
    // New game only: keeps the tribe settings and the item sheet's entries and weapons of the
    // start, and makes the tribes.
    void InitTribes(const TribeData& tribeData);
    // The quad arrays from the object sheet, the combat selection, the tribes' pointers and
    // the spawner's lists; new or loaded game, before the logic thread starts.
    void InitGraphics();
    // After a load: the pointers to every object, then its Load, then its body. Meanwhile
    // IsLoadingObjects() holds, and cells keep what they are given back, then take back their
    // saved order.
    void InitAfterLoad();
    bool IsLoadingObjects() const { return m_loadingObjects; }
    // The memo of the kinds' sheet values while InitAfterLoad runs, else null.
    KindLoadMemo* GetKindLoadMemo() { return m_kindLoadMemo ? &*m_kindLoadMemo : nullptr; }
    // The look-up index and the walk order from the registry, after a load (outside the file
    // lock, which comes after the object lock).
    void RebuildIndex();
    // True when the index and the walk order hold exactly the registry's objects, as
    // RebuildIndex leaves them (the ticks are built beside them, object by object).
    bool IsIndexWhole() const;
    // The body quads and hands of every Homo and Human, at the end of a load.
    void RebuildBodies();
    // Every object's sprite steps once, in id order (unpaused logic ticks).
    void AnimateSprites();
    // What the per-tick walks visit follows the objects (logic thread): a registered object's
    // phase changed, it queued animation frames, its sprite began to loop or die.
    void NotePhaseChanged(VGO* object) { m_ticks.Reschedule(object); }
    void NoteAnimating(VGO* object) { m_ticks.NoteAnimating(object); }
    void NoteStepping(VGO* object) { m_ticks.NoteStepping(object); }
    // Per unpaused tick: every object in id order (those made during the walk included), the
    // labels, the tribes, the daily family counters, the hourly resource patches, then the
    // spawner (logic thread).
    void UpdateObjects();
    // Counts every label down; the run-out ones leave the list.
    void PruneLabelled();
    // Refreshes the quads in view: columns first..end - 1 and rows first..end - 1, clamped to
    // the map. Each object is redone at most once: every object and building on a cell new in
    // view or whose water changed, and the objects noted since the last call that stand in the
    // region (a building by its own cell: the camera's region reaches beyond the view by more
    // than a large one's overhang). Called under worldMutex, paused or not.
    void UpdateRegion(int firstColumn, int endColumn, int firstRow, int endRow);
    // The object shows otherwise now: its quad is redone by the next UpdateRegion that finds it
    // in view (VGO::NoteQuadChange). Either thread.
    void NoteQuadChange(VGO& object);
    sf::IntRect GetActiveRegion() const { return m_activeRegion; }
    // The object layer of a frame (main thread): quads, bodies and progress bars with the light
    // shader, then labels and thrown weapons, then attack orders, the combat selection, task
    // icons and brains' debug texts.
    void Draw(sf::RenderTarget& window, const sf::IntRect& view, float dayFraction, Camera* camera);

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

    // The root of "gomfile.txt".
    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // Room in the id tables for that many objects before they grow.
    void ReserveIds(std::size_t objects);

    // Declared first: the registry goes last, after everything that might still ask for it.
    std::map<int, boost::shared_ptr<VGO>> m_gameObjects;
    // The same entries by id for the look-ups, the game's most frequent call: the ordered map
    // keeps the id order of the tick and the save, the hash finds an id without walking a tree.
    std::unordered_map<int, const boost::shared_ptr<VGO>*> m_index;
    // And once more in id order as plain pointers, which the per-tick walks copy in one go:
    // walking the ordered map's nodes costs more than the updates of plain objects.
    std::vector<VGO*> m_walkOrder;
    // Which of them the per-tick walks visit; follows the registry.
    ObjectTicks m_ticks;
    // Which quads in view the next UpdateRegion redoes.
    QuadRefresh m_quadRefresh;

public:
    ObjVertex m_objVertex;   // quads of the objects that are not buildings, and progress bars
    BodyVertex m_bodyVertex; // the creatures' body-part quads
    TribeM m_tribeM;         // the player's tribe, never empty during a game
    FamilyM m_familyM;
    TribeData m_tribeData; // the new game's settings of the player's tribe
    CombatSelection m_combatSelection;
    std::list<ObjInfo> m_itemInfos;   // the item sheet's entries at the game's start
    std::list<ObjInfo> m_weaponInfos; // its weapons
    ObjectCatalogue m_catalogue;      // every kind of the six sheets and its category
    bool m_destroying = false;        // set while the game is torn down
    bool m_mapEnding = false;         // the whole world ends: objects leave no cell of its map
    bool m_loadingObjects = false;    // set while InitAfterLoad runs
    Spawner m_spawner;
    Messenger m_messenger;
    EnginePtrs m_enginePtrs;
    std::list<int> m_removeQueue; // first in, first out; no id twice
    sf::IntRect m_activeRegion;   // columns and rows in view: left, top, width, height

private:
    std::vector<std::function<void()>> m_requests; // from the main thread, behind gomMutex
    int m_loadedLastID = 0; // the loaded save's id counter, taken by InitAfterLoad
    std::optional<KindLoadMemo> m_kindLoadMemo; // while InitAfterLoad runs
    LockedList<int> m_animalIDs{GetMutex()};
    LockedList<boost::shared_ptr<VGO>> m_labelled{GetMutex()}; // no object twice
    LockedList<int> m_buildingIDs{GetMutex()};
    LockedList<boost::shared_ptr<VGO>> m_projectiles{GetMutex()};

    // After a load: objects and flight targets off the map move to the nearest map cell.
    void BringOntoMap(const std::vector<boost::shared_ptr<VGO>>& objects);
    // After a load: containers and their goods made to agree both ways, each repair logged.
    void MendContainment(const std::vector<boost::shared_ptr<VGO>>& objects);
    void BreakContainerCycles(const std::vector<boost::shared_ptr<VGO>>& objects);
    // A loaded registry: empty entries dropped, objects filed under their ids, ids and the
    // counter in range (refused with an "ERROR: " line and an exception otherwise).
    void CheckLoadedRegistry(int counter);

    // Every registered object, in id order, copied under the lock.
    std::vector<boost::shared_ptr<VGO>> AllObjects();
    // The registered object after the id in id order, or null. No object can end before the
    // removal pass, so the pointer holds for a tick's walk.
    VGO* NextInWalkOrder(int afterID);
};

// The class factory that serves a category, as the object manager applies it. A category
// without a class of its own logs an error and makes a plain Item.
boost::shared_ptr<VGO> CreateObjectOfCategory(int category, const ObjInitParams& params);
