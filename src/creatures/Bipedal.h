#pragma once

#include "creatures/Animal.h"
#include "creatures/DiseaseM.h"
#include "creatures/Thought.h"

#include <SFML/Graphics/Color.hpp>

#include <deque>
#include <string>
#include <vector>

class GenTribe;

// The abstract class of the two-legged creatures, a foreign tribe's (Homo) and the player's
// (Human). To a creature it adds a first name, cover and hair by sex and age, its diseases, a
// list of thoughts, two hands that hold objects, a body temperature that follows the felt heat
// of its cell, meals with their feelings, enemies by tribe relations and attacks with the
// weapon in hand. The subclasses give the tribe, the brain and the births.
//
// Logic thread, but for the thought list: the person window copies it on the main thread, so
// it is private behind thoughtMutex (Thought.h).
class Bipedal : public Animal {
public:
    // Animal's, and the disease module gets the creature and the managers.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // Animal's, the child or adult image, the sicknesses' data flags, then cover and hair. A
    // loaded hand naming no object is emptied.
    void Load() override;
    // Nothing: the body drawing shows two-legged creatures.
    void Draw(sf::RenderTarget& target) override;
    // Animal's tick, then the disease module's.
    bool Update() override;
    // After Animal's: a meal, with its feeling, food variety and effects.
    bool HandleMessage(const Telegram& telegram) override;
    // The first name alone.
    std::string GetName() const override { return m_firstName; }
    // The contents and what both hands hold.
    float GetContentsWeight() const override;
    // VGO's, then the body drawing again.
    void UpdateQuad() override;
    // Animal's frame with the creature's own build: offset and size by sex, age, seed and
    // weight.
    Animate GetAnimate() const override;
    // The contents, then the worn objects in the body's order, the right hand, the left hand.
    std::vector<int> GetContents() const override;
    // The first of GetContents whose group and name both equal the kind's.
    boost::shared_ptr<VGO> GetContentByInfo(const ObjInfo& info) const override;
    boost::shared_ptr<VGO> GetContentByCategory(ObjType::Type category) const override;
    boost::shared_ptr<VGO> GetContent(int id) const override;
    // An action: silent, may repeat.
    void Say(const std::string& text, const std::string& detail) override;
    // Animal's, the disease module's start, then a first name not borne by another person.
    void LoadStats(const ObjInitParams& params, const FamilyParams& family) override;
    // One eighth of the way towards 37, pushed by the felt heat and pulled down by exposure
    // and wetness.
    bool UpdateBodyTemperature() override;
    // Animal's faction test, and then only while the two tribes are hostile.
    bool IsEnemy(const boost::shared_ptr<Animal>& other) const override;
    // With the weapon in hand (thrown, shot or swung), or the fists; the cooldown first.
    bool Attack(const boost::shared_ptr<VGO>& target) override;
    bool IsInRange(const boost::shared_ptr<VGO>& target) override;
    int GetAttackRange() const override;
    void Announce(const std::string& text) override;
    void AddFeeling(const std::string& text, const std::string& detail) override;
    void AddNote(const std::string& text, const std::string& detail) override;
    void Alert(const std::string& text, const std::string& detail) override;
    // Only logs: foreign tribes have no births on the map.
    void GiveBirth() override;
    // Animal's; cover and hair again when the age changed since the last look.
    bool UpdateAge() override;

    // The tribe: empty when the creature has none.
    virtual boost::shared_ptr<GenTribe> GetTribe() const = 0;

    // Thoughts (BipedalThoughts.cpp).

    // Appends the thought unless a repeat of one of the three newest is not allowed; over 180
    // the oldest goes. The label shows after the lock is let go.
    virtual void AddThought(const std::string& text, const std::string& detail, bool showLabel,
                            bool allowRepeat, bool keepLabel, int kind);
    // A copy, oldest first (either thread).
    std::vector<Thought> GetThoughts() const;
    int GetThoughtSerial() const;

    // Looks by age and sex.

    void UpdateCover();
    void UpdateHair();
    // The tribe's tint on the sprite and its tattoo on the body; neither without a tribe.
    void ShowTribeLooks();
    // The sheet's "image"/"default" + kind, replaced by the key for the sex and age when that
    // has text.
    std::string GetAgeImage(const std::string& kind) const;
    // The tribe's colour (grey without a tribe), its saturation fading in the last fifth of
    // life.
    sf::Color GetHairColour() const;

    // Hands and carrying (BipedalHands.cpp).

    // Into the right hand when empty and whole, else the left; from its container or the own
    // cell.
    bool TakeInHand(int id);
    // A new object of the kind at the creature, taken in hand.
    virtual void CreateAndHold(const ObjInfo& info);
    // One of the kinds at an object-unit draw mod their number, taken in hand; no draw for an
    // empty list.
    void CreateOneOf(const std::vector<ObjInfo>& kinds);
    // A new clothing item of the kind, worn; an empty name is drawn among the type's entries.
    void CreateAndWear(const ObjInfo& info);
    // One of the clothing kinds for the body part, drawn as CreateOneOf does, worn.
    void CreateAndWear(BodyPart::Part part);
    // From the own cell, or from a home or pit there; empty when it failed.
    boost::shared_ptr<VGO> PickUp(const boost::shared_ptr<VGO>& object);
    // A held object at the cell, anything else the creature has on its own cell.
    bool DropObject(int id, int column, int row);
    // A held object into the creature's contents, the left hand looked at first.
    bool StoreHeldObject(const boost::shared_ptr<VGO>& object);
    // A held object into a building at most a step away; an unknown building gets it dropped.
    bool StoreInBuilding(int id, int buildingID);
    // The held object's name, or "Empty".
    std::string GetRightHandText() const;
    std::string GetLeftHandText() const;

    // Also the subclasses'.
    template <class Archive> void serialize(Archive& ar, unsigned);

    DiseaseM m_diseaseM;
    std::string m_firstName;

protected:
    // Animal's, then the disease module lets go of the creature.
    void LeaveWorld() override;

private:
    // The name drawn for a new creature: up to 20 tries for one no other person bears.
    std::string ChooseFirstName() const;
    bool IsNameTaken(const std::string& name, const std::vector<int>& ids) const;
    // A loaded list: the newest 180, and the serial at least the last thought's.
    void SetLoadedThoughts(std::vector<Thought> thoughts, int serial);
    std::string HandText(int id) const;

    std::deque<Thought> m_thoughts; // oldest first; behind thoughtMutex
    int m_thoughtSerial = 0;        // of the last thought; behind thoughtMutex
    float m_lookedAge = -1.f;       // the age cover and hair were looked up for; not saved
};

BOOST_CLASS_EXPORT_KEY(Bipedal)
