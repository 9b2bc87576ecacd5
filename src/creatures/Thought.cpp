/*
 * Saves and loads a thought's four fields, and defines the one mutex that guards the thought
 * lists.
 */
#include "creatures/Thought.h"

#include "core/Archive.h"

std::mutex thoughtMutex;

template <class Archive> void Thought::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_text& m_kind& m_detail& m_serial;
}

template void Thought::serialize(boost::archive::text_oarchive&, unsigned);
template void Thought::serialize(SaveIn&, unsigned);
