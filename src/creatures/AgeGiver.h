#pragma once

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <string>

class VGO;

// The age module of a living map object: creatures and plants own one. Ages are in game days.
// It answers whether its owner is adult or past its death age and how strong its age makes it,
// steps the age on the owner's schedule and plays the grow-up animation at adulthood. Logic
// thread, but for IsAdult and the ages, which the main thread's drawings and hit tests read: the
// two ages are relaxed atomics, each seen whole. The animation queue and the news popups take
// their own locks.
class AgeGiver {
public:
    // The owner is set and released atomically: the main thread's combat orders ask the death
    // age, and so the owner, of a member the tick may be taking out of the world.
    void SetOwner(const boost::shared_ptr<VGO>& owner) { boost::atomic_store(&m_owner, owner); }
    // Breaks the cycle owner -> module -> owner when the owner leaves the world.
    void ReleaseOwner() { boost::atomic_store(&m_owner, boost::shared_ptr<VGO>()); }

    // Once, for an object made from the data sheets: the age and sex, and the adult and death
    // ages from the owner's "stats".
    void Init(int age, bool male);
    // The child and adult images from the owner's entry, then the one for its age, unless a
    // loaded owner has its saved picture.
    void LoadImages();
    // The owner shows the child image before adulthood, the adult one from it on.
    void UpdateImage();
    void Update(float dt);

    bool IsAdult() const { return GetAge() >= GetAdultAge(); }
    bool IsMale() const { return m_isMale; }
    // The death age, lengthened by the lifespan trait for the player's tribe.
    float GetDeathAge() const;
    bool IsPastDeathAge() const { return GetAge() > GetDeathAge(); }
    // How far through its life, 0..1; 1 when there is no death age.
    float GetLifeFraction() const;
    // What age does to strength and growth: 0.25 at birth, 1.0 through most of adult life,
    // falling to 0.5 at the death age.
    float GetAgeMultiplier() const;
    // A random age below the death age, in eighths of a day (one draw of the object unit).
    void RandomizeAge();

    float GetAge() const { return m_currentAge.load(std::memory_order_relaxed); }
    void SetAge(float age) { m_currentAge.store(age, std::memory_order_relaxed); }
    float GetAdultAge() const { return m_adultAge.load(std::memory_order_relaxed); }
    std::string GetChildImage() const { return m_childImage; }
    std::string GetAdultImage() const { return m_adultImage; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    void PlayGrowUp();
    void AnnounceAdulthood();
    // Saves or loads one age through a plain float.
    template <class Archive> static void Transfer(Archive& ar, std::atomic<float>& age);

    boost::shared_ptr<VGO> m_owner; // not saved: handed over again after a load
    // Defined from construction: a plant's set-up asks IsAdult before Init runs.
    std::atomic<float> m_currentAge{0.f};
    std::atomic<float> m_adultAge{0.f};
    float m_deathAge = 0.f; // without the lifespan trait
    bool m_isMale = false;
    std::string m_childImage; // not saved: read again by LoadImages
    std::string m_adultImage;
};

// lo + r mod (hi - lo); 0 when hi equals lo.
int RandomBetween(int lo, int hi, int r);
