#pragma once

#include "core/Archive.h"
#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "core/Telegram.h"
#include "objects/core/VGOSprite.h"
#include "shell/EnginePtrs.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class LocalMap;

// The root of every map object. Objects live in the object manager behind shared pointers under
// their id; everything else holds the id and asks.
class VGO {
public:
    VGO() = default;
    virtual ~VGO() = default;

    // The object's map cell (column, row): its own, or its outermost container's while it is
    // contained.
    virtual sf::Vector2i GetPos() const;
    // Takes the cell; one off the map is logged and taken all the same.
    virtual void SetObjPos(int column, int row);
    // The entry name, then the group.
    virtual std::string GetName() const;
    // Name, id and cell, for log lines.
    std::string GetPosText() const;
    // Leaves the old cell's object list and joins the new one's.
    void PlaceOnCell(int oldColumn, int oldRow, int newColumn, int newRow);

    bool IsReserved() const { return m_reservedTaskID > 0; }
    int GetReservedTaskID() const { return m_reservedTaskID; }
    // A task's id reserves the object, -1 releases it. Reserving what is already reserved is
    // logged (two tasks would share it) and the new id wins.
    void SetReservedForTaskID(int taskID);
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    // Not reserved, not dead or out of use, not locked.
    bool IsFree() const { return !IsReserved() && !m_isDead && !m_locked; }
    bool IsDead() const { return m_isDead; }
    void SetDead(bool dead) { m_isDead = dead; }
    ObjInfo GetObjInfo() const { return ObjInfo(m_group, m_name); }
    // An empty name matches every entry of the group, an empty type every group with that entry.
    static bool MatchesInfo(const std::string& type, const std::string& name,
                            const boost::shared_ptr<VGO>& object);

    // Keeps the object's copy of the world-manager pointers.
    virtual void InitPtrs(const EnginePtrs& ptrs);
    // Per-tick work, which first delivers the telegrams that have come due. False only when the
    // object died during the call.
    virtual bool Update();
    // The object's reaction to a telegram; true when it handled it. The relay ignores the result.
    virtual bool HandleMessage(const Telegram& telegram);

    // A copy of the contained ids, in the order added.
    virtual std::vector<int> GetContents() const { return m_contents; }
    // The registered contents of category Edible, in the order added.
    std::vector<boost::shared_ptr<VGO>> GetEdibleContents() const;
    LocalMap* GetLocalMap() const { return m_enginePtrs.m_localMap; }
    // The tile corner of the object's cell.
    sf::Vector2f GetPixelPos() const;
    // The object's own looping sound, louder the nearer it is to the middle of the view (silent
    // beyond 1000 pixels); nothing without one.
    void PlayAmbient();
    // A world sound played once from the object, louder the nearer it is to the middle of the
    // view (silent beyond 1000 pixels); nothing for an empty name.
    void PlaySound(const std::string& name);
    // A quiet one, heard only zoomed in (zoom below 1) and within 500 pixels, at most 25.
    void PlaySoundZoomed(const std::string& name);

    template <class Archive> void serialize(Archive& ar, unsigned version);

    int m_id = 0;
    float m_volume = 0.f;
    ObjType::Type m_category = ObjType::eUndefined;
    std::string m_group;      // the object's group in its data sheet (the type of its ObjInfo)
    std::string m_name;       // its entry in the group
    int m_reservedTaskID = 0; // task reserving the object; reserved above 0
    bool m_locked = false;    // in use by a creature (eating)
    bool m_isDead = false;    // dead or out of use (forbidden)
    sf::Vector2i m_pos;
    int m_containerID = -1; // the containing object; contained above 0
    std::vector<int> m_contents;
    float m_moveCost = 0.f;          // added to its cell's move cost
    float m_moveSpeed = 0.f;         // added to its cell's move speed
    VGOSprite m_sprite;
    std::string m_ambientSound;      // "sound/ambient"; not saved
    EnginePtrs m_enginePtrs;         // not saved: given again after a load
    boost::shared_ptr<VGO> m_ownPtr; // keeps the object alive until it is removed
};

BOOST_CLASS_EXPORT_KEY(VGO)
