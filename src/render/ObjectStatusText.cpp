/*
 * Looks up the icon name and tooltip text for an object status. Both public functions go through
 * one search of a constant table, so a single row supplies the two strings and a status without a
 * row gets the alert text from either.
 */
#include "render/ObjectStatusText.h"

namespace {

struct StatusText {
    ObjectStatus::Type status;
    const char* image;
    const char* tip;
};

// Rows are matched by their status field, not by position, so their order is free.
const StatusText kStatusTexts[] = {
    {ObjectStatus::eBurning, "Burning", "On fire!"},
    {ObjectStatus::eDrowning, "Drowning", "Drowning"},
    {ObjectStatus::eWet, "Wet", "Humans have increased exposure to coldness, food decays faster"},
    {ObjectStatus::eExposed, "Exposed", "Humans have increased exposure to coldness"},
    {ObjectStatus::eHumid, "Humid",
     "Humidity causes fires to use more fuel and some objects to decay faster"},
    {ObjectStatus::eFrozen, "Frozen", "Food decays slower"},
    {ObjectStatus::eWarm, "Warm", "Food decays faster"},
    {ObjectStatus::eSheltered, "Sheltered", "Food decays slower"},
    {ObjectStatus::eDead, "Dead", "Dead"},
};

const char* const kUnknown = "ALERT: Object status not accounted for";

// The result points into the constant table, so callers need not free it; null means no row
// matched.
const StatusText* Find(ObjectStatus::Type status)
{
    for (const StatusText& text : kStatusTexts) {
        if (text.status == status)
            return &text;
    }
    return nullptr;
}

} // namespace

std::string ObjectStatusToImage(ObjectStatus::Type status)
{
    const StatusText* text = Find(status);
    return text != nullptr ? text->image : kUnknown;
}

std::string ObjectStatusToTip(ObjectStatus::Type status)
{
    const StatusText* text = Find(status);
    return text != nullptr ? text->tip : kUnknown;
}
