#pragma once

#include "core/IntRange.h"

#include <list>
#include <string>

// One part of a creature's body and its injuries: bruise and cut levels, the extra healing steps
// that eaten remedies left, and whether the part is disabled for good. A plain value, copied in
// and out of the body's map.
//
// The same numbers index the layers of a creature's body drawing: the first six are the parts
// themselves, the rest carry held objects, tattoo, cover and hair.
class BodyPart {
public:
    // Stored as ints in saves and map keys: never renumber. Any int is a value, so that a
    // damaged save's key reads as itself and can be refused.
    enum Part : int {
        eHead = 0,
        eTorso = 1,
        eRightHand = 2,
        eLeftHand = 3,
        eRightLeg = 4,
        eLeftLeg = 5,
        eRightHeld = 6,
        eLeftHeld = 7,
        eTattoo = 8,
        eCover = 9,
        eHair = 10,
    };
    static constexpr int kLayerCount = 11; // drawing layers 0..10

    // The part a two-legged name stands for, matched exactly. Anything else, four-legged names
    // and "" included, is worn on the torso, with an alert.
    static Part PartFromName(const std::string& name);
    // The display name of a body part (0..5); the paw names for a four-legged creature. Any
    // other value is logged and named "".
    static std::string PartName(Part part, bool fourLegged);
    // Head, Torso, Right Leg, Right Hand, Left Leg, Left Hand, then the tattoo, cover and hair
    // layers: the order of every loop over the parts that can carry clothing.
    static std::list<Part> DefaultPartList();

    int GetBruise() const { return m_bruise; }
    int GetCut() const { return m_cut; }
    float GetFactor() const { return m_factor; }
    int GetHerbs() const { return m_herbs; }
    bool IsDisabled() const { return m_partDisabled; }
    void AddBruise(int n) { m_bruise = AddWithinInt(m_bruise, n); }
    void AddCut(int n) { m_cut = AddWithinInt(m_cut, n); }
    void AddHerbs(int n) { m_herbs += n; }
    void SetFactor(float factor) { m_factor = factor; }
    void SetDisabled(bool disabled) { m_partDisabled = disabled; }

    // One healing step: bruise and cut each one less, and one less again while herbs last (a
    // herb is spent even on an unhurt part); a disabled part never changes.
    void Heal();

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_bruise = 0;
    int m_cut = 0;
    float m_factor = 0.f; // set by the body; saved, read by nothing
    int m_herbs = 0;
    bool m_partDisabled = false;
};
