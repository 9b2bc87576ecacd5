#pragma once

#include "core/Archive.h"
#include "core/ObjInfo.h"
#include "tribes/GenTribe.h"
#include "tribes/Species.h"
#include "tribes/TribeDiscoverData.h"

#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

class UserTribe;

// A foreign tribe, living off the map as counters: its people, a prosperity that follows them
// hour by hour, the player's knowledge of it (grown by its three discoveries, revealing its name
// and, at thresholds, relation types) and the relation modifiers that move its relation with the
// player's tribe every hour. Its members are on the map only while they visit or raid.
//
// Threads: the logic thread; panels read under a TribeM::Guard. Every operation takes the tribes
// lock; the HUD, events and object creation come after its release.
class HomoTribe : public GenTribe {
public:
    // Generates the tribe (its id is already set): looks, prosperity, people, hour phase and
    // discoveries, drawn in that order.
    void Init(const std::string& name) override;
    // The hourly prosperity and population step.
    void Update(GOM* gom, LocalMap* map) override;
    int GetPopulation() const override;
    void PeriodicUpdate() override;

    float GetKnowledge() const;
    void AddKnowledge(float amount);
    // A member's death passes -1; the people never go below 0.
    void AddPopulation(int n);
    // The name from a knowledge of 0.25, "Unknown" below.
    std::string GetKnownName() const;
    bool IsWellKnown() const;
    // The kind of creature that visits and raids.
    ObjInfo GetSpecies() const;
    std::string GetSpeciesDescription() const;
    void SetSpecies(const Species& species);
    std::vector<TribeDiscoverData> GetDiscoveries() const;
    std::vector<TribeDiscoverData> GetRelationModifiers() const;
    // The tribe's phase within the game hour.
    int GetHourOffset() const;
    // The daily relation terms of skin and hair likeness with the player's tribe.
    float GetColourSimilarity() const;
    float GetHairSimilarity() const;

    // The hourly knowledge step (once diplomacy is unlocked), then the thresholds.
    void GainKnowledge(float periodsPerDay);
    // Reveals at most one relation type per call.
    void CheckKnowledgeThresholds();
    // Reveals one relation type not yet held (20 tries) and tells the player in any case.
    void DiscoverRelation();
    void AddRelationModifier(const std::string& type, float value);
    // A weight of 1 or 2 whose sign leans against the modifiers' present balance.
    void AddRandomRelationModifier(const std::string& type);
    // The hourly relation step, both ways, from a knowledge of 1 on.
    void DriftRelations(float periodsPerDay);
    // A raiding party of `count` armed members at one cell of the map's top or bottom edge, and
    // the player's notice (alone for a count of 0 or less).
    void LaunchRaid(int count);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The tribes lock is held by the callers of these.
    void ChooseDiscoveries();
    void AddRandomRelationModifierLocked(const std::string& type);
    void AddRelationModifierLocked(const std::string& type, float value);
    // Reveals a relation type; returns whether one threshold was reached.
    bool PassThreshold();
    void DiscoverRelationLocked();
    // Changes the relation both ways, when the amount is not 0.
    void DriftBothWays(UserTribe& player, float amount);
    // The HUD and event work of a revealed relation, after the lock is released.
    void TellDiscoveredRelation();
    void SetDiplomacyAlert() const;
    // The tribe's own hair colours of "data/localmap.xml".
    std::vector<sf::Color> ReadHairColours() const;
    std::string ReadRelationText(const std::string& type, const std::string& what) const;
    UserTribe& Player() const;
    // The raiders, made without the tribes lock.
    void CreateRaiders(int count, const sf::Vector2i& cell);
    // A loaded tribe's counters made sound.
    void FixUpAfterLoad();

    int m_population = 0; // never below 0
    float m_knowledge = 0.f;
    std::vector<TribeDiscoverData> m_discoveries;
    std::vector<float> m_knowledgeThresholds; // still to reach, in order
    std::vector<TribeDiscoverData> m_relationModifiers;
    Species m_species;
    int m_hourOffset = 0; // a draw of 1..120000
};

BOOST_CLASS_EXPORT_KEY(HomoTribe)
