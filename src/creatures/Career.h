#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>
#include <vector>

class Human;
class VGO;

namespace Profession {
// 2 has no display text: every adult member gets it at creation.
enum Type { eWarrior = 0, eShaman = 1, eCommon = 2 };
} // namespace Profession

// A tribe member's professions, the tool kinds it may keep, the tools it carries stowed (its
// toolbox) and a shaman's sense of coming rain. Each Human owns one; it holds its member until
// Release breaks that cycle at the member's removal.
//
// Logic thread, and it takes no lock: the panels' profession, flag and tool changes reach it
// through the object manager's request queue.
class Career {
public:
    // Keeps the member and the world's pointers (again after a load).
    void InitPtrs(const boost::shared_ptr<Human>& owner, const EnginePtrs& ptrs);
    // A new member: the tribe's equipment choices become its allowed tools, Warrior skill 5,
    // not initiated.
    void Init();
    // Each tick: drops one stowed tool of a kind no longer allowed; a shaman senses rain.
    void Update();
    // The member's removal: every stowed tool onto its cell, then the member is let go.
    void Release();
    // Lets the member go without touching its tools (a game torn down, an away member).
    void ReleaseOwner() { m_owner.reset(); }

    // Each profession at most once.
    void AddProfession(Profession::Type profession);
    bool HasProfession(Profession::Type profession) const;
    void RemoveProfession(Profession::Type profession);
    // Initiated: may be made a shaman.
    void SetFlag(bool initiated) { m_initiated = initiated; }
    bool GetFlag() const { return m_initiated; }

    // The allowed tool kinds, each once: AddTool skips a kind already allowed (a founder's kit
    // repeats the tribe's equipment choices), RemoveTool takes every equal entry.
    std::list<ObjInfo>& GetToolList() { return m_allowedTools; }
    void AddTool(const ObjInfo& info);
    void RemoveTool(const ObjInfo& info) { m_allowedTools.remove(info); }
    bool HasTool(const ObjInfo& info) const;

    void AddToToolbox(int id) { m_toolbox.push_back(id); }
    // Every occurrence, the rest kept in order.
    void RemoveFromToolbox(int id);
    std::vector<int> GetToolbox() const { return m_toolbox; }
    // The allowed kinds no existing toolbox object is of.
    std::list<ObjInfo> GetMissingTools();
    // Held or worn first, then the toolbox; empty when none.
    boost::shared_ptr<VGO> FindOwnedObject(const ObjInfo& info);
    // "O" when owned, else "L".
    std::string GetOwnedLetter(const ObjInfo& info);
    // The best value of the ability over the hands and the toolbox weapons; 1.0 for no ability.
    float GetToolModifier(const std::string& ability);
    // Best value per ability of the held weapons, and of those and the toolbox weapons.
    std::map<std::string, float> GetHeldToolAbilities();
    std::map<std::string, float> GetToolAbilities();
    int GetRainCountdown() const { return m_rainCountdown; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The object of the id when it exists and is a weapon; empty otherwise.
    boost::shared_ptr<VGO> GetWeapon(int id);
    float GetWeaponValue(int id, const std::string& ability);
    // Each ability's greater value; a new entry starts at 0.
    static void MergeBestValues(const std::map<std::string, float>& source,
                                std::map<std::string, float>& target);
    void SenseRain();
    void FixUpAfterLoad();

    std::list<int> m_professions; // Profession::Type values
    bool m_initiated = false;
    int m_rainCountdown = 0; // may run below 0
    std::vector<int> m_toolbox;
    std::list<ObjInfo> m_allowedTools;
    std::map<int, int> m_skills; // by profession; saved, read by nobody yet
    boost::shared_ptr<Human> m_owner;
    EnginePtrs m_enginePtrs;
};
