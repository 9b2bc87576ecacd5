/*
 * Keeps a container's water within 0 and its capacity and works out the room left for objects.
 * Creation empties it, then Load reads both capacities, on which later fills, changes and volume
 * answers depend. Of its own fields, only the water amount and its cleanliness are saved.
 */
#include "objects/items/Storage.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Log.h"

#include <algorithm>

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Storage> Storage::Create(const ObjInitParams& params, const std::string& material)
{
    return CreateItem<Storage>(params, material);
}

void Storage::Load()
{
    Item::Load();
    // Read before the check below: with the capacity still at its initial 0, any saved water would
    // be cut to nothing.
    m_maxVolume = ReadStat("stats", "maxVolume");
    m_maxAqua = ReadStatInt("stats", "maxAqua", 0, 1000000);
    // The sheet may have shrunk the capacity since the save, or the save is damaged.
    if (m_aqua > m_maxAqua || m_aqua < 0) {
        Log("ALERT: Saved water out of the container's range, clamped: " + GetPosText(), m_aqua);
        m_aqua = std::clamp(m_aqua, 0, std::max(m_maxAqua, 0));
    }
}

void Storage::LoadItem(const ObjInitParams& params, const std::string& material)
{
    Item::LoadItem(params, material);
    m_aqua = 0;
    m_cleanWater = false;
}

int Storage::FillAqua(int amount, bool clean)
{
    // With 8 held of 10, pouring 5 takes 2; a negative amount takes 0.
    const int room = std::max(m_maxAqua - m_aqua, 0);
    const int taken = std::clamp(amount, 0, room);
    m_aqua += taken;
    m_cleanWater = clean;
    return taken;
}

bool Storage::AddAqua(int delta)
{
    const int result = m_aqua + delta;
    if (result < 0) {
        Log("ALERT: aqua less than 0");
        return false;
    }
    if (result > m_maxAqua) {
        Log("ALERT: aqua overflowing 0");
        return false;
    }
    m_aqua = result;
    return true;
}

// Capacity 10 with contents of 4 and 3 leaves 3; a further 5 would go below zero, so the answer is
// 0 at once. Ids without a registered object take no room.
float Storage::GetFreeVolume() const
{
    float free = m_maxVolume;
    GOM* gom = GetGOM();
    if (gom == nullptr)
        return free;
    for (const boost::shared_ptr<VGO>& object : gom->GetObjects(m_contents)) {
        if (free - object->GetVolume() < 0.f)
            return 0.f;
        free -= object->GetVolume();
    }
    return free;
}

template <class Archive> void Storage::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Item>(*this);
    ar& m_aqua& m_cleanWater;
}

template void Storage::serialize(boost::archive::text_oarchive&, unsigned);
template void Storage::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Storage)
