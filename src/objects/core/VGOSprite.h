#pragma once

#include "core/EnginePtrs.h"
#include "render/Animate.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class VGO;
struct KindLoadValues;

// What a map object shows: its image, the frame of a looping image animation, its facing and
// tint, and whether it is dying. Every VGO owns one as m_sprite. The main thread reads the image
// names and the dying flag while the logic thread changes them, so those sit behind the sprite
// lock (spriteMutex in the global lock order: after gomMutex, before animQueueMutex).
class VGOSprite {
public:
    VGOSprite();

    // Keeps the manager pointers and the owner; the owner calls it from its own InitPtrs, at
    // creation and after every load.
    void InitPtrs(const EnginePtrs& ptrs, const boost::shared_ptr<VGO>& owner);
    // Breaks the owner's reference cycle when it leaves the world.
    void ReleaseOwner();

    // At creation: the entry's default image and, where the entry allows it, a random facing.
    void LoadDefault();
    // The sheet values of the owner's kind that the sprite takes at every Load: the looping
    // frames and the death kind.
    static void ReadKindValues(const VGO& owner, KindLoadValues& kind);
    // At creation and after every load: the animation frames and death kind of the owner's kind,
    // a start frame at creation and the texture of the draw sprite.
    void LoadAnimation(const KindLoadValues& kind);
    // A random start frame, so that objects of one kind do not animate in step.
    void RandomizeFrame();
    // Shows the image when the art knows it, else "Error" with two alerts.
    void FindObjectImage(const std::string& name);
    void SetBaseImage(const std::string& name);

    // One world tick: the next frame of a looping animation every 4 ticks at the owner's phase,
    // until it dies; a dying owner whose animation queue has run empty is queued for removal
    // (again every tick until the removal pass takes it).
    void Step();
    // Marks the owner dying and pushes its death animation: 0 none, 1 fall over, 2 sink. Any
    // other kind is logged and shows none.
    void StartDeath(int kind);
    // The scripted movements, pushed into the owner's animation queue frame by frame; none
    // once the owner is dying. x and y are the other party's pixel position.
    void AnimateAttack(float x, float y);
    void AnimateHit(float x, float y);
    void AnimateShiver();
    void AnimateSwirl();
    // The pop-in of a new object; its quad is refreshed at once.
    void AnimateAppear();
    // Faces right towards a column to the right, left towards one to the left; the same column
    // keeps the facing.
    void FaceTowards(int column);

    // A copy of the current image name.
    std::string GetImage() const;
    // The current image, unchecked.
    void SetImage(const std::string& image);
    std::string GetDefaultImage() const;
    // The base image, which also becomes the current one, unchecked.
    void SetDefaultImage(const std::string& image);
    bool IsDying() const;
    // Step has work: the sprite loops an animation or is dying.
    bool IsStepping() const;
    void SetFacing(int facing);
    int GetFacing() const { return m_facing; } // 0 faces right, 2 mirrored to face left
    void SetColor(const sf::Color& color);
    sf::Color GetColor() const { return m_color; }
    sf::Sprite& GetSprite() { return m_drawSprite; }
    const sf::Sprite& GetSprite() const { return m_drawSprite; }
    int GetDeathKind() const { return m_deathKind; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The entry's "image/default", falling back to its group's.
    std::string ReadDefaultImage() const;
    // Pushes the frames into the owner's queue, frame i at index i.
    void PushFrames(const std::vector<Animate>& frames);
    // The same while the owner is not dying.
    void PushLiveFrames(const std::vector<Animate>& frames);
    // Tells the manager when the sprite steps (IsStepping).
    void NoteStepping();
    // The owner's pixel position; (0, 0) without an owner.
    sf::Vector2f OwnerPixelPos() const;
    // What the owner's quad shows changed (VGO::NoteQuadChange).
    void NoteChange() const;

    std::string m_image;               // base image: the entry's default or the one a placement set
    std::string m_currentImage;        // shown now: empty, a name the art knows, or "Error"
    std::vector<std::string> m_frames; // looping frames; one empty name when the entry has none
    unsigned m_frame = 0;
    int m_deathKind = 0; // 0 none, 1 fall over, 2 sink
    bool m_dying = false;
    sf::Color m_color = sf::Color::White;
    sf::Sprite m_drawSprite; // drawn directly only for objects in flight
    int m_facing = 0;
    boost::shared_ptr<VGO> m_owner;
    EnginePtrs m_enginePtrs;
};
