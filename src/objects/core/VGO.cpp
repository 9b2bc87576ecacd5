#include "objects/core/VGO.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/HexGeometry.h"
#include "objects/core/Condition.h"
#include "objects/manager/GOM.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>

sf::Vector2i VGO::GetPos() const
{
    if (m_containerID <= 0 || m_enginePtrs.m_gom == nullptr)
        return m_pos;
    // A container that is no longer registered leaves the object where it last stood.
    boost::shared_ptr<VGO> container = m_enginePtrs.m_gom->GetObject(m_containerID);
    return container ? container->GetPos() : m_pos;
}

void VGO::SetObjPos(int column, int row)
{
    m_pos = sf::Vector2i(column, row);
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map != nullptr && !map->IsInMap(column, row)) {
        Log("ALERT: m_pos is not on map in setobjpos", GetName());
    }
}

std::string VGO::GetName() const
{
    return m_name + " " + m_group;
}

std::string VGO::GetPosText() const
{
    const sf::Vector2i pos = GetPos();
    return GetName() + " " + IntToString(m_id) + " " + PointToString(pos.x, pos.y);
}

void VGO::PlaceOnCell(int oldColumn, int oldRow, int newColumn, int newRow)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map != nullptr && map->IsInMap(oldColumn, oldRow)) {
        map->m_cells[oldColumn][oldRow].UnaddObject(m_id);
    }
    SetObjPos(newColumn, newRow);
    if (map != nullptr && map->IsInMap(newColumn, newRow)) {
        map->m_cells[newColumn][newRow].AddObject(m_id);
    }
}

bool VGO::MatchesInfo(const std::string& type, const std::string& name,
                      const boost::shared_ptr<VGO>& object)
{
    if (!object)
        return false;
    if (name.empty())
        return object->m_group == type;
    if (object->m_name == name && object->m_group == type)
        return true;
    if (type.empty())
        return object->m_name == name;
    return false;
}

void VGO::InitPtrs(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
}

bool VGO::Update()
{
    // Telegrams go out at the first object update after they came due.
    if (m_enginePtrs.m_gom != nullptr && m_enginePtrs.m_counter != nullptr) {
        m_enginePtrs.m_gom->m_messenger.DispatchDelayed(m_enginePtrs.m_counter->GetTick());
    }
    return true;
}

bool VGO::HandleMessage(const Telegram&)
{
    return false;
}

std::vector<boost::shared_ptr<VGO>> VGO::GetEdibleContents() const
{
    std::vector<boost::shared_ptr<VGO>> edible;
    if (m_enginePtrs.m_gom == nullptr)
        return edible;
    for (int id : m_contents) {
        boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
        if (object && object->m_category == ObjType::eEdible)
            edible.push_back(object);
    }
    return edible;
}

sf::Vector2f VGO::GetPixelPos() const
{
    const sf::Vector2i pos = GetPos();
    return TileToPixel(pos.x, pos.y);
}

void VGO::PlayAmbient()
{
    Audio* audio = m_enginePtrs.m_audio;
    const Camera* camera = m_enginePtrs.m_camera;
    if (m_ambientSound.empty() || audio == nullptr || camera == nullptr)
        return;
    const sf::Vector2f d = GetPixelPos() - camera->GetWorldView().getCenter();
    const double distance = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
    const int volume =
        distance > 1000.0
            ? 0
            : static_cast<int>(std::max(0.0, (1.0 - std::pow(distance / 1000.0, 3.0)) * 100.0));
    audio->PlayWorldLoop(m_ambientSound, volume);
}

void VGO::SetReservedForTaskID(int taskID)
{
    if (taskID > 0 && IsReserved()) {
        Log("ALERT: SetReservedForTaskID called twice in a row", taskID);
        Log("Object reserving", m_id);
    }
    m_reservedTaskID = taskID;
}

void VGO::PlaySound(const std::string& name)
{
    Audio* audio = m_enginePtrs.m_audio;
    const Camera* camera = m_enginePtrs.m_camera;
    if (name.empty() || audio == nullptr || camera == nullptr)
        return;
    const sf::Vector2f d = GetPixelPos() - camera->GetWorldView().getCenter();
    audio->PlayWorldSound(name, SoundVolumeAt(std::sqrt(d.x * d.x + d.y * d.y)), false, false);
}

void VGO::PlaySoundZoomed(const std::string& name)
{
    Audio* audio = m_enginePtrs.m_audio;
    const Camera* camera = m_enginePtrs.m_camera;
    if (name.empty() || audio == nullptr || camera == nullptr)
        return;
    const sf::Vector2f d = GetPixelPos() - camera->GetWorldView().getCenter();
    const std::optional<int> volume =
        ZoomedSoundVolumeAt(std::sqrt(d.x * d.x + d.y * d.y), camera->GetZoom());
    if (volume)
        audio->PlayWorldSound(name, *volume, false, false);
}

template <class Archive> void VGO::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_pos& m_category& m_id;
}

template void VGO::serialize(boost::archive::text_oarchive&, unsigned);
template void VGO::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(VGO)
