#pragma once

#include "core/Archive.h"
#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "core/Telegram.h"
#include "creatures/AttackPower.h"
#include "objects/core/KindLoadValues.h"
#include "objects/core/ObjInitParams.h"
#include "objects/core/ObjectStatus.h"
#include "objects/core/VGOSprite.h"
#include "render/Animate.h"
#include "render/ObjLabel.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class RenderTarget;
}
namespace tinyxml2 {
class XMLDocument;
}
class Camera;
class News;
class Task;

// The root of every map object: its kind in the data sheets, its cell, what holds it and what it
// holds, its numbers from the sheet, its reservation by a task, its sprite, label, progress bar
// and animation queue, and a shared pointer to itself that keeps it alive until it is removed.
//
// Objects live in the object manager behind shared pointers under their id; everything else
// holds the id and asks. Everything that changes an object runs on the logic thread; the main
// thread draws objects and asks for their animation frames, so only the animation queue (behind
// animQueueMutex) and the sprite's dying flag are locked.
class VGO {
public:
    VGO();
    VGO(const VGO&) = delete;
    VGO& operator=(const VGO&) = delete;

    // The object interface, in slot order.

    // First set-up of a new object from its sheet entry (a loaded object skips it).
    virtual void LoadVGO(const ObjInitParams& params);
    // Keeps the manager pointers and hands them, with m_ownPtr, to the sprite. Each class also
    // chooses its sheet here.
    virtual void InitPtrs(const EnginePtrs& ptrs);
    // What saves do not keep, read again at creation and after every load.
    virtual void Load();
    virtual void RefreshBody() {}
    virtual bool CanMoveTo(int fromColumn, int fromRow, int toColumn, int toRow);
    virtual ~VGO();
    virtual void Draw(sf::RenderTarget& target);
    // Per-tick work, which first delivers the telegrams that have come due. False only when the
    // object died during the call.
    virtual bool Update();
    virtual bool Repair();
    // Leaves the world (RemoveFromWorld, the class's own clean-up) and clears m_ownPtr. Every
    // class of the game has its own; VGO's does the common part, so that a bare VGO (the tests
    // and benchmarks of other parts build them) can still be removed.
    virtual void Remove();
    // The object's reaction to a telegram; true when it handled it.
    virtual bool HandleMessage(const Telegram& telegram);
    virtual bool IsInBuilding() const { return false; }
    // The entry name, then the group.
    virtual std::string GetName() const;
    virtual int GetFlammable() const { return m_flammable; }
    // The weight of the registered contents, one level deep.
    virtual float GetContentsWeight() const;
    virtual bool IsPlayerTribe() const { return false; }
    // Takes the cell; one off the map is logged and taken all the same.
    virtual void SetObjPos(int column, int row);
    // Puts the sprite at the point and the label 40 pixels to its right.
    virtual void SetScreenPos(sf::Vector2f point);
    virtual sf::Vector2f GetTilePos(float dx, float dy) const;
    virtual sf::Vector2f GetTileCentre(float dx, float dy) const;
    // Refreshes the object's quad from its sprite, frame and cell.
    virtual void UpdateQuad();
    virtual int GetVariant() const { return 0; }
    // The frame to draw now: the container's for a contained object, else the front of the
    // queue, else a still frame at the tile corner.
    virtual Animate GetAnimate() const;
    // Appends the id (twice if asked twice) and makes this object its container.
    virtual void AddContent(int id);
    // Takes out the first occurrence of the id; the object is no longer contained.
    virtual void RemoveContent(int id);
    virtual std::vector<int> GetContents() const { return m_contents; }
    virtual boost::shared_ptr<VGO> GetContentByInfo(const ObjInfo& info) const;
    virtual boost::shared_ptr<VGO> GetContentByCategory(ObjType::Type category) const;
    virtual boost::shared_ptr<VGO> GetContent(int id) const;
    virtual bool Decay();
    virtual bool IsGatherable() const;
    virtual std::list<int> Gather();
    virtual void LoadGatherBase();
    virtual bool RollDodge() { return false; }
    virtual std::string GetDodgeText() const { return ""; }
    virtual void Say(const std::string& /*text*/, const std::string& /*detail*/) {}
    virtual std::string ReceiveAttack(const AttackPower& /*attack*/) { return ""; }
    virtual float GetRewardMod(int /*rewardType*/) const { return 0.f; }

    // When Update has work, so that the manager visits the object only then: every tick, or
    // (everyTick false) only on the ticks of the day fractions it tests with IsPeriod, while
    // frames are queued and when a telegram may be due. A class whose Update does anything else
    // keeps everyTick, which every class has unless it says otherwise.
    struct TickNeeds {
        bool everyTick = true;
        std::vector<int> dayFractions;
    };
    virtual TickNeeds GetTickNeeds() const;
    // The needs of VGO::Update alone, for classes that add nothing to it.
    static TickNeeds PeriodicTickNeeds();

    // Statuses, condition and gathering.

    bool HasStatus(ObjectStatus::Type status) const;
    // Appends the status unless the object has it.
    void AddStatus(ObjectStatus::Type status);
    // Removes every occurrence.
    void RemoveStatus(ObjectStatus::Type status);
    // Marks the object dead and starts the sprite's death animation of the kind (0 none, 1 fall
    // over, 2 sink). True, changing nothing, when it was dying already. Dying does not remove it.
    bool Die(int deathKind);
    // Counts the extractions left; the last one kills the object (a plant no longer gives its
    // fertility back to the ground).
    void ChangeExtractAvailable(int n);
    int GetExtractAvailable() const { return m_extractAvailable; }
    void AddDurability(float x) { m_durability += x; }
    // The entry has a "gather/material" list.
    bool HasGatherMaterials() const;
    // The gather base raised by the player's tribe's "TRAITGATHER" value.
    float GetGatherChance() const;
    // Adds to the gather base, kept to [0, 100].
    void AddGatherBase(float x);
    // The attempts the gather base allows before it reaches 0.
    int CountGatherAttempts() const;

    // Set-up.

    // A number of the object's sheet entry, falling back to its group; 0 when missing.
    float ReadStat(const std::string& section, const std::string& key) const;
    // The same as an int held to [low, high], with the data reader's line when it is not there.
    int ReadStatInt(const std::string& section, const std::string& key, int low, int high) const;
    // The number held to [low, high] (NaN to low), with the data reader's line when it is not.
    float ReadStatIn(const std::string& section, const std::string& key, float low,
                     float high) const;
    // The values of the object's kind that Load reads from its sheet.
    KindLoadValues ReadKindLoadValues() const;

    // Position and cells.

    // The object's cell, or its outermost container's while it is contained.
    sf::Vector2i GetPos() const;
    void ChangePos(int dx, int dy);
    // The top-left pixel of the tile of GetPos.
    sf::Vector2f GetPixelPos() const;
    // The box the UI hit-tests: the tile of the current frame, moved by its offset.
    sf::FloatRect GetDrawRect() const;
    bool IsOnMapEdge() const;
    // Hex steps to the other object's cell; 10000 when it is not registered.
    int StepsTo(int id) const;
    // A contained object whose container already let it go comes to lie on the cell.
    void DropContentAt(int column, int row);
    // Leaves the old cell's object list and joins the new one's.
    void PlaceOnCell(int oldColumn, int oldRow, int newColumn, int newRow);

    // Containment.

    void SetContainerID(int id);
    // The container id alone, without the quad refresh.
    void StoreContainerID(int id);
    bool IsInContainer() const { return m_containerID > 0; }
    // The container id and cell as one consistent pair, for the main thread's reads.
    std::pair<int, sf::Vector2i> ReadPlacement() const;
    int GetContainerID() const { return m_containerID; }
    std::vector<boost::shared_ptr<VGO>> GetEdibleContents() const;

    // Matching and search.

    // An empty name matches every entry of the group, an empty type every group with that entry;
    // both empty match nothing that has a group and a name.
    static bool MatchesInfo(const std::string& type, const std::string& name,
                            const boost::shared_ptr<VGO>& object);
    static bool MatchesInfo(const std::string& type, const std::string& name, const VGO& object);
    static bool MatchesObjInfo(const ObjInfo& info, const boost::shared_ptr<VGO>& object);
    // The nearest matching object within the hex radius, never this one; ties go to the later
    // id in the area's order.
    boost::shared_ptr<VGO> FindNearestByInfo(const ObjInfo& info, int radius) const;

    // Removal: the part every Remove shares. Quads off, contents dropped on the cell, off its
    // cell or out of its container, off the tasks, the labels and the telegrams, and the
    // sprite lets go of the object.
    void RemoveFromWorld();
    // Reports a removed object that others still hold on to.
    void CheckOwnPtr() const;

    // Presentation (VGOPresentation.cpp, but for the animation queue).

    // What the quad shows changed (the sprite, the frame, the cell, the container): the view's
    // next refresh redoes the quad if the object is in view then (GOM::UpdateRegion). Either
    // thread; cheap while a note waits.
    void NoteQuadChange();
    // For the object manager: whether a note was waiting, which it takes; and the note set,
    // true when none was waiting.
    bool TakeQuadNote() { return m_quadNoted.exchange(false); }
    bool MarkQuadNoted() { return !m_quadNoted.exchange(true); }

    bool IsAnimateQueueEmpty() const { return !IsAnimating(); }
    // Frames are queued; read without the queue's lock (logic thread).
    bool IsAnimating() const { return m_animating.load(std::memory_order_relaxed); }
    // A copy of the queued frames, front first.
    std::list<Animate> GetAnimateQueue() const;
    void ClearAnimateQueue();
    // Pushes a frame at an index (0 = front): an existing frame there absorbs it (see
    // PushAnimateInto), past the end it is appended.
    void PushAnimate(const Animate& record, int index);
    // Shows the text beside the object for 180 ticks, or until replaced when pinned. The text
    // already shown changes nothing, so its count is not restarted.
    void SetLabel(const std::string& text, bool pinned);
    // Counts the label down once a tick; false when it has just run out (the manager then
    // drops the object from its labelled list).
    bool TickLabel();
    // Main thread, under the manager's lock: the label while it is being counted.
    void DrawLabel(sf::RenderTarget& target);
    // A bar over the object drawn with the texture; an unknown texture is logged and used all
    // the same.
    void SetProgressBar(const std::string& texture);
    // 0..100.
    void SetProgress(float value);
    float GetProgressFraction() const { return m_progress / 100.f; }
    void ClearProgress();
    // Shows the progress bar again after a load.
    void RestoreProgressBar();
    // The object's own looping sound, louder the nearer it is to the middle of the view (silent
    // beyond 1000 pixels); nothing without one.
    void PlayAmbient();
    // A world sound played once from the object, louder the nearer it is to the middle of the
    // view (silent beyond 1000 pixels); nothing for an empty name.
    void PlaySound(const std::string& name);
    // A quiet one, heard only zoomed in (zoom below 1) and within 500 pixels, at most 25.
    void PlaySoundZoomed(const std::string& name);
    // A popup notification of the HUD's news panel, and the early close of the popup with the
    // key.
    void ShowNotification(const News& news);
    void AddNews(const std::string& key);

    // Texts, periods and the rest.

    std::string GetPosText() const;
    // n times a game day, at the object's own phase.
    bool IsPeriod(int n) const;
    int GetRandSeed() const { return m_randSeed; }
    void SetRandSeed(int seed);
    // Every n ticks, at the object's own phase.
    bool IsPeriod2(int n) const;
    std::vector<boost::shared_ptr<VGO>> CreateFromList(const std::vector<int>& materials,
                                                       const std::vector<ObjInfo>& products,
                                                       int searchColumn, int searchRow, int column,
                                                       int row,
                                                       const boost::shared_ptr<Task>& task);

    bool IsReserved() const { return m_reservedTaskID > 0; }
    // Not reserved, not dead or out of use, not locked.
    bool IsFree() const { return !IsReserved() && !m_isDead && !m_locked; }
    bool IsDead() const { return m_isDead; }
    void SetDead(bool dead) { m_isDead = dead; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    int GetReservedTaskID() const { return m_reservedTaskID; }
    // A task's id reserves the object, -1 releases it. Reserving what is already reserved is
    // logged (two tasks would share it) and the new id wins.
    void SetReservedForTaskID(int taskID);
    float GetVolume() const { return m_volume; }
    int GetValue() const { return m_value; }
    float GetWeight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }
    float GetGatherBase() const { return m_gatherBase; }
    ObjInfo GetObjInfo() const { return ObjInfo(m_group, m_name); }
    boost::shared_ptr<VGO> GetOwnPtr() const { return m_ownPtr; }
    GOM* GetGOM() const { return m_enginePtrs.m_gom; }
    LocalMap* GetLocalMap() const { return m_enginePtrs.m_localMap; }
    ArtManager* GetArtManager() const { return m_enginePtrs.m_artManager; }
    TaskManager* GetTaskManager() const { return m_enginePtrs.m_taskManager; }
    EventsM* GetEventsM() const { return m_enginePtrs.m_eventsM; }

    template <class Archive> void serialize(Archive& ar, unsigned version);

    int m_id = 0;
    int m_value = 0;
    float m_volume = 0.f;
    ObjType::Type m_category = ObjType::eUndefined;
    std::string m_group; // the object's group in its data sheet (the type of its ObjInfo)
    std::string m_name;  // its entry in the group
    // The task reserving the object: reserved above 0, -1 after set-up. Designations write it
    // on the main thread while the tick reads it.
    std::atomic<int> m_reservedTaskID{0};
    bool m_locked = false; // in use by a creature (eating)
    bool m_indestructible = false;
    bool m_isDead = false; // dead or out of use (forbidden)
    int m_flammable = 0;   // fuel it gives a fire; 0 does not burn
    float m_weight = 0.f;
    sf::Vector2i m_pos;          // kept, but not used, while contained
    int m_containerID = -1;      // the containing object; contained above 0
    std::vector<int> m_contents; // insertion order; a load keeps each id once
    std::list<ObjectStatus::Type> m_status;
    float m_durability = 0.f;
    float m_decayBacteria = 0.f;
    float m_decayWater = 0.f;
    float m_lastDecay = 0.f;
    int m_labelTicks = 0;
    std::string m_labelText;
    // Made when the object first shows a label (SetLabel, or a loaded one counting): few ever do.
    std::unique_ptr<ObjLabel> m_label;
    bool m_labelPinned = false;
    float m_progress = -1.f; // -1 without a bar
    std::string m_progressTexture;
    float m_moveCost = 0.f;                         // added to its cell's move cost
    float m_moveSpeed = 0.f;                        // added to its cell's move speed
    const tinyxml2::XMLDocument* m_sheet = nullptr; // chosen by the class's InitPtrs
    VGOSprite m_sprite;
    std::string m_ambientSound;
    float m_gatherBase = 0.f;
    int m_extractAvailable = 0;
    EnginePtrs m_enginePtrs;         // not saved: given again after a load
    boost::shared_ptr<VGO> m_ownPtr; // keeps the object alive until it is removed

protected:
    // Lists a freshly loaded object on its cell; an off-map cell is logged and skipped.
    void AddToCell();
    // How far the object is drawn from the middle of the view, in pixels.
    float PixelsFromViewCentre(const Camera& camera) const;

private:
    int m_randSeed = 0;             // 1..120000; phase of the periodic work
    std::list<Animate> m_animQueue; // front first; behind animQueueMutex
    // The animation queue holds frames; written under animQueueMutex with the queue.
    std::atomic<bool> m_animating{false};
    std::atomic<bool> m_quadNoted{false}; // a quad change waits for the view's refresh

    // Steps 3 and 4 of the tick: wetness every 56 ticks, and the hourly decay and statuses.
    // False when the object died of decay.
    bool UpdateWetness();
    bool UpdateHourly();
    // A burnt object on an altar may be a sacrifice an objective asks for.
    void CheckSacrifice();
    // The label, made and dressed in the art's font and background if it is not there yet.
    ObjLabel& Label();
};

// The alpha a cell's water gives the quads of the objects on it: 127 over deep water, 192 over
// any other, 255 (the sprite's own) on dry land or off the map.
std::uint8_t WaterAlphaAt(const LocalMap& map, int column, int row);

BOOST_CLASS_EXPORT_KEY(VGO)
