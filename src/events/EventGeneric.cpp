/*
 * Edits the texts and colour of one event record and defines its saved layout. Both sub text edits
 * go through SubText, which turns the numbers 1 and 2 into a pointer to the string, so any other
 * number ends as a null pointer and no change. Tag replacement rewrites the stored text itself, so
 * a tag once filled cannot be filled again with another value.
 */
#include "events/EventGeneric.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/TextFormat.h"

void EventGeneric::SetColour(const std::string& name)
{
    if (name.empty()) {
        // The same grey a new record starts with, so an empty name undoes an earlier colour.
        m_colour = sf::Color(204, 204, 204);
    } else if (name == "Green") {
        m_colour = sf::Color(102, 255, 102);
    } else if (name == "Red") {
        m_colour = sf::Color(204, 0, 0);
    } else if (name == "Blue") {
        m_colour = sf::Color(0, 204, 204);
    } else if (name == "Yellow") {
        m_colour = sf::Color(204, 204, 0);
    }
}

void EventGeneric::ReplaceInText(const std::string& tag, const std::string& value)
{
    m_mainText = ReplaceTag(m_mainText, tag, value);
}

std::string* EventGeneric::SubText(int n)
{
    if (n == 1)
        return &m_subText1;
    if (n == 2)
        return &m_subText2;
    return nullptr;
}

std::string EventGeneric::GetSubText(int n) const
{
    if (n == 1)
        return m_subText1;
    if (n == 2)
        return m_subText2;
    return "";
}

void EventGeneric::SetSubText(int n, const std::string& text)
{
    if (std::string* sub = SubText(n))
        *sub = text;
}

void EventGeneric::ReplaceInSubText(int n, const std::string& tag, const std::string& value)
{
    if (std::string* sub = SubText(n))
        *sub = ReplaceTag(*sub, tag, value);
}

int EventGeneric::GetRanSeed() const
{
    Log("BUGTRACKER: Getting EventInfo RanSeed", m_ranSeed);
    return m_ranSeed;
}

template <class Archive> void EventGeneric::serialize(Archive& ar, unsigned)
{
    // Fields are read back in the order they were written, so moving or inserting one here would
    // misread existing saves.
    SaveFormat(ar, 0, this);
    ar& m_mainText& m_subText1& m_subText2;
    ar& m_id& m_key& m_category& m_title;
    ar& m_zoomCell& m_colour;
    ar& m_read& m_ranSeed& m_rewardTier& m_kind;
    ar& m_objectiveDesc;
}

// The template's body is in this source file, so each archive type used elsewhere has to be
// instantiated here or the program will not link.
template void EventGeneric::serialize(boost::archive::text_oarchive&, unsigned);
template void EventGeneric::serialize(SaveIn&, unsigned);
