#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/Graphics/Color.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>

// What every tribe has, the player's and the foreign ones: its name, its id from the tribes
// manager, the ids of its member creatures, its members' hair colour and its relations with the
// other tribes. Prosperity, looks and the changes of relations come with the tribe work. Logic
// thread; panels read names.
class VGO;

class GenTribe {
public:
    virtual ~GenTribe() = default;

    // After the pointers are handed over, new or loaded game: derived state is rebuilt here.
    virtual void Prepare() {}

    void SetPointers(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    std::string GetName() const { return m_name; }
    // A member creature joins; duplicates are not prevented. The list is one the frame walks
    // (through the player's tribe's member objects), so it is behind gomMutex.
    void AddMember(int creatureID);
    std::list<int> GetMembers() const;
    // Every entry of the id goes (a member died or left), under the same lock.
    void RemoveMember(int creatureID);
    bool IsMember(const boost::shared_ptr<VGO>& object) const;
    // The members' skin tint and the tattoo drawn on them, with its tint.
    sf::Color GetColour() const { return m_colour; }
    void SetColour(const sf::Color& colour) { m_colour = colour; }
    std::string GetTattoo() const { return m_tattoo; }
    void SetTattoo(const std::string& tattoo) { m_tattoo = tattoo; }
    sf::Color GetTattooColour() const { return m_tattooColour; }
    void SetTattooColour(const sf::Color& colour) { m_tattooColour = colour; }

    // The colour of the members' hair, before their age fades it.
    sf::Color GetHairColour() const { return m_hairColour; }
    void SetHairColour(const sf::Color& colour) { m_hairColour = colour; }
    // The relation with another tribe, 0 until one is set.
    float GetRelation(int tribeID) const;
    void SetRelation(int tribeID, float relation) { m_relations[tribeID] = relation; }
    // The relation with that tribe is at or above the tribes manager's hostility threshold.
    bool IsNotHostile(int tribeID) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    std::list<int> m_members; // creature ids, in the order they joined
    std::string m_name;
    int m_id = 0; // given by the tribes manager
    sf::Color m_hairColour = sf::Color(96, 64, 32);
    std::map<int, float> m_relations; // by tribe id
    sf::Color m_colour = sf::Color::Black;
    std::string m_tattoo; // the tattoo image's name; empty draws none
    sf::Color m_tattooColour = sf::Color::Black;
    EnginePtrs m_enginePtrs; // not saved
};
