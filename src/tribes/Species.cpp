/*
 * Saves and loads a species; the explicit instantiations at the end let other files link against
 * the template.
 */
#include "tribes/Species.h"

#include "core/Archive.h"

template <class Archive> void Species::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_description& m_info;
}

template void Species::serialize(boost::archive::text_oarchive&, unsigned);
template void Species::serialize(SaveIn&, unsigned);
