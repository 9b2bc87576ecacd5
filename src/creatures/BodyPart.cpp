#include "creatures/BodyPart.h"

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
