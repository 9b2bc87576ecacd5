/*
 * Keeps a dead creature's body in the world: it lies on a cell unless it is in a container, feeds
 * mammals that use it, and shows an effect as it decays. Create registers the body, LoadVGO takes
 * over its parameters and Load puts it on its cell, in that order. Remove undoes this and may
 * first change the fertility of the ground.
 */
#include "objects/remains/Remains.h"

#include "core/Archive.h"
#include "core/XMLStore.h"
#include "creatures/Animal.h"
#include "objects/core/ObjectFactory.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {

constexpr float kMealFood = 50.f; // what one meal from a body gives a herd animal

} // namespace

boost::shared_ptr<Remains> Remains::Create(const ObjInitParams& params, const std::string& ageClass)
{
    boost::shared_ptr<Remains> body = RegisterNewObject<Remains>(params);
    // Without a registered object there is nothing to load, and the caller gets the null pointer.
    if (!body)
        return body;
    body->LoadVGO(params, ageClass);
    body->Load();
    return body;
}

void Remains::LoadVGO(const ObjInitParams& params, const std::string& ageClass)
{
    VGO::LoadVGO(params);
    m_ageClass = ageClass;
    m_returnFertility = false;
}

void Remains::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    if (ptrs.m_xmlStore != nullptr)
        m_sheet = ptrs.m_xmlStore->m_remainsSheet;
}

void Remains::Load()
{
    // A body takes the creature's volume, not its sheet's: a load keeps the saved one.
    const float volume = m_volume;
    VGO::Load();
    // Only a body from a save gets its earlier volume back; a newly created one keeps what the
    // base load left.
    if (const GOM* gom = GetGOM(); gom != nullptr && gom->IsLoadingObjects())
        m_volume = volume;
    if (!IsInContainer())
        AddToCell();
}

void Remains::Remove()
{
    LocalMap* map = GetLocalMap();
    // Has to run before the body leaves the world, while its position and container still tell
    // where it lay.
    if (m_returnFertility && !IsInContainer() && map != nullptr && map->IsInMap(m_pos.x, m_pos.y)) {
        map->m_groundLayer.DrainFertility(m_pos.x, m_pos.y, 1);
        map->m_groundLayer.DrainFertilityNear(m_pos.x, m_pos.y, 1, 3);
    }
    RemoveFromWorld();
    // Comes last, because giving up its own pointer can end the body's life; no member may be used
    // after it.
    m_ownPtr.reset();
}

bool Remains::HandleMessage(const Telegram& telegram)
{
    // The base class answers first, and only a use message it left unhandled can become a meal.
    const bool handled = VGO::HandleMessage(telegram);
    if (handled || telegram.m_msg != MsgType::eUse)
        return handled;
    GOM* gom = GetGOM();
    boost::shared_ptr<VGO> eater = gom != nullptr ? gom->GetObject(telegram.m_senderID) : nullptr;
    if (!eater || eater->m_category != ObjType::eMammal)
        return false;
    // A checked cast: a damaged save can pair the category with another class.
    auto* animal = dynamic_cast<Animal*>(eater.get());
    if (animal == nullptr)
        return false;
    // No upper limit is applied here: food of 20 becomes 70. The meal leaves the body itself
    // unchanged.
    animal->m_needs.m_food += kMealFood;
    return true;
}

bool Remains::Decay()
{
    const bool alive = VGO::Decay();
    // The effect needs a body that outlasted this decay, a negative last decay and a place outside
    // any container.
    if (alive && m_lastDecay < 0.f && !IsInContainer()) {
        if (LocalMap* map = GetLocalMap()) {
            const sf::Vector2f at = GetAnimate().GetDrawPos();
            map->m_objectEffects.AddDecayEffect(at);
        }
    }
    return alive;
}

template <class Archive> void Remains::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& boost::serialization::base_object<VGO>(*this);
    ar& m_ageClass& m_returnFertility& m_causeOfDeath;
    // Format 0 holds no name, so reading one leaves the member as it was. The order of the fields
    // is the order in the save.
    if (format >= 1)
        ar& m_deceasedName;
}

// The template's body is only in this source file, so each archive type that uses it has to be
// instantiated here.
template void Remains::serialize(boost::archive::text_oarchive&, unsigned);
template void Remains::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Remains)
