#pragma once

#include "core/EnginePtrs.h"
#include "tribes/Histogram.h"

#include <SFML/Graphics/Color.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>

class GOM;
class LocalMap;
class VGO;

// What every tribe has, the player's and the foreign ones: its name and id from the tribes
// manager, the ids of its member creatures, its looks, its prosperity with the prosperity and
// population histories, and its relations with the other tribes (one direction: this tribe's
// value for the other).
//
// Threads: the logic thread changes a tribe; panels read it. Prosperity, histories and relations
// sit behind the tribes lock (TribeM::GetMutex), which every operation here takes; readers of a
// history's points hold a TribeM::Guard while they read. The member list is changed under the
// tribes lock and then gomMutex, and read under gomMutex alone, as the frame copies it while
// holding gomMutex. Name, id and looks are set while no logic thread runs (creation, a load).
class GenTribe {
public:
    virtual ~GenTribe() = default;

    // After the pointers are handed over, new or loaded game: derived state is rebuilt here.
    virtual void Prepare() {}
    // A new tribe's name; prosperity 0. Derived tribes generate themselves after this.
    virtual void Init(const std::string& name);
    // Every unpaused world tick.
    virtual void Update(GOM* /*gom*/, LocalMap* /*map*/) {}
    // The number of member ids; a foreign tribe counts its people off the map too.
    virtual int GetPopulation() const;
    // Each kind of tribe's periodic work, run from its Update.
    virtual void PeriodicUpdate() {}

    void SetPointers(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    std::string GetName() const { return m_name; }

    // A member creature joins; duplicates are not prevented.
    void AddMember(int creatureID);
    // Every entry of the id goes (a member died or left).
    void RemoveMember(int creatureID);
    std::list<int> GetMembers() const;
    bool IsMember(const boost::shared_ptr<VGO>& object) const;
    // One object-unit draw, made also for an empty tribe, which gives 0.
    int GetRandomMember() const;

    // The members' skin tint, tattoo image and tint, and hair colour before age fades it.
    sf::Color GetColour() const { return m_colour; }
    void SetColour(const sf::Color& colour) { m_colour = colour; }
    std::string GetTattoo() const { return m_tattoo; }
    // The tattoo is no longer free for other tribes.
    void SetTattoo(const std::string& tattoo);
    sf::Color GetTattooColour() const { return m_tattooColour; }
    void SetTattooColour(const sf::Color& colour) { m_tattooColour = colour; }
    sf::Color GetHairColour() const { return m_hairColour; }
    void SetHairColour(const sf::Color& colour);

    int GetProsperity() const;
    void SetProsperity(int prosperity);
    void AddProsperity(int amount);
    // A point of (day and fraction, value) in the history.
    void RecordProsperity();
    void RecordPopulation();
    // Read the points under a TribeM::Guard.
    Histogram* GetProsperityHistory() { return &m_prosperityHistory; }
    Histogram* GetPopulationHistory() { return &m_populationHistory; }

    // An entry of 0 for every foreign tribe (a foreign tribe's own id included).
    void InitRelations();
    // Every read inserts an entry of 0 for a tribe never seen, which is then saved.
    float GetRelation(int tribeID);
    // At or above the tribes manager's hostility threshold.
    bool IsNotHostile(int tribeID);
    // 0 friendly (at or above minus the threshold), 2 hostile (at or below it), else 1.
    int GetRelationLevel(int tribeID);
    // Capped at 200 above; no lower bound.
    void ChangeRelation(int tribeID, float delta);

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    // The game day with its fraction, the time of a history point.
    float HistoryTime() const;
    // A loaded relation that is not a number becomes 0, logged.
    void FixUpRelationsAfterLoad();

    std::list<int> m_members; // creature ids, in the order they joined
    std::string m_name;
    EnginePtrs m_enginePtrs; // not saved

private:
    float& Relation(int tribeID);
    float GetHostilityThreshold() const;

    Histogram m_populationHistory;
    int m_id = 0; // given by the tribes manager
    sf::Color m_colour = sf::Color::Black;
    std::string m_tattoo; // the tattoo image's name; empty draws none
    sf::Color m_tattooColour = sf::Color::Black;
    sf::Color m_hairColour = sf::Color::Black;
    int m_prosperity = 0;
    Histogram m_prosperityHistory;
    std::map<int, float> m_relations; // by tribe id
};
