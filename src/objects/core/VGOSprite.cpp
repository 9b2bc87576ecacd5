/*
 * Keeps one object's picture: a base and a current image name, a facing, a colour, the step
 * through its animation frames and its dying state. InitPtrs must come first, since loading and
 * drawing work go through the owner it stores; LoadDefault and LoadAnimation then fill in images
 * and frames, and Step advances them tick by tick. Effects and deaths are built as frame lists and
 * pushed into the owner's animation queue. Changes to image, facing or colour end in NoteChange,
 * which asks the owner for a new quad. The locks nest in one order, the manager's, then
 * spriteMutex, then the queue's, so calls into the manager are made with spriteMutex released.
 */
#include "objects/core/VGOSprite.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "objects/core/KindLoadValues.h"
#include "objects/core/SpriteFrames.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"

#include <mutex>

namespace {

// Guards every sprite's image names and dying flag. Taken before any object's animation-queue
// lock; nothing is looked up or logged while it is held.
std::recursive_mutex spriteMutex;

} // namespace

VGOSprite::VGOSprite() = default;

void VGOSprite::InitPtrs(const EnginePtrs& ptrs, const boost::shared_ptr<VGO>& owner)
{
    m_enginePtrs = ptrs;
    m_owner = owner;
}

// The sprite is a member of the object it points to, so this pointer keeps its own holder alive;
// until it is reset the object cannot be freed.
void VGOSprite::ReleaseOwner()
{
    m_owner.reset();
}

// Needs an owner; both callers test for one first.
std::string VGOSprite::ReadDefaultImage() const
{
    return ReadCCCCString(m_owner->m_sheet, m_owner->m_group, m_owner->m_name, "image", "default");
}

void VGOSprite::LoadDefault()
{
    if (!m_owner)
        return;
    const std::string image = ReadDefaultImage();
    SetBaseImage(image);
    if (image.empty())
        Log("ALERT: Default sprite not found");
    if (TruncToInt(m_owner->ReadStat("image", "allowRotation")) != 0) {
        // Gives 0 or 2, never 1: a draw of 7 leaves 1 and becomes 2, a draw of 8 becomes 0.
        m_facing = (m_enginePtrs.m_randGen->m_objRand.Next() % 2) * 2;
    }
    FindObjectImage(image);
}

// Touches nothing of the sprite; LoadAnimation later copies the values from the kind.
void VGOSprite::ReadKindValues(const VGO& owner, KindLoadValues& kind)
{
    ReadAnimateImages(owner.m_sheet, owner.GetObjInfo(), kind.animateFrames);
    kind.deathKind =
        TruncToInt(ReadCCCCFloat(owner.m_sheet, owner.m_group, owner.m_name, "animate", "death"));
}

void VGOSprite::LoadAnimation(const KindLoadValues& kind)
{
    if (!m_owner)
        return;
    m_frames = kind.animateFrames;
    m_deathKind = kind.deathKind;
    // A loaded sprite goes on from its saved frame, kept inside frames its entry may have cut.
    const GOM* gom = m_enginePtrs.m_gom;
    // A saved frame 5 with only 3 frames left in the entry becomes 5 % 3 = 2; without a manager
    // the object counts as new.
    if (gom == nullptr || !gom->IsLoadingObjects())
        RandomizeFrame();
    else if (!m_frames.empty())
        m_frame %= m_frames.size();
    std::string image = GetDefaultImage();
    if (image.empty()) {
        image = ReadDefaultImage();
        SetBaseImage(image);
    }
    if (m_enginePtrs.m_artManager != nullptr)
        m_drawSprite.setTexture(m_enginePtrs.m_artManager->GetTerrainTexture(image), true);
    // Has to follow the filling of m_frames, whose size IsStepping tests.
    NoteStepping();
}

void VGOSprite::RandomizeFrame()
{
    if (!m_frames.empty())
        m_frame = static_cast<unsigned>(m_enginePtrs.m_randGen->m_objRand.Next()) % m_frames.size();
}

void VGOSprite::FindObjectImage(const std::string& name)
{
    const ArtManager* art = m_enginePtrs.m_artManager;
    // Without art (a headless run) there is nothing to check the name against.
    if (art == nullptr || art->HasTerrainTexture(name)) {
        SetImage(name);
        return;
    }
    Log("ALERT: Could not find image when in VGO::Load for", name);
    Log("ALERT for", m_owner ? m_owner->GetName() : std::string());
    SetImage("Error");
}

void VGOSprite::Step()
{
    if (!m_owner)
        return;
    // Released first: the queue's lock comes after this one, and the removal looks up.
    const bool dying = IsDying();
    // Three frames run 0, 1, 2, 0, one step every 4 ticks; a single frame never steps.
    if (!dying && m_frames.size() >= 2 && m_owner->IsPeriod2(4)) {
        m_frame = (m_frame + 1) % m_frames.size();
        FindObjectImage(m_frames[m_frame]);
    }
    // The removal may end in ReleaseOwner, so nothing after it may use m_owner.
    if (dying && m_owner->IsAnimateQueueEmpty())
        m_enginePtrs.m_gom->RemoveObject(m_owner->m_id);
}

void VGOSprite::StartDeath(int kind)
{
    // Taken before the sprite lock: the position may look containers up.
    const sf::Vector2f own = OwnerPixelPos();
    // Only sinking needs the texture's width; it stays 0 without art.
    int width = 0;
    if (kind == 2 && m_enginePtrs.m_artManager != nullptr)
        width =
            static_cast<int>(m_enginePtrs.m_artManager->GetTerrainTexture(GetImage()).getSize().x);
    // Kind 0 and unknown kinds leave this empty, so with nothing else queued the next Step removes
    // the object.
    std::vector<Animate> frames;
    if (kind == 1)
        frames = FallOverFrames(own);
    else if (kind == 2)
        frames = SinkFrames(own, width);
    else if (kind != 0)
        Log("WARNING: Death animation not covered", m_owner ? m_owner->m_id : 0);
    {
        // Flag and frames change under one lock; otherwise Step could see a dying sprite with its
        // queue still empty and remove the object before its death animation plays.
        LockGuard lock(spriteMutex);
        m_dying = true;
        PushFrames(frames);
    }
    // Dying alone makes IsStepping true, so even a sprite with one frame is reported to the
    // manager, and Step can then remove it.
    NoteStepping();
    NoteChange();
}

void VGOSprite::AnimateAttack(float x, float y)
{
    PushLiveFrames(AttackFrames(OwnerPixelPos(), sf::Vector2f(x, y)));
}

void VGOSprite::AnimateHit(float x, float y)
{
    PushLiveFrames(HitFrames(OwnerPixelPos(), sf::Vector2f(x, y)));
}

void VGOSprite::AnimateShiver()
{
    PushLiveFrames(ShiverFrames(OwnerPixelPos()));
}

void VGOSprite::AnimateSwirl()
{
    PushLiveFrames(SwirlFrames(OwnerPixelPos()));
}

void VGOSprite::AnimateAppear()
{
    PushLiveFrames(AppearFrames(OwnerPixelPos()));
    if (m_owner)
        m_owner->UpdateQuad();
}

// Right is 0 and left is 2: from column 5, a target in column 7 gives 0 and one in column 3 gives
// 2, while column 5 keeps the facing.
void VGOSprite::FaceTowards(int column)
{
    if (!m_owner)
        return;
    const int own = m_owner->GetPos().x;
    if (column > own)
        SetFacing(0);
    else if (column < own)
        SetFacing(2);
}

void VGOSprite::SetFacing(int facing)
{
    if (facing == m_facing)
        return;
    m_facing = facing;
    NoteChange();
}

void VGOSprite::SetColor(const sf::Color& color)
{
    if (color == m_color)
        return;
    m_color = color;
    NoteChange();
}

void VGOSprite::PushFrames(const std::vector<Animate>& frames)
{
    if (!m_owner)
        return;
    // Frame i goes to index i, so it merges with what is queued there instead of waiting behind
    // it: 3 frames pushed on a queue of 2 leave 3, not 5.
    for (std::size_t i = 0; i < frames.size(); ++i)
        m_owner->PushAnimate(frames[i], static_cast<int>(i));
}

void VGOSprite::PushLiveFrames(const std::vector<Animate>& frames)
{
    // The owner leaves once its queue has run empty after its death; frames pushed behind the
    // death animation would hold it in the world.
    if (!IsDying())
        PushFrames(frames);
}

sf::Vector2f VGOSprite::OwnerPixelPos() const
{
    return m_owner ? m_owner->GetPixelPos() : sf::Vector2f();
}

void VGOSprite::NoteChange() const
{
    if (m_owner)
        m_owner->NoteQuadChange();
}

// Notes no quad change, because the quad shows m_currentImage.
void VGOSprite::SetBaseImage(const std::string& name)
{
    LockGuard lock(spriteMutex);
    m_image = name;
}

std::string VGOSprite::GetImage() const
{
    LockGuard lock(spriteMutex);
    return m_currentImage;
}

void VGOSprite::SetImage(const std::string& image)
{
    {
        LockGuard lock(spriteMutex);
        if (image == m_currentImage)
            return;
        m_currentImage = image;
    }
    // Outside the block, as the note goes to the manager, whose lock must not be taken under
    // spriteMutex.
    NoteChange();
}

std::string VGOSprite::GetDefaultImage() const
{
    LockGuard lock(spriteMutex);
    return m_image;
}

void VGOSprite::SetDefaultImage(const std::string& image)
{
    {
        LockGuard lock(spriteMutex);
        // Set before the comparison, so the base name is updated even when the current image
        // already matches.
        m_image = image;
        if (image == m_currentImage)
            return;
        m_currentImage = image;
    }
    NoteChange();
}

bool VGOSprite::IsDying() const
{
    LockGuard lock(spriteMutex);
    return m_dying;
}

bool VGOSprite::IsStepping() const
{
    return m_frames.size() >= 2 || IsDying();
}

void VGOSprite::NoteStepping()
{
    // Taken after the sprite lock is released: the manager's lock comes before it.
    if (m_owner && m_enginePtrs.m_gom != nullptr && IsStepping())
        m_enginePtrs.m_gom->NoteStepping(m_owner.get());
}

// The order of the fields is the save format. Frames and death kind are not saved; LoadAnimation
// fills them again.
template <class Archive> void VGOSprite::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& m_image& m_frame& m_facing& m_dying;
    // Format 0 has no current image, so loading one leaves m_currentImage as it was.
    if (format >= 1)
        ar& m_currentImage;
    // A damaged save: the quad knows only the two facings.
    if (Archive::is_loading::value && m_facing != 0 && m_facing != 2) {
        Log("ALERT: Sprite facing out of range, facing right", m_facing);
        m_facing = 0;
    }
}

// The template's body is in this source file, so each archive type used elsewhere needs its
// instantiation here to link.
template void VGOSprite::serialize(boost::archive::text_oarchive&, unsigned);
template void VGOSprite::serialize(SaveIn&, unsigned);
