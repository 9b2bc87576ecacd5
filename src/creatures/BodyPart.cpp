/*
 * Translates between part numbers and display names, fixes the order in which parts are walked,
 * and heals and saves one part's injuries. An unknown name or number is logged and given a
 * fallback instead of failing. Healing touches only the part's own numbers, so its pace is set by
 * how often the caller calls it.
 */
#include "creatures/BodyPart.h"

#include "core/Archive.h"
#include "core/Log.h"

#include <utility>

BodyPart::Part BodyPart::PartFromName(const std::string& name)
{
    static const std::pair<const char*, Part> names[] = {
        {"Head", eHead},          {"Torso", eTorso},
        {"Right Leg", eRightLeg}, {"Right Hand", eRightHand},
        {"Left Leg", eLeftLeg},   {"Left Hand", eLeftHand},
    };
    for (const auto& [text, part] : names) {
        if (name == text)
            return part;
    }
    Log("ALERT: Body part not covered");
    return eTorso;
}

std::string BodyPart::PartName(Part part, bool fourLegged)
{
    // Both tables are indexed by the Part value, so their order must follow the enum from eHead to
    // eLeftLeg.
    static const char* const twoLegged[] = {"Head",      "Torso",     "Right Hand",
                                            "Left Hand", "Right Leg", "Left Leg"};
    static const char* const fourLeggedNames[] = {
        "Head", "Torso", "Right Front Paw", "Left Front Paw", "Right Back Paw", "Left Back Paw"};
    if (part < eHead || part > eLeftLeg) {
        Log("ALERT: Body part not listed");
        return "";
    }
    return fourLegged ? fourLeggedNames[part] : twoLegged[part];
}

std::list<BodyPart::Part> BodyPart::DefaultPartList()
{
    return {eHead, eTorso, eRightLeg, eRightHand, eLeftLeg, eLeftHand, eTattoo, eCover, eHair};
}

void BodyPart::Heal()
{
    if (m_partDisabled)
        return;
    auto ease = [this] {
        if (m_bruise > 0)
            --m_bruise;
        if (m_cut > 0)
            --m_cut;
    };
    // Bruise 5, cut 1 and one herb become 3, 0 and 0 here; the next call, without herbs, takes the
    // bruise only to 2.
    ease();
    if (m_herbs > 0) {
        ease();
        --m_herbs;
    }
}

template <class Archive> void BodyPart::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // Saving and loading both run this line, so the field order is the save layout.
    ar& m_bruise& m_cut& m_factor& m_herbs& m_partDisabled;
}

template void BodyPart::serialize(boost::archive::text_oarchive&, unsigned);
template void BodyPart::serialize(SaveIn&, unsigned);
