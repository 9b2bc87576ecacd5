/*
 * Reads a garment's values from the sheet and carries its body part through saves. The part is
 * read once, at creation, and afterwards comes from the save. Armour and insulation are read again
 * by each Load, which replaces the saved numbers.
 */
#include "objects/items/Wearable.h"

#include "core/Archive.h"
#include "core/XMLReaders.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Wearable> Wearable::Create(const ObjInitParams& params,
                                             const std::string& material)
{
    return CreateItem<Wearable>(params, material);
}

void Wearable::Load()
{
    Item::Load();
    m_armor = ReadStat("stats", "armor");
    m_insulation = ReadStat("stats", "insulation");
}

void Wearable::LoadItem(const ObjInitParams& params, const std::string& material)
{
    Item::LoadItem(params, material);
    m_bodyPart = BodyPart::PartFromName(ReadCCCString(m_sheet, m_group, m_name, "bodyPart"));
}

template <class Archive> void Wearable::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Item>(*this);
    ar& m_armor& m_insulation;
    // The enum passes through an int both when saving and when loading; on saving, the check and
    // assignment below leave a valid part as it was.
    int part = m_bodyPart;
    ar& part;
    // A damaged save could name any number; the body indexes its parts by it.
    if (part < BodyPart::eHead || part > BodyPart::eLeftLeg) {
        Log("ALERT: Saved body part out of range, worn on the torso", part);
        part = BodyPart::eTorso;
    }
    m_bodyPart = static_cast<BodyPart::Part>(part);
}

template void Wearable::serialize(boost::archive::text_oarchive&, unsigned);
template void Wearable::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Wearable)
