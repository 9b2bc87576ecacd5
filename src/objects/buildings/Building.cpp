#include "objects/buildings/Building.h"

#include "objects/manager/GOM.h"

float Building::GetFreeVolume() const
{
    float free = m_maxVolume;
    GOM* gom = m_enginePtrs.m_gom;
    for (int id : m_contents) {
        boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
        if (!object)
            continue;
        free -= object->m_volume;
        if (free < 0.f)
            return 0.f;
    }
    return free;
}
