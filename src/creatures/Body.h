#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "creatures/BodyPart.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>
#include <utility>

class Animal;
class VGO;

// A creature's body: the injuries of its six parts, what its two hands hold, what it wears on
// each part, the clothing it may wear there, and its base defence. It keeps the creature's entry
// in the body drawing up to date: held and worn objects, tattoo, cover and hair are textures of
// the drawing's layers.
//
// Objects are named by id and looked up each time; an id whose object is gone is skipped. The
// body holds its creature, which owns it: RemoveFromWorld at the creature's removal breaks that
// cycle. Logic thread; the tribe panel's clothing toggles reach it through the object manager's
// request queue. The drawing takes its own lock.
class Body {
public:
    Body() = default;
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    void SetOwner(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs);
    // Only for a creature that never reached a world; RemoveFromWorld lets go otherwise.
    void ReleaseOwner() { m_owner.reset(); }
    // The drawing entry (shown for a Homo or Human on the open map), the part factors and the
    // base defence; at creation and after a load.
    void Init();
    // A new creature's wear choices (a tribe member's from the tribe's clothing choices, any
    // other's from the catalogue), and both hands empty.
    void LoadWearChoices();
    // At the creature's removal: drops what it wears and holds on its cell (and queues it for
    // removal when the creature is away from the map), removes the drawing entry and lets go of
    // the owner.
    void RemoveFromWorld();
    // One tick: the parts heal 48 times a day.
    void Update();

    // Hands; -1 is an empty hand.
    bool IsRightHandFull() const { return m_rightHand != -1; }
    bool IsLeftHandFull() const { return m_leftHand != -1; }
    bool IsInRightHand(int id) const { return m_rightHand != -1 && id == m_rightHand; }
    bool IsInLeftHand(int id) const { return m_leftHand != -1 && id == m_leftHand; }
    bool IsHeld(int id) const { return IsInRightHand(id) || IsInLeftHand(id); }
    // The hand takes the id (-1 empties it) and shows it; the caller moves the object.
    void SetRightHand(int id);
    void SetLeftHand(int id);
    // The object, if it exists, goes onto the cell; the hand is empty either way.
    void DropRightHand(sf::Vector2i cell);
    void DropLeftHand(sf::Vector2i cell);
    void DropAll(sf::Vector2i cell);
    // Drops the object at the owner's cell from whichever hands hold it.
    void DropHeldObject(int id);
    // Left-hand object first, right-hand second; empty for an empty hand or a vanished object.
    std::pair<boost::shared_ptr<VGO>, boost::shared_ptr<VGO>> GetHeldObjects() const;
    // The left hand's object when it has the category, else the right hand's, else none.
    boost::shared_ptr<VGO> GetHeldOfCategory(int category) const;
    // The held object of the kind (an empty name matches the whole group), right hand first.
    boost::shared_ptr<VGO> FindHeld(const std::string& type, const std::string& name) const;
    // The owner notes the use and sends the object the use telegram at once; false when the
    // object is gone.
    bool UseHeld(int id);
    // Layers 6 and 7 show the held objects' images, "Empty" for an empty hand; a vanished
    // object leaves its layer as it is. Also run for every body after a load.
    void SetHand();

    // Worn clothing; worn ids above 0 are objects, 0 or -1 nothing.
    // Puts the clothing on its part, out of any container and into the owner; what was worn
    // there goes onto the owner's cell. False, logged, for no object.
    bool Wear(const boost::shared_ptr<VGO>& object);
    // Records the object as worn on its part and shows it there.
    void PutOn(const boost::shared_ptr<VGO>& object);
    // Takes the object off every part it is worn on.
    void RemoveFromBodyWear(const boost::shared_ptr<VGO>& object);
    // What the part wears; empty when nothing is. Asking changes nothing.
    boost::shared_ptr<VGO> GetWornOnPart(BodyPart::Part part) const;
    // In part order.
    std::list<boost::shared_ptr<VGO>> GetWornObjects() const;
    // The worn object of the kind (an empty name matches the whole group), in part order.
    boost::shared_ptr<VGO> FindWorn(const std::string& type, const std::string& name) const;
    // Whether the object is worn on some part; reads only the ids, so also during a load.
    bool IsWorn(int id) const;
    // The sum of the worn objects' insulation.
    float GetClothingWarmth() const;
    // In part order, the parts with an entry that wears nothing.
    std::list<BodyPart::Part> GetFreeWearParts() const;
    // Drops everything worn and held on the owner's cell; the objects dropped. Worn entries of
    // vanished objects stay.
    std::list<boost::shared_ptr<VGO>> DropWornOnDeath();

    // Wear choices.
    void AddWearChoice(BodyPart::Part part, const ObjInfo& info);
    void RemoveWearChoice(BodyPart::Part part, const ObjInfo& info);
    bool HasWearChoice(BodyPart::Part part, const ObjInfo& info) const;
    // Some part of the default part list has the kind among its choices.
    bool IsWearChoice(const ObjInfo& info) const;

    // Drawing layers of the tattoo, the cover and the hair; the hair colour is darkened.
    void SetTattoo(const std::string& image, const sf::Color& colour);
    void SetCover(const std::string& image);
    void SetHair(const std::string& image, const sf::Color& colour);

    // Injuries. Asking about a part changes nothing: a part without a record is unhurt; the
    // writers make the record.
    // The part a hit strikes from a draw mod 6; any other index strikes the torso, with an alert.
    static BodyPart::Part HitLocation(int index);
    // A bruise or cut above 100 disables the part for good; a cut bleeds a fifth of the amount.
    void AddPartBruise(BodyPart::Part part, int amount);
    void AddPartCut(BodyPart::Part part, int amount);
    int GetPartBruise(BodyPart::Part part) const { return PartRecord(part).GetBruise(); }
    int GetPartCut(BodyPart::Part part) const { return PartRecord(part).GetCut(); }
    // A disabled hand takes no object.
    bool IsRightHandDisabled() const { return PartRecord(BodyPart::eRightHand).IsDisabled(); }
    bool IsLeftHandDisabled() const { return PartRecord(BodyPart::eLeftHand).IsDisabled(); }
    // The base defence plus the armour worn on the part. A hit makes the part a wear place (its
    // worn entry, 0), so it and the average run on the logic thread only: a panel shows a value
    // computed there.
    float GetDefense(BodyPart::Part part);
    // The mean defence of the part records, the running sum truncated to an int at each step.
    int GetAverageDefense();
    // The same without making the parts wear places: for windows that only look.
    int PeekAverageDefense() const;
    // What the part wears loses that much durability; nothing happens when nothing is worn.
    void WearDamage(BodyPart::Part part, int amount);
    // The sum of every part's bruise and cut.
    int GetTotalPain() const;
    // Some part is hurt and has no herbs left to speed its healing.
    bool NeedsTreatment() const;
    // An eaten item's "bodyRev", truncated, adds herbs to every part.
    void ApplyItemEffects(const ObjInfo& item);

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_baseDefense = 0.f; // "combat"/"def"; not saved, read again by Init
    std::map<BodyPart::Part, int> m_wornIds;
    std::map<BodyPart::Part, std::list<ObjInfo>> m_wearChoices;
    int m_leftHand = -1;
    int m_rightHand = -1;
    std::map<BodyPart::Part, BodyPart> m_parts;

private:
    // The drawing layer shows the image.
    void ShowOnLayer(int layer, const std::string& image);
    // The part's record, or an unhurt one when it has none.
    const BodyPart& PartRecord(BodyPart::Part part) const;
    // The base defence and the armor worn on the part.
    float WornDefense(BodyPart::Part part) const;
    // The hand's object goes onto the cell if it exists; the hand empties.
    void DropHand(int& hand, sf::Vector2i cell);
    // A loaded map key outside the drawing's layers is dropped with a log line.
    template <class Map> static void DropBadKeys(Map& map);

    EnginePtrs m_enginePtrs;           // not saved: handed over again after a load
    boost::shared_ptr<Animal> m_owner; // saved as the archive's reference to the creature
};
