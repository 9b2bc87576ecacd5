#include "objects/core/VGO.h"

#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/UIRequests.h"
#include "events/News.h"
#include "objects/buildings/Building.h"
#include "objects/core/Condition.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

// The object as the player sees and hears it: its sprite's place, its label, its progress bar,
// its quad, its sounds and its popups. The label and the sprite's place are shared with the
// main thread's drawing under the object manager's lock; the popups go through the UI request
// queue.

namespace {

// How long a label shows, in ticks.
constexpr int kLabelTicks = 180;

} // namespace

float VGO::PixelsFromViewCentre(const Camera& camera) const
{
    const sf::Vector2f d = GetPixelPos() - camera.GetWorldView().getCenter();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

void VGO::SetScreenPos(sf::Vector2f point)
{
    const float zoom = m_enginePtrs.m_camera != nullptr ? m_enginePtrs.m_camera->GetZoom() : 1.f;
    const float x = static_cast<float>(static_cast<int>(point.x));
    const float y = static_cast<float>(static_cast<int>(point.y));
    // The camera moves labels from the main thread while objects move on the logic thread.
    LockGuard lock(GOM::GetMutex());
    m_sprite.GetSprite().setPosition(x, y);
    if (m_label)
        m_label->SetPosition(static_cast<int>(point.x + 40.f), static_cast<int>(point.y), zoom);
}

ObjLabel& VGO::Label()
{
    LockGuard lock(GOM::GetMutex()); // the main thread draws labels
    if (!m_label) {
        m_label = std::make_unique<ObjLabel>();
        if (m_enginePtrs.m_artManager != nullptr)
            m_label->Init(m_enginePtrs.m_artManager, m_labelText);
    }
    return *m_label;
}

void VGO::SetLabel(const std::string& text, bool pinned)
{
    {
        LockGuard lock(GOM::GetMutex());
        if (text == m_labelText)
            return;
        m_labelText = text;
        // Stored only: the main thread measures it when it draws.
        Label().SetText(text);
        m_labelTicks = 1;
        m_labelPinned = pinned;
    }
    SetScreenPos(GetPixelPos());
    if (m_enginePtrs.m_gom != nullptr)
        m_enginePtrs.m_gom->AddLabelled(m_ownPtr);
}

bool VGO::TickLabel()
{
    {
        LockGuard lock(GOM::GetMutex());
        if (m_labelTicks <= 0 || m_labelPinned)
            return true;
        if (++m_labelTicks <= kLabelTicks)
            return true;
        m_labelTicks = 0;
    }
    SetLabel("", false);
    return false;
}

void VGO::DrawLabel(sf::RenderTarget& target)
{
    LockGuard lock(GOM::GetMutex());
    if (m_labelTicks > 0 && m_label)
        m_label->Draw(target);
}

void VGO::SetProgressBar(const std::string& texture)
{
    const ArtManager* art = m_enginePtrs.m_artManager;
    // The bar is cut from the objects sheet, as the object's own quads are.
    if (art != nullptr && !art->HasObjectTexture(texture))
        Log("WARNING: ProgressBar texture does not exist", texture);
    m_progressTexture = texture;
    if (m_enginePtrs.m_gom == nullptr)
        return;
    ObjVertex& quads = m_enginePtrs.m_gom->m_objVertex;
    quads.RemoveProgressBar(m_id);
    quads.AddProgressBar(m_id);
    quads.SetProgressBarTexture(m_id, texture);
    NoteQuadChange(); // the bar is placed with the quad
}

void VGO::SetProgress(float value)
{
    m_progress = value;
    if (m_enginePtrs.m_gom == nullptr)
        return;
    ObjVertex& quads = m_enginePtrs.m_gom->m_objVertex;
    // A bar keeps the texture it was given; one taken away meanwhile comes back with it.
    if (!m_progressTexture.empty() && !quads.HasProgressBar(m_id)) {
        quads.AddProgressBar(m_id);
        quads.SetProgressBarTexture(m_id, m_progressTexture);
    }
    // The bar moves with its sprite, which a game without a camera never draws.
    if (m_enginePtrs.m_camera != nullptr)
        quads.PlaceQuad(m_id);
}

void VGO::ClearProgress()
{
    m_progress = -1.f;
    m_progressTexture.clear();
    if (m_enginePtrs.m_gom != nullptr)
        m_enginePtrs.m_gom->m_objVertex.RemoveProgressBar(m_id);
}

void VGO::UpdateQuad()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    if (IsInContainer()) {
        gom->m_objVertex.SetQuadImage(m_id, "Empty", 0);
        return;
    }
    if (m_sprite.IsDying() && IsAnimateQueueEmpty())
        return;
    LocalMap* map = m_enginePtrs.m_localMap;
    ObjVertex* quads = &gom->m_objVertex;
    if (IsStructureType(m_category)) {
        if (map == nullptr)
            return;
        const auto* building = dynamic_cast<const Building*>(this);
        quads = building != nullptr && building->m_overSize ? &map->m_largeBuildingQuads
                                                            : &map->m_buildingQuads;
    }
    // The image before the frame may change it, as the quad showed it.
    const std::string image = m_sprite.GetImage();
    const int facing = m_sprite.GetFacing();
    sf::Color colour = m_sprite.GetColor();
    // Not contained, and this thread is the one that moves objects: the cell reads as is.
    const std::uint8_t alpha = map != nullptr ? WaterAlphaAt(*map, m_pos.x, m_pos.y) : 255;
    if (alpha != 255)
        colour.a = alpha;
    quads->RefreshQuad(*this, image, facing, colour);
}

void VGO::NoteQuadChange()
{
    if (GOM* gom = m_enginePtrs.m_gom)
        gom->NoteQuadChange(*this);
}

std::uint8_t WaterAlphaAt(const LocalMap& map, int column, int row)
{
    if (!map.IsInMap(column, row))
        return 255;
    if (map.m_waterLayer.IsDeepWater(column, row))
        return 127;
    return map.m_waterLayer.GetWater(column, row) > 0 ? 192 : 255;
}

void VGO::RestoreProgressBar()
{
    if (m_progressTexture.empty() || m_enginePtrs.m_gom == nullptr)
        return;
    ObjVertex& quads = m_enginePtrs.m_gom->m_objVertex;
    quads.RemoveProgressBar(m_id);
    quads.AddProgressBar(m_id);
    quads.SetProgressBarTexture(m_id, m_progressTexture);
    NoteQuadChange();
}

void VGO::PlayAmbient()
{
    Audio* audio = m_enginePtrs.m_audio;
    const Camera* camera = m_enginePtrs.m_camera;
    if (m_ambientSound.empty() || audio == nullptr || camera == nullptr)
        return;
    audio->PlayWorldLoop(m_ambientSound, SoundVolumeAt(PixelsFromViewCentre(*camera)));
}

void VGO::PlaySound(const std::string& name)
{
    Audio* audio = m_enginePtrs.m_audio;
    const Camera* camera = m_enginePtrs.m_camera;
    if (name.empty() || audio == nullptr || camera == nullptr)
        return;
    audio->PlayWorldSound(name, SoundVolumeAt(PixelsFromViewCentre(*camera)), false, false);
}

void VGO::PlaySoundZoomed(const std::string& name)
{
    Audio* audio = m_enginePtrs.m_audio;
    const Camera* camera = m_enginePtrs.m_camera;
    if (name.empty() || audio == nullptr || camera == nullptr)
        return;
    const std::optional<int> volume =
        ZoomedSoundVolumeAt(PixelsFromViewCentre(*camera), camera->GetZoom());
    if (volume)
        audio->PlayWorldSound(name, *volume, false, false);
}

void VGO::ShowNotification(const News& news)
{
    PostPopup(m_enginePtrs.m_uiRequests, news);
}

void VGO::AddNews(const std::string& key)
{
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([key](UIRequestTarget& hud) { hud.RefreshNews(key); });
}
