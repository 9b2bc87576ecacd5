/*
 * Saves and loads an Animate through one template, instantiated here for both archive types.
 */
#include "render/Animate.h"

#include "core/Archive.h"

template <class Archive> void Animate::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // Values are read back in this order, so reordering breaks existing saves.
    ar& m_offset& m_rotation& m_inset& m_image& m_pixelPos& m_countdown& m_setImage;
}

template void Animate::serialize(boost::archive::text_oarchive&, unsigned);
template void Animate::serialize(SaveIn&, unsigned);
