#include "creatures/AgeGiver.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "events/News.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"

#include <cmath>
#include <vector>

namespace {

// A life far longer than any sheet's, whose eighths still fit an int many times over.
constexpr float kMaxAgeDays = 100000.f;

// The grow-up animation: the quad shrinks to nothing over twenty frames, the middle frame
// switches to the adult image, and it grows back over twenty frames.
std::vector<Animate> GrowUpFrames(sf::Vector2f pixel, const std::string& adultImage)
{
    std::vector<Animate> frames;
    for (int i = 0; i < 20; ++i) {
        const float inset = 2.f * i;
        frames.emplace_back(pixel, sf::Vector2f(), 0.f, sf::Vector2f(inset, inset));
    }
    Animate swap;
    swap.m_inset = sf::Vector2f(40.f, 40.f);
    swap.m_image = adultImage;
    swap.m_setImage = true;
    frames.push_back(swap);
    for (int j = 0; j < 20; ++j) {
        const float inset = 40.f - 2.f * j;
        frames.emplace_back(pixel, sf::Vector2f(), 0.f, sf::Vector2f(inset, inset));
    }
    return frames;
}

} // namespace

void AgeGiver::Init(int age, bool male)
{
    SetAge(static_cast<float>(age));
    m_isMale = male;
    if (!m_owner)
        return;
    // In days; a draw of the age counts eighths of the death age in an int.
    m_adultAge.store(ClampDataValue(m_owner->ReadStat("stats", "ageAdult"), 0.f, kMaxAgeDays,
                                    m_owner->GetObjInfo().GetDesc() + " stats/ageAdult"),
                     std::memory_order_relaxed);
    m_deathAge = ClampDataValue(m_owner->ReadStat("stats", "ageDeath"), 0.f, kMaxAgeDays,
                                m_owner->GetObjInfo().GetDesc() + " stats/ageDeath");
}

void AgeGiver::LoadImages()
{
    if (!m_owner)
        return;
    const VGO& owner = *m_owner;
    const std::string single = ReadCCCString(owner.m_sheet, owner.m_group, owner.m_name, "image");
    if (!single.empty()) {
        m_childImage = single;
        m_adultImage = single;
    } else {
        auto image = [&owner](const std::string& key) {
            const std::string name =
                ReadCCCCString(owner.m_sheet, owner.m_group, owner.m_name, "image", key);
            return name.empty() ? ReadCCCCString(owner.m_sheet, owner.m_group, owner.m_name,
                                                 "image", "default")
                                : name;
        };
        m_childImage = image(m_isMale ? "cm" : "cf");
        m_adultImage = image(m_isMale ? "m" : "f");
    }
    // A loaded owner keeps the picture it was saved with: one in its grow-up animation shows
    // the child image until the animation's swap frame.
    const GOM* gom = owner.GetGOM();
    if (gom != nullptr && gom->IsLoadingObjects() && !owner.m_sprite.GetImage().empty())
        return;
    UpdateImage();
}

void AgeGiver::UpdateImage()
{
    if (m_owner)
        m_owner->m_sprite.FindObjectImage(IsAdult() ? m_adultImage : m_childImage);
}

void AgeGiver::Update(float dt)
{
    const float old = GetAge();
    const float age = old + dt;
    const float adult = GetAdultAge();
    SetAge(age);
    if (age >= adult && old < adult && m_childImage != m_adultImage)
        PlayGrowUp();
    if (m_owner && m_owner->IsPlayerTribe() && age + 0.5f >= adult && age < adult)
        AnnounceAdulthood();
}

void AgeGiver::PlayGrowUp()
{
    if (!m_owner)
        return;
    const sf::Vector2i cell = m_owner->GetPos();
    const std::vector<Animate> frames = GrowUpFrames(TileToPixel(cell.x, cell.y), m_adultImage);
    for (std::size_t i = 0; i < frames.size(); ++i)
        m_owner->PushAnimate(frames[i], static_cast<int>(i));
}

void AgeGiver::AnnounceAdulthood()
{
    News news;
    news.SetName(std::to_string(m_owner->m_id) + "Grownup");
    news.SetCountdown(150);
    news.SetText(m_owner->GetName() + " becomes an adult soon");
    news.m_pos = m_owner->GetPos();
    m_owner->ShowNotification(news);
}

float AgeGiver::GetDeathAge() const
{
    float m = 1.f;
    const boost::shared_ptr<VGO> owner = boost::atomic_load(&m_owner);
    GOM* gom = owner ? owner->GetGOM() : nullptr;
    if (gom != nullptr && owner->IsPlayerTribe() && gom->m_tribeData.HasTrait("TRAITLIFESPAN"))
        m = 1.f + gom->m_tribeData.GetTraitValue("TRAITLIFESPAN");
    return m * m_deathAge;
}

float AgeGiver::GetLifeFraction() const
{
    const float death = GetDeathAge();
    if (death > 0.f)
        return std::min(1.f, GetAge() / death);
    // Asked on every tick of every creature of the kind whose data lacks it.
    if (LogDue("ERROR: Death age is <= 0"))
        Log("ERROR: Death age is <= 0");
    return 1.f;
}

float AgeGiver::GetAgeMultiplier() const
{
    float v = 0.f;
    if (IsAdult()) {
        const float f = GetLifeFraction();
        if (f <= 0.8f)
            return 1.f;
        v = 1.f + 2.5f * (0.8f - f);
        if (v < 0.25f)
            return 0.25f;
    } else {
        v = 0.25f + 0.75f * GetAge() / GetAdultAge();
    }
    if ((v <= 0.f || v > 2.f) && LogDue("ALERT: AgeMultiplier is weird"))
        Log("ALERT: AgeMultiplier is weird", v);
    return v;
}

void AgeGiver::RandomizeAge()
{
    if (m_deathAge == 0.f) {
        Log("ALERT: Death age is zero, setting to 1\n");
        m_deathAge = 1.f;
    }
    const int n = TruncToInt(GetDeathAge()) * 8;
    RandGen* rand = m_owner ? m_owner->m_enginePtrs.m_randGen : nullptr;
    const int r = rand != nullptr ? rand->m_objRand.Next() : 0;
    if (n < 1) {
        // No whole day to draw from (a death age below 1): born today rather than a modulo
        // by zero.
        Log("ALERT: Death age below one day, age set to 0", GetDeathAge());
        SetAge(0.f);
        return;
    }
    SetAge(static_cast<float>(r % n) * 0.125f);
}

int RandomBetween(int lo, int hi, int r)
{
    if (hi == lo)
        return 0;
    // In 64 bits: the bounds may come from a data sheet.
    const long long span = static_cast<long long>(hi) - lo;
    return static_cast<int>(lo + r % span);
}

template <class Archive> void AgeGiver::Transfer(Archive& ar, std::atomic<float>& age)
{
    float value = age.load(std::memory_order_relaxed);
    ar& value;
    age.store(value, std::memory_order_relaxed);
}

template <class Archive> void AgeGiver::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    Transfer(ar, m_currentAge);
    Transfer(ar, m_adultAge);
    ar& m_deathAge& m_isMale;
}

template void AgeGiver::serialize(boost::archive::text_oarchive&, unsigned);
template void AgeGiver::serialize(SaveIn&, unsigned);
